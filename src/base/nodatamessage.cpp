/*
 * Builds the "no data found" sentence for a kind number and shows it through Inform.
 */
#include "base/nodatamessage.h"

#include <array>

#include "base/messages.h"
#include "platform/text/cp932.h"

namespace kv::base {

std::string NoDataMessageText(int kind)
{
    static constexpr std::array<const char *, 10> kNames{"レース", "レース", "競走馬", "騎手",   "調教師",
                                                         "生産者", "馬主",   "繁殖馬", "産駒", "坂路調教"};
    // The range test comes before the cast, so -1 or 10 gives an empty name instead of an index
    // outside the table.
    std::string name = kind >= 0 && kind < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(kind)] : "";
    return text::sj(name + "データが見つかりません。");
}

void ShowNoDataMessage(Notifier &notifier, int kind)
{
    Inform(notifier, NoDataMessageText(kind));
}

} // namespace kv::base
