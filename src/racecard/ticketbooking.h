#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "personal/betbook.h"
#include "racecard/cardbooking.h"
#include "racecard/ticketselection.h"

namespace kv {
class Notifier;
}

namespace kv::racecard {

// The book's tickets of an expansion of the bet kind (0 枠連 .. 5 ３連単): kind = bet kind + 2, the
// combination in ticket order, blank odds.
[[nodiscard]] std::vector<personal::CardTicket> BookingTickets(int betKind, const std::string &tickets);

// "決定": asks the expansion's confirmation and books every ticket with stakeUnits x 100 yen each
// into the race's line of the book in userFolder (the card's one booking).
[[nodiscard]] BookingOutcome BookExpansion(Notifier &notifier, const std::filesystem::path &userFolder,
                                           std::string_view raceKey, int betKind, const TicketExpansion &expansion,
                                           long long stakeUnits);

} // namespace kv::racecard
