/*
 * Shows the results of one meeting day as a list of races and runners, with a table of statistics
 * below that can be narrowed by surface. The opening screen hands over the meeting keys, which
 * FormActivate turns into the day box before it shows the first day. Choosing a day rebuilds both
 * tables; choosing a statistic or a surface loads the day again but rebuilds only the statistics
 * and repaints the list. The Hot button of the surface bar is the shared filter for the statistics
 * and for the colours of the list. m_rows mirrors the list and is what a click is resolved
 * against.
 */
#include "calendar/ui/dayresultswindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPainter>

#include "shell/screencontext.h"
#include "base/messages.h"
#include "calendar/ui/screenframe.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/hovercell.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/drawing.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/look/gridcell.h"
#include "platform/text/cp932.h"

namespace kv::calendar {

namespace {

using look::Rgb;

QString Q(std::string_view sjis)
{
    return gui::ToQString(sjis);
}

// Sized in pixels, not points, so the text keeps fitting the fixed row heights and column widths
// whatever the screen's resolution setting.
QFont GothicFont(int pixels)
{
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPixelSize(pixels);
    return font;
}

// Common look of both tables: one fixed header row and rows of 19 pixels without grid lines. The
// result list is 361 high, which is exactly 19 such rows.
void SetUpListGrid(gui::StringGrid &grid)
{
    grid.setFixedCols(0);
    grid.setFixedRows(1);
    grid.setDefaultRowHeight(19);
    grid.setGridLineWidth(0);
    grid.setBackgroundColor(Qt::white);
    grid.setFont(GothicFont(12));
}

} // namespace

DayResultsWindow::DayResultsWindow(const shell::ScreenContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    gui::RefuseCloseWhile(*this, [this] { return m_context.state.Busy; });
    setWindowTitle(QStringLiteral("成績一覧"));
    QFont formFont(QStringLiteral("ＭＳ Ｐゴシック"));
    formFont.setPixelSize(12);
    setFont(formFont);
    setFixedSize(734, 523);
    m_back = new gui::BorderedGradientPanel(this);
    m_back->setGeometry(0, 0, 734, 523);
    m_back->SetGradationStartColor({0xA3, 0xE4, 0xBA});
    m_back->SetGradationEndColor({0x6F, 0xB9, 0x76});
    m_back->SetGradationWakuColor({0x45, 0x6D, 0x43});
    m_back->SetGradationVector(false);
    m_back->SetABorderSize(3);

    m_menuBar = {-1, 1, 56, -2, 0, 0, "", "1"};
    m_surfaceBar = {0, 4, 60, -2, 1, 1, "", "1111"};
    m_menuGrid = new gui::StringGrid(m_back);
    m_surfaceGrid = new gui::StringGrid(m_back);
    gui::SetUpButtonBarGrid(*m_menuGrid, m_menuBar);
    gui::SetUpButtonBarGrid(*m_surfaceGrid, m_surfaceBar);
    m_menuGrid->setCell(0, 0, text::sj("閉じる"));
    // The button's position is the surface filter passed on as m_surfaceBar.Hot: 0 is すべて, 1 芝, 2
    // ダート, 3 障害. The order must stay in step with the code that reads the filter.
    const char *surfaces[] = {"すべて", "芝", "ダート", "障害"};
    for (int i = 0; i < 4; ++i)
        m_surfaceGrid->setCell(i, 0, text::sj(surfaces[i]));
    m_menuGrid->setGeometry(8, 9, 56, 22);
    // Four buttons of 60 pixels fill 348 to 588, which leaves 4 pixels before the statistics box
    // at 592.
    m_surfaceGrid->setGeometry(348, 9, 240, 22);
    ConnectButtonBar(*this, *m_menuGrid, m_menuBar, [this](const std::string &caption, int) {
        if (!shell::CommandRefused(m_context) && caption == text::sj("閉じる"))
            CloseScreen(*this);
    });
    // The surface bar is a one-of-four selection that acts as the button goes down; it follows no
    // hover, which would move its selection.
    m_surfaceGrid->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState) {
        gui::DrawButtonBarCell(*m_surfaceGrid, p, col, row, rect, m_surfaceBar, isActiveWindow());
    });
    connect(m_surfaceGrid, &gui::StringGrid::mousePressed, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
        if (button != Qt::LeftButton || shell::CommandRefused(m_context))
            return;
        // An empty caption means that the press chose no button, and the statistics are then left
        // alone.
        if (!gui::ButtonBarClick(*m_surfaceGrid, pos.x(), pos.y(), m_surfaceBar).empty())
            refreshStatistics();
    });
    connect(m_back, &gui::GradientPanel::mouseMoved, this, [this](QPoint) {
        gui::ButtonBarMouseMove(*m_menuGrid, -1, -1, m_menuBar);
        if (m_context.clearMenuHover)
            m_context.clearMenuHover();
    });

    m_days = new QComboBox(m_back);
    m_days->setGeometry(72, 10, 200, 21);
    m_days->setFont(GothicFont(13));
    m_statistic = new QComboBox(m_back);
    m_statistic->setGeometry(592, 10, 137, 21);
    m_statistic->setFont(GothicFont(13));
    // The item's position is cast straight to DayStatistic in showStatistics, so the items must
    // come in the order of that enumeration.
    for (const std::string &item : DayStatisticItems())
        m_statistic->addItem(Q(item));

    m_grid = new gui::StringGrid(m_back);
    m_grid->setGeometry(8, 36, 720, 361);
    SetUpListGrid(*m_grid);
    m_grid->setColCount(kDayResultColumns);
    m_grid->setRowCount(2);
    m_grid->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawResultCell(p, col, row, rect, state);
    });
    // Lets the current cell follow the pointer when HoverCell returns one; it is given the busy
    // flags and the click mode to decide with.
    connect(m_grid, &gui::StringGrid::mouseMoved, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) {
        const auto &state = m_context.state;
        if (const auto cell = gui::HoverCell(*m_grid, state.Busy || state.DownloadBusy, m_context.settings.GridClickMode,
                                             pos, 1, 0))
            m_grid->setCurrentCell(cell->first, cell->second);
    });
    // With GridClickMode on, a single press opens the cell; with it off, only the double click
    // below does. Just one of the two handlers acts, so a double click does not open through both.
    connect(m_grid, &gui::StringGrid::mousePressed, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
        if (m_context.settings.GridClickMode && !shell::CommandRefused(m_context))
            openCurrentCell();
    });
    connect(m_grid, &gui::StringGrid::cellDoubleClicked, this, [this](int, int) {
        if (!m_context.settings.GridClickMode && !shell::CommandRefused(m_context))
            openCurrentCell();
    });

    m_stats = new gui::StringGrid(m_back);
    m_stats->setGeometry(8, 401, 720, 116);
    SetUpListGrid(*m_stats);
    m_stats->setRowSelect(true);
    m_stats->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        const std::string &text = m_stats->cell(col, row);
        gui::DrawGridCell(*m_stats, p, col, row, rect, state, m_sortColumn, look::kWhite, look::kBlack,
                          !text::TrimmedAscii(text).empty(), false, -1);
    });
    connect(m_stats, &gui::StringGrid::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) { statisticsPressed(pos); });
    // Stays hidden until showStatistics has a table that is to be shown.
    m_stats->hide();

    const DayResultRow header = DayResultHeader();
    const auto widths = DayResultColumnWidths();
    for (int c = 0; c < kDayResultColumns; ++c) {
        m_grid->setColWidth(c, widths[static_cast<std::size_t>(c)]);
        m_grid->setCell(c, 0, header[static_cast<std::size_t>(c)]);
    }

    // Connected last, so that filling the statistics box above does not already call a handler.
    connect(m_days, &QComboBox::currentIndexChanged, this, [this](int) { BX_KaisaiChange(); });
    connect(m_statistic, &QComboBox::currentIndexChanged, this, [this](int) { BX_ShukeiChange(); });
}

void DayResultsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        MoveScreenFrame(*this, {0, 0});
    }
}

// Takes over the meetings handed to this screen. An ordinary activation, with no opening under way
// or none pending for this screen, returns at once and keeps the day and the tables as they are.
void DayResultsWindow::FormActivate()
{
    auto &state = m_context.state;
    if (!state.WindowOpening || !state.TakePending(shell::ScreenKind::Senshuu))
        return;
    m_meetingKeys.clear();
    // A hand-over of another type gives a null pointer; the key list then stays empty and no day
    // is selected.
    if (const auto *meetings = state.HandOverAs<shell::handover::Meetings>())
        m_meetingKeys = meetings->keys;
    m_sortColumn = -1;
    m_sortAscending = StatisticsSortAscending();
    {
        // Clearing, filling and selecting would each fire the change handlers. The blockers last
        // to the end of this block, after which the day is shown once by a direct call, since
        // BX_KaisaiChange would be refused while Busy is held.
        const QSignalBlocker blockDays(m_days);
        const QSignalBlocker blockStatistic(m_statistic);
        m_days->clear();
        for (const std::string &key : m_meetingKeys)
            m_days->addItem(Q(MeetingDayItem(key)));
        m_days->setCurrentIndex(m_days->count() > 0 ? 0 : -1);
        m_statistic->setCurrentIndex(0);
    }
    // The opener holds Busy while it opens this window and has asked the data-access guard.
    showMeetingDay();
}

