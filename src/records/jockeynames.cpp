#include "records/jockeynames.h"

#include <array>

#include "platform/text/cp932.h"

namespace kv::records {
namespace {

struct DisplayName {
    std::string_view code;
    std::string_view name; // UTF-8; four full-width characters, 8 bytes in Shift-JIS
};

// Foreign jockeys on short-term licences whose record short name is cut mid-name.
constexpr std::array<DisplayName, 7> kDisplayNames{{
    {"05501", "ベルク　"},
    {"05502", "ロッシ　"},
    {"05503", "ハーディ"},
    {"05504", "マルタン"},
    {"05505", "オコナー"},
    {"05506", "シュミト"},
    {"05507", "ペレイラ"},
}};

const std::string &DisplayNameAt(std::size_t row)
{
    static const std::array<std::string, kDisplayNames.size()> names = [] {
        std::array<std::string, kDisplayNames.size()> converted;
        for (std::size_t i = 0; i < kDisplayNames.size(); ++i)
            converted[i] = text::sj(kDisplayNames[i].name);
        return converted;
    }();
    return names[row];
}

} // namespace

void FixJockeyName(std::string_view code, std::string &name)
{
    // Runs for every runner and past run: the last digit tells the table's codes apart.
    for (std::size_t i = 0; i < kDisplayNames.size(); ++i) {
        const std::string_view known = kDisplayNames[i].code;
        if (!code.empty() && known.back() == code.back() && known == code) {
            name = DisplayNameAt(i);
            return;
        }
    }
}

} // namespace kv::records
