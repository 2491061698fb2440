/*
 * Shows the earlier runnings of the card's race in one grid, which stays hidden until a build
 * finds some. BuildPastResults runs the search, keeps the result in m_model and puts it in the
 * grid; drawCell then paints from that same model and the card state. reset() hides the grid and
 * its button panel for a new race, and clicks end in openLink, which calls the function set from
 * outside.
 */
#include "racecard/ui/pastresultstab.h"

#include <QPainter>
#include <QVBoxLayout>

#include "platform/gui/drawing.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/uitext.h"
#include "racecard/ui/referencetab.h"

namespace kv::racecard {

PastResultsTab::PastResultsTab(const shell::ScreenContext &context, CardState &card, QWidget *parent)
    : QWidget(parent), m_context(context), m_card(card)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("P_Kako"));
    m_panel->setAutoFillBackground(true);
    QPalette pal = m_panel->palette();
    pal.setColor(QPalette::Window, QColor(0x6F, 0xBA, 0x76));
    m_panel->setPalette(pal);
    m_panel->setFixedHeight(34);
    m_bar = new gui::StringGrid(m_panel);
    m_bar->setObjectName(QStringLiteral("SG_KakoBtn"));
    m_bar->move(4, 6);
    layout->addWidget(m_panel);

    m_kako = new gui::StringGrid(this);
    m_kako->setObjectName(QStringLiteral("SG_Kako"));
    QFont font(QString::fromUtf8("ＭＳ ゴシック"));
    font.setPixelSize(12);
    m_kako->setFont(font);
    m_kako->setGridLineWidth(0);
    m_kako->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawCell(p, col, row, rect, state);
    });
    // GridClickMode picks which of the two click handlers acts: a left press when it is set, a
    // double click when it is not, so they never both answer under one setting.
    connect(m_kako, &gui::StringGrid::mousePressed, this, [this](Qt::MouseButton button, auto, QPoint) {
        if (button == Qt::LeftButton && m_context.settings.GridClickMode && m_kako->row() > 0)
            openLink();
    });
    connect(m_kako, &gui::StringGrid::mouseMoved, this,
            [this](auto, auto, QPoint pos) { FollowMouse(*m_kako, m_context, pos); });
    connect(m_kako, &gui::StringGrid::cellDoubleClicked, this, [this](int, int) {
        if (!m_context.settings.GridClickMode)
            openLink();
    });
    layout->addWidget(m_kako, 1);
    reset();
}

void PastResultsTab::reset()
{
    m_built = false;
    m_kako->hide();
    m_panel->hide();
}

void PastResultsTab::BuildPastResults(const PastResultsProgress &progress)
{
    m_kako->setEnabled(false);
    m_kako->hide();
    const gui::OverrideCursor cursor;
    // The clock's year is raised to at least one past the first searched year, so a clock set too
    // early still gives the search that year.
    const int year = std::max(kFirstSearchedYear + 1, m_context.clock.now().year);
    const PastResultsOutcome out =
        racecard::BuildPastResults(m_card, m_context.readers, m_context.cache, year, progress, m_context.notifier);
    // Set even when no race was found: built() is then true although the grid stays hidden and
    // disabled.
    m_built = true;
    m_model = out.grid;
    if (out.races == 0) {
        m_panel->hide();
        return;
    }
    ShowModelIn(*m_kako, m_model);
    m_kako->setEnabled(true);
    m_kako->show();
    m_panel->show();
}

void PastResultsTab::drawCell(QPainter &painter, int col, int row, const QRect &rect, gui::CellState state)
{
    // Header captions are drawn twice, white first and then black one pixel up and to the left,
    // which leaves a white edge at the lower right.
    if (row == 0) {
        QFont font(QString::fromUtf8("ＭＳ ゴシック"));
        painter.setFont(font);
        gui::FillGradient(painter, {0xFF, 0xEF, 0xE0}, rect, {0xFF, 0x80, 0x40}, true, false, look::kWhite, true);
        gui::DrawRaisedEdges(painter, rect);
        const QString caption = gui::ToQString(m_kako->cell(col, row));
        gui::DrawPlainText(painter, caption, 9, look::kWhite, rect.left() + 2, rect.top() + 5, true);
        gui::DrawPlainText(painter, caption, 9, look::kBlack, rect.left() + 1, rect.top() + 4, true);
        return;
    }
    const KakoCellLook look = KakoCellStyle(m_card, m_model, col, row);
    gui::DrawGridCell(*m_kako, painter, col, row, rect, state, -1, look.background, look.font, look.selectable, false,
                      look.textLength);
    // The border lines come after the cell drawing so that its background does not cover them.
    painter.setPen(gui::ToQColor(look.right));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    if (look.hasBottom) {
        painter.setPen(gui::ToQColor(look.bottom));
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    if (look.hasTop) {
        painter.setPen(Qt::black);
        painter.drawLine(rect.topLeft(), rect.topRight());
    }
}

void PastResultsTab::openLink()
{
    // Either function may be unset, so each is tested before it is called. The row is tested below
    // because the double click handler does not look at it.
    if (!m_openCellLink || m_context.state.Busy || (m_context.dataAccessBlocked && m_context.dataAccessBlocked()))
        return;
    if (m_kako->row() > 0)
        m_openCellLink(*m_kako);
}

} // namespace kv::racecard
