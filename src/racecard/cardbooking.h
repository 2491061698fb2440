#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "personal/betbook.h"

namespace kv {
class Notifier;
}

// Booking tickets from the race card into the betting book of the race's year. Texts are CP932.
namespace kv::racecard {

enum class BookingOutcome {
    Booked,     // saved: the caller tells the betting book window to reload
    Declined,   // the user answered No; nothing was read for writing, nothing written
    Failed,     // the book could not be read or saved; the user was told, the old file is whole
};

// The one booking of the card, for the single tickets of the odds tab and for the expansions of
// the box panel alike. Asks `question` (titled "確認", Yes/No); when a ticket's stake summed with
// the same ticket already in the book would pass 9,999,900 yen, the question first gains the note
// that it is booked at 9,999,900 yen. On Yes every ticket goes into the race's line (the same
// kind and combination adds its stake and moves to the end of the line) and the file is saved
// once. The caller raises Busy around it and sets the book's pending flag on Booked.
[[nodiscard]] BookingOutcome BookFromCard(Notifier &notifier, const std::filesystem::path &userFolder,
                                          std::string_view raceKey, const std::vector<personal::CardTicket> &tickets,
                                          long long stakeYen, std::string_view question);

// Whether booking the tickets with stakeYen each would cap a summed stake at 9,999,900 yen, for
// the book's lines as they stand.
[[nodiscard]] bool BookingPassesCap(const personal::StringList &lines, std::string_view raceKey,
                                    const std::vector<personal::CardTicket> &tickets, long long stakeYen);

// The note added to the question when a stake is capped.
[[nodiscard]] const std::string &StakeCapNote();
// The message when the book cannot be read or saved.
[[nodiscard]] const std::string &BookingFailedMessage();

// ---- The single tickets of the odds tab -------------------------------------------------------

// A ticket and the question that confirms it.
struct CardBooking {
    personal::CardTicket ticket;
    std::string question;
};

// "以下を馬券帳に記録します。\n\n" + kind name + "　" + the numbers + "　" + stake + "円"; the numbers
// one after another for one number, joined by "－" for more (1-9 full-width).
[[nodiscard]] std::string BookingQuestion(std::string_view kindName, const std::vector<int> &numbers,
                                          std::string_view horseName, long long stakeYen);

// A win or place ticket on the runner-list row of horse number `horse`: its name (column 2) and
// its win (column 3) or place (column 4) odds cell give the question and the odds field.
[[nodiscard]] CardBooking WinPlaceBooking(bool place, int horse, std::string_view nameCell, std::string_view oddsCell,
                                          long long stakeYen);

// A ticket of odds kind k (0 枠連 .. 5 ３連単, as the odds tab shows it) on the numbers in the
// order given, with the odds text of the picked cell or list row. Nothing when the text holds no
// odds (no votes, cancelled, blank) or the numbers are not two (three for ３連複 and ３連単).
[[nodiscard]] std::optional<CardBooking> CombinationBooking(int k, std::vector<int> numbers, std::string_view oddsText,
                                                            long long stakeYen);

// The odds x 10 of a shown odds text of kind k: characters 1 to p - 2 and character p (p = 6 枠連,
// 5 ワイド, 8 ３連単, 7 the others), trimmed; 0 when that is no number.
[[nodiscard]] long long ShownOddsTimesTen(int k, std::string_view oddsText);

// The numbers a double click on the odds tab picks. From the list (SG_Ninki): its column-0 label
// "a-b" or "a-b-c". From the matrix (SG_Odds): column and row (smaller first but for the exacta),
// for ３連複 with the runner-list row in ascending order, for ３連単 placed by the layout (0: the
// selected horse 1st, 1: 2nd, 2: 3rd). Empty for a header cell.
[[nodiscard]] std::vector<int> NumbersFromList(int k, std::string_view label);
[[nodiscard]] std::vector<int> NumbersFromMatrix(int k, int layout, int column, int row, int runnerRow);

} // namespace kv::racecard
