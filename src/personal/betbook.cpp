/*
 * Keeps a book of bets as text lines, one file per year, where a line is a race key followed by
 * fixed-width 23-character bet entries. An entry is stake, kind digit, combination, payout and
 * odds, and the kind digit with the combination identifies the ticket inside its race. The editing
 * functions work on lines in memory: they find the race line, split it into entries and tail,
 * change the entries and put the line together again. Nothing reaches the disk until the lines are
 * saved, so a change is load, edit, save, as the card booking at the end does it.
 */
#include "personal/betbook.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <system_error>

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/field.h"
#include "records/keycompare.h"
#include "records/linefile.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::personal {

namespace {

// Always gives exactly two characters, which the fixed columns rely on: 7 becomes "07", a negative
// number "00", and 105 wraps to "05".
std::string TwoDigits(int n)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n < 0 ? 0 : n % 100);
    return buf;
}

// One character per horse lets three horses fit the four-character combination: 9 is '9', 10 is
// 'A', 18 is 'I'. A number outside 1 to 18 becomes a space, which HorseNumberFromChar reads back
// as 0.
char HorseNumberChar(int n)
{
    if (n >= 1 && n <= 9)
        return static_cast<char>('0' + n);
    if (n >= 10 && n <= 18)
        return static_cast<char>('A' + n - 10);
    return ' ';
}

// The entries part of the line holds only whole entries; the tail shorter than an entry is kept
// after them so that nothing the line held is lost.
struct SplitLine {
    std::string entries;
    std::string tail;
};

SplitLine SplitEntries(std::string_view line)
{
    SplitLine s;
    if (line.size() <= kRaceKeyLength)
        return s;
    std::string_view rest = line.substr(kRaceKeyLength);
    // Integer division rounds down to whole entries: with 23-character entries, 50 characters
    // after the key give 46 of entries and a tail of 4.
    std::size_t whole = rest.size() / kBetEntryLength * kBetEntryLength;
    s.entries.assign(rest.substr(0, whole));
    s.tail.assign(rest.substr(whole));
    return s;
}

// The entry offset (in the entries text) whose kind and combination are identity; npos if none.
std::size_t FindIdentity(std::string_view entries, std::string_view identity)
{
    // Steps by whole entries, so a match can't begin in the middle of one entry and run into the
    // next. Offset 7 here is the same place as the 1-based position 8 that FieldView takes.
    for (std::size_t at = 0; at + kBetEntryLength <= entries.size(); at += kBetEntryLength) {
        if (entries.substr(at + 7, 5) == identity)
            return at;
    }
    return std::string::npos;
}

} // namespace

// The kind is the index, so the names must stay in the order of the kind numbers. The reference is
// to a static string and stays valid; an unknown kind gives an empty name.
const std::string &BetKindName(int kind)
{
    static const std::array<std::string, kBetKindCount> names = {
        text::sj("単勝"), text::sj("複勝"), text::sj("枠連"), text::sj("馬連"),
        text::sj("ワイド"), text::sj("馬単"), text::sj("３連複"), text::sj("３連単")};
    static const std::string none;
    return kind >= 0 && kind < kBetKindCount ? names[static_cast<std::size_t>(kind)] : none;
}

// Decides which layout the combination has, for encoding and decoding alike. The range test needs
// the two-number kinds to be numbered without a gap from kBracketQuinella to kExacta; an unknown
// kind gives 0.
int BetKindNumbers(int kind)
{
    if (kind == kWin || kind == kPlace)
        return 1;
    if (kind >= kBracketQuinella && kind <= kExacta)
        return 2;
    if (kind == kTrio || kind == kTrifecta)
        return 3;
    return 0;
}

// "2024" gives Blst2024.dat in the user folder. Anything but four digits gives an empty path,
// which LoadBetBook takes as an empty book and SaveBetBook refuses.
std::filesystem::path BetBookPath(const std::filesystem::path &userFolder, std::string_view year)
{
    if (year.size() != 4 || !text::AllDigits(year))
        return {};
    return userFolder / ("Blst" + std::string(year) + ".dat");
}

