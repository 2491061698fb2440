#pragma once

#include <QColor>
#include <QRect>

#include "platform/look/rgb.h"

class QPainter;

namespace kv::gui {

[[nodiscard]] inline QColor ToQColor(look::Rgb c) { return QColor(c.r, c.g, c.b); }
[[nodiscard]] inline look::Rgb ToRgb(const QColor &c)
{
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()), static_cast<std::uint8_t>(c.blue())};
}

// Paints the bands of a two-colour gradient over `rect` (top to bottom, else left to right),
// each band across the whole rectangle. The last band is not cut at the rectangle's end; paint
// on an image of the rectangle's size where that matters.
void PaintGradient(QPainter &painter, const QRect &rect, look::Rgb start, look::Rgb end, bool topToBottom);

} // namespace kv::gui
