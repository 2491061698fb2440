/*
 * Turns a pick on the odds tab or the runner list into a ticket with its confirming question, and
 * books tickets once the user agrees. CombinationBooking turns down an empty pick or a -1 from the
 * number pickers, so these report no errors themselves. BookFromCard loads the book to learn
 * whether it can be read and whether a stake would be capped; after a Yes, BookCardTickets does
 * the writing from the folder and race key. The odds tab's kinds 0 to 5 become ticket kinds 2 to
 * 7.
 */
#include "racecard/cardbooking.h"

#include <algorithm>
#include <unordered_map>

#include "base/messages.h"
#include "platform/system/notifier.h"
#include "platform/text/cp932.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

using text::sj;

// Three-number kinds of the odds tab (３連複, ３連単).
bool ThreeNumbers(int k)
{
    return k == 4 || k == 5;
}

std::string JoinedNumbers(const std::vector<int> &numbers)
{
    static const std::string dash = sj("－");
    std::string out;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            out += dash;
        out += records::DigitToFullWidth(numbers[i]);
    }
    return out;
}

const std::string &KindName(int k)
{
    static const std::string names[6] = {sj("枠連"), sj("馬連"), sj("ワイド"), sj("馬単"), sj("３連複"), sj("３連単")};
    static const std::string none;
    return k >= 0 && k < 6 ? names[k] : none;
}

} // namespace

const std::string &StakeCapNote()
{
    static const std::string note =
        sj("\n\n※同じ馬券との合計金額が9,999,900円を超える馬券は、9,999,900円で記録します。");
    return note;
}

const std::string &BookingFailedMessage()
{
    static const std::string text = sj("馬券帳に記録できませんでした。");
    return text;
}

bool BookingPassesCap(const personal::StringList &lines, std::string_view raceKey,
                      const std::vector<personal::CardTicket> &tickets, long long stakeYen)
{
    // The stakes the race's line holds by kind and combination, then the tickets booked one by one
    // on top of them, as the booking will do.
    std::unordered_map<std::string, long long> stakes;
    if (int i = personal::FindRaceLine(lines, raceKey); i >= 0) {
        for (std::string_view entry : personal::BetEntries(lines[static_cast<std::size_t>(i)])) {
            const personal::BetEntryFields f = personal::SplitBetEntry(entry);
            // The first entry of a kind and combination wins if the line holds it twice; a stake
            // that can't be read counts as 0.
            stakes.try_emplace(std::string(f.identity), personal::FieldAmount(f.stake).value_or(0));
        }
    }
    const long long stake = std::max(stakeYen, 0LL);
    bool capped = false;
    for (const personal::CardTicket &t : tickets) {
        // The key must be spelled like the identity of a book entry or the two stakes would not
        // meet: one kind digit, then the combination padded to 4, so the kind has to stay below
        // 10.
        const std::string identity =
            std::string(1, static_cast<char>('0' + t.kind)) + records::PadText(false, 4, t.combination);
        // A reference into the map: a ticket the book lacks starts at 0, and a repeat within the
        // tickets finds the sum left by the earlier one.
        long long &held = stakes[identity];
        // Reaching the cap exactly is no capping: 9,999,000 held takes another 900, while 1,000
        // more sets the flag.
        if (held + stake > personal::kMaxStake)
            capped = true;
        held = std::min(held + stake, personal::kMaxStake);
    }
    return capped;
}

BookingOutcome BookFromCard(Notifier &notifier, const std::filesystem::path &userFolder, std::string_view raceKey,
                            const std::vector<personal::CardTicket> &tickets, long long stakeYen,
                            std::string_view question)
{
    const std::filesystem::path path = personal::BetBookPath(userFolder, personal::RaceKeyYear(raceKey));
    // An empty path is treated like a book that failed to load, and the user hears of it before
    // the question is asked.
    personal::BetBookLoad book = path.empty() ? personal::BetBookLoad{{}, false} : personal::LoadBetBook(path);
    if (!book.ok) {
        base::Inform(notifier, BookingFailedMessage());
        return BookingOutcome::Failed;
    }
    std::string text(question);
    if (BookingPassesCap(book.lines, raceKey, tickets, stakeYen))
        text += StakeCapNote();
    if (!base::Confirm(notifier, text))
        return BookingOutcome::Declined;
    const personal::BookResult result = personal::BookCardTickets(userFolder, raceKey, tickets, stakeYen);
    if (!result.ok) {
        base::Inform(notifier, BookingFailedMessage());
        return BookingOutcome::Failed;
    }
    return BookingOutcome::Booked;
}

