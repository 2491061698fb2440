/*
 * Exercises the grid as a cell store, as geometry and as a widget that takes mouse presses and
 * paints itself. The tests share a fixture of 3 columns and 100 rows in which row 0 is fixed
 * unless a test changes that. Cells are 50 by 18 pixels plus one pixel of line, so column c starts
 * at 51 * c and, unscrolled, row r at 19 * r; the points used below follow from that. The last
 * test covers the conversion between QString and Shift-JIS.
 */
#include "platform/gui/stringgrid.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "support/qtapplication.h"

using kv::gui::CellState;
using kv::gui::CellStateFlag;
using kv::gui::StringGrid;

namespace {

class StringGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(300, 200);
        grid.setColCount(3);
        grid.setRowCount(100);
        grid.setDefaultColWidth(50);
        grid.setDefaultRowHeight(18);
    }
    // Members are initialised in the order of their declaration, so this must stay above grid.
    QApplication &app = kv::testsupport::TestApplication();  // before any widget
    StringGrid grid;
};

} // namespace

TEST_F(StringGridTest, CellsHoldShiftJisAndConvertOnlyAtTheEdge)
{
    grid.setCell(1, 2, kv::text::sj("馬名"));
    EXPECT_EQ(grid.cellText(1, 2), QStringLiteral("馬名"));
    grid.setCellText(2, 2, QStringLiteral("騎手"));
    EXPECT_EQ(grid.cell(2, 2), kv::text::sj("騎手"));
    grid.setCell(9, 9, "x");  // outside: ignored
    // Row 9 exists but column 9 does not; reading outside the grid gives an empty text.
    EXPECT_EQ(grid.cell(9, 9), "");
    grid.setColCount(2);
    grid.setColCount(3);
    EXPECT_EQ(grid.cell(1, 2), kv::text::sj("馬名")) << "shrinking keeps the columns that stay";
    EXPECT_EQ(grid.cell(2, 2), "") << "a column that came back is new";
}

TEST_F(StringGridTest, GeometryOfCellsLinesAndScrolledRows)
{
    // One pixel of grid line after every cell.
    EXPECT_EQ(grid.cellRect(0, 0), QRect(0, 0, 50, 18));
    EXPECT_EQ(grid.cellRect(2, 1), QRect(102, 19, 50, 18));
    int col = 0;
    int row = 0;
    // x 60 lies in column 1 (51 to 100) and y 40 in row 2 (38 to 55).
    EXPECT_TRUE(grid.cellAt(QPoint(60, 40), &col, &row));
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 2);
    EXPECT_FALSE(grid.cellAt(QPoint(50, 5), &col, &row)) << "on the line";
    EXPECT_FALSE(grid.cellAt(QPoint(200, 5), &col, &row)) << "beyond the last column";
    // A miss sets the column to -1 and does not keep the last hit.
    EXPECT_EQ(col, -1);

    grid.setTopRow(5);
    EXPECT_EQ(grid.topRow(), 5);
    EXPECT_EQ(grid.cellRect(0, 0), QRect(0, 0, 50, 18)) << "the fixed row stays";
    // Row 5 now follows the fixed row directly: 18 pixels and one of line put it at 19.
    EXPECT_EQ(grid.cellRect(0, 5), QRect(0, 19, 50, 18));
    EXPECT_TRUE(grid.cellRect(0, 3).isEmpty()) << "scrolled away";
    EXPECT_TRUE(grid.cellAt(QPoint(5, 20), &col, &row));
    EXPECT_EQ(row, 5);

    grid.setGridLineWidth(0);
    EXPECT_EQ(grid.cellRect(2, 0), QRect(100, 0, 50, 18));
}

TEST_F(StringGridTest, ChangingTheFixedCellsStartsAtTheFirstScrollingCell)
{
    // A list without header: row 0 and column 0 scroll, so they are the first shown and current.
    grid.resize(60, 100);
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    EXPECT_EQ(grid.topRow(), 0);
    EXPECT_EQ(grid.leftCol(), 0);
    EXPECT_EQ(grid.col(), 0);
    EXPECT_EQ(grid.row(), 0);
    EXPECT_EQ(grid.cellRect(0, 0), QRect(0, 0, 50, 18));
    EXPECT_TRUE(grid.cellState(0, 0).testFlag(CellStateFlag::Selected));

    grid.setCurrentCell(2, 40);
    // The current cell (2, 40) is given up for the first scrolling cell: row 2 below two fixed
    // rows, and column 0 as no column is fixed.
    grid.setFixedRows(2);
    EXPECT_EQ(grid.topRow(), 2);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.col(), 0);
}

