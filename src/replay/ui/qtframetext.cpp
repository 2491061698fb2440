#include "replay/ui/qtframetext.h"

#include <QFontMetrics>

#include "platform/gui/uitext.h"

namespace kv::replay {

QtFrameText::QtFrameText() = default;

QtFrameText::~QtFrameText()
{
    finish();
}

QFont QtFrameText::FontOf(const TextStyle &style)
{
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPixelSize(style.size * 96 / 72);
    font.setBold(style.bold);
    font.setStyleHint(QFont::Monospace);
    return font;
}

void QtFrameText::draw(TABitmap &frame, int x, int y, std::string_view text, const TextStyle &style)
{
    if (text.empty())
        return;
    // The frame's bytes are blue, green, red, rows padded to four bytes: the layout of BGR888.
    if (m_painter == nullptr || m_bits != frame.scanLine(0)) {
        finish();
        m_bits = frame.scanLine(0);
        m_view = QImage(frame.scanLine(0), frame.width(), frame.height(), frame.stride(), QImage::Format_BGR888);
        m_painter = std::make_unique<QPainter>(&m_view);
        m_fontKey = -1;
    }
    const int key = style.size * 2 + (style.bold ? 1 : 0);
    if (key != m_fontKey) {
        m_painter->setFont(FontOf(style));
        m_fontKey = key;
    }
    const std::uint32_t c = style.colour;
    m_painter->setPen(QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                             static_cast<int>((c >> 16) & 0xFF)));
    m_painter->drawText(QRect(x, y, frame.width() * 2, style.size * 2), Qt::AlignLeft | Qt::AlignTop,
                        gui::ToQString(text));
}

int QtFrameText::width(std::string_view text, const TextStyle &style)
{
    const int key = style.size * 2 + (style.bold ? 1 : 0);
    if (m_metrics == nullptr || key != m_metricsKey) {
        m_metrics = std::make_unique<QFontMetrics>(FontOf(style));
        m_metricsKey = key;
    }
    return m_metrics->horizontalAdvance(gui::ToQString(text));
}

void QtFrameText::finish()
{
    m_painter.reset();
    m_view = QImage();
    m_bits = nullptr;
}

} // namespace kv::replay
