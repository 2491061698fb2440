/*
 * Cuts an expansion's ticket text into booking entries and passes them to BookFromCard with the
 * confirmation text, the stake turned from units of 100 yen into yen.
 */
#include "racecard/ticketbooking.h"

namespace kv::racecard {

std::vector<personal::CardTicket> BookingTickets(int betKind, const std::string &tickets)
{
    const int kind = betKind + 2;
    std::vector<personal::CardTicket> out;
    for (const std::string &t : SplitTickets(tickets)) {
        const std::vector<int> n = TicketNumbers(t);
        // A piece with fewer than two numbers is dropped; a pair gets 0 as its third number.
        if (n.size() < 2)
            continue;
        out.push_back({kind, personal::EncodeCombination(kind, n[0], n[1], n.size() > 2 ? n[2] : 0), "    "});
    }
    return out;
}

BookingOutcome BookExpansion(Notifier &notifier, const std::filesystem::path &userFolder, std::string_view raceKey,
                             int betKind, const TicketExpansion &expansion, long long stakeUnits)
{
    return BookFromCard(notifier, userFolder, raceKey, BookingTickets(betKind, expansion.tickets), stakeUnits * 100,
                        TicketConfirmationText(expansion, stakeUnits));
}

} // namespace kv::racecard
