/*
 * Asks for the gradient's bands along one axis and fills each as a strip across the other, moved
 * by the rectangle's own corner.
 */
#include "platform/gui/gradientpainter.h"

#include <QPainter>

#include "platform/look/gradient.h"

namespace kv::gui {

void PaintGradient(QPainter &painter, const QRect &rect, look::Rgb start, look::Rgb end, bool topToBottom)
{
    // An empty rectangle has no length to split into bands.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    for (const look::GradientBand &band : GradientBands(start, end, topToBottom ? rect.height() : rect.width())) {
        QRect r = topToBottom ? QRect(rect.left(), rect.top() + band.offset, rect.width(), band.thickness)
                              : QRect(rect.left() + band.offset, rect.top(), band.thickness, rect.height());
        painter.fillRect(r, ToQColor(band.colour));
    }
}

} // namespace kv::gui