TEST_F(StringGridTest, ReorderRowsMovesWholeRowsAndRefusesABadOrder)
{
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setCell(c, r, std::to_string(r * 10 + c));
    // Entry i names the old row, counted from row 1, that moves to place i: old row 3 goes to row
    // 1, old row 1 to row 2 and old row 2 to row 3.
    EXPECT_TRUE(grid.reorderRows(1, {2, 0, 1}));
    EXPECT_EQ(grid.cell(0, 1), "30");
    EXPECT_EQ(grid.cell(2, 1), "32");
    EXPECT_EQ(grid.cell(1, 2), "11");
    EXPECT_EQ(grid.cell(1, 3), "21");
    // A repeated entry is no permutation, and two rows from 99 on would pass the last row. Both
    // calls must leave the cells as they were.
    EXPECT_FALSE(grid.reorderRows(1, {0, 0, 1}));
    EXPECT_FALSE(grid.reorderRows(99, {1, 0}));
    EXPECT_EQ(grid.cell(0, 1), "30");
}

TEST_F(StringGridTest, PressMovesTheCurrentCellThenReportsAndStatesFollow)
{
    grid.setRowSelect(true);
    QSignalSpy pressed(&grid, &StringGrid::mousePressed);
    QSignalSpy released(&grid, &StringGrid::mouseReleased);
    // x 110 lies in column 2 (102 to 151) and y 60 in row 3 (57 to 74).
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(110, 60));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(110, 60));
    EXPECT_EQ(grid.col(), 2);
    EXPECT_EQ(grid.row(), 3);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][2].toPoint(), QPoint(110, 60));
    EXPECT_EQ(released.count(), 1);

    EXPECT_EQ(grid.cellState(0, 0), CellState(CellStateFlag::Fixed));
    EXPECT_TRUE(grid.cellState(1, 3).testFlag(CellStateFlag::Selected)) << "the whole row";
    EXPECT_FALSE(grid.cellState(1, 4).testFlag(CellStateFlag::Selected));

    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(110, 5));
    EXPECT_EQ(grid.row(), 3) << "a press on the header does not select it";
}

TEST_F(StringGridTest, TheDrawFunctionGetsEveryVisibleCellWithItsState)
{
    // 4 rows of 3 columns fit the widget completely, so the draw function must run 12 times.
    grid.setRowCount(4);
    grid.setCurrentCell(1, 2);
    std::vector<std::tuple<int, int, QRect, CellState>> calls;
    grid.setDrawCell([&](QPainter &p, int c, int r, const QRect &rect, CellState s) {
        calls.emplace_back(c, r, rect, s);
        p.fillRect(rect, QColor(10 * c, 10 * r, 0));
    });
    QImage image = grid.grab().toImage();
    EXPECT_EQ(calls.size(), 12u);
    EXPECT_EQ(image.pixelColor(120, 60), QColor(20, 30, 0));
    EXPECT_EQ(image.pixelColor(50, 60), QColor(192, 192, 192)) << "grid line";
    EXPECT_EQ(image.pixelColor(250, 60), QColor(255, 255, 255)) << "beyond the columns";
    auto selected = std::count_if(calls.begin(), calls.end(), [](const auto &call) {
        return std::get<3>(call).testFlag(CellStateFlag::Selected);
    });
    EXPECT_EQ(selected, 1);
}

TEST(UiText, RoundTripsJapaneseAndMarksWhatShiftJisLacks)
{
    kv::testsupport::TestApplication();
    EXPECT_EQ(kv::gui::ToSjis(QStringLiteral("①ケルバ")), kv::text::sj("①ケルバ"));
    EXPECT_EQ(kv::gui::ToQString(kv::text::sj("ケルバ")), QStringLiteral("ケルバ"));
    // The emoji takes two UTF-16 units in a QString but becomes a single question mark.
    EXPECT_EQ(kv::gui::ToSjis(QStringLiteral("😀")), "?");
}