std::string BookingQuestion(std::string_view kindName, const std::vector<int> &numbers, std::string_view horseName,
                            long long stakeYen)
{
    static const std::string head = sj("以下を馬券帳に記録します。\n\n");
    static const std::string gap = sj("　");
    static const std::string yen = sj("円");
    return head + std::string(kindName) + gap + JoinedNumbers(numbers) + std::string(horseName) + gap
           + std::to_string(stakeYen) + yen;
}

CardBooking WinPlaceBooking(bool place, int horse, std::string_view nameCell, std::string_view oddsCell,
                            long long stakeYen)
{
    CardBooking b;
    b.ticket.kind = place ? personal::kPlace : personal::kWin;
    b.ticket.combination = personal::EncodeCombination(b.ticket.kind, horse, 0, 0);
    b.ticket.odds = place ? personal::PlaceOddsField(oddsCell) : personal::WinOddsField(oddsCell);
    b.question = BookingQuestion(personal::BetKindName(b.ticket.kind), {horse}, nameCell, stakeYen);
    return b;
}

// Skips character p - 1, the decimal point, which multiplies by ten: for kind 1 (p = 7) "  123.4"
// gives "  123" and "4", so 1234.
long long ShownOddsTimesTen(int k, std::string_view oddsText)
{
    std::size_t p = 7;
    if (k == 0)
        p = 6;
    else if (k == 2)
        p = 5;
    else if (k == 5)
        p = 8;
    const std::string digits = text::Field(oddsText, 1, p - 2) + text::Field(oddsText, p, 1);
    // Text that is no number and negative values both end as 0, which CombinationBooking reads as
    // no odds.
    return std::max(0, text::TextToIntDef(text::TrimmedAscii(digits), 0));
}

std::optional<CardBooking> CombinationBooking(int k, std::vector<int> numbers, std::string_view oddsText,
                                              long long stakeYen)
{
    if (k < 0 || k > 5 || numbers.size() != (ThreeNumbers(k) ? 3u : 2u))
        return std::nullopt;
    if (std::any_of(numbers.begin(), numbers.end(), [](int n) { return n < 1; }))
        return std::nullopt;
    const long long odds = ShownOddsTimesTen(k, oddsText);
    if (odds == 0)
        return std::nullopt;
    CardBooking b;
    b.ticket.kind = k + 2;
    b.ticket.combination =
        personal::EncodeCombination(b.ticket.kind, numbers[0], numbers[1], ThreeNumbers(k) ? numbers[2] : 0);
    b.ticket.odds = personal::OddsField(odds);
    b.question = BookingQuestion(KindName(k), numbers, {}, stakeYen);
    return b;
}

std::vector<int> NumbersFromList(int k, std::string_view label)
{
    // Numbers stand two characters wide at 1, 4 and 7: "03-11-14" gives 3, 11, 14. An unreadable
    // one becomes -1.
    std::vector<int> numbers{text::FieldInt(label, 1, 2, -1), text::FieldInt(label, 4, 2, -1)};
    if (ThreeNumbers(k))
        numbers.push_back(text::FieldInt(label, 7, 2, -1));
    return numbers;
}

std::vector<int> NumbersFromMatrix(int k, int layout, int column, int row, int runnerRow)
{
    if (column <= 0 || row <= 0)
        return {};
    if (!ThreeNumbers(k)) {
        // Order matters for kind 3, so column 9 and row 4 stay {9, 4}; the other pairs give {4,
        // 9}.
        if (k == 3)
            return {column, row};
        return {std::min(column, row), std::max(column, row)};
    }
    const int selected = std::max(1, runnerRow);
    if (k == 4) {
        std::vector<int> numbers{selected, column, row};
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    // With selected 5, column 2 and row 8: layout 1 gives {2, 5, 8}, layout 2 {2, 8, 5}, the
    // default {5, 2, 8}.
    switch (layout) {
    case 1: return {column, selected, row};
    case 2: return {column, row, selected};
    default: return {selected, column, row};
    }
}

} // namespace kv::racecard
