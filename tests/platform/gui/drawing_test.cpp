/*
 * Draws grid cells, text, gradients and button bars into small off-screen images and compares
 * single pixels, pixel counts or whole images. These drawings go through render, whose canvas
 * starts blue, so leftover blue shows where nothing was painted. One fixture holds a grid with a
 * header and data rows; the other pairs a grid with a GridButtonState that both the drawing and
 * the mouse functions take, so a test changes that state and then draws or clicks. Tinting and
 * sorting change their image or grid in place and are checked by reading it back.
 */
#include "platform/gui/buttonbar.h"
#include "platform/gui/drawing.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "platform/look/gridcell.h"
#include "platform/look/silkscolours.h"
#include "platform/gui/canvas.h"
#include "platform/text/cp932.h"
#include "support/qtapplication.h"

using kv::look::Rgb;
using kv::gui::CellState;
using kv::gui::CellStateFlag;
using kv::gui::StringGrid;

namespace {

QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

QImage blank(int w, int h, QColor fill = QColor(0, 0, 255))
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

template <typename Paint>
QImage render(int w, int h, Paint paint)
{
    QImage image = blank(w, h);
    QPainter painter(&image);
    paint(painter);
    return image;
}

// QRect's bottom and right are the last row and column inside the rectangle, hence the <= in both
// loops. The area must lie within the image, since pixelColor has no valid colour to give outside
// it.
int countDark(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y).lightness() < 60 ? 1 : 0;
    return n;
}

int countColour(const QImage &image, const QRect &area, QColor colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setColCount(3);
        grid.setRowCount(4);
        grid.setCell(0, 0, kv::text::sj("馬"));
        grid.setCell(0, 1, "abcdef");
        // Repeats the last three letters of cell (0, 1), so that the text length test can compare
        // whole images of the two cells.
        grid.setCell(1, 1, "def");
    }

    // Each cell is drawn at the image's origin whatever its column and row, so images of different
    // cells compare directly. The defaults mean no sorted column and uncut text.
    QImage cell(int col, int row, CellState state, int sortedColumn = -1, bool highlight = true, int length = -1)
    {
        return render(80, 18, [&](QPainter &p) {
            kv::gui::DrawGridCell(grid, p, col, row, QRect(0, 0, 80, 18), state, sortedColumn, Rgb{255, 255, 255},
                                  Rgb{0, 0, 0}, highlight, false, length);
        });
    }

    // Text drawing needs a running application, so the fixture obtains it before any test body
    // runs.
    QApplication &app = kv::testsupport::TestApplication();
    StringGrid grid;
};

} // namespace

TEST_F(DrawingTest, HeaderCellIsABevelledGradientWithAnOutlinedCaption)
{
    QImage header = cell(0, 0, CellStateFlag::Fixed);
    EXPECT_EQ(header.pixelColor(40, 0), rgb(255, 255, 255)) << "top line";
    EXPECT_EQ(header.pixelColor(0, 10), rgb(255, 255, 255)) << "left line";
    EXPECT_EQ(header.pixelColor(40, 17), rgb(0, 0, 0)) << "bottom line";
    EXPECT_EQ(header.pixelColor(79, 10), rgb(0, 0, 0)) << "right line";
    // Left to right, one-pixel bands over 80 pixels: 160 + 64 x 60 / 80 ...
    EXPECT_EQ(header.pixelColor(60, 8), rgb(208, 192, 176));
    // 64 * 1 / 80 is 0 in integer arithmetic, so the column beside the white line still has the
    // exact start colour.
    EXPECT_EQ(header.pixelColor(1, 8), rgb(160, 144, 128));
    const QRect caption(1, 2, 16, 15);
    EXPECT_GT(countColour(header, caption, rgb(255, 255, 255)), 5) << "white caption";
    EXPECT_GT(countDark(header, caption), 5) << "black outline";

    QImage sorted = cell(0, 0, CellStateFlag::Fixed, 0);
    // The header of the sorted column uses another ramp: x 60 gives 239 + 12, 80 + 83 and 32 + 83,
    // which is 251, 163, 115.
    EXPECT_EQ(sorted.pixelColor(60, 8), rgb(239 + 16 * 60 / 80, 80 + 111 * 60 / 80, 32 + 111 * 60 / 80));
    EXPECT_EQ(sorted.pixelColor(1, 8), rgb(239, 80 + 111 / 80, 32 + 111 / 80));
}

