/*
 * Shows a horse's aggregated results as a two-column bar table or, on the graded tab, as a
 * sortable grid of races. showAggregation stores the data and fills the race grid, then
 * Tab_ShukeiChange builds the table for the current tab and decides which of the two grids is
 * visible. Tab and rate choices end in that same method. Painting happens later through draw
 * callbacks, which read the built table and the rate state, so both must stay in step with what
 * the grids hold.
 */
#include "lists/ui/horseaggregatepanel.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "base/messages.h"
#include "lists/ui/aggregatetabbar.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/canvas.h"
#include "platform/gui/drawing.h"
#include "platform/gui/gradientpanel.h"
#include "platform/gui/hovercell.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "shell/screencontext.h"

namespace kv::lists {

namespace {

using text::sj;

// The least height of the head strip; it grows when the tabs wrap.
constexpr int kHeadHeight = 30;
// Serves both as the width of a tab and as the least width of the tab row, so one tab fits even in
// a very narrow panel.
constexpr int kTabWidth = 67;

// The right and bottom edges are exclusive: left 10 and right 30 give a width of 20, which is what
// this QRect constructor takes.
QRect ToQRect(const look::PixelRect &r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace

// Builds the child widgets once; layOut comes last because it places each of them. The tabs are a
// sibling of the head strip, not its child, and lie over it, so they have to be created after it
// to stack on top.
HorseAggregatePanel::HorseAggregatePanel(const shell::ScreenContext &context, QWidget *parent)
    : QWidget(parent), m_ctx(context), m_aggregation(std::make_unique<HorseAggregation>())
{
    setObjectName(QStringLiteral("P_Shukei"));
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(111, 185, 118)));

    m_head = new gui::GradientPanel(this);
    m_head->setObjectName(QStringLiteral("GP_Shukei"));
    // The stored choice is clamped to the three buttons, 0 to 2. The bar has already put the new
    // rate into m_rateState when the callback runs, so a rebuild is enough.
    m_rituBtn = BuildRateButtons(*this, *m_head, m_rateState, std::clamp(m_ctx.settings.RateChoice, 0, 2), 4, [this] {
        if (shell::CommandRefused(m_ctx))
            return;
        Tab_ShukeiChange();
    });

    std::vector<std::string> tabCaptions;
    // Captions are added in enum order, which lets a tab's position be cast to AggregateTab and
    // back.
    for (int i = 0; i < kAggregateTabCount; ++i)
        tabCaptions.push_back(AggregateTabCaption(static_cast<AggregateTab>(i)));
    // The tabs follow the panel's own selection, which a press of any button asks for.
    m_tabs = new AggregateTabBar(std::move(tabCaptions), {kTabWidth, false, {-1, -1}, false}, this);
    m_tabs->setObjectName(QStringLiteral("Tab_Shukei"));
    connect(m_tabs, &AggregateTabBar::pressed, this,
            [this](int i, Qt::MouseButton) { selectTab(static_cast<AggregateTab>(i)); });

    m_shukei = new gui::StringGrid(this);
    m_shukei->setObjectName(QStringLiteral("SG_Shukei"));
    m_shukei->setFont(gui::CanvasFont(gui::GothicFamily(), 9, false));
    m_shukei->setColCount(2);
    m_shukei->setRowCount(2);
    m_shukei->setFixedCols(0);
    m_shukei->setFixedRows(0);
    m_shukei->setDefaultRowHeight(18);
    m_shukei->setColWidth(0, 56);
    // The cells are painted from m_table, looked up by row, not from the text stored in the grid.
    m_shukei->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState) {
        drawTableCell(p, col, row, rect);
    });
    // The tables take no selection.
    m_shukei->setSelectCell([](int, int) { return false; });

    m_grade = new gui::StringGrid(this);
    m_grade->setObjectName(QStringLiteral("SG_Grade"));
    m_grade->setColCount(kGradeColumns);
    m_grade->setRowCount(2);
    m_grade->setFixedCols(0);
    m_grade->setFixedRows(1);
    m_grade->setDefaultRowHeight(18);
    for (int c = 0; c < kGradeColumns; ++c) {
        m_grade->setColWidth(c, GradeWidths()[static_cast<std::size_t>(c)]);
        m_grade->setCell(c, 0, GradeHeaders()[static_cast<std::size_t>(c)]);
    }
    m_grade->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawGradeCell(p, col, row, rect, state);
    });
    connect(m_grade, &gui::StringGrid::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) { SG_GradeMouseDown(button, pos); });
    // The current cell follows the mouse when HoverCell yields a cell; otherwise it stays where it
    // was.
    connect(m_grade, &gui::StringGrid::mouseMoved, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) {
        if (const auto cell = gui::HoverCell(*m_grade, m_ctx.state.Busy || m_ctx.state.DownloadBusy,
                                             m_ctx.settings.GridClickMode, pos, 1, 0))
            m_grade->setCurrentCell(cell->first, cell->second);
    });
    // Hidden until the graded tab is chosen; the two grids share one place.
    m_grade->hide();
    m_gradeAscending.fill(true);
    layOut();
}

