#pragma once

#include <functional>

#include <QImage>
#include <QRect>
#include <QString>

#include "platform/look/rgb.h"
#include "platform/gui/stringgrid.h"

class QPainter;

// The painting helpers every screen shares: text in one colour or outlined, gradient fills, the
// standard table cell and header, the sort of a table by one column, and silks tinting.
namespace kv::gui {

// Text at (x, y) (top-left of its line box), transparent background. The painter's font keeps
// its family; it becomes bold or plain (nothing else) and takes `size` points, 12 for a size
// above 72.
void DrawPlainText(QPainter &painter, const QString &text, int size, look::Rgb colour, int x, int y, bool bold);

// The text in `outlineColour` one pixel below, above, right and left of (x, y), then in
// `textColour` at (x, y): a one-pixel outline. Font as DrawPlainText.
void DrawOutlinedText(QPainter &painter, const QString &text, int size, look::Rgb textColour, look::Rgb outlineColour, int x,
                      int y, bool bold);

// A two-colour gradient over `rect` (top to bottom, else left to right), in bands of at least a
// pixel; drawn directly the last band may pass the rectangle's end, through a bitmap it is cut.
// `framed` adds a one-pixel frame in `frameColour`. An empty rectangle draws nothing.
void FillGradient(QPainter &painter, look::Rgb start, const QRect &rect, look::Rgb end, bool topToBottom, bool framed,
                  look::Rgb frameColour, bool viaBitmap);

// One table cell in "ＭＳ ゴシック" 9. A fixed cell is a header: the gradient (another pair for
// the sorted column), white top and left lines, black bottom and right lines, a bold white
// caption outlined in black. A data cell is filled with `background`, or SelectionColour when
// `highlightSelected` and the cell is selected, and shows its text in `fontColour` 3 pixels
// right and 4 down, cut by `textLength` (see CellDisplayText).
void DrawGridCell(const gui::StringGrid &grid, QPainter &painter, int col, int row, const QRect &rect,
                  gui::CellState state, int sortedColumn, look::Rgb background, look::Rgb fontColour, bool highlightSelected,
                  bool bold, int textLength);

// The width a cell needs for DrawGridCell to show the text whole: the text's advance in the
// cell font (bold and outlined for a header caption), its offset into the cell and two pixels to
// spare on the right.
[[nodiscard]] int GridCellWidthFor(const QString &text, bool header);

// Widens every column that is narrower than the widest text it shows as DrawGridCell draws it
// (header captions of the fixed rows included). `shown` gives the drawn part of a data cell, by
// default the cell's whole text; a column whose cells another painter draws can be left out by
// returning an empty text. A column never narrows: a layout's width that suffices is kept.
void WidenColumnsToText(gui::StringGrid &grid, const std::function<QString(int col, int row)> &shown = {});

// A raised edge along the rectangle's outermost pixels: white top and left lines, black bottom
// and right lines. The painter's pen is left black.
void DrawRaisedEdges(QPainter &painter, const QRect &rect);

// Sorts the rows below row 0 by the column's text, stably in both directions, under the
// hourglass. A column outside the grid does nothing.
void SortGridByColumn(gui::StringGrid &grid, int col, bool ascending);

// TintBitmap on a 24-bit image (bytes blue, green, red); another format is converted first.
void TintBitmap(QImage &image, int firstRow, int byteOffset, int size, look::Rgb colour);

} // namespace kv::gui