TEST_F(DrawingTest, DataCellFillsTheBackgroundAndSelectionColour)
{
    QImage plain = cell(0, 1, {});
    EXPECT_EQ(plain.pixelColor(1, 1), rgb(255, 255, 255));
    EXPECT_EQ(plain.pixelColor(79, 17), rgb(255, 255, 255));
    EXPECT_GT(countColour(plain, QRect(3, 4, 50, 13), rgb(255, 255, 255)), 0);
    // Fewer than all 650 pixels being white shows that glyphs were drawn, without tying the test
    // to the shapes of one font.
    EXPECT_LT(countColour(plain, QRect(3, 4, 50, 13), rgb(255, 255, 255)), 50 * 13) << "text drawn";
    EXPECT_EQ(countColour(plain, QRect(0, 0, 80, 3), rgb(255, 255, 255)), 80 * 3) << "text starts 4 down";

    QImage selected = cell(0, 1, CellStateFlag::Selected);
    EXPECT_EQ(selected.pixelColor(1, 1), rgb(240, 216, 255));
    EXPECT_EQ(selected.pixelColor(79, 17), rgb(240, 216, 255));
    EXPECT_EQ(cell(0, 1, CellStateFlag::Selected, -1, false).pixelColor(1, 1), rgb(255, 255, 255))
        << "a grid that does not highlight selection";
}

TEST_F(DrawingTest, TextLengthCutsTheDrawnText)
{
    // A length of 10000 + n keeps the last n characters, so 10003 turns abcdef into def. A length
    // of 0 draws no text at all.
    EXPECT_EQ(cell(0, 1, {}, -1, true, 10003), cell(1, 1, {})) << "the last three characters";
    EXPECT_EQ(countColour(cell(0, 1, {}, -1, true, 0), QRect(0, 0, 80, 18), rgb(255, 255, 255)), 80 * 18);
    EXPECT_NE(cell(0, 1, {}, -1, true, 2), cell(0, 1, {}));
}

TEST_F(DrawingTest, TextSizesAboveSeventyTwoDrawAtTwelve)
{
    auto text = [](int size) {
        return render(200, 120, [&](QPainter &p) {
            p.setFont(kv::gui::CanvasFont(kv::gui::GothicFamily(), 9, false));
            kv::gui::DrawPlainText(p, QStringLiteral("馬A"), size, Rgb{255, 255, 255}, 2, 2, true);
        });
    };
    // Size 73 falls back to 12 while 72 does not, so 72 is the last size that is honoured.
    EXPECT_EQ(text(73), text(12));
    EXPECT_NE(text(72), text(12));
}

