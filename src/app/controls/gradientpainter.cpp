/*
 * Paints a two-colour gradient as solid strips, one for each band GradientBands returns for the
 * side along which the colours change.
 */
#include "app/controls/gradientpainter.h"

#include <QPainter>

#include "app/gradient.h"

namespace kv::app {

void PaintGradient(QPainter &painter, const QRect &rect, Rgb start, Rgb end, bool topToBottom)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    for (const GradientBand &band : GradientBands(start, end, topToBottom ? rect.height() : rect.width())) {
        // Band offsets are relative, so the rectangle's own top or left edge is added.
        QRect r = topToBottom ? QRect(rect.left(), rect.top() + band.offset, rect.width(), band.thickness)
                              : QRect(rect.left() + band.offset, rect.top(), band.thickness, rect.height());
        painter.fillRect(r, ToQColor(band.colour));
    }
}

} // namespace kv::app
