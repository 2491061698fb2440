#include "personal/bettotals.h"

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

std::string Num(long long v, int width)
{
    return PadText(true, width, std::to_string(v));
}

// "+" or "-" and the absolute difference in `width`; zeros when equal.
std::string Balance(long long payout, long long stake, int width)
{
    if (payout == stake)
        return PadText(true, width + 1, "0");
    return std::string(payout > stake ? "+" : "-") + Num(payout > stake ? payout - stake : stake - payout, width);
}

// "2024/ 5/ 3": month and day with a leading zero shown as a blank.
std::string SlashDate(std::string_view key)
{
    return std::string(records::FieldView(key, 1, 4)) + "/" +
           records::SwapSpacesAndZeros(false, records::FieldView(key, 5, 2)) + "/" +
           records::SwapSpacesAndZeros(false, records::FieldView(key, 7, 2));
}

std::string MonthDate(std::string_view key)
{
    return std::string(records::FieldView(key, 1, 4)) + text::sj("年") +
           records::SwapSpacesAndZeros(false, records::FieldView(key, 5, 2)) + text::sj("月");
}

std::string Percent64(long long a, long long b, int width)
{
    const bool wide = width == 8;
    if (a <= INT_MAX && b <= INT_MAX && a >= 0 && b >= 0)
        return wide ? records::PercentTextWide(static_cast<int>(a), static_cast<int>(b))
                    : records::PercentText(static_cast<int>(a), static_cast<int>(b));
    if (a == 0 || b == 0)
        return PadText(true, width, "0");
    long double v = static_cast<long double>(a) / static_cast<long double>(b) * 100.0L;
    if (v >= (wide ? 100000.0L : 1000.0L))
        return wide ? "99999.99" : "999.99";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2Lf", v);
    return PadText(true, width, buf);
}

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
    for (std::string_view e : BetEntries(line)) {
        if (++n > kMaxEntriesPerLine)
            break;
        BetEntryFields f = SplitBetEntry(e);
        if (ticketType != 0 && f.kind != ticketType - 1)
            continue;
        if (auto s = FieldAmount(f.stake)) {
            c.stake += *s;
            c.anyStake = true;
        }
        if (auto p = FieldAmount(f.payout)) {
            c.payout += *p;
            c.anyPayout = true;
        }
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

struct Running {
    long long S = 0, P = 0, R = 0, H = 0;
};

void TotalColumns(BetTableRow &row, const Running &t)
{
    row[8] = Num(t.P, 8) + "/" + Num(t.S, 8) + " " + BetRateText(t.P, t.S);
    row[9] = Num(t.H, 4) + "/" + Num(t.R, 4) + " " +
             (t.H == 0 || t.R == 0 ? std::string("     0%") : BetPercentText(t.H, t.R) + "%");
}

void AmountColumns(BetTableRow &row, long long s, long long p, long long n, const Running &t)
{
    row[2] = Num(s, 7);
    row[3] = Num(p, 7);
    row[4] = Num(n, 4);
    row[5] = BetRateText(p, s);
    row[6] = Balance(p, s, 7);
    row[7] = Balance(t.P, t.S, 8);
    TotalColumns(row, t);
}

} // namespace

const std::array<std::string, kBetTableColumns> &BetTableHeaders(BetTableKind kind)
{
    static const std::array<std::string, kBetTableColumns> race = {
        text::sj("日付"), text::sj("場Ｒ"), text::sj("購入額"), text::sj("払戻額"), text::sj("点"),
        text::sj("回収率"), text::sj("収支"), text::sj("合計収支"), text::sj("合計回収率"), text::sj("合計的中率")};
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
    long long tenths = (payout * 2000 / stake + 1) / 2;
    std::string t = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    return PadText(true, 6, t.size() > 6 ? t.substr(0, 6) : t) + "%";
}

std::string BetPercentText(long long a, long long b)
{
    return Percent64(a, b, 6);
}

BetTone BetRowTone(const std::string &balanceCell)
{
    if (!balanceCell.empty() && balanceCell[0] == '+')
        return BetTone::Plus;
    if (!balanceCell.empty() && balanceCell[0] == '-')
        return BetTone::Minus;
    if (balanceCell.find('0') != std::string::npos)
        return BetTone::Even;
    return BetTone::None;
}