TEST_F(DrawingTest, FillGradientDirectPassesTheEndThroughABitmapItIsCut)
{
    auto fill = [](bool viaBitmap) {
        return render(10, 610, [&](QPainter &p) {
            kv::gui::FillGradient(p, Rgb{0, 0, 0}, QRect(0, 0, 10, 601), Rgb{255, 255, 255}, true, false, Rgb{},
                                  viaBitmap);
        });
    };
    QImage direct = fill(false);
    QImage bitmap = fill(true);
    EXPECT_EQ(direct.pixelColor(5, 0), rgb(0, 0, 0));
    // The rectangle covers rows 0 to 600, an odd count. Bands of two rows start at 598 and 600, so
    // the last one spills onto row 601; painted directly it reaches the canvas, but through the
    // bitmap it is cut and row 601 stays blue.
    EXPECT_EQ(direct.pixelColor(5, 599), direct.pixelColor(5, 598)) << "bands of two pixels";
    EXPECT_NE(direct.pixelColor(5, 601), rgb(0, 0, 255)) << "the last band passes the end";
    EXPECT_EQ(bitmap.pixelColor(5, 601), rgb(0, 0, 255));
    EXPECT_EQ(bitmap.pixelColor(5, 600), direct.pixelColor(5, 600));

    QImage framed = render(40, 20, [](QPainter &p) {
        kv::gui::FillGradient(p, Rgb{255, 0, 0}, QRect(5, 5, 20, 10), Rgb{0, 0, 255}, false, true, Rgb{0, 255, 0}, true);
    });
    EXPECT_EQ(framed.pixelColor(5, 10), rgb(0, 255, 0));
    EXPECT_EQ(framed.pixelColor(24, 14), rgb(0, 255, 0));
    // One pixel into a 20-pixel ramp: 255 / 20 is 12, giving 243, 0, 12. Column 5 itself is hidden
    // by the green frame.
    EXPECT_EQ(framed.pixelColor(6, 10), rgb(255 - 255 / 20, 0, 255 / 20));
    EXPECT_EQ(framed.pixelColor(4, 10), rgb(0, 0, 255));
    // A width of -2 from x 3 puts the right edge at 0, left of the left edge, so neither gradient
    // nor frame may touch the canvas.
    EXPECT_EQ(render(4, 4, [](QPainter &p) {
                  kv::gui::FillGradient(p, Rgb{}, QRect(3, 3, -2, 2), Rgb{}, true, true, Rgb{}, false);
              }),
              blank(4, 4))
        << "an inverted rectangle draws nothing";
}

namespace {

class ButtonBarDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar.Count = 3;
        bar.Width = 110;
        // One character per button from the left: the first two are enabled, the third is
        // disabled.
        bar.Enabled = "110";
        // The grid is set up from the bar, so the bar's fields are filled in first; the captions
        // go in afterwards.
        kv::gui::SetUpButtonBarGrid(grid, bar);
        grid.setCell(0, 0, kv::text::sj("閉じる"));
        grid.setCell(1, 0, kv::text::sj("印刷"));
        grid.setCell(2, 0, kv::text::sj("設定"));
    }

    // Buttons are drawn at x 0 rather than at col * Width, so the same coordinates apply to all
    // three. The bar is read during the call, so a test must change it beforehand.
    QImage button(int col, bool flat = false)
    {
        return render(110, 22, [&](QPainter &p) {
            if (flat)
                kv::gui::DrawButtonBarCellFlat(grid, p, col, 0, QRect(0, 0, 110, 22), bar, false);
            else
                kv::gui::DrawButtonBarCell(grid, p, col, 0, QRect(0, 0, 110, 22), bar, false);
        });
    }

    QApplication &app = kv::testsupport::TestApplication();
    StringGrid grid;
    kv::look::GridButtonState bar;
};

} // namespace

TEST_F(ButtonBarDrawingTest, NormalButtonIsAWhiteBandOverAnOrangeGradientWithRaisedEdges)
{
    QImage normal = button(1);
    EXPECT_EQ(normal.pixelColor(0, 0), rgb(0, 0, 0)) << "frame";
    EXPECT_EQ(normal.pixelColor(4, 3), rgb(255, 255, 255)) << "white band from y 2 to 8";
    EXPECT_EQ(normal.pixelColor(4, 8), rgb(255, 255, 255)) << "the gradient starts white";
    // By row 19 the ramp has moved from white by 0, 72 and 160.
    EXPECT_EQ(normal.pixelColor(4, 19), rgb(255, 183, 95));
    EXPECT_EQ(normal.pixelColor(4, 21), rgb(0, 128, 0)) << "raised bottom edge";
    EXPECT_EQ(normal.pixelColor(109, 5), rgb(0, 128, 0)) << "raised right edge of a 110-pixel button";
    EXPECT_EQ(normal.pixelColor(108, 19), rgb(255, 255, 255)) << "frame fill beside the gradient";
}

