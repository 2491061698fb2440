#include "lists/ui/aggregatetabbar.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "platform/gui/canvas.h"
#include "platform/gui/drawing.h"
#include "platform/gui/uitext.h"

namespace kv::lists {

namespace {

constexpr int kTabHeight = 20;
constexpr look::Rgb kSelectedTop{0xEF, 0x50, 0x20};
constexpr look::Rgb kSelectedBottom{0xFF, 0xBF, 0x8F};
constexpr look::Rgb kOtherTop{0xE0, 0xD0, 0xC0};
constexpr look::Rgb kOtherBottom{0xFF, 0xF0, 0xE0};
constexpr look::Rgb kShadow{0xCF, 0xBF, 0xAF};

} // namespace

AggregateTabBar::AggregateTabBar(std::vector<std::string> captions, int tabWidth, QWidget *parent)
    : QWidget(parent), m_captions(std::move(captions)), m_tabWidth(tabWidth)
{
    setFont(gui::GothicPixelFont(12, true));
}

int AggregateTabBar::perLine(int width) const
{
    return std::max(1, width / m_tabWidth);
}

int AggregateTabBar::heightForWidth(int width) const
{
    const int n = perLine(width);
    return (count() + n - 1) / n * kTabHeight;
}

QRect AggregateTabBar::tabRect(int index) const
{
    const int n = perLine(width());
    return {index % n * m_tabWidth, index / n * kTabHeight, m_tabWidth, kTabHeight};
}

void AggregateTabBar::setCurrentIndex(int index, bool notify)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_current = index;
    update();
    if (notify)
        emit currentChanged(index);
}

void AggregateTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    for (int i = 0; i < count(); ++i) {
        const QRect rect = tabRect(i).adjusted(0, 0, -1, -1);
        const bool selected = i == m_current;
        gui::FillGradient(painter, selected ? kSelectedTop : kOtherTop, rect, selected ? kSelectedBottom : kOtherBottom,
                          true, false, look::kBlack, true);
        const QString caption = gui::ToQString(m_captions[static_cast<std::size_t>(i)]);
        const int x = rect.left() + (rect.width() - metrics.horizontalAdvance(caption)) / 2;
        if (selected) {
            gui::DrawOutlinedText(painter, caption, 9, look::kWhite, look::kBlack, x, rect.top() + 3, true);
        } else {
            gui::DrawPlainText(painter, caption, 9, kShadow, x + 1, rect.top() + 4, true);
            gui::DrawPlainText(painter, caption, 9, look::kBlack, x, rect.top() + 3, true);
        }
    }
}

void AggregateTabBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (int i = 0; i < count(); ++i) {
        if (tabRect(i).contains(event->position().toPoint())) {
            setCurrentIndex(i);
            return;
        }
    }
}

} // namespace kv::lists
