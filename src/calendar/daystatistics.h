#pragma once

#include <array>
#include <string>
#include <vector>

#include "calendar/dayresults.h"

// The statistics table under one day's results: the payouts of each bet type, or the finishes
// tallied by jockey, trainer, running style, horse number, popularity, win-odds band or
// body-weight band, over the day's races that pass the surface filter.
namespace kv::calendar {

enum class DayStatistic {
    Payouts = 0,       // "配当"
    Jockeys = 1,       // "騎手"
    Trainers = 2,      // "調教師"
    RunningStyles = 3, // "脚質"
    HorseNumbers = 4,  // "枠順"
    Popularity = 5,    // "人気"
    WinOdds = 6,       // "単勝オッズ"
    BodyWeight = 7,    // "馬体重"
};
inline constexpr int kDayStatistics = 8;

// The items of the statistic box, in DayStatistic order.
[[nodiscard]] std::vector<std::string> DayStatisticItems();

// Running styles, judged from the corner places: 0 逃げ, 1 先行, 2 差し, 3 追込, 4 捲り.
inline constexpr int kRunningStyles = 5;
// The style of a runner with corner places c1-c4 (0 where it has none) in a field of n; -1 when it
// has none (no corner place at all, or none at the fourth corner).
[[nodiscard]] int ClassifyRunningStyle(int c1, int c2, int c3, int c4, int n);

inline constexpr int kStatisticsColumns = 12;   // the result tables; the payout table has 5

// The fixed sort direction of each column of a result table: ascending for the label and the two
// averages, descending (most first) for the counts and rates.
[[nodiscard]] std::array<bool, kStatisticsColumns> StatisticsSortAscending();
// Whether a header click sorts the table (never the payouts and running styles).
[[nodiscard]] bool StatisticSortable(DayStatistic statistic);

struct DayStatisticsTable {
    std::vector<int> columnWidths;
    std::vector<std::vector<std::string>> rows;   // row 0 the header; every row has every column
    // False when no race counted (and, for jockeys and trainers, no name was tallied): the table
    // is hidden. The header and labels are there all the same.
    bool shown = false;
};

// The table of a statistic over the races of the day, filtered by surface (0-3, as the surface
// bar). A shown jockey, trainer or band table comes sorted by first places, most first, with
// equal counts in their order.
[[nodiscard]] DayStatisticsTable BuildDayStatistics(const std::vector<DayRace> &races, DayStatistic statistic,
                                                    int surfaceFilter);

} // namespace kv::calendar
