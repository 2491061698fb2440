/*
 * Turns betting book lines into the finished texts of two grids. For the main table, BuildBetTable
 * sorts each file's lines, drops those without the layout, counts the entries that pass the ticket
 * filter and writes a row per race, day or month. One set of running totals goes through all files
 * from oldest to newest, so rows are built in that order and only reversed at the end.
 * BetEntryRows makes the second grid from a single race line. Some cells also carry raw book text
 * behind the visible part, which EntryOfStakeCell and RaceKeyOfRowCell cut out again by position,
 * so those cell layouts must change together with their readers.
 */
#include "personal/bettotals.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/textutil.h"

namespace kv::personal {

namespace {

using records::PadText;

// Stops a damaged line of absurd length from costing more than a race can hold.
constexpr std::size_t kMaxEntriesPerLine = 10000;

// Appends v right-aligned in width; a longer number is cut to its first width digits. Width 0
// appends the digits alone.
void AppendNum(std::string &out, long long v, int width)
{
    // Digits are collected last first and written out backwards below; 24 places hold the 19
    // digits of the largest long long and a sign.
    char digits[24];
    int n = 0;
    const bool negative = v < 0;
    // Negating in unsigned arithmetic keeps the smallest long long defined, whose absolute value
    // does not fit a long long.
    unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    // The loop runs at least once, so 0 gives "0" and not an empty text.
    do {
        digits[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (negative)
        digits[n++] = '-';
    // n already counts the minus sign, so the sign takes one place of the width. With width 7, 500
    // becomes "    500", while 12345678 is cut to "1234567" by the loop below.
    if (n < width)
        out.append(static_cast<std::size_t>(width - n), ' ');
    // Width 0: the digits as they are.
    for (int i = n - 1, w = 0; i >= 0 && (width <= 0 || w < width); --i, ++w)
        out += digits[i];
}

std::string Num(long long v, int width)
{
    std::string out;
    AppendNum(out, v, width);
    return out;
}

// "+" or "-" and the absolute difference in `width`; zeros when equal.
void AppendBalance(std::string &out, long long payout, long long stake, int width)
{
    // All three outcomes are width + 1 characters long. With width 7, payout 1500 against stake
    // 1000 gives "+" and "    500"; equal amounts give seven blanks and "0". BetRowTone reads its
    // tone from exactly this form: a sign in front, or no sign and a zero.
    if (payout == stake) {
        out.append(static_cast<std::size_t>(width), ' ');
        out += '0';
        return;
    }
    out += payout > stake ? '+' : '-';
    AppendNum(out, payout > stake ? payout - stake : stake - payout, width);
}

// A two-digit field with a leading zero shown as a blank.
void AppendBlankedTwo(std::string &out, std::string_view two)
{
    // "05" becomes " 5" and "12" stays; the length never changes, which keeps the date cell at its
    // fixed ten characters.
    if (two.size() == 2 && two[0] == '0') {
        out += ' ';
        out += two[1];
    } else {
        out += two;
    }
}

// "2024/ 5/ 3": month and day with a leading zero shown as a blank.
std::string SlashDate(std::string_view key)
{
    // The result is 4 + 1 + 2 + 1 + 2 = 10 characters. BuildBetTable appends the race key right
    // behind it and RaceKeyOfRowCell looks for it from character 11. The reserve leaves room for
    // that key. The blank in place of a leading zero also sorts before any digit, so " 5" comes
    // before "10" when rows are ordered by this text.
    std::string d;
    d.reserve(10 + kRaceKeyLength);
    d += records::FieldView(key, 1, 4);
    d += '/';
    AppendBlankedTwo(d, records::FieldView(key, 5, 2));
    d += '/';
    AppendBlankedTwo(d, records::FieldView(key, 7, 2));
    return d;
}

std::string MonthDate(std::string_view key)
{
    return std::string(records::FieldView(key, 1, 4)) + text::sj("年") +
           records::SwapSpacesAndZeros(false, records::FieldView(key, 5, 2)) + text::sj("月");
}

// a / b x 100 with two decimals, exact, a half away from zero; capped as PercentText caps.
std::string Percent64(long long a, long long b, int width)
{
    // The wide form is the one BetEntryRows uses; its limit is a ratio of 1000 ("99999.99"), that
    // of the 6-character form a ratio of 10 ("999.99").
    const bool wide = width == 8;
    if (a <= 0 || b <= 0)
        return PadText(true, width, "0");
    const long long cap = wide ? 100000 : 1000;
    if (a / b >= cap / 100)
        return wide ? "99999.99" : "999.99";
    // Hundredths of a percent, a * 10000 / b; beyond what 64 bits hold, in long double.
    const long long hundredths =
        a < 400'000'000'000'000LL
            ? (a * 20000 / b + 1) / 2
            : static_cast<long long>(std::floor(static_cast<long double>(a) * 10000.0L / static_cast<long double>(b) + 0.5L));
    std::string t;
    AppendNum(t, hundredths / 100, 0);
    t += '.';
    t += static_cast<char>('0' + hundredths % 100 / 10);
    t += static_cast<char>('0' + hundredths % 10);
    return PadText(true, width, t);
}

// RacecourseName of the book's two-digit codes, made once.
const std::string &CourseName(std::string_view code)
{
    // Index 0 stays empty; the codes 1 to 10 index the array directly. Building a per-race table
    // asks for a name on every row, so the lookup is done once per code.
    static const std::array<std::string, 11> names = [] {
        std::array<std::string, 11> n;
        for (int c = 1; c <= 10; ++c)
            n[static_cast<std::size_t>(c)] = records::RacecourseName(records::IntToZeroPadded(true, 2, c));
        return n;
    }();
    int c = records::TextToIntDef(code, 0);
    // The size check keeps a one-character code such as "5" from being answered as "05".
    if (c >= 1 && c <= 10 && code.size() == 2)
        return names[static_cast<std::size_t>(c)];
    // The function returns a reference, so a name outside the table needs storage that outlives
    // the call. It holds until the next such code on the same thread; copy it before calling
    // again.
    static thread_local std::string other;
    other = records::RacecourseName(code);
    return other;
}

// The flags tell a blank field from a zero. A lost race has payout 0 with anyPayout set, a race
// still waiting for its payout has 0 with the flag clear, and the table shows "?" only for the
// second.
struct Counts {
    long long stake = 0;
    long long payout = 0;
    long long points = 0;
    bool anyStake = false;
    bool anyPayout = false;
};

// The counted entries of one line under the ticket filter.
Counts CountLine(std::string_view line, int ticketType)
{
    Counts c;
    std::size_t n = 0;
    // A tail shorter than a whole entry ends the loop. The entry limit counts entries before the
    // ticket filter, as LineMatches does, so both look at the same part of a line.
    for (std::size_t at = kRaceKeyLength; at + kBetEntryLength <= line.size(); at += kBetEntryLength) {
        if (++n > kMaxEntriesPerLine)
            break;
        std::string_view e = line.substr(at, kBetEntryLength);
        // Ticket types are the stored kind plus 1, since 0 means all: type 1 looks for the
        // character "0" in position 8 of the entry.
        if (ticketType != 0 && e[7] != static_cast<char>('0' + ticketType - 1))
            continue;
        if (auto s = FieldAmount(e.substr(0, 7))) {
            c.stake += *s;
            c.anyStake = true;
        }
        if (auto p = FieldAmount(e.substr(12, 7))) {
            c.payout += *p;
            c.anyPayout = true;
        }
        // An entry counts as a point even when its stake or payout is blank.
        ++c.points;
    }
    return c;
}

// A line matches a ticket type when it has an entry of that kind, or no entry at all.
bool LineMatches(std::string_view line, int ticketType)
{
    if (ticketType == 0)
        return true;
    std::vector<std::string_view> entries = BetEntries(line);
    // A race line without entries passes any ticket filter, so it is still listed and counted as a
    // race, with nothing added to the amounts.
    if (entries.empty())
        return true;
    std::size_t n = 0;
    for (std::string_view e : entries) {
        if (++n > kMaxEntriesPerLine)
            break;
        if (SplitBetEntry(e).kind == ticketType - 1)
            return true;
    }
    return false;
}

// Newest first by the first column; rows with the same text keep their order. The rows come
// oldest first from sorted files, so the usual case is a reversal that keeps ties in order.
void SortNewestFirst(std::vector<BetTableRow> &rows)
{
    auto before = [](const BetTableRow &a, const BetTableRow &b) { return a[0] < b[0]; };
    // Reversing everything also turns rows with equal text around, so each run of equals is
    // reversed once more: A1 A2 B becomes B A2 A1 and then B A1 A2.
    if (std::is_sorted(rows.begin(), rows.end(), before)) {
        std::reverse(rows.begin(), rows.end());
        for (auto run = rows.begin(); run != rows.end();) {
            auto end = std::find_if(run, rows.end(), [&](const BetTableRow &r) { return r[0] != (*run)[0]; });
            std::reverse(run, end);
            run = end;
        }
        return;
    }
    // Indices are sorted in place of rows, so each row is moved just once, and only after the last
    // comparison has read it.
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rows[a][0] > rows[b][0]; });
    std::vector<BetTableRow> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

// S is the stake, P the payout, R the races and H the races with a payout, all up to and including
// the row being written.
struct Running {
    long long S = 0, P = 0, R = 0, H = 0;
};

// Columns 8 and 9: the running payout, stake and return rate, hits and races with the hit rate.
void TotalColumns(BetTableRow &row, const Running &t)
{
    // Both columns are composed of several parts, so they are written straight into the row's text
    // and closed by hand; each close ends exactly one column.
    std::string &out = row.text();
    AppendNum(out, t.P, 8);
    out += '/';
    AppendNum(out, t.S, 8);
    out += ' ';
    out += BetRateText(t.P, t.S);
    row.close();
    AppendNum(out, t.H, 4);
    out += '/';
    AppendNum(out, t.R, 4);
    out += ' ';
    if (t.H == 0 || t.R == 0) {
        out += "     0%";
    } else {
        out += BetPercentText(t.H, t.R);
        out += '%';
    }
    row.close();
}

void Cell(BetTableRow &row, std::string_view text)
{
    row.text() += text;
    row.close();
}

void NumCell(BetTableRow &row, long long v, int width)
{
    AppendNum(row.text(), v, width);
    row.close();
}

void BalanceCell(BetTableRow &row, long long payout, long long stake, int width)
{
    AppendBalance(row.text(), payout, stake, width);
    row.close();
}

// Columns 2-9 of a row whose amounts are known.
void AmountColumns(BetTableRow &row, long long s, long long p, long long n, const Running &t)
{
    // The caller must have closed columns 0 and 1 already, because a cell's column follows only
    // from the order of the closes.
    NumCell(row, s, 7);
    NumCell(row, p, 7);
    NumCell(row, n, 4);
    Cell(row, BetRateText(p, s));
    BalanceCell(row, p, s, 7);
    BalanceCell(row, t.P, t.S, 8);
    TotalColumns(row, t);
}

} // namespace

BetTableRow::BetTableRow(const std::array<std::string, kBetTableColumns> &cells)
{
    // Closing after each cell, empty ones included, keeps ten boundaries for ten columns.
    for (const std::string &c : cells) {
        m_text += c;
        close();
    }
}

std::array<std::string, kBetTableColumns> BetTableRow::cells() const
{
    std::array<std::string, kBetTableColumns> c;
    for (std::size_t i = 0; i < c.size(); ++i)
        c[i] = std::string((*this)[i]);
    return c;
}

const std::array<std::string, kBetTableColumns> &BetTableHeaders(BetTableKind kind)
{
    static const std::array<std::string, kBetTableColumns> race = {
        text::sj("日付"), text::sj("場Ｒ"), text::sj("購入額"), text::sj("払戻額"), text::sj("点"),
        text::sj("回収率"), text::sj("収支"), text::sj("合計収支"), text::sj("合計回収率"), text::sj("合計的中率")};
    // The grouped headers differ from the per-race ones in column 1 alone. Both arrays are static,
    // so the returned reference stays valid.
    static const std::array<std::string, kBetTableColumns> group = [] {
        auto h = race;
        h[1] = text::sj("Ｒ数");
        return h;
    }();
    return kind == BetTableKind::PerRace ? race : group;
}

const std::array<int, kBetTableColumns> &BetTableWidths()
{
    static const std::array<int, kBetTableColumns> widths = {68, 42, 47, 47, 30, 48, 54, 60, 156, 108};
    return widths;
}

std::string BetRateText(long long payout, long long stake)
{
    if (payout <= 0 || stake <= 0)
        return "     0%";
    // Tenths of a percent, rounded half up, in whole numbers.
    long long tenths = payout < 4'000'000'000'000'000LL ? (payout * 2000 / stake + 1) / 2
                                                         : static_cast<long long>(static_cast<long double>(payout) * 1000.0L / static_cast<long double>(stake) + 0.5L);
    std::string t;
    AppendNum(t, tenths / 10, 0);
    t += '.';
    t += static_cast<char>('0' + tenths % 10);
    // The cut must come before the padding, where 6 - t.size() would wrap around for a longer
    // text. 12345.6 is left as "12345.".
    if (t.size() > 6)
        t.resize(6);
    std::string out(6 - t.size(), ' ');
    out += t;
    out += '%';
    return out;
}

std::string BetPercentText(long long a, long long b)
{
    return Percent64(a, b, 6);
}

BetTone BetRowTone(std::string_view balanceCell)
{
    if (!balanceCell.empty() && balanceCell[0] == '+')
        return BetTone::Plus;
    if (!balanceCell.empty() && balanceCell[0] == '-')
        return BetTone::Minus;
    // A cell without a sign is either an equal balance, which ends in "0", or the "?" of a race
    // without a payout, which gets no tone.
    if (balanceCell.find('0') != std::string_view::npos)
        return BetTone::Even;
    return BetTone::None;
}

BetTable BuildBetTable(std::vector<StringList> files, const BetTableFilter &filter)
{
    BetTable table;
    // Declared outside the file loop, so the totals run on from one year to the next. That is why
    // the files must come oldest first.
    Running t;
    const bool perRace = filter.kind == BetTableKind::PerRace;
    std::size_t total = 0;
    for (const StringList &lines : files)
        total += lines.size();
    table.rows.reserve(perRace ? total : total / 8);
    for (StringList &lines : files) {
        SortBetBook(lines);
        // The pointers refer into lines, which must not be sorted or changed again while kept is
        // in use.
        std::vector<const std::string *> kept;
        kept.reserve(lines.size());
        for (const std::string &l : lines) {
            if (!IsBetBookLine(l)) {
                ++table.unreadable;
                continue;
            }
            // The racecourse filter is ignored for day and month tables, which therefore cover all
            // courses.
            if (perRace && filter.racecourse != 0 && records::FieldInt(l, 9, 2) != filter.racecourse)
                continue;
            kept.push_back(&l);
        }
        // Group sums start anew with each file, and the last kept line of a file always closes its
        // group, so no day or month runs across two files.
        long long gs = 0, gp = 0, gn = 0, gRaces = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const std::string &line = *kept[i];
            const bool matches = LineMatches(line, filter.ticketType);
            if (perRace && !matches)
                continue;
            // In a grouped table a line without a matching entry adds nothing here, yet it still
            // takes part in the grouping. A day with no matching ticket therefore gets a row with
            // 0 races.
            Counts c = CountLine(line, filter.ticketType);
            // The totals are raised before the row is written, so each row includes its own race.
            // Stakes of races without a payout count too, even though their own rows leave the
            // total columns empty.
            t.S += c.stake;
            // A race is one hit however many of its entries paid; a payout of 0 is none.
            if (c.payout != 0) {
                t.P += c.payout;
                ++t.H;
            }
            if (perRace || matches)
                ++t.R;
            if (perRace) {
                BetTableRow row;
                row.text().reserve(140);
                row.text() += SlashDate(line);
                // The race key goes into the first cell behind the ten date characters, for
                // RaceKeyOfRowCell. It also orders races of the same day when the rows are sorted
                // by this cell.
                row.text().append(line, 0, kRaceKeyLength);
                row.close();
                row.text() += CourseName(records::FieldView(line, 9, 2));
                AppendBlankedTwo(row.text(), records::FieldView(line, 15, 2));
                row.close();
                if (c.anyStake)
                    NumCell(row, c.stake, 7);
                else
                    Cell(row, "      ?");
                // Both branches must close the same eight columns, 2 to 9 with the stake above;
                // the two empty cells at the end keep the row complete.
                if (c.anyPayout) {
                    NumCell(row, c.payout, 7);
                    NumCell(row, c.points, 4);
                    Cell(row, BetRateText(c.payout, c.stake));
                    BalanceCell(row, c.payout, c.stake, 7);
                    BalanceCell(row, t.P, t.S, 8);
                    TotalColumns(row, t);
                } else {
                    Cell(row, "      ?");
                    NumCell(row, c.points, 4);
                    Cell(row, "      ?");
                    Cell(row, "       ?");
                    Cell(row, "        ?");
                    Cell(row, "");
                    Cell(row, "");
                }
                table.rows.push_back(std::move(row));
                continue;
            }
            gs += c.stake;
            gp += c.payout;
            gn += c.points;
            if (matches)
                ++gRaces;
            // The first 8 key characters are year, month and day, the first 6 year and month.
            // Since the lines are sorted by key, a group ends where this prefix changes.
            const std::size_t span = filter.kind == BetTableKind::PerDay ? 8 : 6;
            const bool closes = i + 1 == kept.size() ||
                                std::string_view(*kept[i + 1]).substr(0, span) != std::string_view(line).substr(0, span);
            if (!closes)
                continue;
            BetTableRow row;
            Cell(row, filter.kind == BetTableKind::PerDay ? SlashDate(line) : MonthDate(line));
            NumCell(row, gRaces, 2);
            AmountColumns(row, gs, gp, gn, t);
            table.rows.push_back(std::move(row));
            gs = gp = gn = gRaces = 0;
        }
    }
    // Must come after the loop: the running totals need the rows oldest first, the grid shows the
    // newest first.
    SortNewestFirst(table.rows);
    if (table.rows.empty())
        table.summary = text::sj("記録がありません");
    else
        table.summary = Num(t.P, 8) + "/" + Num(t.S, 8) + "  " +
                        (t.P == 0 || t.S == 0 ? std::string("     0") : BetPercentText(t.P, t.S)) + "%";
    return table;
}

BetTable BuildBetTableFromFiles(const std::vector<std::filesystem::path> &files, const BetTableFilter &filter)
{
    std::vector<StringList> books;
    books.reserve(files.size());
    // The order of the paths is kept, because the running totals depend on it.
    for (const auto &f : files)
        books.push_back(LoadBetBook(f).lines);
    return BuildBetTable(std::move(books), filter);
}

const std::array<std::string, kBetEntryColumns> &BetEntryHeaders()
{
    static const std::array<std::string, kBetEntryColumns> h = {
        text::sj("種別"), text::sj("買い目"), text::sj("購入額"), text::sj("払戻額"),
        text::sj("回収率"), text::sj("ｵｯｽﾞ"), text::sj("的中時払戻")};
    return h;
}

const std::array<int, kBetEntryColumns> &BetEntryWidths()
{
    static const std::array<int, kBetEntryColumns> w = {48, 66, 52, 52, 52, 40, 176};
    return w;
}

std::vector<BetEntryRow> BetEntryRows(std::string_view line)
{
    std::vector<BetEntryRow> rows;
    std::vector<std::string_view> entries = BetEntries(line);
    if (entries.size() > 10000)
        entries.resize(10000);
    // The race's stake per ticket kind, for the share a hit would return.
    std::array<long long, kBetKindCount> kindStake{};
    // A first pass over all entries is needed because each row below compares its possible payout
    // with the whole stake on its kind. Entries without a readable kind are left out of the sums.
    for (std::string_view e : entries) {
        BetEntryFields f = SplitBetEntry(e);
        if (f.kind >= 0)
            kindStake[static_cast<std::size_t>(f.kind)] += FieldAmount(f.stake).value_or(0);
    }
    const std::string dash = text::sj("－");
    for (std::string_view e : entries) {
        BetEntryFields f = SplitBetEntry(e);
        BetEntryRow row;
        row[0] = BetKindName(f.kind);
        std::array<int, 3> n = DecodeCombination(f.kind, f.combination);
        for (int i = 0; i < BetKindNumbers(f.kind); ++i)
            row[1] += (i > 0 ? dash : std::string()) + records::IntToZeroPadded(true, 2, n[static_cast<std::size_t>(i)]);
        std::optional<long long> stake = FieldAmount(f.stake);
        std::optional<long long> payout = FieldAmount(f.payout);
        // The visible stake is 7 characters in either case, then one blank, so the entry always
        // starts at offset 8, where EntryOfStakeCell takes it from.
        row[2] = (stake ? Num(*stake, 7) : std::string("      ?")) + " " + std::string(e);
        row[3] = payout ? Num(*payout, 7) : std::string("      ?");
        // A payout without a readable stake is rated against 0, which BetRateText shows as "
        // 0%" with no division.
        row[4] = payout ? BetRateText(*payout, stake.value_or(0)) : std::string("      ?");
        std::optional<long long> odds = FieldAmount(f.odds);
        if (!odds || f.odds.size() < 4) {
            row[5] = "    ?";
            row[6] = "      ?";
        } else {
            row[5] = records::SwapSpacesAndZeros(false, f.odds.substr(0, 3)) + "." + std::string(f.odds.substr(3, 1));
            // The field holds odds x 10. With "0035" and a stake of 1000 a hit pays 35 x 0.1 x
            // 1000 = 3500; if 2000 were staked on that kind in the race, the cell shows 3500, 2000
            // and 175.00%.
            long long hit = std::llround(static_cast<long double>(*odds) * 0.1L * static_cast<long double>(stake.value_or(0)));
            long long ks = f.kind >= 0 ? kindStake[static_cast<std::size_t>(f.kind)] : 0;
            row[6] = Num(hit, 8) + "/" + Num(ks, 8) + "(" + Percent64(hit, ks, 8) + "%)";
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string EntryOfStakeCell(std::string_view stakeCell)
{
    // A cell shorter than 8 + 23 = 31 characters holds no whole entry and gives "". The result has
    // the form DeleteBetEntry takes as its entry.
    return stakeCell.size() >= 8 + kBetEntryLength ? std::string(stakeCell.substr(8, kBetEntryLength)) : std::string();
}

std::string RaceKeyOfRowCell(std::string_view dateCell)
{
    // Only per-race cells carry a key; a per-day cell ends with the ten date characters.
    return std::string(records::FieldView(dateCell, 11, kRaceKeyLength));
}

} // namespace kv::personal