HorseAggregatePanel::~HorseAggregatePanel() = default;

// The tab row starts at x 192, right of the rate buttons, and ends 4 pixels before the edge, hence
// the 196. The tab height has to be known first, since it decides the head height: one line needs
// 20 + 6 = 26, so 30 applies; two lines need 46. Both grids then get the same rectangle below the
// head.
void HorseAggregatePanel::layOut()
{
    const int w = width();
    const int tabsHeight = m_tabs->heightForWidth(std::max(kTabWidth, w - 196));
    const int head = std::max(kHeadHeight, tabsHeight + 6);
    m_head->setGeometry(0, 0, w, head);
    m_tabs->setGeometry(192, 3, std::max(kTabWidth, w - 196), tabsHeight);
    m_tabs->update();
    m_shukei->setGeometry(0, head, w, std::max(0, height() - head));
    m_grade->setGeometry(0, head, w, std::max(0, height() - head));
}

void HorseAggregatePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void HorseAggregatePanel::showAggregation(HorseAggregation aggregation)
{
    *m_aggregation = std::move(aggregation);
    // The race grid is filled here because Tab_ShukeiChange only shows it. With no graded races
    // its old rows stay, but that method then leaves the graded tab, so they are not displayed.
    if (!m_aggregation->graded.empty())
        fillGradeGrid();
    Tab_ShukeiChange();
}

void HorseAggregatePanel::selectTab(AggregateTab tab)
{
    if (shell::CommandRefused(m_ctx))
        return;
    m_tab = tab;
    // The bar is told without notification, as the change is carried out right below.
    m_tabs->setCurrentIndex(static_cast<int>(tab), false);
    Tab_ShukeiChange();
}

// Chooses a rate from code instead of by a press, so it must set both parts of the state itself:
// Hot is what the cells are drawn with, Pressed is what keeps the button lit.
void HorseAggregatePanel::selectRate(int rate)
{
    m_rateState.Hot = std::clamp(rate, 0, 2);
    m_rateState.Pressed = m_rateState.Hot;
    m_rituBtn->invalidateGrid();
    Tab_ShukeiChange();
}

