/*
 * Maps racecourse, abnormal-result and going codes to short fixed texts; a code outside a table
 * gets that table's fallback text, not an error.
 */
#include "replay/codetables.h"

#include <array>

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"

namespace kv::replay {

using text::sj;

std::string RacecourseName(std::string_view code)
{
    // Built at the first call and kept, so later calls only copy one entry.
    static const std::array<std::string, 10> names = {
        sj("札幌"), sj("函館"), sj("福島"), sj("新潟"), sj("東京"),
        sj("中山"), sj("中京"), sj("京都"), sj("阪神"), sj("小倉")};
    const int n = text::TextToIntDef(code, 0);
    // A code that is not a number has become 0 and is turned away here too. Codes count from 1, so
    // 5 reads names[4].
    if (n < 1 || n > 10)
        return "";
    return names[static_cast<std::size_t>(n - 1)];
}

std::string AbnormalResultText(int place, int code, bool longForm)
{
    switch (code) {
    case 1: return sj(longForm ? "出走取消" : "取消");
    case 2: return sj(longForm ? "発走除外" : "除外");
    case 3: return sj(longForm ? "競走除外" : "除外");
    case 4: return sj(longForm ? "競走中止" : "中止");
    case 5: return text::DigitToFullWidth(place) + sj(longForm ? "着失格" : "失");
    case 6: return sj(longForm ? "落馬再騎" : "落再");
    case 7: return text::DigitToFullWidth(place) + sj(longForm ? "着降着" : "降");
    default: return " ";
    }
}

std::string GoingText(int code)
{
    switch (code) {
    case 1: return sj("良");
    case 2: return sj("稍");
    case 3: return sj("重");
    default: return sj("不");
    }
}

} // namespace kv::replay
