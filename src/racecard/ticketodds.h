#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "racecard/cardstate.h"

// The "オッズ" list of the box panel: the expanded tickets with the odds the card holds, in the
// record's own (ascending) order of combinations. Texts are CP932.
namespace kv::racecard {

struct TicketOddsRow {
    std::string combination;   // "%2d-%2d" or "%2d-%2d-%2d"
    std::string odds;          // "  12.3", " 12.3～ 15.0", "ﾄﾘｹｼ", "無投票"
};

struct TicketOddsList {
    bool hasOdds = false;      // false: the card holds no odds record of the bet kind
    std::string corner;        // cell (0, 0): "BOX", "ﾌｫｰﾒ" or "流し"
    std::vector<TicketOddsRow> rows;
    std::string countText;     // cell (1, 0): "<n>通り"
};

// tickets: an expansion's list ("%2d-%2d," ...). boxKind gives the corner text.
[[nodiscard]] TicketOddsList BuildTicketOddsList(const CardState &card, int betKind, int boxKind,
                                                 std::string_view tickets);

// The message when the record is missing.
[[nodiscard]] std::string NoOddsDataMessage();

} // namespace kv::racecard
