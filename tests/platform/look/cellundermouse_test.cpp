#include "platform/look/cellundermouse.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

using kv::look::SelectsCellUnderMouse;

TEST(CellUnderMouse, OnlyNonBlankNewCellsInsideTheSelectablePart)
{
    // A grid of 10 rows whose first selectable cell is (1, 1); the current cell is (2, 3).
    struct Case {
        bool mode;
        int col, row;
        const char *text;
        bool selects;
    } cases[] = {
        {true, 1, 1, "x", true},
        {false, 1, 1, "x", false},       // the other click mode
        {true, 0, 5, "x", false},        // left of the first selectable column
        {true, 4, 0, "x", false},        // above the first selectable row
        {true, 4, 10, "x", false},       // beyond the last row
        {true, 4, 9, "x", true},
        {true, -1, -1, "", false},       // over no cell
        {true, 2, 3, "x", false},        // the current cell already
        {true, 2, 4, "  \t ", false},    // blank
        {true, 2, 4, "", false},
        {true, 2, 4, " 1 ", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SelectsCellUnderMouse(c.mode, c.col, c.row, 10, 1, 1, 2, 3, c.text), c.selects)
            << c.col << "," << c.row << " '" << c.text << "'";
    // A full-width blank is text, not a blank to trim.
    EXPECT_TRUE(SelectsCellUnderMouse(true, 2, 4, 10, 1, 1, 2, 3, kv::text::sj("　")));
}
