#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/look/rgb.h"
#include "records/resultstats.h"

// The aggregate tabs of the horse list: one table of buckets per tab, each row a caption and the
// bucket's finishes, drawn as a bar of its runs with a bar of the chosen rate inside.
namespace kv::lists {

enum class AggregateTab { All, Distance, Course, Interval, Month, Class, Popularity, Age, Graded };
inline constexpr int kAggregateTabCount = 9;

// "全成績" "距離" "コース" "間隔" "月" "クラス" "人気" "馬齢" "重賞成績".
[[nodiscard]] std::string AggregateTabCaption(AggregateTab tab);

struct AggregateRow {
    std::string caption; // "" for a blank separator row (its text is "" too)
    // The four finishes right-aligned in 6 and joined by "-" (27 bytes), on 距離 the best time
    // " (m.ss.t)" when one was run, then the two 3-byte average fields (always "  0" here: the
    // sums behind them are never added to).
    std::string text;
    int total = 0;
    bool groupScale = false; // scaled by the group scale (全成績's distance groups)
};

struct AggregateTable {
    std::vector<AggregateRow> rows;
    int barScale = 0;   // the largest row total (全成績: the turf and dirt runs)
    int groupScale = 0; // 全成績: the largest distance group
};

// The table of a tab; 重賞成績 has none (the graded grid shows instead).
[[nodiscard]] AggregateTable BuildAggregateTable(const records::ResultStats &stats, AggregateTab tab);

// 0 勝率, 1 連対, 2 複勝.
struct AggregateCellBars {
    bool runsBar = false;
    look::PixelRect runs;      // yellow inside an orange pen
    bool rateBar = false;
    look::PixelRect rateRect;  // a top-to-bottom gradient
    look::Rgb rateStart;
    look::Rgb rateEnd;
    std::string rateText;      // PercentText + "%"
    std::string countsText;    // the row's text without its average fields
    int countsLeft = 0;
};
// The bars of a row in a cell (left, top, right, bottom in pixels); `scale` is the table's scale
// for the row.
[[nodiscard]] AggregateCellBars AggregateBarsOf(const AggregateRow &row, int scale, int rate, AggregateTab tab,
                                                int left, int top, int right, int bottom);

} // namespace kv::lists
