/*
 * Paints a wrapping row of tabs by hand and turns mouse presses into signals. The geometry has one
 * source: perLine sets how many tabs fit on a line, tabRect derives a tab's place from it, and
 * painting and hit testing both go through tabRect, so what is drawn and what reacts agree. The
 * selection is a single index that setCurrentIndex changes. A free function also sets up the
 * three-button rate bar used beside such tabs.
 */
#include "lists/ui/aggregatetabbar.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "platform/gui/buttonbar.h"
#include "platform/gui/canvas.h"
#include "platform/gui/drawing.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"

namespace kv::lists {

namespace {

constexpr int kTabHeight = 20;
constexpr look::Rgb kSelectedTop{0xEF, 0x50, 0x20};
constexpr look::Rgb kSelectedBottom{0xFF, 0xBF, 0x8F};
constexpr look::Rgb kOtherTop{0xE0, 0xD0, 0xC0};
constexpr look::Rgb kOtherBottom{0xFF, 0xF0, 0xE0};
constexpr look::Rgb kShadow{0xCF, 0xBF, 0xAF};

} // namespace

AggregateTabBar::AggregateTabBar(std::vector<std::string> captions, AggregateTabLook look, QWidget *parent)
    : QWidget(parent), m_captions(std::move(captions)), m_look(look)
{
    setFont(gui::GothicPixelFont(12, true));
}

// At least 1, so the divisions and remainders by this number hold for a widget narrower than one
// tab.
int AggregateTabBar::perLine(int width) const
{
    return std::max(1, width / m_look.tabWidth);
}

int AggregateTabBar::heightForWidth(int width) const
{
    const int n = perLine(width);
    // Rounds up to whole lines: 7 tabs at 4 per line give (7 + 3) / 4 = 2 lines, so 40 pixels.
    return (count() + n - 1) / n * kTabHeight;
}

QRect AggregateTabBar::tabRect(int index) const
{
    const int n = perLine(width());
    return {index % n * m_look.tabWidth, index / n * kTabHeight, m_look.tabWidth, kTabHeight};
}

void AggregateTabBar::setCurrentIndex(int index, bool notify)
{
    // An index out of range or already selected is ignored, without repaint or signal.
    if (index < 0 || index >= count() || index == m_current)
        return;
    // Stored before the signal, so a slot asking currentIndex gets the new tab.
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
        // One pixel less on the right and bottom leaves a gap between neighbouring tabs.
        const QRect rect = tabRect(i).adjusted(0, 0, -1, -1);
        const bool selected = i == m_current;
        gui::FillGradient(painter, selected ? kSelectedTop : kOtherTop, rect, selected ? kSelectedBottom : kOtherBottom,
                          true, false, look::kBlack, m_look.viaBitmap);
        const QString caption = gui::ToQString(m_captions[static_cast<std::size_t>(i)]);
        const int x = rect.left() + (rect.width() - metrics.horizontalAdvance(caption)) / 2;
        if (selected) {
            gui::DrawOutlinedText(painter, caption, 9, look::kWhite, look::kBlack, x, rect.top() + 3, true);
        } else {
            const int plainX = x + m_look.plainCaptionOffset.x();
            const int plainY = rect.top() + 3 + m_look.plainCaptionOffset.y();
            // The shadow goes first, one pixel down and right, so that the caption covers it.
            gui::DrawPlainText(painter, caption, 9, kShadow, plainX + 1, plainY + 1, true);
            gui::DrawPlainText(painter, caption, 9, look::kBlack, plainX, plainY, true);
        }
    }
}

void AggregateTabBar::mousePressEvent(QMouseEvent *event)
{
    for (int i = 0; i < count(); ++i) {
        if (tabRect(i).contains(event->position().toPoint())) {
            // Sent before the bar selects anything, so a slot still sees the previous tab in
            // currentIndex.
            emit pressed(i, event->button());
            if (m_look.pressSelects && event->button() == Qt::LeftButton)
                setCurrentIndex(i);
            return;
        }
    }
}

gui::StringGrid *BuildRateButtons(QWidget &owner, QWidget &strip, look::GridButtonState &state, int rate, int y,
                                  std::function<void()> chosen)
{
    state = {rate, 3, 60, -2, 1, 1, "", "111"};
    // The lit button follows Pressed, so it starts equal to the chosen rate.
    state.Pressed = state.Hot;
    auto *buttons = new gui::StringGrid(&strip);
    buttons->setObjectName(QStringLiteral("SG_RituBtn"));
    gui::SetUpButtonBarGrid(*buttons, state);
    buttons->setCell(0, 0, text::sj("勝率"));
    buttons->setCell(1, 0, text::sj("連対"));
    buttons->setCell(2, 0, text::sj("複勝"));
    // The width is the three buttons of 60 pixels each.
    buttons->setGeometry(4, y, 180, 22);
    gui::ConnectButtonBar(
        owner, *buttons, state, [chosen = std::move(chosen)](const std::string &, int) { chosen(); }, true);
    return buttons;
}

} // namespace kv::lists