// The items of the day box were added in the order of m_meetingKeys, so the box index finds the
// key. An empty string means that no day is selected.
std::string DayResultsWindow::selectedMeeting() const
{
    const int i = m_days->currentIndex();
    return i >= 0 && i < static_cast<int>(m_meetingKeys.size()) ? m_meetingKeys[static_cast<std::size_t>(i)] : std::string();
}

// The user's way to change the day. It adds the refusal check that FormActivate has to pass by.
void DayResultsWindow::BX_KaisaiChange()
{
    if (shell::CommandRefused(m_context))
        return;
    showMeetingDay();
}

// Reads the races afresh on each call. Nothing comes back in two cases: with no day selected it is
// silent, and when the day cannot be loaded the user is told. The callers then stop and leave the
// tables unchanged.
std::optional<std::vector<DayRace>> DayResultsWindow::loadSelectedDay() const
{
    const std::string key = selectedMeeting();
    if (key.empty())
        return std::nullopt;
    std::optional<std::vector<DayRace>> races = LoadDayRaces(m_context.readers, key);
    if (!races)
        base::Inform(m_context.notifier, NoDayResultsMessage());
    return races;
}

void DayResultsWindow::showMeetingDay()
{
    const std::optional<std::vector<DayRace>> races = loadSelectedDay();
    if (!races)
        return;
    // Set only after loading, so the notice from loadSelectedDay does not come up under the wait
    // cursor.
    gui::OverrideCursor busy;
    // Kept as a member because openCurrentCell looks up the clicked cell in it; it must always
    // match the rows written to the grid below.
    m_rows = BuildDayResultRows(*races);
    m_grid->setEnabled(false);
    m_grid->setUpdatesEnabled(false);
    m_grid->clearCells();
    // clearCells empties the header as well, so it is written again.
    const DayResultRow header = DayResultHeader();
    for (int c = 0; c < kDayResultColumns; ++c)
        m_grid->setCell(c, 0, header[static_cast<std::size_t>(c)]);
    // One row more than the data, for the header, and never fewer than two: 36 rows give 37, and
    // an empty day gives the header and one blank row.
    m_grid->setRowCount(std::max<int>(2, static_cast<int>(m_rows.size()) + 1));
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < kDayResultColumns; ++c)
            m_grid->setCell(c, static_cast<int>(r) + 1, m_rows[r][static_cast<std::size_t>(c)]);
    m_grid->setEnabled(true);
    m_grid->setUpdatesEnabled(true);
    m_grid->invalidateGrid();
    showStatistics(*races);
}

void DayResultsWindow::BX_ShukeiChange()
{
    if (shell::CommandRefused(m_context))
        return;
    refreshStatistics();
}

// Shared by the statistics box and the surface bar. The result list is not rebuilt, as the filter
// changes only its colours.
void DayResultsWindow::refreshStatistics()
{
    if (const std::optional<std::vector<DayRace>> races = loadSelectedDay())
        showStatistics(*races);
}

void DayResultsWindow::showStatistics(const std::vector<DayRace> &races)
{
    gui::OverrideCursor busy;
    // The clamp turns an index of -1, a box without a selection, into the first statistic and
    // keeps the cast within the known values.
    const auto statistic = static_cast<DayStatistic>(std::clamp(m_statistic->currentIndex(), 0, kDayStatistics - 1));
    const DayStatisticsTable table = BuildDayStatistics(races, statistic, m_surfaceBar.Hot);
    // The new table arrives in its own order, so the sort mark and the directions of the previous
    // one are dropped.
    m_sortColumn = -1;
    m_sortAscending = StatisticsSortAscending();
    m_stats->setUpdatesEnabled(false);
    m_stats->clearCells();
    m_stats->setColCount(static_cast<int>(table.columnWidths.size()));
    m_stats->setRowCount(static_cast<int>(table.rows.size()));
    for (std::size_t c = 0; c < table.columnWidths.size(); ++c)
        m_stats->setColWidth(static_cast<int>(c), table.columnWidths[c]);
    // The table's row 0 goes into the fixed grid row 0, so the table brings its own header, unlike
    // the result list above.
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        for (std::size_t c = 0; c < table.rows[r].size(); ++c)
            m_stats->setCell(static_cast<int>(c), static_cast<int>(r), table.rows[r][c]);
    // Scrolls back to the first row under the header; a longer table shown before may have been
    // scrolled down.
    m_stats->setTopRow(1);
    m_stats->setUpdatesEnabled(true);
    m_stats->setVisible(table.shown);
    m_stats->invalidateGrid();
    // The race rows take the colours of the filter.
    m_grid->invalidateGrid();
}