std::string RaceKeyYear(std::string_view raceKey)
{
    std::string_view y = records::FieldView(raceKey, 1, 4);
    return y.size() == 4 && text::AllDigits(y) ? std::string(y) : std::string();
}

// Kinds where order doesn't matter are accepted in ascending order only, so that 3-7 and 7-3 can't
// become two tickets with different identities. Kinds where order counts need only distinct
// horses.
bool ValidCombination(int kind, int a, int b, int c)
{
    auto horse = [](int n) { return n >= 1 && n <= 18; };
    switch (kind) {
    case kWin:
    case kPlace:
        return horse(a);
    // Brackets run from 1 to 8, and both may be the same, unlike the horse pairs below.
    case kBracketQuinella:
        return a >= 1 && a <= 8 && b >= 1 && b <= 8 && a <= b;
    case kQuinella:
    case kWide:
        return horse(a) && horse(b) && a < b;
    case kExacta:
        return horse(a) && horse(b) && a != b;
    case kTrio:
        return horse(a) && horse(b) && horse(c) && a < b && b < c;
    case kTrifecta:
        return horse(a) && horse(b) && horse(c) && a != b && b != c && a != c;
    default:
        return false;
    }
}

// The result is four characters for any kind, with in-range numbers: a win on 7 is "07  ", a
// quinella 3-12 is "0312", a trio 3-11-18 is "3BI ". The numbers aren't checked here;
// ValidCombination does that.
std::string EncodeCombination(int kind, int a, int b, int c)
{
    switch (BetKindNumbers(kind)) {
    case 1:
        return TwoDigits(a) + "  ";
    case 2:
        return TwoDigits(a) + TwoDigits(b);
    case 3:
        return std::string{HorseNumberChar(a), HorseNumberChar(b), HorseNumberChar(c), ' '};
    default:
        return "    ";
    }
}

int HorseNumberFromChar(char c)
{
    if (c >= '1' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'I')
        return c - 'A' + 10;
    return 0;
}

// Reverses EncodeCombination. Places the kind doesn't use stay 0, so a win on 7 gives 7, 0, 0.
std::array<int, 3> DecodeCombination(int kind, std::string_view combination)
{
    std::array<int, 3> n{};
    switch (BetKindNumbers(kind)) {
    case 1:
        n[0] = records::FieldInt(combination, 1, 2);
        break;
    case 2:
        n[0] = records::FieldInt(combination, 1, 2);
        n[1] = records::FieldInt(combination, 3, 2);
        break;
    case 3:
        for (std::size_t i = 0; i < 3 && i < combination.size(); ++i)
            n[i] = HorseNumberFromChar(combination[i]);
        break;
    default:
        break;
    }
    return n;
}

// Odds are held in tenths without a point, so 9999 stands for 999.9 and higher odds are cut to it:
// 1234.5 arrives as 12345 and is stored as "9999". Zero or less means no odds and gives blanks.
std::string OddsField(long long oddsTimesTen)
{
    if (oddsTimesTen <= 0)
        return "    ";
    if (oddsTimesTen > 9999)
        return "9999";
    return records::IntToZeroPadded(true, 4, oddsTimesTen);
}

// Expects three characters before the point and one after it: "112.5" gives "1125", with the point
// at index 3 skipped. A cell that is too short or has no number in front gives blanks, the same as
// missing odds.
std::string WinOddsField(std::string_view cell)
{
    std::string_view whole = records::FieldView(cell, 1, 3);
    if (whole.size() < 3 || records::TextToIntDef(whole, -1) < 0 || cell.size() < 5)
        return "    ";
    return records::SwapSpacesAndZeros(true, whole) + std::string(1, cell[4]);
}

// Here only two characters stand before the point, so a leading zero fills the field to four:
// "12.5" gives "0125". Text after the first decimal is ignored.
std::string PlaceOddsField(std::string_view cell)
{
    std::string_view whole = records::FieldView(cell, 1, 2);
    if (whole.size() < 2 || records::TextToIntDef(whole, -1) < 0 || cell.size() < 4)
        return "    ";
    return "0" + records::SwapSpacesAndZeros(true, whole) + std::string(1, cell[3]);
}

