/*
 * Puts payouts and odds into betting book entries that have a stake but no payout, using the
 * payout records of their races. FillInPayouts wraps the file work (load, sort, save) around
 * FillInPayoutLines, which edits the lines in memory. That function first collects the waiting
 * races and their days, then reads the records, and last rewrites fixed-width fields in place, so
 * entry offsets stay valid. A refund is tested before a win, and a ticket with neither gets a
 * payout of 0. CappedPayoutMessage turns the entries reported as too large into one text.
 */
#include "personal/payoutfill.h"

#include <map>
#include <set>
#include <system_error>

#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_hr.h"
#include "records/recordreaders.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::personal {

namespace {

using records::JV_HR;
using records::TicketKind;

// Date, racecourse and race number: how the book names a race.
std::string BookRaceId(std::string_view key)
{
    // Positions count from 1. Positions 11-14 (meeting and day numbers) are left out:
    // "2024050605020611" becomes "202405060511".
    return std::string(records::FieldView(key, 1, 10)) + std::string(records::FieldView(key, 15, 2));
}

// An amount of 0 is a value, so a ticket already recorded as lost is not looked up again. The two
// width tests keep out an entry cut short, whose fields could not be replaced in place.
bool Unfilled(std::string_view entry)
{
    BetEntryFields f = SplitBetEntry(entry);
    return !FieldAmount(f.payout) && FieldAmount(f.stake).value_or(0) != 0 && f.payout.size() == 7 &&
           f.odds.size() == 4;
}

// An index past the end of the flags reads as not set.
bool Flag(const std::string &flags, std::size_t i)
{
    return i < flags.size() && flags[i] == '1';
}

// The index of a ticket kind in the record's per-kind flags (a reserved place between wide and
// exacta).
std::size_t FlagIndex(int kind)
{
    return static_cast<std::size_t>(kind >= kExacta ? kind + 1 : kind);
}

// Whether the record gives the stake back: the ticket kind was not established, or a horse (or
// bracket) of the ticket was refunded.
bool Refunded(const JV_HR &hr, int kind, const std::array<int, 3> &n)
{
    // A ticket kind that was not established refunds its tickets whatever their numbers.
    if (Flag(hr.notEstablishedFlags, FlagIndex(kind)))
        return true;
    if (kind == kBracketQuinella) {
        // A pair within one bracket, such as 3-3, has its own flag: bracket 3 is index 2 in both
        // flag strings.
        if (n[0] == n[1] && n[0] >= 1)
            return Flag(hr.refundedSameBrackets, static_cast<std::size_t>(n[0] - 1)) ||
                   Flag(hr.refundedBrackets, static_cast<std::size_t>(n[0] - 1));
        for (int i = 0; i < 2; ++i)
            if (n[static_cast<std::size_t>(i)] >= 1 && Flag(hr.refundedBrackets, static_cast<std::size_t>(n[static_cast<std::size_t>(i)] - 1)))
                return true;
        return false;
    }
    // Only the numbers the kind uses are tested. Horse 5 is flag index 4, and a number below 1 is
    // passed over because it has no flag.
    for (int i = 0; i < BetKindNumbers(kind); ++i) {
        int h = n[static_cast<std::size_t>(i)];
        if (h >= 1 && Flag(hr.refundedHorses, static_cast<std::size_t>(h - 1)))
            return true;
    }
    return false;
}

// The pay per 100 yen of the first pay entry that matches the ticket; 0 when none does.
long long MatchingPay(const JV_HR &hr, int kind, const std::array<int, 3> &n)
{
    const int count = BetKindNumbers(kind);
    // Numbers are compared place by place, so the ticket and the record must list them in the same
    // order.
    for (const records::PayoutEntry &p : hr.payouts(static_cast<TicketKind>(kind))) {
        bool same = true;
        for (int i = 0; i < count; ++i)
            same = same && p.combination[static_cast<std::size_t>(i)] == n[static_cast<std::size_t>(i)];
        // A matching entry without a positive amount does not end the search.
        if (same && p.amount > 0)
            return p.amount;
    }
    return 0;
}

} // namespace

