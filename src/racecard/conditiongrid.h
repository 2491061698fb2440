#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "racecard/cardgrid.h"
#include "racecard/cardstate.h"

namespace kv::racecard {

// What the builds of tabs 5 to 8 read besides the card's state.
struct ConditionGridOptions {
    int subTab = 0;        // tab 5: the results category, 0 "全成績" to 12 "馬体重"
    int gridWidth = 760;   // pixels, for the stretching columns
    // "RM" with the race memo key or "MM" with a horse id: the memo text, "" when none.
    std::function<std::string(std::string_view kind, std::string_view key)> readMemo;
    // The width in pixels of a text on the grid; bytes when not given.
    std::function<int(std::string_view text)> textWidth;
    // Once per runner while the results records are built: its number (1-based), the count and
    // the panel's caption.
    std::function<void(int step, int count, const std::string &caption)> progress;
};

// Builds tab 5 (results by condition), 6 (index), 7 (body weight) or 8 (memos) into `grid`.
void BuildConditionGrid(CardState &card, int tab, const ConditionGridOptions &options, CardGridModel &grid);

// Rebuilds one runner's results record from all of its past runs.
void AccumulateHorseStats(const CardState &card, int i, records::ResultStats &stats, std::string_view jockeyCode);

// The results records of every runner, once per race.
void BuildResultStats(CardState &card, const ConditionGridOptions &options);

// Column 4 of tab 5 for a category: the four counters, the distance band's best time when
// given (5999: none), the two totals' rates.
[[nodiscard]] std::string ConditionCountsText(const records::FinishCounts &counts, int bestTime, bool withTime);

// The texts of tab 5 for runner i on a sub-tab: the label and the counters (both "" when the
// runner has nothing to show there).
struct ConditionRow {
    std::string label;
    std::string counts;
    int runs = 0;
    int bestTime = 5999;
};
[[nodiscard]] ConditionRow ConditionRowFor(const CardState &card, int i, int subTab);

// Tab 7's weight text of runner i: "480(+ 4)", "計量不能", "".
[[nodiscard]] std::string BodyWeightText(const CardState &card, int i);

// The memo text cut at its end, a whole character at a time, until it fits `maxWidth`.
[[nodiscard]] std::string FitMemoText(std::string_view text, int maxWidth,
                                      const std::function<int(std::string_view)> &width);

} // namespace kv::racecard