// The widths 7, 1, 4, 7 and 4 must match the positions SplitBetEntry reads. Stake and payout are
// capped so they can't push later fields out of place. A negative payout means not known and is
// written as blanks, which keeps it apart from a payout of 0.
std::string MakeBetEntry(long long stakeYen, int kind, std::string_view combination, long long payoutYen,
                         std::string_view odds)
{
    std::string e = records::PadText(true, 7, std::to_string(std::clamp(stakeYen, 0LL, kMaxStake)));
    e += static_cast<char>('0' + std::clamp(kind, 0, kBetKindCount - 1));
    e += records::PadText(false, 4, combination);
    e += payoutYen < 0 ? std::string(7, ' ')
                       : records::PadText(true, 7, std::to_string(std::min(payoutYen, kMaxPayoutField)));
    e += records::PadText(false, 4, odds);
    return e;
}

// Positions are 1-based. The kind is left at its default when its character isn't a known kind
// digit, so the caller can still read the other fields.
BetEntryFields SplitBetEntry(std::string_view entry)
{
    BetEntryFields f;
    f.stake = records::FieldView(entry, 1, 7);
    std::string_view k = records::FieldView(entry, 8, 1);
    if (k.size() == 1 && k[0] >= '0' && k[0] < '0' + kBetKindCount)
        f.kind = k[0] - '0';
    f.combination = records::FieldView(entry, 9, 4);
    f.payout = records::FieldView(entry, 13, 7);
    f.odds = records::FieldView(entry, 20, 4);
    f.identity = records::FieldView(entry, 8, 5);
    return f;
}

// Separates a blank field (no value) from a real 0. Outer spaces are dropped, so "   1200" gives
// 1200, but a sign, a point or a space between digits makes the whole field invalid.
std::optional<long long> FieldAmount(std::string_view field)
{
    std::size_t b = 0, e = field.size();
    while (b < e && field[b] == ' ')
        ++b;
    while (e > b && field[e - 1] == ' ')
        --e;
    // Twelve digits at most keep the sum below within long long.
    if (b == e || e - b > 12)
        return std::nullopt;
    long long v = 0;
    for (std::size_t i = b; i < e; ++i) {
        const char c = field[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The views point into the line's own text, so they must not be used after that line is changed or
// destroyed. A tail shorter than an entry is left out.
std::vector<std::string_view> BetEntries(std::string_view line)
{
    std::vector<std::string_view> out;
    for (std::size_t at = kRaceKeyLength; at + kBetEntryLength <= line.size(); at += kBetEntryLength)
        out.push_back(line.substr(at, kBetEntryLength));
    return out;
}

// A key with no entries after it also passes.
bool IsBetBookLine(std::string_view line)
{
    return line.size() >= kRaceKeyLength && text::AllDigits(line.substr(0, kRaceKeyLength));
}

// The four characters at offsets 10 to 13 are left out of the comparison, so keys that differ only
// there count as the same race. Both keys must be full length, or nothing matches.
bool SameBetRace(std::string_view line, std::string_view raceKey)
{
    if (line.size() < kRaceKeyLength || raceKey.size() < kRaceKeyLength)
        return false;
    return line.substr(0, 10) == raceKey.substr(0, 10) && line.substr(14, 2) == raceKey.substr(14, 2);
}

// Searches from the end, so if a race has several lines the last one is found and edited. The
// index holds only until lines are added, removed or sorted.
int FindRaceLine(const StringList &lines, std::string_view raceKey)
{
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (SameBetRace(lines[i], raceKey))
            return static_cast<int>(i);
    }
    return -1;
}

void SortBetBook(StringList &lines)
{
    // The same order as CompareKeyText: where two keys first differ in a digit, no letter case
    // can matter, so the bytes decide; anything else goes the whole way.
    auto before = [](const std::string &a, const std::string &b) {
        // Only the key part takes the short way; lines equal over that length are left to
        // CompareKeyText.
        const std::size_t n = std::min({a.size(), b.size(), kRaceKeyLength});
        std::size_t i = 0;
        while (i < n && a[i] == b[i])
            ++i;
        if (i < n && std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[i]))) {
            bool digitsBefore = true;
            for (std::size_t k = 0; k < i && digitsBefore; ++k)
                digitsBefore = std::isdigit(static_cast<unsigned char>(a[k])) != 0;
            if (digitsBefore)
                return a[i] < b[i];
        }
        return records::CompareKeyText(a, b) < 0;
    };
    // Books are appended race by race, so most lines are in order already: the lines out of
    // order are sorted alone and merged in. Ties go by the old place, as a stable sort has them.
    std::vector<std::size_t> inOrder, stray;
    inOrder.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line typed in late is larger than the one after it; it must not hold the others back.
        const bool fitsNext = i + 1 == lines.size() || !before(lines[i + 1], lines[i]);
        // With keys 1, 2, 9, 3, 4 the 9 fails because 3 follows it, so it alone is stray and 1, 2,
        // 3, 4 stay in order. Without the look ahead, 9 would be kept and both 3 and 4 would be
        // stray.
        if ((inOrder.empty() || !before(lines[i], lines[inOrder.back()])) && fitsNext)
            inOrder.push_back(i);
        else
            stray.push_back(i);
    }
    if (stray.empty())
        return;
    std::stable_sort(stray.begin(), stray.end(), [&](std::size_t a, std::size_t b) { return before(lines[a], lines[b]); });
    std::vector<std::size_t> order;
    order.reserve(lines.size());
    // Both lists hold indexes into lines, and for equal lines the smaller index goes first,
    // whichever list it comes from.
    std::merge(inOrder.begin(), inOrder.end(), stray.begin(), stray.end(), std::back_inserter(order),
               [&](std::size_t a, std::size_t b) {
                   if (before(lines[a], lines[b]))
                       return true;
                   return !before(lines[b], lines[a]) && a < b;
               });
    StringList sorted;
    sorted.reserve(lines.size());
    // The strings are moved out, which works because each index occurs once in order. From here
    // until the assignment below, lines holds moved-from strings and must not be compared.
    for (std::size_t i : order)
        sorted.push_back(std::move(lines[i]));
    lines = std::move(sorted);
}