PayoutFill FillInPayoutLines(StringList &lines, const records::RecordReaders &readers)
{
    PayoutFill result;
    // The days (date and racecourse) of the races that wait for a payout, each once.
    StringList dayKeys;
    // dayKeys decides what is read, wanted which races of those days are kept.
    std::set<std::string> wanted;
    for (const std::string &line : lines) {
        if (line.size() < kRaceKeyLength)
            continue;
        for (std::string_view e : BetEntries(line)) {
            if (Unfilled(e)) {
                (void)records::InsertSortedByKey(dayKeys, line.substr(0, 10), 10, 1);
                // One waiting entry is enough to ask for the race's record.
                wanted.insert(BookRaceId(line));
                break;
            }
        }
    }
    if (dayKeys.empty())
        return result;

    // The lines of a day hold the other races of the day as well; only the wanted ones count.
    auto keepWanted = [&](StringList from) {
        StringList kept;
        // In a record line the race key starts at position 3, after the two-character record type.
        for (std::string &l : from)
            if (wanted.count(BookRaceId(records::FieldView(l, 3, kRaceKeyLength))) != 0)
                kept.push_back(std::move(l));
        return kept;
    };
    StringList hrLines = keepWanted(readers.ReadRecordLines("HR", dayKeys));
    if (hrLines.empty()) {
        for (const std::string &day : dayKeys) {
            StringList rt = keepWanted(readers.ReadRealtimeLines("HR", day));
            hrLines.insert(hrLines.end(), std::make_move_iterator(rt.begin()), std::make_move_iterator(rt.end()));
        }
    }
    if (hrLines.empty())
        return result;
    // The first valid record of each race.
    std::map<std::string, JV_HR> byRace;
    for (const std::string &l : hrLines) {
        std::string id = BookRaceId(records::FieldView(l, 3, kRaceKeyLength));
        if (byRace.count(id) != 0)
            continue;
        // An invalid record is not stored, so a later line of the same race can still supply the
        // payout.
        JV_HR hr(l, true);
        if (hr.Valid)
            byRace.emplace(std::move(id), std::move(hr));
    }

    for (std::size_t li = lines.size(); li-- > 0;) {
        std::string &line = lines[li];
        if (line.size() < kRaceKeyLength)
            continue;
        auto found = byRace.find(BookRaceId(line));
        if (found == byRace.end())
            continue;
        const JV_HR &hr = found->second;
        // Entries follow the race key without separators; an incomplete piece at the end is left
        // untouched.
        for (std::size_t at = kRaceKeyLength; at + kBetEntryLength <= line.size(); at += kBetEntryLength) {
            // This view points into line, so everything needed from it is read before the
            // replacements below.
            std::string_view entry = std::string_view(line).substr(at, kBetEntryLength);
            if (!Unfilled(entry))
                continue;
            BetEntryFields f = SplitBetEntry(entry);
            if (f.kind < 0)
                continue;
            const long long stake = FieldAmount(f.stake).value_or(0);
            const std::array<int, 3> n = DecodeCombination(f.kind, f.combination);
            long long payout = 0;
            std::string odds = "    ";
            // A refund comes first and leaves the odds as four blanks.
            if (Refunded(hr, f.kind, n)) {
                payout = stake;
            } else if (long long pay = MatchingPay(hr, f.kind, n); pay > 0) {
                // The pay is per 100 yen: a stake of 500 at 1230 gives 5 * 1230 = 6150.
                payout = stake / 100 * pay;
                // The odds are kept in tenths: 1230 is padded to "00001230", whose four characters
                // from index 3 are "0123", or 12.3. From 100000 on the odds need a fifth digit, so
                // "9999" is stored.
                odds = pay >= 100000 ? std::string("9999") : records::IntToZeroPadded(true, 8, pay).substr(3, 4);
            }
            const bool capped = payout > kMaxPayoutField;
            line.replace(at + 12, 7, records::PadText(true, 7, std::to_string(capped ? kMaxPayoutField : payout)));
            line.replace(at + 19, 4, odds);
            ++result.filled;
            // The entry is copied after the replacements, so the report holds the stored values.
            if (capped)
                result.capped.push_back({line.substr(0, kRaceKeyLength), line.substr(at, kBetEntryLength)});
        }
    }
    return result;
}

PayoutFillResult FillInPayouts(const std::filesystem::path &bookPath, const records::RecordReaders &readers)
{
    PayoutFillResult r;
    std::error_code ec;
    // The error code overload keeps a failed file check from throwing. A missing book leaves ok
    // true and is told apart by fileMissing.
    if (bookPath.empty() || !std::filesystem::exists(bookPath, ec)) {
        r.fileMissing = true;
        return r;
    }
    BetBookLoad book = LoadBetBook(bookPath);
    if (!book.ok) {
        r.ok = false;
        r.error = "the book file cannot be read";
        return r;
    }
    SortBetBook(book.lines);
    r.fill = FillInPayoutLines(book.lines, readers);
    // With nothing filled in, the file is not rewritten, not even for the new sort order.
    if (r.fill.filled == 0)
        return r;
    kv::SaveResult saved = SaveBetBook(bookPath, book.lines);
    r.ok = saved.ok;
    r.error = saved.error;
    return r;
}

std::string CappedPayoutMessage(const std::vector<CappedEntry> &capped)
{
    if (capped.empty())
        return {};
    std::string m = text::sj("払戻額が7桁に収まらないため、次の馬券の払戻額を9999999円として記録しました。");
    for (const CappedEntry &c : capped) {
        BetEntryFields f = SplitBetEntry(c.entry);
        std::array<int, 3> n = DecodeCombination(f.kind, f.combination);
        m += "\n" + std::string(records::FieldView(c.raceKey, 1, 4)) + "/" +
             std::string(records::FieldView(c.raceKey, 5, 2)) + "/" + std::string(records::FieldView(c.raceKey, 7, 2)) +
             " " + records::RacecourseName(records::FieldView(c.raceKey, 9, 2)) +
             std::to_string(records::FieldInt(c.raceKey, 15, 2)) + "R " + BetKindName(f.kind) + " ";
        // The numbers are joined by dashes, as in "3-7", up to the count the ticket kind uses.
        for (int i = 0; i < BetKindNumbers(f.kind); ++i)
            m += (i > 0 ? "-" : "") + std::to_string(n[static_cast<std::size_t>(i)]);
    }
    return m;
}

} // namespace kv::personal