// Rebuilds the view for the current tab and rate. It checks for refusal itself because callers
// such as showAggregation and selectRate do not.
void HorseAggregatePanel::Tab_ShukeiChange()
{
    if (shell::CommandRefused(m_ctx))
        return;
    // Without graded races the view falls back to the first tab before anything is built, so the
    // code below sees the corrected tab.
    if (m_tab == AggregateTab::Graded && m_aggregation->graded.empty()) {
        base::Inform(m_ctx.notifier, sj("重賞成績はありません。"));
        m_tab = AggregateTab::All;
        m_tabs->setCurrentIndex(0, false);
    }
    // Holds the wait cursor until the method returns, on the early return as well.
    gui::OverrideCursor hourglass;
    // Disabled while its cells are replaced. On the graded tab it stays disabled and hidden until
    // another tab is chosen.
    m_shukei->setEnabled(false);
    m_shukei->clearCells();
    m_shukei->setTopRow(0);
    m_shukei->setRowCount(2);
    // 馬齢 keeps the widths of the table shown before.
    if (m_tab != AggregateTab::Age) {
        m_shukei->setColWidth(0, 56);
        // What remains after the 56-pixel caption column and 24 pixels of spare room: a grid 500
        // wide gives 420.
        m_shukei->setColWidth(1, std::max(1, m_shukei->width() - 80));
    }
    m_table = BuildAggregateTable(m_aggregation->stats, m_tab);
    if (m_tab == AggregateTab::Graded) {
        m_shukei->hide();
        m_grade->show();
        return;
    }
    // An empty table keeps the two rows set above, which are painted as plain background.
    if (!m_table.rows.empty())
        m_shukei->setRowCount(static_cast<int>(m_table.rows.size()));
    for (std::size_t r = 0; r < m_table.rows.size(); ++r) {
        m_shukei->setCell(0, static_cast<int>(r), m_table.rows[r].caption);
        m_shukei->setCell(1, static_cast<int>(r), m_table.rows[r].text);
    }
    m_shukei->setEnabled(true);
    m_shukei->show();
    m_grade->hide();
    m_shukei->invalidateGrid();
}

// Paints one cell in layers: background, runs bar, rate bar, then the texts, so later ones stay
// readable over the bars.
void HorseAggregatePanel::drawTableCell(QPainter &p, int col, int row, const QRect &rect)
{
    const std::size_t r = static_cast<std::size_t>(row);
    const bool inTable = r < m_table.rows.size();
    const AggregateRow blank;
    // A row beyond the table borrows an empty record and so takes the same path as a row without
    // caption: background only.
    const AggregateRow &bucket = inTable ? m_table.rows[r] : blank;
    p.setFont(gui::CanvasFont(gui::GothicFamily(), 9, false));
    if (bucket.caption.empty()) {
        p.fillRect(rect, QColor(111, 185, 118));
        return;
    }
    if (col == 0) {
        p.fillRect(rect, QColor(69, 109, 67));
        gui::DrawRaisedEdges(p, rect);
        gui::DrawPlainText(p, gui::ToQString(bucket.caption), 9, look::kWhite, rect.left() + 2, rect.top() + 3, false);
        return;
    }
    p.fillRect(rect, QColor(230, 251, 236));
    // Each row says which of the table's two scales its bar is measured by.
    const int scale = bucket.groupScale ? m_table.groupScale : m_table.barScale;
    // The right and bottom edges are passed one past the last pixel, as ToQRect expects back: a
    // cell at left 10 and 20 wide passes 30, while QRect's own right() would be 29.
    const AggregateCellBars bars = AggregateBarsOf(bucket, scale, m_rateState.Hot, m_tab, rect.left(), rect.top(),
                                                   rect.left() + rect.width(), rect.top() + rect.height());
    if (bars.runsBar) {
        p.setPen(QColor(255, 128, 64));
        p.setBrush(QColor(255, 255, 0));
        // An outlined rectangle comes out one pixel larger than its size, so it is shrunk to stay
        // within the bar.
        p.drawRect(ToQRect(bars.runs).adjusted(0, 0, -1, -1));
        p.setBrush(Qt::NoBrush);
    }
    if (bars.rateBar)
        gui::FillGradient(p, bars.rateStart, ToQRect(bars.rateRect), bars.rateEnd, true, false, look::kBlack, false);
    gui::DrawPlainText(p, gui::ToQString(bars.rateText), 9, {128, 0, 128}, rect.left() + 4, rect.top() + 3, false);
    gui::DrawPlainText(p, gui::ToQString(bars.countsText), 9, look::kBlack, bars.countsLeft, rect.top() + 3, false);
}

