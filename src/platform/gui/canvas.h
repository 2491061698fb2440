#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

// Painting with the conventions the screens are laid out in: rectangles by left, top and an
// exclusive right and bottom; lines that leave out their end point; text placed by the top-left
// corner of its line box; font sizes in points at 96 pixels an inch.
namespace kv::gui {

// The fonts the tables and forms ask for; a fontconfig alias maps them (see InstallFontAliases).
[[nodiscard]] QString GothicFamily();   // "ＭＳ ゴシック"
[[nodiscard]] QString MinchoFamily();   // "ＭＳ 明朝"

// The Gothic face at a size in pixels, as the screens lay out their panels and grids.
[[nodiscard]] QFont GothicPixelFont(int pixels, bool bold = false);
// A font of `size` points (pixel size size x 96 / 72, rounded).
[[nodiscard]] QFont CanvasFont(const QString &family, int size, bool bold);
// Sets the pixel size of `font` from a size in points.
void SetCanvasFontSize(QFont &font, int size);
// The pixel size of a size in points.
[[nodiscard]] int CanvasPixelSize(int size);

// Fills x in [left, right), y in [top, bottom). Nothing for an empty or inverted rectangle.
void FillCanvasRect(QPainter &painter, int left, int top, int right, int bottom, const QColor &colour);

// A one-pixel frame along the inside edge of the rectangle.
void FrameCanvasRect(QPainter &painter, int left, int top, int right, int bottom, const QColor &colour);

// Interior in `brush`, a one-pixel outline in `pen` along the inside edge.
void CanvasRectangle(QPainter &painter, int left, int top, int right, int bottom, const QColor &pen,
                     const QColor &brush);

// A one-pixel line from (x1, y1) towards (x2, y2), without the end point.
void CanvasLine(QPainter &painter, int x1, int y1, int x2, int y2, const QColor &colour);

// The text with the top-left corner of its line box at (x, y), in the painter's font and pen,
// on a transparent background.
void CanvasTextOut(QPainter &painter, int x, int y, const QString &text);

} // namespace kv::gui
