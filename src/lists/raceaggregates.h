#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lists/ratebar.h"
#include "lists/resultrows.h"
#include "platform/look/rgb.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "records/resultstats.h"

namespace kv::records {
class JV_HR;
class JV_RA;
} // namespace kv::records

// The aggregates of the race result list: what the listed races or runs add up to by finish,
// with the win and place returns of the counted runners, and the payouts of the listed races by
// bet kind. A bucket is a records::FinishCounts whose two sums are the win and the place payouts
// (yen per 100-yen ticket) the counted runners earned.
namespace kv::lists {

// The payouts of one bet kind over the listed races.
struct BetKindTotals {
    int count = 0;               // payouts counted
    double sum = 0;              // of each payout / 10 (tens of yen)
    std::vector<int> bands;      // by payout band
    std::vector<int> popularity; // by popularity (combination bets only)
};

struct RaceAggregates {
    std::array<records::FinishCounts, 4> surface;  // all, turf (track below 23), dirt (23-50), jump (51-)
    // [racecourse 01-10, then every other][turf below 23, dirt 23-49, jump 50-]
    std::array<std::array<records::FinishCounts, 3>, 11> course;
    // Up to 1000, 1200, 1400, 1500, 1600, 1700, 1800, 2000, 2200, 2300, 2400, 2500, 2600, 3000,
    // 3200 m and longer; the best time is kept at the band's standard distance (3600 m for the last,
    // none for 3200 m).
    std::array<records::DistanceBand, 16> turfDistance;
    // Up to 1000, 1150, 1200, 1300, 1400, 1600, 1700, 1800, 2100, 2300, 2400 m and longer.
    std::array<records::DistanceBand, 12> dirtDistance;
    std::array<records::FinishCounts, 12> month;
    // 0 newcomer and maiden, 1-3 the win classes, 4 open, 5-7 grade 3 to 1; jump: 8 maiden,
    // 9 conditions, 10 open, 11-13 grade 3 to 1.
    std::array<records::FinishCounts, 14> raceClass;
    std::array<records::FinishCounts, 18> popularity;   // 18th and lower in the last
    std::array<records::FinishCounts, 18> firstCorner;  // the first known position of corners 1-3
    std::array<records::FinishCounts, 18> fourthCorner;
    std::array<records::FinishCounts, 9> pace;          // the race's stored pace class 0-8
    std::array<records::FinishCounts, 8> bracket;
    std::array<records::FinishCounts, 18> horseNumber;  // 18 and above in the last
    std::array<records::FinishCounts, 13> weightCarried; // 48 kg or less, 49 ... 59, 60 kg or more
    std::array<records::FinishCounts, 6> age;           // 2 to 7 and older
    // Below 400 kg, 400-409, ... 540-549, 550 kg or more.
    std::array<records::FinishCounts, 17> bodyWeight;
    // Body-weight change: below -20 kg, then by two kilograms (-20/-19 ... +18/+19), +20 or more.
    std::array<records::FinishCounts, 22> weightChange;

    double runCount = 0;        // runs counted by popularity
    int popularitySum = 0;      // of their popularity (1-18)
    double weighedRunCount = 0; // runs counted by body weight
    int bodyWeightSum = 0;      // kilograms

