/*
 * Shows a year's meeting days in a month grid with the races of the current day in a second grid
 * below, and opens other screens from both. A change of year, course or view runs BX_YearChange,
 * which rebuilds the month grid, resets the sort state and goes on to ShowRaceList. The current
 * row of the month grid is the selection: selectedDay reads its cell texts back, so sorting needs
 * no separate index of days. The mouse and command handlers ask commandsRefused before they sort,
 * load or open a link.
 */
#include "calendar/ui/calendarwindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPainter>
#include <QToolButton>

#include "shell/screencontext.h"
#include "calendar/calendarcommands.h"
#include "calendar/ui/screenframe.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/drawing.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/look/gridcell.h"
#include "platform/text/cp932.h"
#include "base/messages.h"

namespace kv::calendar {

namespace {

constexpr int kWidth = 657;
constexpr int kHeight = 487;

QString Q(std::string_view sjis)
{
    return gui::ToQString(sjis);
}

} // namespace

CalendarWindow::CalendarWindow(const shell::ScreenContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    // Busy is read each time a close is asked for, not once here, so the window can be closed
    // again as soon as the work ends.
    gui::RefuseCloseWhile(*this, [this] { return m_context.state.Busy; });
    setWindowTitle(QStringLiteral("日程"));
    setFixedSize(kWidth, kHeight);
    m_back = new gui::BorderedGradientPanel(this);
    m_back->setGeometry(0, 0, kWidth, kHeight);

    // The command bar and the view bar.
    m_commandBar = {-1, 3, 64, -2, 0, 0, "", "111"};
    m_viewBar = {0, 2, 64, -2, 1, 1, "", "11"};
    m_commandBarGrid = new gui::StringGrid(m_back);
    m_viewBarGrid = new gui::StringGrid(m_back);
    gui::SetUpButtonBarGrid(*m_commandBarGrid, m_commandBar);
    gui::SetUpButtonBarGrid(*m_viewBarGrid, m_viewBar);
    // The captions double as command names: runCommand compares the clicked caption with the same
    // CP932 text, so a caption changed here must be changed there too or its button does nothing.
    const char *commands[] = {"ﾚｰｽ一覧", "成績一覧", "閉じる"};
    for (int i = 0; i < 3; ++i)
        m_commandBarGrid->setCell(i, 0, text::sj(commands[i]));
    m_viewBarGrid->setCell(0, 0, text::sj("中央競馬"));
    m_viewBarGrid->setCell(1, 0, text::sj("地方海外"));
    m_commandBarGrid->setGeometry(8, 8, 3 * 64, 22);
    // Starts at 8 + 192 + 12 = 212 and ends at 340, just left of the year box at 356. A fourth
    // command button would push into that space.
    m_viewBarGrid->setGeometry(8 + 3 * 64 + 12, 8, 2 * 64, 22);
    ConnectButtonBar(*this, *m_commandBarGrid, m_commandBar, [this](const std::string &caption, int) { runCommand(caption); });
    // The view bar acts on the press, as a toggle bar does.
    ConnectButtonBar(
        *this, *m_viewBarGrid, m_viewBar,
        [this](const std::string &caption, int) { chooseView(caption == text::sj("地方海外") ? 1 : 0); }, true);
    // The position -1, -1 lies in no cell, which tells both bars that the pointer is over the
    // panel and no longer over a button.
    connect(m_back, &gui::GradientPanel::mouseMoved, this, [this](QPoint) {
        gui::ButtonBarMouseMove(*m_commandBarGrid, -1, -1, m_commandBar);
        gui::ButtonBarMouseMove(*m_viewBarGrid, -1, -1, m_viewBar);
    });

    // The year box, its up-down and the course filter.
    m_year = new QComboBox(m_back);
    m_year->setGeometry(356, 8, 80, 22);
    m_yearUp = new QToolButton(m_back);
    m_yearUp->setArrowType(Qt::UpArrow);
    // Two buttons of 11 pixels stacked at 8 and 19 make up the 22 pixels of the year box beside
    // them.
    m_yearUp->setGeometry(438, 8, 16, 11);
    m_yearDown = new QToolButton(m_back);
    m_yearDown->setArrowType(Qt::DownArrow);
    m_yearDown->setGeometry(438, 19, 16, 11);
    m_course = new QComboBox(m_back);
    m_course->setGeometry(462, 8, 80, 22);
    // The position in this list is the course filter handed to the calendar core: 0 is all
    // courses, 東京 is 5. Reordering the items changes what is filtered.
    for (const char *c : {"全　場", "札　幌", "函　館", "福　島", "新　潟", "東　京", "中　山", "中　京", "京　都", "阪　神", "小　倉"})
        m_course->addItem(QString::fromUtf8(c));
    // The up-down steps through the list as it stands: up is the year above (the older one).
    connect(m_yearUp, &QToolButton::clicked, this, [this] {
        // No wrap-around at either end. With an empty list the index is -1 and the count 0, so
        // neither button does anything.
        if (m_year->currentIndex() > 0)
            m_year->setCurrentIndex(m_year->currentIndex() - 1);
    });
    connect(m_yearDown, &QToolButton::clicked, this, [this] {
        if (m_year->currentIndex() + 1 < m_year->count())
            m_year->setCurrentIndex(m_year->currentIndex() + 1);
    });

    // The month grid.
    m_nittei = new gui::StringGrid(m_back);
    m_nittei->setGeometry(2, 38, kWidth - 4, 200);
    m_nittei->setColCount(kMonthGridColumns);
    m_nittei->setRowCount(2);
    m_nittei->setFixedCols(0);
    m_nittei->setFixedRows(1);
    m_nittei->setDefaultRowHeight(18);   // 19 with the grid line
    m_nittei->setRowSelect(true);
    const int widths[] = {60, 36, 120, 32};
    // Column 0 is 60 wide, then the widths 36, 120 and 32 repeat for each course: column 4 gives
    // (4 - 1) % 3 = 0, so 36. One group adds up to 188, the width of a race column in the lower
    // grid.
    for (int c = 0; c < kMonthGridColumns; ++c)
        m_nittei->setColWidth(c, c == 0 ? widths[0] : widths[1 + (c - 1) % 3]);
    const MonthGridRow header = MonthGridHeader();
    for (int c = 0; c < kMonthGridColumns; ++c)
        m_nittei->setCell(c, 0, header[c]);
    m_nittei->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawMonthCell(p, col, row, rect, state);
    });
    connect(m_nittei, &gui::StringGrid::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) { monthPressed(button, pos); });
    // The list is refreshed on release, for whatever row is current by then. Releases in the top
    // 20 pixels are left out because a press on the header has already sorted and refreshed in
    // monthPressed.
    connect(m_nittei, &gui::StringGrid::mouseReleased, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
        if (!commandsRefused() && pos.y() >= 20)
            ShowRaceList();
    });
    connect(m_nittei, &gui::StringGrid::cellDoubleClicked, this, [this](int, int) { dayDoubleClicked(); });

    // The races of the day.
    m_race = new gui::StringGrid(m_back);
    // Header and twelve races fit without scrolling.
    m_race->setGeometry(8, 244, kWidth - 16, kDayRaceRows * 18 + 2);
    m_race->setScrollBarsShown(false);
    m_race->setColCount(kDayRaceColumns);
    m_race->setRowCount(kDayRaceRows);
    m_race->setFixedCols(1);
    m_race->setFixedRows(1);
    m_race->setDefaultRowHeight(17);
    m_race->setColWidth(0, 60);
    for (int c = 1; c < kDayRaceColumns; ++c)
        m_race->setColWidth(c, 188);
    m_race->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawRaceCell(p, col, row, rect, state);
    });
    connect(m_race, &gui::StringGrid::cellDoubleClicked, this, [this](int, int) { raceDoubleClicked(); });
    // Stays hidden until ShowRaceList finds a day whose races are to be shown.
    m_race->hide();

    // Years: the race indexes, then the schedules.
    m_years = CalendarYears(m_context.folders.dataFolder);
    for (const auto &y : m_years)
        m_year->addItem(Q(y + text::sj("年")));
    const std::string today = m_context.clock.todayKey();
    int chosen = DefaultYearIndex(m_years, today.substr(0, 4));
    m_year->setEnabled(!m_years.empty());
    if (chosen >= 0)
        m_year->setCurrentIndex(chosen);
    // Connected only after the boxes are filled, because adding items and setting the index would
    // otherwise rebuild the calendar several times. That is also why the first build is called by
    // hand below.
    connect(m_year, &QComboBox::currentIndexChanged, this, [this](int) { BX_YearChange(); });
    connect(m_course, &QComboBox::currentIndexChanged, this, [this](int) { BX_YearChange(); });
    if (chosen >= 0)
        BX_YearChange();
}