// Chooses a surface from code by pressing the middle of the button's cell, so the bar changes
// through the same call as with the mouse. Numbers out of range are ignored.
void DayResultsWindow::chooseSurface(int button)
{
    if (button < 0 || button >= kSurfaceFilters || shell::CommandRefused(m_context))
        return;
    const QRect cell = m_surfaceGrid->cellRect(button, 0);
    if (!gui::ButtonBarClick(*m_surfaceGrid, cell.center().x(), cell.center().y(), m_surfaceBar).empty())
        refreshStatistics();
}

// Sorts by the pressed header column, for statistics that can be sorted. Presses below the header
// row do nothing.
void DayResultsWindow::statisticsPressed(QPoint pos)
{
    const auto statistic = static_cast<DayStatistic>(m_statistic->currentIndex());
    if (!StatisticSortable(statistic) || shell::CommandRefused(m_context))
        return;
    int col = -1, row = -1;
    // The upper bound matters because the column indexes m_sortAscending next.
    if (pos.y() >= m_stats->rowHeight(0) || !m_stats->cellAt(pos, &col, &row) || col < 0 || col >= kStatisticsColumns)
        return;
    m_sortColumn = col;
    // Each column has a set direction that is not flipped here, so a second press on the same
    // header sorts the same way again.
    gui::SortGridByColumn(*m_stats, col, m_sortAscending[static_cast<std::size_t>(col)]);
    m_stats->invalidateGrid();
}

// Resolves the current cell through m_rows; a cell without a link gives an empty kind and nothing
// opens.
void DayResultsWindow::openCurrentCell()
{
    const ResultLink link = DayResultCellLink(m_rows, m_grid->col(), m_grid->row());
    if (link.kind.empty() || !m_context.openLink)
        return;
    auto &state = m_context.state;
    // Selections left in the shared state are cleared before the link opens: a race must not open
    // with a horse still selected or marked, nor a horse with a race date still selected. Other
    // kinds leave the state as it is.
    if (link.kind == "RA") {
        state.SelectHorseId.clear();
        state.SelectHorsePending = false;
        state.MarkHorses = false;
        state.MarkedHorseIds.clear();
    } else if (link.kind == "UM") {
        state.SelectRaceDate.clear();
    }
    m_context.openLink(link.kind, link.key);
}

void DayResultsWindow::drawResultCell(QPainter &p, int col, int row, const QRect &rect, gui::CellState state)
{
    const std::string &text = m_grid->cell(col, row);
    // Column 2 of the same row holds the surface text, so every cell of a row gets the same answer
    // from the filter.
    const bool passes = SurfaceCellPasses(m_grid->cell(2, row), m_surfaceBar.Hot);
    const DayResultCellStyle s = DayResultCellStyleOf(col, row, text, passes);
    switch (s.kind) {
    case DayCellKind::Header:
        gui::DrawGridCell(*m_grid, p, col, row, rect, state, -1, look::kWhite, look::kBlack, false, false, -1);
        return;
    case DayCellKind::Race: {
        const QColor background = gui::ToQColor(s.background);
        p.fillRect(rect, background);
        if (col == 0 && state.testFlag(gui::CellStateFlag::Selected)) {
            p.setPen(QColor(0xFF, 0xA5, 0xA3));
            p.setBrush(background);
            // With a one-pixel pen drawRect reaches one pixel past the rectangle on the right and
            // at the bottom, hence the -1. The second frame lies one pixel further in, and
            // together they make a border two pixels thick.
            p.drawRect(rect.adjusted(0, 0, -1, -1));
            p.drawRect(rect.adjusted(1, 1, -2, -2));
            p.setBrush(Qt::NoBrush);
        }
        QFont font = GothicFont(12);
        p.setFont(font);
        gui::DrawOutlinedText(p, Q(look::CellDisplayText(text, s.textLength)), 9, look::kWhite, look::kBlack, rect.left() + 3,
                              rect.top() + 4, true);
        return;
    }
    case DayCellKind::Runner: {
        // The full cell is filled first because the text cell drawn next is two pixels narrower.
        // The grid draws no lines itself, so the grey line on the last pixel column separates the
        // columns.
        p.fillRect(rect, gui::ToQColor(s.background));
        gui::DrawGridCell(*m_grid, p, col, row, rect.adjusted(0, 0, -2, 0), state, -1, s.background, s.text, true, false,
                          s.textLength);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        return;
    }
    }
}

} // namespace kv::calendar
