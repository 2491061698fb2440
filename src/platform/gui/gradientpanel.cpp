/*
 * Paints a gradient, then whatever frame a subclass adds, then the caption, so each lies over the
 * one before. The setters store their value and ask for a repaint, and the paint event reads them
 * all. Mouse moves and left clicks go out as signals before the base class gets the event.
 */
#include "platform/gui/gradientpanel.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/gui/gradientpainter.h"
#include "platform/gui/canvas.h"

namespace kv::gui {

GradientPanel::GradientPanel(QWidget *parent) : QWidget(parent)
{
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    setFont(gui::CanvasFont(gui::GothicFamily(), 9, false));
}

void GradientPanel::SetGradationStartColor(look::Rgb colour)
{
    m_start = colour;
    update();
}

void GradientPanel::SetGradationEndColor(look::Rgb colour)
{
    m_end = colour;
    update();
}

void GradientPanel::SetGradationVector(bool topToBottom)
{
    m_vertical = topToBottom;
    update();
}

void GradientPanel::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void GradientPanel::SetAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void GradientPanel::SetFontColor(look::Rgb colour)
{
    m_fontColour = colour;
    update();
}

void GradientPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintGradient(painter, rect(), m_start, m_end, m_vertical);
    paintFrame(painter);
    if (m_caption.isEmpty())
        return;
    // Text at a side stands 2 pixels clear of the frame; centred text needs no such gap.
    int inset = frameInset() + ((m_alignment & Qt::AlignHCenter) ? 0 : 2);
    painter.setFont(font());
    painter.setPen(ToQColor(m_fontColour));
    painter.drawText(rect().adjusted(inset, 0, -inset, 0), static_cast<int>(m_alignment | Qt::AlignVCenter), m_caption);
}

void GradientPanel::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void GradientPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that took the press, so a press dragged off the panel
    // gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace kv::gui