// Refills the race grid and puts its sorting and highlight state back to the start. Expects at
// least one race, which showAggregation checks.
void HorseAggregatePanel::fillGradeGrid()
{
    m_grade->setEnabled(false);
    m_grade->clearCells();
    // One row more for the header, so race r goes into grid row r + 1.
    m_grade->setRowCount(static_cast<int>(m_aggregation->graded.size()) + 1);
    for (int c = 0; c < kGradeColumns; ++c)
        m_grade->setCell(c, 0, GradeHeaders()[static_cast<std::size_t>(c)]);
    m_grade->setTopRow(1);
    // The date sort below is not recorded as a chosen column, so the first click on any header,
    // the date included, sorts ascending.
    m_gradeSortedColumn = -1;
    m_gradeAscending.fill(true);
    m_gradeClicked = false;
    for (std::size_t r = 0; r < m_aggregation->graded.size(); ++r) {
        const GradeRow cells = GradeRowCells(m_aggregation->graded[r]);
        for (int c = 0; c < kGradeColumns; ++c)
            m_grade->setCell(c, static_cast<int>(r) + 1, cells[static_cast<std::size_t>(c)]);
    }
    // By date, then race key.
    gui::SortGridByColumn(*m_grade, 0, true);
    m_grade->setEnabled(true);
}

// Reads the row back from the grid, not from the aggregation: sorting reorders the grid's rows
// only, so a grid row number no longer points at the same race there.
GradeRow HorseAggregatePanel::gradeRow(int row) const
{
    GradeRow cells;
    for (int c = 0; c < kGradeColumns; ++c)
        cells[static_cast<std::size_t>(c)] = m_grade->cell(c, row);
    return cells;
}

void HorseAggregatePanel::drawGradeCell(QPainter &p, int col, int row, const QRect &rect, gui::CellState state)
{
    if (row == 0) {
        gui::DrawGridCell(*m_grade, p, col, row, rect, state, m_gradeSortedColumn, look::kWhite, look::kBlack, false,
                          false, GradeCutLength(col));
        return;
    }
    // The look of one cell can depend on the others in its row, so the whole row is handed over.
    const GradeCellLook look = GradeCellLookOf(col, gradeRow(row));
    gui::DrawGridCell(*m_grade, p, col, row, rect, state, m_gradeSortedColumn, look.background, look.text,
                      m_gradeClicked && look.mayHighlight, look.bold, GradeCutLength(col));
}

void HorseAggregatePanel::sortGradeByColumn(int col)
{
    if (col < 0 || col >= kGradeColumns)
        return;
    // Set before the repaint, since the draw callback passes it on for every cell.
    m_gradeSortedColumn = col;
    const auto c = static_cast<std::size_t>(col);
    gui::SortGridByColumn(*m_grade, col, m_gradeAscending[c]);
    // Flipped after use, per column: repeated clicks on one header go ascending, descending,
    // ascending, and a column keeps its next direction while others are sorted.
    m_gradeAscending[c] = !m_gradeAscending[c];
    m_grade->invalidateGrid();
}

void HorseAggregatePanel::SG_GradeMouseDown(Qt::MouseButton button, QPoint pos)
{
    if (shell::CommandRefused(m_ctx))
        return;
    // Set before the cell is looked up, so even a press beside the cells turns highlighting on.
    m_gradeClicked = true;
    int col = -1;
    int row = -1;
    if (!m_grade->cellAt(pos, &col, &row))
        return;
    // A header press sorts with any button; the links below take the left one only.
    if (row == 0) {
        sortGradeByColumn(col);
        return;
    }
    if (button != Qt::LeftButton || !m_ctx.openLink)
        return;
    const GradeLink link = GradeCellLink(gradeRow(row), col);
    // A cell whose key is blank leads nowhere, and the shared state is left untouched.
    if (text::TrimmedAscii(link.key).empty())
        return;
    // The shared state is written before openLink, so that the screen being opened finds it ready.
    if (link.kind == "RA") {
        // The race result selects the horse and marks it.
        m_ctx.state.SelectHorseId = link.horseId;
        m_ctx.state.SelectHorsePending = true;
        m_ctx.state.MarkedHorseIds = "*" + link.horseId;
        m_ctx.state.MarkHorses = true;
    } else if (link.kind == "UM") {
        m_ctx.state.LinkJockeyCode.clear();
    }
    m_ctx.openLink(link.kind, link.key);
}

} // namespace kv::lists