    // Win, place, bracket quinella, quinella, wide, exacta, trio, trifecta (TicketKind order).
    std::array<BetKindTotals, 8> bets;
};

// Every counter and sum 0, every best time 5999 (none), the band tables at their sizes.
void ResetAggregates(RaceAggregates &aggregates);

// Adds the race's runners (runner -1) or one runner, with the race's payouts (null: no runner is
// a win or place hit). A scratched runner (no final place, abnormal code 1-3) is counted nowhere;
// one that did not finish counts as unplaced. A runner whose bracket, horse number or popularity
// is 0 is left out of that table. `paceClass`: the race's stored pace class 0-8, -1 none.
// `betKinds`: the payouts are added to the bet-kind totals too (race-unit lists only).
void AddToAggregates(RaceAggregates &aggregates, const records::JV_RA &race, const records::RaceHorseList &runners,
                     int runner, const records::JV_HR *payout, int paceClass, bool betKinds);


// A row of the list as the aggregate command reads it back: the race key behind the date cell
// and, in a horse-unit list, the horse id behind the passing-order cell.
struct ListedRun {
    std::string raceKey;
    std::string horseId;
    auto operator<=>(const ListedRun &) const = default;
};
[[nodiscard]] ListedRun ListedRunOf(bool horseUnit, const ResultRow &row);

// The aggregate command over the listed rows.
struct Reaggregation {
    const records::RecordReaders &readers;
    records::RecordCache &cache;
    std::filesystem::path dataFolder;
    bool horseUnit = false;
    // Once per race read (1-based index, race count); false ends the loop (cancel) after the
    // races done, which stay counted.
    std::function<bool(int index, int count)> onStep;
};

// Clears the aggregates and adds the listed races again, each race once: in a race-unit list all
// its runners with its payouts, in a horse-unit list each listed run once, with the run's own
// returns. Rows whose key has no year are left out. When no listed race has a race line, nothing
// changes and false comes back.
bool Reaggregate(const Reaggregation &job, const std::vector<ListedRun> &runs, RaceAggregates &aggregates);

} // namespace kv::lists

// The tables of the aggregate tabs.
namespace kv::lists {

inline constexpr int kRaceAggregateTabCount = 29;
inline constexpr int kOverallTab = 14; // "全成績"; the tabs before it show payouts
inline constexpr int kDistanceTab = 15;

// The captions of the 29 tabs.
[[nodiscard]] const std::array<std::string, kRaceAggregateTabCount> &RaceAggregateTabCaptions();

// Whether a tab shows payouts (race-unit lists only).
[[nodiscard]] constexpr bool IsPayoutTab(int tab) { return tab >= 0 && tab < kOverallTab; }

struct RaceAggregateRow {
    std::string caption;
    // Runner tabs: the four counts right-aligned in 6 and joined by "-", a blank, the runs
    // right-aligned in 7, then the win and the place return in whole per cent (3 each); distance
    // rows end with " (" best time ")". Payout tabs: 9 blanks, the count right-aligned in 6 and
    // its share of the kind's payouts.
    std::string cell;
    int total = 0; // what the bar shows: the runs of a runner row, the count of a payout row
    std::array<int, 4> counts{};
};

struct RaceAggregateTable {
    std::vector<RaceAggregateRow> rows;
    int maxTotal = 0; // the bars are scaled against it
};

[[nodiscard]] RaceAggregateTable BuildRaceAggregateTable(const RaceAggregates &aggregates, int tab);

// The four counts right-aligned in 6 and joined by "-" (27 characters).
[[nodiscard]] std::string FinishCountsText(const records::FinishCounts &counts);

// A return in whole per cent: the first three characters of PercentText(sum, runs x 100), "  0"
// when that reads as zero.
[[nodiscard]] std::string ReturnText(int sum, int runs);

// Where a runner row's text splits: the counts and runs are drawn at one place, the returns (and
// the best time) at another.
inline constexpr std::size_t kCountsTextWidth = 35;

// The marks of the race result list's rate bars: 20 and 40 in a race-unit list, 50 and 75 in a
// horse-unit list.
[[nodiscard]] constexpr RateMarks RaceListRateMarks(bool horseUnit)
{
    return horseUnit ? RateMarks{50, 75} : RateMarks{20, 40};
}
[[nodiscard]] inline std::pair<look::Rgb, look::Rgb> RateBarColours(int wholePercent, bool horseUnit)
{
    return RateBarColours(wholePercent, RaceListRateMarks(horseUnit));
}

} // namespace kv::lists
