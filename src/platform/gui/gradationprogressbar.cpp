/*
 * Composes a progress bar in an off-screen bitmap and keeps a second image, the screen, as the
 * picture to show. The setters that change something and StepIt go through Reset, which composes
 * and asks for a repaint. The paint event composes again at the current size before it draws the
 * screen image on the widget, so a resize needs no handler of its own.
 */
#include "platform/gui/gradationprogressbar.h"

#include <QPainter>

#include "platform/gui/gradientpainter.h"
#include "platform/gui/canvas.h"

namespace kv::gui {

TGradationProgressBar::TGradationProgressBar(QWidget *parent) : QWidget(parent)
{
    // The screen image covers the whole widget, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGradationProgressBar::compose(int position)
{
    const int w = width();
    const int h = height();
    if (m_bitmap.width() != w || m_bitmap.height() != h)
        m_bitmap = QImage(w, h, QImage::Format_RGB888);
    m_step = look::ProgressStep(w, m_settings.max, m_settings.borderLine);
    m_settings.position = position;
    // A widget without width or height gives a null image, on which no painter can work; the step
    // and the position are stored by then.
    if (m_bitmap.isNull())
        return;
    look::ProgressPicture picture = ProgressSet(m_settings, m_step, w, h);
    {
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

void TGradationProgressBar::Reset(int position)
{
    compose(position);
    update();
}

// Bypasses the check in SetPosition: with max 10 and position 10 it stores 11, a value SetPosition
// ignores.
void TGradationProgressBar::StepIt() { Reset(m_settings.position + 1); }

void TGradationProgressBar::SetMax(int value)
{
    if (value == m_settings.max || value <= 0)
        return;
    m_settings.max = value;
    Reset(m_settings.position);
}

void TGradationProgressBar::SetPosition(int value)
{
    if (value == m_settings.position || value > m_settings.max)
        return;
    Reset(value);
}

// T comes from both arguments, so a setter's parameter needs exactly the type of its field. An
// equal value costs no redraw.
template <typename T>
void TGradationProgressBar::changeSetting(T &field, T value)
{
    if (field == value)
        return;
    field = value;
    Reset(m_settings.position);
}

void TGradationProgressBar::SetProgressColor(look::Rgb colour) { changeSetting(m_settings.progressColor, colour); }
void TGradationProgressBar::SetBorderLine(bool on) { changeSetting(m_settings.borderLine, on); }
void TGradationProgressBar::SetBorderColor(look::Rgb colour) { changeSetting(m_settings.borderColor, colour); }
void TGradationProgressBar::SetGradation(bool on) { changeSetting(m_settings.gradation, on); }
void TGradationProgressBar::SetGradationColor(look::Rgb colour) { changeSetting(m_settings.gradationColor, colour); }
void TGradationProgressBar::SetProgressWidth(int pixels) { changeSetting(m_settings.progressWidth, pixels); }
void TGradationProgressBar::SetSkipWidth(int pixels) { changeSetting(m_settings.skipWidth, pixels); }
void TGradationProgressBar::SetColor(look::Rgb colour) { changeSetting(m_settings.color, colour); }

void TGradationProgressBar::paintEvent(QPaintEvent *)
{
    compose(m_settings.position);
    QPainter painter(this);
    painter.drawImage(0, 0, m_screen);
}

} // namespace kv::gui