// A book that doesn't exist yet is an empty one, not an error. When ok is false a file is there
// but couldn't be read, and saving over it would lose its contents.
BetBookLoad LoadBetBook(const std::filesystem::path &path)
{
    BetBookLoad load;
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec))
        return load;
    auto lines = records::LoadLineFile(path);
    if (!lines) {
        load.ok = false;
        return load;
    }
    load.lines = std::move(*lines);
    return load;
}

kv::SaveResult SaveBetBook(const std::filesystem::path &path, const StringList &lines)
{
    if (path.empty())
        return {false, "no book file"};
    return records::SaveLineFile(path, lines);
}

// Puts a finished entry into the race line, replacing the ticket of the same identity in place
// instead of adding the stakes as BookBetTicket does. A race without a line gets a new one at the
// end.
void StoreBetEntry(StringList &lines, std::string_view raceKey, std::string_view entry)
{
    const std::string key(raceKey.substr(0, std::min(raceKey.size(), kRaceKeyLength)));
    int i = FindRaceLine(lines, raceKey);
    if (i < 0) {
        lines.push_back(key + std::string(entry));
        return;
    }
    std::string &line = lines[static_cast<std::size_t>(i)];
    SplitLine parts = SplitEntries(line);
    std::size_t at = FindIdentity(parts.entries, records::FieldView(entry, 8, 5));
    // The first 19 characters are stake, kind, combination and payout. Replacing just these keeps
    // the odds already stored, even if the new entry carries others.
    if (at == std::string::npos)
        parts.entries += entry;
    else
        parts.entries.replace(at, 19, entry.substr(0, std::min<std::size_t>(19, entry.size())));
    // The stored key is replaced by the caller's, which can change the four characters SameBetRace
    // ignores.
    line = key + parts.entries + parts.tail;
}

