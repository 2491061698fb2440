/*
 * Draws the texts, gradients and table cells of the grids, and widens, sorts and tints. Both text
 * functions go through setTextFont, which replaces the painter's font only when it differs, and
 * then CanvasTextOut. GridCellWidthFor repeats the font and offsets of DrawGridCell so that
 * WidenColumnsToText measures what is drawn; a change to one needs the same change in the other.
 * Sorting and tinting hand the work to look functions of the same names.
 */
#include "platform/gui/drawing.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "platform/gui/gradientpainter.h"
#include "platform/look/gridcell.h"
#include "platform/look/gridsort.h"
#include "platform/look/silkscolours.h"
#include "platform/gui/canvas.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/uitext.h"

namespace kv::gui {
namespace {

void setTextFont(QPainter &painter, int size, bool bold)
{
    // Setting a font costs a font lookup; the grids draw thousands of texts a paint.
    const QFont &current = painter.font();
    // The comparison uses the same cap as the setting below; otherwise a size above 72 would never
    // match and the font would be set for each text. Size 80 counts as 12 points, which is 16
    // pixels.
    const int pixels = gui::CanvasPixelSize(size > 72 ? 12 : size);
    if (current.bold() == bold && !current.italic() && !current.underline() && !current.strikeOut()
        && current.pixelSize() == pixels)
        return;
    QFont font = painter.font();
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    gui::SetCanvasFontSize(font, size > 72 ? 12 : size);
    painter.setFont(font);
}

} // namespace

void DrawPlainText(QPainter &painter, const QString &text, int size, look::Rgb colour, int x, int y, bool bold)
{
    setTextFont(painter, size, bold);
    // Pen and font stay changed after the call.
    painter.setPen(ToQColor(colour));
    gui::CanvasTextOut(painter, x, y, text);
}

void DrawOutlinedText(QPainter &painter, const QString &text, int size, look::Rgb textColour, look::Rgb outlineColour, int x,
                      int y, bool bold)
{
    setTextFont(painter, size, bold);
    // The four shifted copies come first, so the text itself ends on top of them.
    painter.setPen(ToQColor(outlineColour));
    gui::CanvasTextOut(painter, x, y + 1, text);
    gui::CanvasTextOut(painter, x, y - 1, text);
    gui::CanvasTextOut(painter, x + 1, y, text);
    gui::CanvasTextOut(painter, x - 1, y, text);
    painter.setPen(ToQColor(textColour));
    gui::CanvasTextOut(painter, x, y, text);
}

void FillGradient(QPainter &painter, look::Rgb start, const QRect &rect, look::Rgb end, bool topToBottom, bool framed,
                  look::Rgb frameColour, bool viaBitmap)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    if (!viaBitmap) {
        PaintGradient(painter, rect, start, end, topToBottom);
        if (framed)
            gui::FrameCanvasRect(painter, rect.left(), rect.top(), rect.left() + rect.width(),
                                 rect.top() + rect.height(), ToQColor(frameColour));
        return;
    }
    QImage bitmap(rect.size(), QImage::Format_RGB888);
    {
        // This painter must end before the bitmap is drawn, hence the inner block.
        QPainter p(&bitmap);
        PaintGradient(p, QRect(QPoint(0, 0), rect.size()), start, end, topToBottom);
        if (framed)
            gui::FrameCanvasRect(p, 0, 0, rect.width(), rect.height(), ToQColor(frameColour));
    }
    painter.drawImage(rect.topLeft(), bitmap);
}

