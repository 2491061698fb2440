#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/look/rgb.h"
#include "records/resultstats.h"

// The statistics tabs of the horse record: one row per value of a condition with its four
// finishing counts, a bar of the runs and a bar of the chosen rate.
namespace kv::horses {

inline constexpr int kStatsTabCount = 12; // the thirteenth tab is the memo

// The four counts right-aligned in 3 and joined by "-" (15 characters).
[[nodiscard]] std::string CountsText(const records::FinishCounts &counts);

struct StatsRow {
    std::string label;  // "" for a blank separator row (its counts are "" too)
    std::string counts; // CountsText, in the distance tab followed by " (" best time ")"
    int scale = 0;      // which of the page's maxima the row's bars are scaled to
};

struct StatsPage {
    std::vector<StatsRow> rows;
    // [0] the page's scale; the all-results tab scales its going rows by [1] and its distance
    // groups by [2].
    std::array<int, 3> graphMax{};
};

// The rows of tab 0-11 from the counts; an unknown tab gives no rows.
[[nodiscard]] StatsPage BuildStatsPage(const records::ResultStats &stats, int tab);

// What the statistics cell of a row draws, in the cell's own coordinates (left, top, right,
// bottom of the cell as given). `rate` is 0 win rate, 1 top-two rate, 2 top-three rate.
struct StatsCellBars {
    int total = 0;            // the row's runs
    std::string rateText;     // PercentText of the rate
    bool runsBar = false;
    look::PixelRect runs;     // yellow with an orange edge
    bool rateBar = false;
    look::PixelRect rateRect; // top-to-bottom gradient
    look::Rgb rateStart;
    look::Rgb rateEnd;
    int textLeft = 0;         // where the counts are written
};
[[nodiscard]] StatsCellBars StatsBarsOf(std::string_view counts, int maximum, int rate, int tab, int left, int top,
                                        int right, int bottom);

} // namespace kv::horses
