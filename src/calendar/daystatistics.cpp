/*
 * Counts a day's races into tables of text cells whose first row is the header. BuildDayStatistics
 * takes one of three routes: payouts are summed by bet type, jockeys and trainers are tallied by
 * name, and the other statistics go into bands fixed in advance. The last two routes share
 * TallyRow and WriteTally, so their columns agree. A band number is an index into the labels, so
 * BandLabels, BandOf and ClassifyRunningStyle must keep the same numbering. Sorting comes last,
 * once the rows are filled and trimmed.
 */
#include "calendar/daystatistics.h"

#include <algorithm>

#include "platform/look/gridsort.h"
#include "platform/text/cp932.h"
#include "records/textutil.h"

namespace kv::calendar {

namespace {

using records::PadText;
using records::TicketKind;

std::string Number(int width, long long value)
{
    return PadText(true, width, std::to_string(value));
}

struct TallyRow {
    int runs = 0;
    std::array<int, 5> finishes{};   // 1st to 4th, then 5th or worse
    long long positionSum = 0;
    long long popularitySum = 0;

    // The place must be 1 or more, since 0 would give index -1; callers skip runners without a
    // place. Place 3 goes to index 2, and place 9 is capped to 5 and goes to index 4.
    void add(const records::JV_SE &se)
    {
        ++runs;
        ++finishes[static_cast<std::size_t>(std::min<int>(se.finalPlace, 5) - 1)];
        positionSum += se.finalPlace;
        popularitySum += se.popularity;
    }
};

struct PersonTally {
    std::string name;   // 8 bytes
    TallyRow row;
};

// An average as the tables show it; rows without data get " 100.00", which puts them last in an
// ascending sort.
std::string Average(long long sum, int runs)
{
    if (sum == 0 || runs == 0)
        return " 100.00";
    return PadText(true, 7, records::TwoDecimalsText(static_cast<long double>(sum) / runs));
}

// Needs a row of at least 12 cells and leaves cell 0, the label, to the caller. The three rates
// are cumulative: with 2, 1 and 3 finishes in the first three places over 10 runs, they are taken
// from 2, 3 and 6, which is 20, 30 and 60 percent.
void WriteTally(const TallyRow &t, std::vector<std::string> &cells)
{
    for (std::size_t i = 0; i < 5; ++i)
        cells[i + 1] = Number(7, t.finishes[i]);
    cells[6] = Number(7, t.runs);
    const int first = t.finishes[0];
    const int second = first + t.finishes[1];
    const int third = second + t.finishes[2];
    cells[7] = records::PercentText(first, t.runs) + "%";
    cells[8] = records::PercentText(second, t.runs) + "%";
    cells[9] = records::PercentText(third, t.runs) + "%";
    cells[10] = Average(t.popularitySum, t.runs);
    cells[11] = Average(t.positionSum, t.runs);
}

std::vector<std::string> ResultHeader()
{
    const char *captions[] = {" ", "１着", "２着", "３着", "４着", "５着～", "合計", "勝率", "連対率", "複勝率", "均人気", "均着順"};
    std::vector<std::string> header;
    for (const char *c : captions)
        header.push_back(text::sj(c));
    return header;
}

// The band labels of the fixed-row tables.
std::vector<std::string> BandLabels(DayStatistic statistic)
{
    std::vector<std::string> labels;
    switch (statistic) {
    case DayStatistic::RunningStyles:
        for (const char *s : {"逃げ", "先行", "差し", "追込", "捲り"})
            labels.push_back(text::sj(s));
        break;
    case DayStatistic::HorseNumbers:
    case DayStatistic::Popularity:
        for (int i = 1; i <= 18; ++i)
            labels.push_back(Number(2, i) + text::sj(statistic == DayStatistic::HorseNumbers ? "番" : "番人気"));
        break;
    case DayStatistic::WinOdds:
        labels.push_back(text::sj("  1.0～ 4.9倍"));
        // This runs from 5.0-9.9 to 95.0-99.9. With the labels before and after it there are 21
        // bands, matching the indices 0 to 20 from BandOf.
        for (int u = 2; u <= 20; ++u)
            labels.push_back(" " + Number(2, 5 * u - 5) + text::sj(".0～") + Number(2, 5 * u - 1) + text::sj(".9倍"));
        labels.push_back(text::sj("100倍以上"));
        break;
    case DayStatistic::BodyWeight:
        // Every weight up to 400 kg falls into the first band.
        labels.push_back(text::sj("400キロ以下"));
        for (int u = 2; u <= 9; ++u)
            labels.push_back(Number(3, 20 * u + 361) + text::sj("～") + Number(3, 20 * u + 380) + text::sj("キロ"));
        labels.push_back(text::sj("561キロ以上"));
        break;
    default:
        break;
    }
    return labels;
}

// The band of a runner in a band table, -1 when it is not counted.
int BandOf(DayStatistic statistic, const records::JV_SE &se)
{
    switch (statistic) {
    case DayStatistic::HorseNumbers:
        return se.horseNumber - 1;
    case DayStatistic::Popularity:
        // Popularity 0 becomes -1 here and is not counted.
        return se.popularity - 1;
    case DayStatistic::WinOdds: {
        const int o = se.winOdds;   // tenths; text that is no number reads 0
        // A band is fifty tenths wide: 49 (odds of 4.9) gives 0, 50 gives 1 and 999 gives 19. From
        // 1000 on, all odds share the last label.
        if (o >= 1000)
            return 20;
        return o <= 0 ? -1 : o / 50;
    }
    case DayStatistic::BodyWeight: {
        const int w = se.bodyWeight;
        if (w == 0 || w == 999)
            return -1;
        if (w <= 400)
            return 0;
        // Subtracting 381 makes band 1 start at 401: 401 gives 20 / 20 = 1, 420 gives 39 / 20 = 1
        // and 421 gives 40 / 20 = 2. From 561 on the quotient is 9 or more and is capped to the
        // last band.
        return std::min((w - 381) / 20, 9);
    }
    default:
        return -1;
    }
}

void BuildPayouts(const std::vector<DayRace> &races, int filter, DayStatisticsTable &table, int &raceCount)
{
    // The kinds, labels and totals run in parallel: index k is the same bet in all three and fills
    // table row k + 1.
    constexpr TicketKind kinds[] = {TicketKind::Win,    TicketKind::Place,  TicketKind::BracketQuinella,
                                    TicketKind::Quinella, TicketKind::Wide, TicketKind::Exacta,
                                    TicketKind::Trio,   TicketKind::Trifecta};
    const char *labels[] = {"単勝", "複勝", "枠連", "馬連", "ワイド", "馬単", "３連複", "３連単"};
    table.columnWidths.assign(5, 56);
    table.rows.assign(9, std::vector<std::string>(5, " "));
    const char *header[] = {" ", "均配当", "最低", "最高", "均人気"};
    for (std::size_t c = 0; c < 5; ++c)
        table.rows[0][c] = text::sj(header[c]);
    struct Totals {
        int count = 0;
        long long sum = 0;
        long long lowest = 0;
        long long highest = 0;
        long long popularity = 0;
    };
    std::array<Totals, 8> totals{};
    for (const DayRace &day : races) {
        if (!day.payout || !TrackPasses(day.race.trackCode, filter))
            continue;
        ++raceCount;
        for (std::size_t k = 0; k < 8; ++k) {
            Totals &t = totals[k];
            for (const auto &e : day.payout->payouts(kinds[k])) {
                // Entries whose first number is 0 must stay out of the count, which later divides
                // the sums. It counts entries, not races, so a race with three place payouts adds
                // three.
                if (e.combination[0] == 0)
                    continue;
                ++t.count;
                t.sum += e.amount;
                t.popularity += e.popularity;
                t.highest = std::max<long long>(t.highest, e.amount);
                // A lowest of 0 means that no payout has been taken yet; without this test it
                // would never leave 0. Amounts of 450 and then 210 set it to 450, then 210.
                if (t.lowest == 0 || e.amount < t.lowest)
                    t.lowest = e.amount;
            }
        }
    }
    for (std::size_t k = 0; k < 8; ++k) {
        auto &cells = table.rows[k + 1];
        cells[0] = text::sj(labels[k]);
        const Totals &t = totals[k];
        if (t.count == 0)
            continue;
        // A total of 0 leaves the blank the cell was made with. The division is in integers, so
        // 1000 over 3 entries shows 333.
        if (t.sum != 0)
            cells[1] = Number(8, t.sum / t.count);
        if (t.lowest != 0)
            cells[2] = Number(8, t.lowest);
        if (t.highest != 0)
            cells[3] = Number(8, t.highest);
        if (t.popularity != 0)
            cells[4] = PadText(true, 8, records::TwoDecimalsText(static_cast<long double>(t.popularity) / t.count));
    }
    table.shown = raceCount > 0;
}

void SortByWins(DayStatisticsTable &table)
{
    if (table.rows.size() < 3)
        return;
    std::vector<std::string> wins;
    for (std::size_t r = 1; r < table.rows.size(); ++r)
        wins.push_back(table.rows[r][1]);
    // The order holds indices into wins, which has no header, hence the + 1 below. Rows are moved
    // out, so each index may appear only once.
    const std::vector<std::size_t> order = look::SortGridByColumn(wins, false);
    std::vector<std::vector<std::string>> sorted{table.rows[0]};
    for (const std::size_t i : order)
        sorted.push_back(std::move(table.rows[i + 1]));
    table.rows = std::move(sorted);
}

} // namespace

std::vector<std::string> DayStatisticItems()
{
    std::vector<std::string> items;
    for (const char *s : {"配当", "騎手", "調教師", "脚質", "枠順", "人気", "単勝オッズ", "馬体重"})
        items.push_back(text::sj(s));
    return items;
}

int ClassifyRunningStyle(int c1, int c2, int c3, int c4, int n)
{
    if (n <= 0)
        return -1;
    const std::array<int, 4> c{c1, c2, c3, c4};
    std::array<int, 4> p{};
    int first = -1;
    int leads = 0;
    // Positions become percentages of the field, rounded down. Corners with 0 are passed over, so
    // first is the earliest corner with a position: index 2 for 0, 0, 3, 2.
    for (std::size_t k = 0; k < 4; ++k) {
        if (c[k] == 0)
            continue;
        p[k] = 100 * c[k] / n;
        if (first < 0)
            first = static_cast<int>(k);
        if (c[k] == 1)
            ++leads;
    }
    if (first < 0)
        return -1;
    const int cF = c[static_cast<std::size_t>(first)];
    const int D = p[static_cast<std::size_t>(first)];
    const int C = p[3];
    // Without a position at the fourth corner no style is given, as the tests below compare
    // against it.
    if (C == 0)
        return -1;
    // A runner can meet several of these tests and the first one decides, so their order matters.
    // Corners 9, 9, 6, 4 in a field of 16 give D 56 and C 25; the gain of five places returns 4,
    // though the test for 2 would hold as well.
    if ((D >= 60 && C <= 30 && c4 <= 6) || (c4 <= 6 && cF - c4 >= 5 && C < 50))
        return 4;
    // The percentages bring in the size of the field: 2, 2, 2, 2 is 12 percent of 16 runners and
    // returns 0, but 25 percent of 8 runners, which falls through to 1.
    if ((leads >= 2 && cF <= 2) || (D <= 20 && C <= 20 && cF <= 2 && c4 <= 2))
        return 0;
    if (cF <= 6 && c4 <= 6 && D <= 45 && C <= 45)
        return 1;
    if (cF <= 10 && c4 <= 10 && C <= 70)
        return 2;
    return 3;
}

std::array<bool, kStatisticsColumns> StatisticsSortAscending()
{
    std::array<bool, kStatisticsColumns> ascending{};
    // The label, average popularity and average place sort upwards, since lower averages are
    // better; counts and rates start from the highest.
    ascending[0] = ascending[10] = ascending[11] = true;
    return ascending;
}

bool StatisticSortable(DayStatistic statistic)
{
    return statistic != DayStatistic::Payouts && statistic != DayStatistic::RunningStyles;
}

DayStatisticsTable BuildDayStatistics(const std::vector<DayRace> &races, DayStatistic statistic, int surfaceFilter)
{
    DayStatisticsTable table;
    int raceCount = 0;
    if (statistic == DayStatistic::Payouts) {
        BuildPayouts(races, surfaceFilter, table, raceCount);
        if (table.shown)
            table.rows[0][0] = Number(2, raceCount) + text::sj("ﾚｰｽ");
        return table;
    }

    table.columnWidths.assign(kStatisticsColumns, 48);
    table.columnWidths[0] = 96;
    std::vector<std::vector<std::string>> &rows = table.rows;
    rows.push_back(ResultHeader());
    const auto emptyRow = std::vector<std::string>(kStatisticsColumns);

    if (statistic == DayStatistic::Jockeys || statistic == DayStatistic::Trainers) {
        std::vector<PersonTally> tallies;
        for (const DayRace &day : races) {
            if (!day.payout || (day.race.dataDivision != "6" && day.race.dataDivision != "7"))
                continue;
            if (!TrackPasses(day.race.trackCode, surfaceFilter))
                continue;
            ++raceCount;
            for (const records::JV_SE *se : day.runners()) {
                const std::string &raw = statistic == DayStatistic::Jockeys ? se->jockeyShortName : se->trainerShortName;
                // A place of 0 would break TallyRow::add, and a name made only of blanks,
                // full-width ones included, would get a row of its own.
                if (se->finalPlace == 0 || records::TrimRight(records::FullWidthSpacesToHalf(raw)).empty())
                    continue;
                // The fitted name is the key, not a person's code, so people whose short names
                // come out the same in 8 bytes share one row.
                const std::string name = text::FitToWidth(raw, 8);
                auto it = std::find_if(tallies.begin(), tallies.end(), [&name](const PersonTally &t) { return t.name == name; });
                if (it == tallies.end())
                    it = tallies.insert(tallies.end(), PersonTally{name, {}});
                it->row.add(*se);
            }
        }
        table.shown = raceCount > 0 && !tallies.empty();
        if (!table.shown) {
            rows.push_back(emptyRow);
            return table;
        }
        for (const PersonTally &t : tallies) {
            rows.push_back(emptyRow);
            rows.back()[0] = t.name;
            WriteTally(t.row, rows.back());
        }
    } else {
        const std::vector<std::string> labels = BandLabels(statistic);
        std::vector<TallyRow> bands(labels.size());
        const bool styles = statistic == DayStatistic::RunningStyles;
        for (const DayRace &day : races) {
            const int n = day.race.runnerCount;
            // For the running styles every race with results counts, payouts or not.
            if (!styles && (!day.payout || n > 18))
                continue;
            ++raceCount;
            if (!TrackPasses(day.race.trackCode, surfaceFilter))
                continue;
            for (const records::JV_SE *se : day.runners()) {
                if (se->finalPlace == 0)
                    continue;
                const auto &c = se->cornerPosition;
                const int band = styles ? ClassifyRunningStyle(c[0], c[1], c[2], c[3], n) : BandOf(statistic, *se);
                // This drops -1 as well as values past the last label, such as a popularity above
                // 18.
                if (band >= 0 && band < static_cast<int>(bands.size()))
                    bands[static_cast<std::size_t>(band)].add(*se);
            }
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            rows.push_back(emptyRow);
            rows.back()[0] = labels[i];
            WriteTally(bands[i], rows.back());
        }
        table.shown = raceCount > 0;
        // Horse numbers and popularity end before the first rank nobody had.
        if (table.shown && (statistic == DayStatistic::HorseNumbers || statistic == DayStatistic::Popularity)) {
            // The rows must still be in band order here, so this has to come before SortByWins.
            // With runs in bands 0 to 13 and none in 14, end is 14 and the header plus 14 rows
            // remain.
            std::size_t end = 0;
            while (end < bands.size() && bands[end].runs != 0)
                ++end;
            rows.resize(end + 1);
        }
    }
    if (!table.shown)
        return table;
    rows[0][0] = Number(2, raceCount) + text::sj("ﾚｰｽ");
    if (StatisticSortable(statistic))
        SortByWins(table);
    return table;
}

} // namespace kv::calendar