void DrawGridCell(const gui::StringGrid &grid, QPainter &painter, int col, int row, const QRect &rect,
                  gui::CellState state, int sortedColumn, look::Rgb background, look::Rgb fontColour, bool highlightSelected,
                  bool bold, int textLength)
{
    const int l = rect.left();
    const int t = rect.top();
    // QRect::right() is one less than left plus width, so the exclusive edges are worked out here:
    // left 10 and width 50 give r = 60, with 59 as the last column.
    const int r = l + rect.width();
    const int b = t + rect.height();
    // Sets the family too, which the text helpers leave as they find it.
    painter.setFont(gui::CanvasFont(gui::GothicFamily(), 9, false));

    if (state.testFlag(gui::CellStateFlag::Fixed)) {
        look::HeaderGradient colours = look::HeaderCellGradient(col == sortedColumn);
        // Going through a bitmap cuts the last gradient band at the cell's edge, so it cannot run
        // into the next column.
        FillGradient(painter, colours.start, rect, colours.end, false, false, look::kBlack, true);
        const QColor white(255, 255, 255);
        const QColor black(0, 0, 0);
        gui::CanvasLine(painter, l, t, r, t, white);
        gui::CanvasLine(painter, l, t, l, b, white);
        // The black lines come after the white ones and so take the shared corners at bottom left
        // and top right.
        gui::CanvasLine(painter, l, b - 1, r, b - 1, black);
        gui::CanvasLine(painter, r - 1, t, r - 1, b, black);
        DrawOutlinedText(painter, grid.cellText(col, row), 9, look::kWhite, look::kBlack, l + 2, t + 4, true);
        // A header ends here: background, fontColour, highlightSelected, bold and textLength have
        // no effect on it.
        return;
    }

    bool selected = highlightSelected && state.testFlag(gui::CellStateFlag::Selected);
    gui::FillCanvasRect(painter, l, t, r, b, ToQColor(selected ? look::SelectionColour : background));
    DrawPlainText(painter, gui::ToQString(look::CellDisplayText(grid.cell(col, row), textLength)), 9, fontColour,
                  l + look::kCellTextDx, t + look::kCellTextDy, bold);
}

int GridCellWidthFor(const QString &text, bool header)
{
    // Returns 0 rather than the bare margins, so an empty text never widens a column.
    if (text.isEmpty())
        return 0;
    const QFontMetrics metrics(gui::CanvasFont(gui::GothicFamily(), 9, header));
    // A caption stands 2 pixels in and its outline takes one more on each side.
    const int offset = header ? 2 + 1 : look::kCellTextDx;
    // A header caption with an advance of 60 needs 3 + 60 + 2 = 65 pixels.
    return offset + metrics.horizontalAdvance(text) + 2;
}

void WidenColumnsToText(gui::StringGrid &grid, const std::function<QString(int col, int row)> &shown)
{
    for (int col = 0; col < grid.colCount(); ++col) {
        int needed = 0;
        for (int row = 0; row < grid.rowCount(); ++row) {
            const bool header = row < grid.fixedRows() || col < grid.fixedCols();
            // Fixed cells are measured by their whole text even when `shown` is given.
            const QString text = header || !shown ? grid.cellText(col, row) : shown(col, row);
            needed = std::max(needed, GridCellWidthFor(text, header));
        }
        if (needed > grid.colWidth(col))
            grid.setColWidth(col, needed);
    }
}

void SortGridByColumn(gui::StringGrid &grid, int col, bool ascending)
{
    if (col < 0 || col >= grid.colCount())
        return;
    gui::OverrideCursor busy;
    // Row 0 is the header and stays in place.
    std::vector<std::size_t> order = look::SortGridByColumn(grid.columnCells(col, 1), ascending);
    // The sort saw only the cells from row 1 on, so its positions count from there, and the same
    // start row is passed.
    grid.reorderRows(1, order);
}

void TintBitmap(QImage &image, int firstRow, int byteOffset, int size, look::Rgb colour)
{
    // Must come before the pixel pointer is taken, as the conversion replaces the caller's image.
    if (image.format() != QImage::Format_BGR888)
        image = image.convertToFormat(QImage::Format_BGR888);
    // QImage pads its lines to 4 bytes, so the line length is passed too: 10 pixels take 32 bytes,
    // not 30. For a shared image, bits() makes an own copy first, so other copies keep their
    // pixels.
    look::TintBitmap(look::Bitmap24{image.bits(), image.width(), image.height(), static_cast<int>(image.bytesPerLine())}, firstRow,
               byteOffset, size, colour);
}

void DrawRaisedEdges(QPainter &painter, const QRect &rect)
{
    // drawLine includes both end points, unlike CanvasLine, so QRect's inclusive corners fit as
    // they are. Black is drawn last and takes the shared corners.
    painter.setPen(Qt::white);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(Qt::black);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace kv::gui