TEST_F(ButtonBarDrawingTest, PressedButtonIsSunkenGreenAndDisabledIsGrey)
{
    // A toggled-on button of a toggle bar shows pressed in any window.
    bar.Latched = 1;
    bar.States = "10";
    // Down holds 1, the index of another button, so button 0 looks pressed because of its 1 in
    // States and not because of Down.
    bar.Down = 1;
    QImage pressed = button(0);
    // Column 108 and row 20 are the last before the black outer lines at 109 and 21. The disabled
    // fill below stops one column earlier and leaves 108 white.
    EXPECT_EQ(pressed.pixelColor(108, 20), rgb(32, 192, 80)) << "pressed fill runs to (Width-1, 21)";
    EXPECT_EQ(pressed.pixelColor(60, 2), rgb(32, 192, 80));
    EXPECT_EQ(pressed.pixelColor(60, 1), rgb(0, 128, 0)) << "sunken top edge";
    EXPECT_EQ(pressed.pixelColor(1, 12), rgb(0, 128, 0)) << "sunken left edge";
    EXPECT_EQ(pressed.pixelColor(60, 21), rgb(0, 0, 0)) << "no raised edge";
    EXPECT_EQ(pressed.pixelColor(109, 21), rgb(0, 0, 0));
    const QRect caption(30, 5, 50, 16);
    EXPECT_GT(countColour(pressed, caption, rgb(255, 255, 255)), 5) << "outlined caption";

    QImage disabled = button(2);
    EXPECT_EQ(disabled.pixelColor(3, 3), rgb(143, 143, 143));
    EXPECT_EQ(disabled.pixelColor(107, 19), rgb(143, 143, 143));
    EXPECT_EQ(disabled.pixelColor(108, 19), rgb(255, 255, 255));

    QImage flatOn = button(0, true);
    EXPECT_EQ(flatOn.pixelColor(60, 2), rgb(224, 80, 32));
    EXPECT_EQ(flatOn.pixelColor(60, 1), rgb(0, 0, 0)) << "flat edges are black";
    EXPECT_EQ(button(1, true).pixelColor(3, 3), rgb(255, 208, 112));
    EXPECT_EQ(button(2, true).pixelColor(3, 3), rgb(128, 128, 128));
}

TEST_F(ButtonBarDrawingTest, NarrowButtonsCopyOnlyTheirWidth)
{
    bar.Width = 20;
    // The canvas is ten pixels wider than the button, so anything drawn past column 19 would
    // replace the blue.
    QImage narrow = render(30, 22, [&](QPainter &p) {
        kv::gui::DrawButtonBarCell(grid, p, 1, 0, QRect(0, 0, 20, 22), bar, false);
    });
    EXPECT_EQ(narrow.pixelColor(19, 2), rgb(0, 0, 0)) << "the frame's right side";
    EXPECT_EQ(narrow.pixelColor(20, 2), rgb(0, 0, 255)) << "nothing beyond Width";
    EXPECT_EQ(narrow.pixelColor(20, 10), rgb(0, 0, 255)) << "the wider caption is clipped";
}

TEST_F(ButtonBarDrawingTest, ClickGivesTheCaptionTheGridHoldsAtRelease)
{
    // The order matters: ButtonBarMouseDown takes no coordinates, so the move before it has to
    // leave the button in Hot. Here 130 / 110 is 1.
    kv::gui::ButtonBarMouseMove(grid, 130, 10, bar);
    EXPECT_EQ(bar.Hot, 1);
    kv::gui::ButtonBarMouseDown(grid, bar);
    EXPECT_EQ(bar.Down, 1);
    // The caption changes between press and release, so one remembered from the press would come
    // out as 印刷 and fail.
    grid.setCell(1, 0, kv::text::sj("閉じる"));
    EXPECT_EQ(kv::gui::ButtonBarClick(grid, 130, 10, bar), kv::text::sj("閉じる"));
    // 250 / 110 is 2, the button whose character in Enabled is 0.
    kv::gui::ButtonBarMouseMove(grid, 250, 10, bar);
    kv::gui::ButtonBarMouseDown(grid, bar);
    EXPECT_EQ(kv::gui::ButtonBarClick(grid, 250, 10, bar), "") << "disabled";
}