// Adds to a ticket: 500 yen booked and then 300 more on the same combination leave one entry of
// 800. Returns the total now stored, after the cap, not the amount added.
long long BookBetTicket(StringList &lines, std::string_view raceKey, int kind, std::string_view combination,
                        long long stakeYen, std::string_view odds)
{
    int i = FindRaceLine(lines, raceKey);
    std::string line = i < 0 ? std::string(raceKey.substr(0, std::min(raceKey.size(), kRaceKeyLength)))
                             : lines[static_cast<std::size_t>(i)];
    SplitLine parts = SplitEntries(line);
    // Brought to the stored width first, since the identity compared below is five characters: the
    // kind digit and these four.
    const std::string combo = records::PadText(false, 4, combination);
    const std::string identity = std::string(1, static_cast<char>('0' + kind)) + combo;
    long long stake = std::max(stakeYen, 0LL);
    std::string keptOdds(odds);
    std::size_t at = FindIdentity(parts.entries, identity);
    if (at != std::string::npos) {
        stake += records::FieldInt(parts.entries.substr(at, 7), 1, 7);
        // A booking without odds ("決定" knows none) keeps the odds the ticket was booked at.
        if (records::TrimRight(odds).empty())
            keptOdds = SplitBetEntry(std::string_view(parts.entries).substr(at, kBetEntryLength)).odds;
        // The old entry goes and the combined one is added at the end, so a ticket booked again
        // moves behind the race's others. Its stake and odds have to be taken before this.
        parts.entries.erase(at, kBetEntryLength);
    }
    stake = std::min(stake, kMaxStake);
    // The -1 leaves the payout blank, so a payout recorded for the earlier entry is dropped.
    parts.entries += MakeBetEntry(stake, kind, combo, -1, keptOdds);
    line = line.substr(0, kRaceKeyLength) + parts.entries + parts.tail;
    if (i < 0)
        lines.push_back(std::move(line));
    else
        lines[static_cast<std::size_t>(i)] = std::move(line);
    return stake;
}

// The entry must match in full, stake, payout and odds included, so one that has changed since it
// was read is not deleted. Of identical entries only the first goes.
bool DeleteBetEntry(StringList &lines, std::string_view raceKey, std::string_view entry)
{
    int i = FindRaceLine(lines, raceKey);
    if (i < 0 || entry.size() != kBetEntryLength)
        return false;
    std::string &line = lines[static_cast<std::size_t>(i)];
    SplitLine parts = SplitEntries(line);
    std::size_t at = std::string::npos;
    for (std::size_t p = 0; p + kBetEntryLength <= parts.entries.size(); p += kBetEntryLength) {
        if (std::string_view(parts.entries).substr(p, kBetEntryLength) == entry) {
            at = p;
            break;
        }
    }
    if (at == std::string::npos)
        return false;
    parts.entries.erase(at, kBetEntryLength);
    // A race left with no entries loses its line, unless a tail remains that has to be kept.
    if (parts.entries.empty() && parts.tail.empty())
        lines.erase(lines.begin() + i);
    else
        line = line.substr(0, kRaceKeyLength) + parts.entries + parts.tail;
    return true;
}

bool DeleteBetRace(StringList &lines, std::string_view raceKey)
{
    int i = FindRaceLine(lines, raceKey);
    if (i < 0)
        return false;
    lines.erase(lines.begin() + i);
    return true;
}

// The stake applies to each ticket, not to the list as a whole, and a combination listed twice
// gets it twice. The book is read and written once for all tickets, and a failed read returns
// before anything is saved.
BookResult BookCardTickets(const std::filesystem::path &userFolder, std::string_view raceKey,
                           const std::vector<CardTicket> &tickets, long long stakeYen)
{
    const std::filesystem::path path = BetBookPath(userFolder, RaceKeyYear(raceKey));
    if (path.empty() || raceKey.size() < kRaceKeyLength)
        return {false, "the race key holds no year"};
    BetBookLoad book = LoadBetBook(path);
    if (!book.ok)
        return {false, "the book file cannot be read"};
    for (const CardTicket &t : tickets)
        BookBetTicket(book.lines, raceKey, t.kind, t.combination, stakeYen, t.odds);
    kv::SaveResult saved = SaveBetBook(path, book.lines);
    return {saved.ok, saved.error};
}

} // namespace kv::personal
