/*
 * Draws text into a TABitmap by wrapping its memory in a QImage and copying ready-made text
 * pictures onto it. The view and its painter only borrow that memory, so finish() has to run
 * before the frame's bytes go away; draw() opens them again when the first row's address has
 * changed. The text pictures and the cached metrics belong to no frame and outlive finish().
 */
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
    // Integer division drops the fraction: size 9 gives 12 pixels, size 10 gives 13.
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
    }
    const QString q = gui::ToQString(text);
    // The b or n parts size from colour and the colon parts colour from text, so a text starting
    // with a digit cannot be read as colour.
    const QString key = QString::number(style.size) + (style.bold ? QLatin1Char('b') : QLatin1Char('n'))
        + QString::number(style.colour, 16) + QLatin1Char(':') + q;
    auto found = m_drawn.constFind(key);
    if (found == m_drawn.constEnd()) {
        // Dropping the whole cache past 2000 pictures bounds its memory; the insert below sets
        // found anew.
        if (m_drawn.size() > 2000)
            m_drawn.clear();
        const QFont font = FontOf(style);
        const QFontMetrics metrics(font);
        QImage picture(metrics.horizontalAdvance(q) + 2, metrics.height() + 2, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setFont(font);
        // Red is the low byte: 0x0000FF paints pure red.
        const std::uint32_t c = style.colour;
        p.setPen(QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                        static_cast<int>((c >> 16) & 0xFF)));
        p.drawText(picture.rect(), Qt::AlignLeft | Qt::AlignTop, q);
        p.end();
        found = m_drawn.insert(key, picture);
    }
    m_painter->drawImage(x, y, *found);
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
    // The painter goes first, since it must not outlive the image it paints on.
    m_painter.reset();
    m_view = QImage();
    m_bits = nullptr;
}

} // namespace kv::replay
