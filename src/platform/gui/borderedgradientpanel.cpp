/*
 * Holds a frame colour and thickness for a gradient panel and draws the frame; both setters
 * request a repaint.
 */
#include "platform/gui/borderedgradientpanel.h"

#include <algorithm>

#include <QPainter>

#include "platform/gui/gradientpainter.h"
#include "platform/gui/canvas.h"

namespace kv::gui {

BorderedGradientPanel::BorderedGradientPanel(QWidget *parent) : GradientPanel(parent) {}

void BorderedGradientPanel::SetGradationWakuColor(look::Rgb colour)
{
    m_frame = colour;
    update();
}

void BorderedGradientPanel::SetABorderSize(int pixels)
{
    m_borderSize = std::max(pixels, 0);
    update();
}

void BorderedGradientPanel::paintFrame(QPainter &painter)
{
    // Ring i lies i pixels in: size 3 draws rings 0, 1 and 2.
    for (int i = 0; i < m_borderSize; ++i)
        gui::FrameCanvasRect(painter, i, i, width() - i, height() - i, ToQColor(m_frame));
}

} // namespace kv::gui
