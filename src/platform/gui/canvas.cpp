/*
 * Draws rectangles, frames, lines and text on a QPainter by edge coordinates, and makes the fonts
 * for them. Frames and horizontal or vertical lines all end in FillCanvasRect, so they need no
 * pen. Text takes the painter's current font and pen, so callers set both first.
 */
#include "platform/gui/canvas.h"

#include <algorithm>
#include <cstdlib>

#include <QFontMetrics>
#include <QPainter>

namespace kv::gui {

QString GothicFamily() { return QStringLiteral("ＭＳ ゴシック"); }

QFont GothicPixelFont(int pixels, bool bold)
{
    QFont font(GothicFamily());
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QString MinchoFamily() { return QStringLiteral("ＭＳ 明朝"); }

// Adding 36, half of 72, rounds to the nearest pixel: 9 points give 900 / 72 = 12. The floor of 1
// is there because Qt rejects a pixel size of 0.
int CanvasPixelSize(int size)
{
    // Sizes are points on a 96-dpi screen, whatever the display reports.
    return std::max(1, (size * 96 + 36) / 72);
}

void SetCanvasFontSize(QFont &font, int size)
{
    font.setPixelSize(CanvasPixelSize(size));
}

QFont CanvasFont(const QString &family, int size, bool bold)
{
    QFont font(family);
    SetCanvasFontSize(font, size);
    font.setBold(bold);
    return font;
}

void FillCanvasRect(QPainter &painter, int left, int top, int right, int bottom, const QColor &colour)
{
    if (right <= left || bottom <= top)
        return;
    painter.fillRect(QRect(left, top, right - left, bottom - top), colour);
}

void FrameCanvasRect(QPainter &painter, int left, int top, int right, int bottom, const QColor &colour)
{
    // Without this return an empty rectangle could still show a strip, as each strip is one pixel
    // thick by itself.
    if (right <= left || bottom <= top)
        return;
    FillCanvasRect(painter, left, top, right, top + 1, colour);
    FillCanvasRect(painter, left, bottom - 1, right, bottom, colour);
    FillCanvasRect(painter, left, top, left + 1, bottom, colour);
    FillCanvasRect(painter, right - 1, top, right, bottom, colour);
}

void CanvasRectangle(QPainter &painter, int left, int top, int right, int bottom, const QColor &pen,
                     const QColor &brush)
{
    // The fill comes first, or it would cover the outline.
    FillCanvasRect(painter, left, top, right, bottom, brush);
    FrameCanvasRect(painter, left, top, right, bottom, pen);
}

void CanvasLine(QPainter &painter, int x1, int y1, int x2, int y2, const QColor &colour)
{
    if (y1 == y2) {
        // The start pixel is kept in both directions: from x 10 to 5 the pixels 6 to 10 are
        // filled.
        if (x1 <= x2)
            FillCanvasRect(painter, x1, y1, x2, y1 + 1, colour);
        else
            FillCanvasRect(painter, x2 + 1, y1, x1 + 1, y1 + 1, colour);
        return;
    }
    if (x1 == x2) {
        if (y1 <= y2)
            FillCanvasRect(painter, x1, y1, x1 + 1, y2, colour);
        else
            FillCanvasRect(painter, x1, y2 + 1, x1 + 1, y1 + 1, colour);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 0));
    // Step back one pixel along the major axis so that the end point stays out.
    int dx = x2 - x1;
    int dy = y2 - y1;
    // Neither difference is 0 here, so steps is at least 1 and the division holds. From (0, 0) to
    // (4, 2) it is 4, and the line ends at (3, 1).
    int steps = std::max(std::abs(dx), std::abs(dy));
    painter.drawLine(x1, y1, x1 + dx * (steps - 1) / steps, y1 + dy * (steps - 1) / steps);
    painter.restore();
}

void CanvasTextOut(QPainter &painter, int x, int y, const QString &text)
{
    // Qt places text by its baseline, so the ascent is added to y.
    QFontMetrics metrics(painter.font());
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

} // namespace kv::gui
