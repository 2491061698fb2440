/*
 * Lays out, paints and hit-tests rows of fixed-size tabs above one page widget. perRow derives the
 * wrapping from the current width, and rows, tabRect and pageRect build on it, so painting, clicks
 * and the page position agree without stored geometry. A press on a tab goes through
 * setCurrentIndex, which repaints and signals the owner.
 */
#include "horses/ui/statstabs.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "platform/gui/drawing.h"
#include "platform/gui/uitext.h"

namespace kv::horses {

namespace {

constexpr int kTabWidth = 48;
constexpr int kTabHeight = 20;
constexpr int kGap = 3;
constexpr int kMargin = 2;

} // namespace

StatsTabs::StatsTabs(const std::vector<std::string> &captions, QWidget *parent) : QWidget(parent), m_captions(captions)
{
    m_page = new QWidget(this);
}

int StatsTabs::perRow() const
{
    // The last tab of a row needs no gap after it, hence the added kGap: width 310 gives (310 - 4
    // + 3) / 51 = 6. The minimum of 1 keeps the divisions by perRow valid in a very narrow
    // control.
    return std::max(1, (width() - 2 * kMargin + kGap) / (kTabWidth + kGap));
}

int StatsTabs::rows() const
{
    // Rounds up: 8 tabs at 6 per row give (8 + 6 - 1) / 6 = 2 rows.
    return (count() + perRow() - 1) / perRow();
}

QRect StatsTabs::tabRect(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const int row = index / perRow();
    const int col = index % perRow();
    return {kMargin + col * (kTabWidth + kGap), kMargin + row * (kTabHeight + kGap), kTabWidth, kTabHeight};
}

void StatsTabs::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    // Set before the signal, so slots that read currentIndex see the new tab.
    m_current = index;
    update();
    emit currentChanged(index);
}

QRect StatsTabs::pageRect() const
{
    const int top = kMargin + rows() * (kTabHeight + kGap);
    return {4, top, std::max(0, width() - 8), std::max(0, height() - top - 4)};
}

void StatsTabs::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width can change the number of tab rows and with it the top of the page.
    m_page->setGeometry(pageRect());
}

void StatsTabs::mousePressEvent(QMouseEvent *event)
{
    for (int i = 0; i < count(); ++i)
        if (tabRect(i).contains(event->position().toPoint())) {
            setCurrentIndex(i);
            return;
        }
    QWidget::mousePressEvent(event);
}

void StatsTabs::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(9);
    font.setBold(true);
    p.setFont(font);
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i);
        const bool selected = i == m_current;
        gui::FillGradient(p, selected ? look::Rgb{239, 80, 32} : look::Rgb{224, 208, 192}, r,
                          selected ? look::Rgb{255, 191, 143} : look::Rgb{255, 240, 224}, true, false, look::kBlack,
                          false);
        const QString caption = gui::ToQString(m_captions[static_cast<std::size_t>(i)]);
        const int x = r.left() + (r.width() - p.fontMetrics().horizontalAdvance(caption)) / 2;
        if (selected) {
            gui::DrawOutlinedText(p, caption, 9, look::kWhite, look::kBlack, x, r.top() + 3, true);
        } else {
            // The light copy lies one pixel right of and below the black text and must be drawn
            // first.
            gui::DrawPlainText(p, caption, 9, look::Rgb{207, 191, 175}, x, r.top() + 3, true);
            gui::DrawPlainText(p, caption, 9, look::kBlack, x - 1, r.top() + 2, true);
        }
    }
}

} // namespace kv::horses