// The data-access check comes last and is asked only when neither busy flag is set.
bool CalendarWindow::commandsRefused() const
{
    return m_context.state.Busy || m_context.state.DownloadBusy || shell::DataAccessRefused(m_context);
}

void CalendarWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The calendar opens at the top-left corner of the main window's client area.
    if (!m_placed) {
        // Placed on the first show only, so a window that was moved, hidden and shown again stays
        // where it was put.
        m_placed = true;
        MoveScreenFrame(*this, {0, 0});
    }
}

// Rebuilds from the boxes and the view bar, then selects a day and lists its races. Without a
// valid year, or while commands are refused, the grids stay as they are.
void CalendarWindow::BX_YearChange()
{
    const int index = m_year->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_years.size()))
        return;
    if (commandsRefused())
        return;
    gui::OverrideCursor busy;
    const CalendarView view = m_viewBar.Hot == 1 ? CalendarView::LocalOverseas : CalendarView::Jra;
    // The course box applies to the JRA view only; the other view passes 0 whatever the box shows.
    // selectedDay follows the same rule, so the grid and the race list are built with the same
    // filter.
    const int filter = view == CalendarView::Jra ? m_course->currentIndex() : 0;
    MonthGrid grid = BuildMonthGrid(m_context.folders, m_context.cache, m_years[static_cast<std::size_t>(index)], view,
                                    filter, m_context.clock.todayKey());
    m_sortColumn = 0;
    // monthPressed sorts with the opposite of a column's flag and then flips it. With false in
    // column 0 its first header press passes true, while the other columns start at true and pass
    // false first.
    m_sortFlags.fill(true);
    m_sortFlags[0] = false;
    fillMonthGrid(grid);
    if (grid.noData) {
        m_race->hide();
        return;
    }
    // Grid row 0 is the header, so data row 0 is grid row 1. A negative selectedRow leaves the
    // cursor on the first data row, where fillMonthGrid put it.
    if (grid.selectedRow >= 0)
        m_nittei->setCurrentCell(0, grid.selectedRow + 1);
    ShowRaceList();
}

