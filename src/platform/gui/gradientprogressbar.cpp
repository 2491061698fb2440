/*
 * Draws a progress bar in two stages: compose turns the settings into a list of fills and paints
 * them on a bitmap, then copies that bitmap to the image on display when the picture says so.
 * Setters store a changed value and hand over to Reset, which rebuilds the picture. The display
 * image outlives a step that leaves the bar's edge on the border, and the paint event shows it.
 */
#include "platform/gui/gradientprogressbar.h"

#include <QPainter>

#include "platform/gui/gradientpainter.h"
#include "platform/gui/canvas.h"

namespace kv::gui {

GradientProgressBar::GradientProgressBar(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GradientProgressBar::compose(int position)
{
    const int w = width();
    const int h = height();
    if (m_bitmap.width() != w || m_bitmap.height() != h)
        m_bitmap = QImage(w, h, QImage::Format_RGB888);
    // The step depends on the width, the maximum and the border, so it is worked out anew each
    // time, before the fills that use it.
    m_step = look::ProgressStep(w, m_settings.max, m_settings.borderLine);
    m_settings.position = position;
    if (m_bitmap.isNull())
        return;
    look::ProgressPicture picture = ProgressSet(m_settings, m_step, w, h);
    {
        // The inner scope ends the painter before the bitmap is copied.
        QPainter painter(&m_bitmap);
        for (const look::ProgressFill &f : picture.fills) {
            if (f.frame)
                gui::FrameCanvasRect(painter, f.rect.left, f.rect.top, f.rect.right, f.rect.bottom, ToQColor(f.colour));
            else
                gui::FillCanvasRect(painter, f.rect.left, f.rect.top, f.rect.right, f.rect.bottom, ToQColor(f.colour));
        }
    }
    // An edge still on the border leaves the screen as it was.
    if (picture.copyToScreen || m_screen.size() != m_bitmap.size())
        m_screen = m_bitmap.copy();
}

void GradientProgressBar::Reset(int position)
{
    compose(position);
    update();
}

void GradientProgressBar::StepIt() { Reset(m_settings.position + 1); }

void GradientProgressBar::SetMax(int value)
{
    if (value == m_settings.max || value <= 0)
        return;
    // The position stays as it is; only the pixels per position change with the new maximum.
    m_settings.max = value;
    Reset(m_settings.position);
}

void GradientProgressBar::SetPosition(int value)
{
    if (value == m_settings.position || value > m_settings.max)
        return;
    Reset(value);
}

template <typename T>
void GradientProgressBar::changeSetting(T &field, T value)
{
    if (field == value)
        return;
    field = value;
    Reset(m_settings.position);
}

void GradientProgressBar::SetProgressColor(look::Rgb colour) { changeSetting(m_settings.progressColor, colour); }
void GradientProgressBar::SetBorderLine(bool on) { changeSetting(m_settings.borderLine, on); }
void GradientProgressBar::SetBorderColor(look::Rgb colour) { changeSetting(m_settings.borderColor, colour); }
void GradientProgressBar::SetGradation(bool on) { changeSetting(m_settings.gradation, on); }
void GradientProgressBar::SetGradationColor(look::Rgb colour) { changeSetting(m_settings.gradationColor, colour); }
void GradientProgressBar::SetProgressWidth(int pixels) { changeSetting(m_settings.progressWidth, pixels); }
void GradientProgressBar::SetSkipWidth(int pixels) { changeSetting(m_settings.skipWidth, pixels); }
void GradientProgressBar::SetColor(look::Rgb colour) { changeSetting(m_settings.color, colour); }

void GradientProgressBar::paintEvent(QPaintEvent *)
{
    // The widget may have changed size since the last Reset.
    compose(m_settings.position);
    QPainter painter(this);
    painter.drawImage(0, 0, m_screen);
}

} // namespace kv::gui
