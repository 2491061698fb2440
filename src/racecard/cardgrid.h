#pragma once

#include <string>
#include <vector>

#include "racecard/cardstate.h"

namespace kv::racecard {

// A string grid as the card's window shows it: Shift-JIS cells (row by row), column widths and
// row heights in pixels, fixed columns and rows, where it scrolls to.
struct CardGridModel {
    int colCount = 0;
    int rowCount = 0;
    int fixedCols = 0;
    int fixedRows = 1;
    std::vector<int> colWidths;
    int defaultRowHeight = 18;
    int row0Height = 18;
    int topRow = 1;
    int leftCol = 0;
    std::vector<std::vector<std::string>> cells;   // [row][col]

    void reset(int cols, int rows);
    void set(int col, int row, std::string text);
    [[nodiscard]] const std::string &at(int col, int row) const;
};

// What the build reads besides the card's state.
struct CardGridOptions {
    int pastResultsCount = 5;     // past runs the cards show, 1 to 10
    bool raceInfoShown = true;    // the header row shows the race banner
};

// Builds the big card (tab 0) or the small card (tab 1) of the card's race into `grid`, and
// sets the card's PastColumnCount. Nothing is read from the database.
void BuildCardGrid(CardState &card, bool bigCard, const CardGridOptions &options, CardGridModel &grid);

// ---- The cells, each a fixed-position text (CP932) ----------------------------------------

// 1 + the highest past index below `count` at which some runner has a run; 0 when none has one.
[[nodiscard]] int ComputePastColumnCount(const CardState &card, int count);

// Big card: column 1 (123 bytes), column 3 (49), column 4 (22), the past run k (98), the two
// summaries (four lines of 14 bytes each).
[[nodiscard]] std::string HorseCell(const CardState &card, int i);
[[nodiscard]] std::string JockeyCell(const CardState &card, int i);
[[nodiscard]] std::string PrizeCell(const CardState &card, int i, int count);
[[nodiscard]] std::string PastRunCell(const CardState &card, int i, int k, int pastColumns);
[[nodiscard]] std::string SummaryCell(const CardState &card, int i, bool second);

// " 初出走 ", " 中２週 ", " ３ヶ月 ", "３ヶ月半", " 連　闘 " from the last run among the first
// `count` that was run (cancelled and excluded runs passed over).
[[nodiscard]] std::string IntervalText(const CardState &card, int i, int count);
// Runs of the current campaign, today's included.
[[nodiscard]] int SeriesCount(const CardState &card, int i, int count, const std::string &interval);

// The first of the first `count` past runs that was run (cancelled and excluded runs passed
// over), -1 when none was.
[[nodiscard]] int LastRunIndex(const CardState &card, int i, int count);

// Columns 0 to 2 of runner i's row as the small card and tabs 5 to 8 show them: bracket and
// horse number (each only when not 0) and the horse name with "[B]" for blinkers.
void SetNumberAndName(const CardState &card, int i, CardGridModel &grid);

// One summary line: four counts of two bytes and the rate of the first three.
[[nodiscard]] std::string SummaryLine(int first, int second, int third, int rest);

// Small card: the short past run k ("" when it cannot be shown).
[[nodiscard]] std::string ShortPastRunCell(const CardState &card, int i, int k);

} // namespace kv::racecard