// Writes the body only: the header set in the constructor stays in row 0, so twelve data rows make
// a grid of thirteen.
void CalendarWindow::fillMonthGrid(const MonthGrid &grid)
{
    m_nittei->setRowCount(static_cast<int>(grid.rows.size()) + 1);
    for (std::size_t r = 0; r < grid.rows.size(); ++r)
        for (int c = 0; c < kMonthGridColumns; ++c)
            m_nittei->setCell(c, static_cast<int>(r) + 1, grid.rows[r][c]);
    m_nittei->setCurrentCell(0, 1);
    m_nittei->invalidateGrid();
}

// Collects what the calendar core needs to find the day. The date and courses come from the cell
// texts of the current row, not from a stored index, so the result stays right after the rows have
// been sorted.
DaySelection CalendarWindow::selectedDay() const
{
    DaySelection day;
    const int index = m_year->currentIndex();
    // Taken from m_years because the items of the box carry an added 年.
    if (index >= 0 && index < static_cast<int>(m_years.size()))
        day.year = m_years[static_cast<std::size_t>(index)];
    const int row = m_nittei->row();
    day.dateCell = m_nittei->cell(0, row);
    // Columns 1, 4 and 7 are the first of each group of three columns.
    day.courseCells = {m_nittei->cell(1, row), m_nittei->cell(4, row), m_nittei->cell(7, row)};
    day.view = m_viewBar.Hot == 1 ? CalendarView::LocalOverseas : CalendarView::Jra;
    day.courseFilter = day.view == CalendarView::Jra ? m_course->currentIndex() : 0;
    return day;
}

