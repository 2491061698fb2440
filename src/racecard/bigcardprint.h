#pragma once

#include <vector>

#include "racecard/cardgrid.h"
#include "racecard/cardstate.h"
#include "racecard/printpainter.h"

// The printed big card: its columns, the title block and every cell's items.
namespace kv::racecard {

struct PrintedColumn {
    int col = 0;     // grid column
    int width = 0;   // printed width
};

// The grid columns the big card prints: posts (when shown), horse, prediction, jockey, earnings,
// the five newest past runs and both summaries, leaving out those of width 0. The jockey column is
// 64 narrower without colour (no silks).
[[nodiscard]] std::vector<PrintedColumn> BigCardColumns(const CardGridModel &grid, int pastColumns, bool postsShown,
                                                        bool colour);

inline constexpr int kBigCardHeaderHeight = 56;

// The grid width of a column; 0 for a column the grid does not have.
[[nodiscard]] int GridColumnWidth(const CardGridModel &grid, int col);

// The big card from y = 0; returns the bottom of its rows.
int DrawBigCard(PrintPainter &painter, const CardState &card, const CardGridModel &grid, bool postsShown);

} // namespace kv::racecard