TEST(TintBitmapImage, TintsASilksTileByTheParsedBodyColour)
{
    kv::testsupport::TestApplication();
    // A 64-pixel tile: magenta around a white body with a black outline and a grey shadow.
    QImage tile(64, 64, QImage::Format_RGB888);
    tile.fill(QColor(255, 0, 255));
    {
        // The inner scope ends this painter before TintBitmap changes the tile and its format, as
        // an image must not be replaced while a painter is active on it.
        QPainter p(&tile);
        p.fillRect(QRect(16, 16, 32, 32), QColor(0, 0, 0));
        p.fillRect(QRect(17, 17, 30, 30), QColor(255, 255, 255));
        p.fillRect(QRect(17, 40, 30, 7), QColor(128, 128, 128));
    }
    // Colour 02 is the body of "赤，白袖" (the parser's own test pins the code).
    kv::gui::TintBitmap(tile, 0, 0, 64, kv::look::SilksColourRGB(2));
    EXPECT_EQ(tile.format(), QImage::Format_BGR888);
    // Key pixels must escape the tint: white multiplied by the red body colour would be red, as
    // the tile's body is.
    EXPECT_EQ(tile.pixelColor(2, 2), rgb(255, 255, 255)) << "the key turns white";
    EXPECT_EQ(tile.pixelColor(30, 25), rgb(255, 0, 0)) << "white takes the colour";
    EXPECT_EQ(tile.pixelColor(16, 30), rgb(0, 0, 0)) << "black stays";
    // Channels act as a product with the colour: 128 * 255 / 255 stays 128 in red, and 128 * 0 /
    // 255 is 0 in green and blue.
    EXPECT_EQ(tile.pixelColor(30, 43), rgb(128, 0, 0)) << "grey darkens it";

    QImage half(64, 64, QImage::Format_BGR888);
    half.fill(QColor(255, 255, 255));
    // The 32 * 3 is a byte offset, 32 pixels of three bytes each, while the plain 32 is the first
    // row. With size 16 the tint covers rows and columns 32 to 47, so column 31 and row 48 stay
    // white.
    kv::gui::TintBitmap(half, 32, 32 * 3, 16, Rgb{0, 0, 255});
    EXPECT_EQ(half.pixelColor(40, 40), rgb(0, 0, 255));
    EXPECT_EQ(half.pixelColor(31, 40), rgb(255, 255, 255));
    EXPECT_EQ(half.pixelColor(40, 48), rgb(255, 255, 255));
}

TEST_F(DrawingTest, SortGridByColumnKeepsTheHeaderAndMovesWholeRows)
{
    grid.setRowCount(4);
    // Two rows share the key 10, so the order of a and c shows whether equal rows keep their
    // places.
    const char *rows[][2] = {{"10", "a"}, {"1", "b"}, {"10", "c"}};
    for (int r = 0; r < 3; ++r) {
        grid.setCell(0, r + 1, rows[r][0]);
        grid.setCell(1, r + 1, rows[r][1]);
    }
    kv::gui::SortGridByColumn(grid, 0, true);
    EXPECT_EQ(grid.cell(0, 0), kv::text::sj("馬"));
    EXPECT_EQ(grid.columnCells(1, 1), (std::vector<std::string>{"b", "a", "c"}));
    kv::gui::SortGridByColumn(grid, 0, false);
    // This is not the ascending result reversed, which would be c, a, b: the tied rows still have
    // a before c.
    EXPECT_EQ(grid.columnCells(1, 1), (std::vector<std::string>{"a", "c", "b"}));
    // The grid has three columns, so 3 and -1 lie just outside the range 0 to 2 and the rows stay
    // as they were.
    kv::gui::SortGridByColumn(grid, 3, true);
    kv::gui::SortGridByColumn(grid, -1, true);
    EXPECT_EQ(grid.columnCells(1, 1), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the hourglass is gone";
}