void CalendarWindow::ShowRaceList()
{
    if (m_year->currentIndex() < 0)
        return;
    DayRaces races = BuildDayRaces(m_context.folders, m_context.cache, selectedDay());
    // Painting is held back until all cells are written, so a half-filled list never appears.
    m_race->setUpdatesEnabled(false);
    m_race->setRowCount(races.rowCount);
    for (int r = 0; r < kDayRaceRows; ++r) {
        for (int c = 0; c < kDayRaceColumns; ++c) {
            if (r < races.rowCount)
                m_race->setCell(c, r, races.cells[r][c].text);
            // Written for every row up to kDayRaceRows, even those beyond rowCount, so that no
            // link kind of the day shown before is left behind.
            m_linkKinds[r][c] = races.cells[r][c].linkKind;
        }
    }
    m_race->setVisible(races.shown);
    if (races.shown && m_race->row() == 1)
        m_race->setCurrentCell(1, 1);
    m_race->setUpdatesEnabled(true);
    m_race->invalidateGrid();
}

// A press below the header is only noted; a press on the header sorts. dayDoubleClicked reads the
// note, so that two quick header clicks do not open a day.
void CalendarWindow::monthPressed(Qt::MouseButton, QPoint pos)
{
    if (commandsRefused())
        return;
    if (pos.y() >= m_nittei->rowHeight(0)) {
        m_lastDownBelowHeader = true;
        return;
    }
    m_lastDownBelowHeader = false;
    int col = -1, row = -1;
    if (!m_nittei->cellAt(pos, &col, &row) || col < 0)
        return;
    m_sortColumn = col;
    gui::SortGridByColumn(*m_nittei, col, !m_sortFlags[static_cast<std::size_t>(col)]);
    m_sortFlags[static_cast<std::size_t>(col)] = !m_sortFlags[static_cast<std::size_t>(col)];
    // After sorting, the current row may hold another day, so the races below are listed again.
    ShowRaceList();
}

void CalendarWindow::chooseView(int view)
{
    // Must be set before BX_YearChange, which reads the view from it.
    m_viewBar.Hot = view;
    BX_YearChange();
    m_commandBar.Enabled = CommandBarMask(view == 1 ? CalendarView::LocalOverseas : CalendarView::Jra);
    m_commandBarGrid->invalidateGrid();
    m_viewBarGrid->invalidateGrid();
}

void CalendarWindow::runCommand(const std::string &caption)
{
    // Handled before the refusal check, so a download in progress does not hold back the close
    // command here.
    if (caption == text::sj("閉じる")) {
        CloseScreen(*this);
        return;
    }
    if (commandsRefused())
        return;
    const bool list = caption == text::sj("ﾚｰｽ一覧");
    if (!list && caption != text::sj("成績一覧"))
        return;
    if (m_nittei->cell(m_nittei->col(), m_nittei->row()).empty())
        return;
    const std::string keys = MeetingKeysOfDay(selectedDay());
    // ﾚｰｽ一覧 opens kind DL and 成績一覧 kind SL, both with the keys of the day's meetings; no keys or
    // no openLink callback means nothing happens.
    if (!keys.empty() && m_context.openLink)
        m_context.openLink(list ? "DL" : "SL", keys);
}