BetTable BuildBetTable(const std::vector<StringList> &files, const BetTableFilter &filter)
{
    BetTable table;
    Running t;
    const bool perRace = filter.kind == BetTableKind::PerRace;
    for (StringList lines : files) {
        SortBetBook(lines);
        std::vector<const std::string *> kept;
        kept.reserve(lines.size());
        for (const std::string &l : lines) {
            if (l.size() < kRaceKeyLength)
                continue;
            if (perRace && filter.racecourse != 0 && records::FieldInt(l, 9, 2) != filter.racecourse)
                continue;
            kept.push_back(&l);
        }
        long long gs = 0, gp = 0, gn = 0, gRaces = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const std::string &line = *kept[i];
            const bool matches = LineMatches(line, filter.ticketType);
            if (perRace && !matches)
                continue;
            Counts c = CountLine(line, filter.ticketType);
            t.S += c.stake;
            if (c.payout != 0) {
                t.P += c.payout;
                ++t.H;
            }
            if (perRace || matches)
                ++t.R;
            if (perRace) {
                BetTableRow row;
                row[0] = SlashDate(line) + line.substr(0, kRaceKeyLength);
                row[1] = records::RacecourseName(records::FieldView(line, 9, 2)) +
                         records::SwapSpacesAndZeros(false, records::FieldView(line, 15, 2));
                row[2] = c.anyStake ? Num(c.stake, 7) : "      ?";
                row[4] = Num(c.points, 4);
                if (c.anyPayout) {
                    row[3] = Num(c.payout, 7);
                    row[5] = BetRateText(c.payout, c.stake);
                    row[6] = Balance(c.payout, c.stake, 7);
                    row[7] = Balance(t.P, t.S, 8);
                    TotalColumns(row, t);
                } else {
                    row[3] = "      ?";
                    row[5] = "      ?";
                    row[6] = "       ?";
                    row[7] = "        ?";
                }
                table.rows.push_back(std::move(row));
                continue;
            }
            gs += c.stake;
            gp += c.payout;
            gn += c.points;
            if (matches)
                ++gRaces;
            const std::size_t span = filter.kind == BetTableKind::PerDay ? 8 : 6;
            const bool closes = i + 1 == kept.size() ||
                                std::string_view(*kept[i + 1]).substr(0, span) != std::string_view(line).substr(0, span);
            if (!closes)
                continue;
            BetTableRow row;
            row[0] = filter.kind == BetTableKind::PerDay ? SlashDate(line) : MonthDate(line);
            row[1] = Num(gRaces, 2);
            AmountColumns(row, gs, gp, gn, t);
            table.rows.push_back(std::move(row));
            gs = gp = gn = gRaces = 0;
        }
    }
    // Newest first; rows of one day or month keep their order.
    std::stable_sort(table.rows.begin(), table.rows.end(),
                     [](const BetTableRow &a, const BetTableRow &b) { return a[0] > b[0]; });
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
    for (const auto &f : files)
        books.push_back(LoadBetBook(f).lines);
    return BuildBetTable(books, filter);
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
        row[2] = (stake ? Num(*stake, 7) : std::string("      ?")) + " " + std::string(e);
        row[3] = payout ? Num(*payout, 7) : std::string("      ?");
        row[4] = payout ? BetRateText(*payout, stake.value_or(0)) : std::string("      ?");
        std::optional<long long> odds = FieldAmount(f.odds);
        if (!odds || f.odds.size() < 4) {
            row[5] = "    ?";
            row[6] = "      ?";
        } else {
            row[5] = records::SwapSpacesAndZeros(false, f.odds.substr(0, 3)) + "." + std::string(f.odds.substr(3, 1));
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
    return stakeCell.size() >= 8 + kBetEntryLength ? std::string(stakeCell.substr(8, kBetEntryLength)) : std::string();
}

std::string RaceKeyOfRowCell(std::string_view dateCell)
{
    return std::string(records::FieldView(dateCell, 11, kRaceKeyLength));
}

} // namespace kv::personal