// Works in the JRA view only. Opens the results of the day, or tells the user when the day has
// none yet.
void CalendarWindow::dayDoubleClicked()
{
    if (m_context.state.Busy || !m_lastDownBelowHeader || m_nittei->row() < 1 || m_viewBar.Hot == 1)
        return;
    if (m_nittei->cell(m_nittei->col(), m_nittei->row()).empty() || commandsRefused())
        return;
    const std::string keys = MeetingKeysOfDay(selectedDay());
    if (DayHasResults(m_context.folders, m_context.cache, keys)) {
        if (m_context.openLink)
            m_context.openLink("SL", keys);
    } else {
        base::Inform(m_context.notifier, NoResultsOfDayMessage());
    }
}

void CalendarWindow::raceDoubleClicked()
{
    if (commandsRefused())
        return;
    const int col = m_race->col(), row = m_race->row();
    const std::string key = RaceKeyOfCell(m_race->cell(col, row));
    if (key.empty() || row < 0 || row >= kDayRaceRows || col < 0 || col >= kDayRaceColumns)
        return;
    // The link kind is found by grid position, so the cells must stay in the order ShowRaceList
    // wrote them. A cell without a kind of its own opens as DE.
    if (m_context.openLink)
        m_context.openLink(m_linkKinds[row][col].empty() ? "DE" : m_linkKinds[row][col], key);
}

void CalendarWindow::drawMonthCell(QPainter &p, int col, int row, const QRect &rect, gui::CellState state)
{
    // The whole row is gathered because the style of one cell is worked out from the row, not from
    // its own text alone.
    MonthGridRow cells;
    for (int c = 0; c < kMonthGridColumns; ++c)
        cells[c] = m_nittei->cell(c, row);
    const CalendarCellStyle s = MonthGridCellStyle(cells, col, row == 0);
    // Outlined cells are finished here, before the selection colour is chosen, so they keep their
    // own background even in the selected row.
    if (row > 0 && s.outlined) {
        QRect fill = rect.adjusted(0, 1, 0, 0);
        p.fillRect(fill, QColor(s.background.r, s.background.g, s.background.b));
        gui::DrawOutlinedText(p, Q(cells[col]), 9, look::kWhite, look::kBlack, rect.left() + 3, rect.top() + 5, true);
        return;
    }
    const bool selected = row > 0 && state.testFlag(gui::CellStateFlag::Selected);
    gui::DrawGridCell(*m_nittei, p, col, row, row > 0 ? rect.adjusted(0, 1, 0, 0) : rect, state, m_sortColumn,
                      selected ? look::SelectionColour : s.background, s.text, false, s.bold, -1);
}

void CalendarWindow::drawRaceCell(QPainter &p, int col, int row, const QRect &rect, gui::CellState state)
{
    const std::string &text = m_race->cell(col, row);
    look::Rgb font = look::kBlack;
    // The length test also protects the substr below, which throws when the text is shorter than
    // 16 bytes.
    if (row > 0 && col > 0 && text.size() >= kRaceCellTextWidth) {
        // Positions count CP932 bytes: the two bytes from 16 on are one full-width character, such
        // as 芝.
        const std::string_view surface = std::string_view(text).substr(16, 2);
        // Tested first, so a race marked 中止 is grey whatever its surface.
        if (text.find(text::sj("中止")) != std::string::npos)
            font = {128, 128, 128};
        else if (surface == text::sj("芝"))
            font = {0, 112, 0};
        else if (surface == text::sj("ダ"))
            font = {128, 64, 0};
    }
    gui::DrawGridCell(*m_race, p, col, row, rect, state, -1, look::kWhite, font, true, false,
                      row > 0 && col > 0 ? static_cast<int>(kRaceCellTextWidth) : -1);
}

} // namespace kv::calendar
