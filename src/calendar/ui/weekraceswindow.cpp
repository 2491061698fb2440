/*
 * Shows one day's races from the handed-over meetings in a grid, or the runners a search finds for
 * that day. FormActivate takes the meetings and fills the day box; from then on the search-target
 * box decides the mode, index 0 leading to buildRaceList and a higher one to the search in
 * BX_KensakuChange. Both modes share one grid, so each must set its size, columns and buttons
 * afresh, and painting, clicks and links ask searchMode how to read a cell. The keyword lists are
 * edited in memory through the option panel and written when the window closes.
 */
#include "calendar/ui/weekraceswindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>

#include "shell/screencontext.h"
#include "base/messages.h"
#include "calendar/keywordlists.h"
#include "calendar/textexport.h"
#include "calendar/ui/screenframe.h"
#include "calendar/ui/textexportcommand.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/hovercell.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/canvas.h"
#include "platform/gui/drawing.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/othersubwindows.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/look/gridcell.h"
#include "platform/text/cp932.h"
#include "records/field.h"

namespace kv::calendar {

namespace {

// Turns the program's Shift-JIS strings into Qt text; gui::ToSjis goes the other way for typed
// text.
QString Q(std::string_view sjis)
{
    return gui::ToQString(sjis);
}

// The race list starts at 60, below the going panels that end at 56, and is 13 rows of 19 high.
// Search results start at 40, over the place of the hidden going panels, and 266 holds 14 rows.
const QRect kListGeometry{8, 60, 758, 247};
const QRect kSearchGeometry{8, 40, 758, 266};

} // namespace

WeekRacesWindow::WeekRacesWindow(const shell::ScreenContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    // The predicate is asked at the time of closing, so the window can't go away under a search or
    // an export that is still using it.
    gui::RefuseCloseWhile(*this, [this] { return m_context.state.Busy; });
    setWindowTitle(QStringLiteral("レース一覧"));
    // These lines are the working copy of the keyword lists: the option panel changes them, each
    // search reads them, and closeEvent writes them back.
    m_kensakuLines = LoadKensakuLines(m_context.folders.userFolder);
    setFixedSize(776, 311);
    m_back = new gui::BorderedGradientPanel(this);
    m_back->setObjectName(QStringLiteral("GP_Back"));
    m_back->setGeometry(0, 0, 776, 311);

    // The last string holds one flag for each button in caption order. showSearchRows later sets
    // the second and third to 0, which are the two text exports.
    m_menuBar1 = {-1, 5, 70, -2, 0, 0, "", "11111"};
    m_menuBar2 = {-1, 2, 48, -2, 0, 0, "", "11"};
    // Both bars dispatch through runCommand by caption.
    auto makeBar = [this](QWidget *owner, const char *name, look::GridButtonState &bar, std::initializer_list<const char *> captions,
                          QRect at) {
        auto *grid = new gui::StringGrid(owner);
        grid->setObjectName(QString::fromLatin1(name));
        gui::SetUpButtonBarGrid(*grid, bar);
        int i = 0;
        for (const char *caption : captions)
            grid->setCell(i++, 0, text::sj(caption));
        grid->setGeometry(at);
        ConnectButtonBar(*this, *grid, bar, [this](const std::string &caption, int) { runCommand(caption); });
        return grid;
    };
    // The captions double as command names: runCommand compares against the same Shift-JIS text,
    // so a caption changed here must be changed there as well.
    m_menuGrid1 = makeBar(m_back, "SG_MenuBtn1", m_menuBar1, {"検索", "ﾃｷｽﾄ目", "ﾃｷｽﾄ表", "検索設定", "閉じる"}, {8, 8, 350, 22});

    m_days = new QComboBox(m_back);
    m_days->setGeometry(366, 8, 140, 22);
    m_mode = new QComboBox(m_back);
    m_mode->setGeometry(512, 8, 120, 22);
    m_mode->setMaxVisibleItems(kSearchTargetCount);
    // The items go in before the signal is connected further down, so the box's first index change
    // starts no search. Their order matters, since the index is passed on as the search target.
    for (const auto &item : SearchTargetItems())
        m_mode->addItem(Q(item));
    m_search = new QLineEdit(m_back);
    m_search->setGeometry(638, 8, 130, 22);
    for (int g = 0; g < 3; ++g) {
        m_going[g] = new gui::BorderedGradientPanel(m_back);
        // The left edges come out as 8, 287 and 534: the extra 32 is added once for the second and
        // the third panel, and the last one ends at 775, inside the window's 776.
        m_going[g]->setGeometry(8 + 247 * g + (g ? 32 : 0), 36, 241, 20);
        m_going[g]->hide();
    }
    m_grid = new gui::StringGrid(m_back);
    m_grid->setObjectName(QStringLiteral("SG_Denma"));
    m_grid->setGeometry(kListGeometry);
    // No grid lines: every cell draws its own edges, and 13 rows of 19 fill the grid exactly.
    m_grid->setGridLineWidth(0);
    m_grid->setDefaultRowHeight(19);
    m_grid->setColCount(1);
    m_grid->setRowCount(13);
    m_grid->setFixedCols(0);
    m_grid->setFixedRows(1);
    m_grid->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawCell(p, col, row, rect, state);
    });
    m_grid->setSelectCell([this](int col, int row) { return SG_DenmaSelectCell(col, row); });
    // The filter catches the Insert key before the grid sees it.
    m_grid->installEventFilter(this);
    connect(m_grid, &gui::StringGrid::cellDoubleClicked, this, [this](int, int) { SG_DenmaDblClick(); });
    connect(m_grid, &gui::StringGrid::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) { SG_DenmaMouseDown(button, pos); });
    connect(m_grid, &gui::StringGrid::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) { SG_DenmaMouseMove(pos); });
    connect(m_days, &QComboBox::currentIndexChanged, this, [this](int) { BX_KaisaiChange(); });
    connect(m_mode, &QComboBox::currentIndexChanged, this, [this](int) { BX_KensakuChange(); });

    // The keyword settings panel lies over the grid's right part; the grid is off while it shows.
    m_option = new gui::BorderedGradientPanel(m_back);
    m_option->setObjectName(QStringLiteral("GP_Option"));
    m_option->setGeometry(446, 40, 320, 266);
    m_option->hide();
    // The panel's caption strip: a panel centres its caption, and the lists fill the middle.
    auto *optionCaption = new gui::BorderedGradientPanel(m_option);
    optionCaption->setGeometry(0, 0, 320, 20);
    optionCaption->SetCaption(QStringLiteral("  検索設定"));
    optionCaption->SetAlignment(Qt::AlignLeft);
    // The strip covers the top of the option panel and gets the mouse moves there itself, so it
    // needs its own connection to clear the button highlight.
    connect(optionCaption, &gui::GradientPanel::mouseMoved, this, [this](QPoint) { GP_BackMouseMove(); });
    m_optionTarget = new QComboBox(m_option);
    m_optionTarget->setGeometry(8, 24, 150, 22);
    // This too must stay ahead of the connection: the first item added changes the index, and
    // BX_OptionChange would then use the edit and the list before they exist.
    for (const auto &item : KeywordTargetItems())
        m_optionTarget->addItem(Q(item));
    m_menuGrid2 = makeBar(m_option, "SG_MenuBtn2", m_menuBar2, {"追加", "削除"}, {216, 24, 96, 22});
    m_optionEdit = new QLineEdit(m_option);
    m_optionEdit->setGeometry(8, 52, 304, 22);
    m_optionList = new QListWidget(m_option);
    m_optionList->setGeometry(8, 80, 304, 178);
    connect(m_optionTarget, &QComboBox::currentIndexChanged, this, [this](int) { BX_OptionChange(); });
    connect(m_optionEdit, &QLineEdit::textChanged, this, [this](const QString &) { E_OptionChange(); });
    connect(m_optionList, &QListWidget::itemClicked, this, [this](QListWidgetItem *) { LB_OptionClick(); });

    connect(m_back, &gui::GradientPanel::mouseMoved, this, [this](QPoint) { GP_BackMouseMove(); });
    connect(m_option, &gui::GradientPanel::mouseMoved, this, [this](QPoint) { GP_BackMouseMove(); });
}

QWidget *WeekRacesWindow::optionPanel() const
{
    return m_option;
}

// Only the first show places the window; later ones leave it where the user has moved it.
void WeekRacesWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        MoveScreenFrame(*this, {0, 0});
    }
}

void WeekRacesWindow::closeEvent(QCloseEvent *event)
{
    if (m_option->isVisible())
        BX_OptionChange();
    // The lists are written on every close that gets this far, changed or not. A failed write is
    // reported but doesn't keep the window open.
    if (!SaveKensakuLines(m_context.folders.userFolder, m_kensakuLines))
        base::Inform(m_context.notifier, KensakuSaveFailedMessage());
    event->accept();
}

bool WeekRacesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
        SG_DenmaKeyDown();
        // Returning true keeps the grid from handling Insert as well, even when SG_DenmaKeyDown
        // decides to do nothing.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Loads the window when it was opened with meetings to show; a plain activation leaves the current
// list alone. The order of the test matters: the pending mark is asked for only while a window is
// opening, so other activations don't take it.
void WeekRacesWindow::FormActivate()
{
    auto &state = m_context.state;
    if (!state.WindowOpening || !state.TakePending(shell::ScreenKind::Konshuu))
        return;
    m_meetingKeys.clear();
    // The keys are joined end to end without a separator. With no hand-over of this type the
    // string stays empty and the day items are built from that.
    if (const auto *meetings = state.HandOverAs<shell::handover::Meetings>())
        for (const auto &k : meetings->keys)
            m_meetingKeys += k;
    m_gridTouched = false;
    MeetingDays days = MeetingDayItems(m_meetingKeys, m_context.clock.todayKey());
    m_dayItems = days.items;
    {
        // Clearing and filling would each fire BX_KaisaiChange on a half-filled box. The box and
        // m_dayItems must keep the same order, because the box's index is used to look up the day.
        QSignalBlocker block(m_days);
        m_days->clear();
        for (const auto &item : days.items)
            m_days->addItem(Q(item));
        // A negative choice leaves the index Qt gave the box when its first item was added, which
        // is 0.
        if (days.chosen >= 0)
            m_days->setCurrentIndex(days.chosen);
    }
    {
        QSignalBlocker block(m_mode);
        m_mode->setCurrentIndex(0);
    }
    // The opener is still busy with this window: the list is built whatever Busy says.
    buildRaceList();
    m_days->setEnabled(days.items.size() != 1);
    m_search->setFocus();
}

// Index 0 is the race list and so is -1 for no choice; from 1 upwards the index is the search
// target.
bool WeekRacesWindow::searchMode() const
{
    return m_mode->currentIndex() > 0;
}

WeekCellText WeekRacesWindow::cellText() const
{
    // The lambda hands out references into the grid, so it always reads the current cells, but a
    // reference must not be kept across a change of the cell.
    return [grid = m_grid](int col, int row) -> const std::string & { return grid->cell(col, row); };
}

std::vector<std::string> WeekRacesWindow::tickedRaceKeys() const
{
    // Search rows hold runners instead of check marks, so nothing is ticked there and a text
    // export stops with its message that no race was chosen.
    if (searchMode())
        return {};
    return ChosenRaceKeys([grid = m_grid](int col, int row) { return grid->cell(col, row); }, m_grid->colCount(),
                          m_grid->rowCount());
}

// A new day repeats the search in search mode and rebuilds the list otherwise. This method and
// BX_KensakuChange call each other, but each does so only in the other's mode, so the calls can't
// go round in a circle.
void WeekRacesWindow::BX_KaisaiChange()
{
    if (m_context.state.Busy || m_days->count() == 0 || shell::DataAccessRefused(m_context))
        return;
    if (searchMode())
        BX_KensakuChange();
    else
        buildRaceList();
}

// Rebuilds the grid as the race list of the chosen day. It checks neither Busy nor access itself,
// so callers other than FormActivate go through BX_KaisaiChange, which does.
void WeekRacesWindow::buildRaceList()
{
    if (m_days->count() == 0)
        return;
    const int index = m_days->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_dayItems.size()))
        return;
    gui::OverrideCursor busy;
    WeekRaceList list = BuildWeekRaceList(m_context.folders, m_context.cache, m_meetingKeys,
                                          DateOfDayItem(m_dayItems[static_cast<std::size_t>(index)]));
    // One flag for each course group, starting from whether the group has races. A click on the
    // group's check header uses it for the whole column and then flips it.
    m_courseAllChecked = list.groupHasRaces;
    // Painting stays off until the cells, widths and counts agree again, so no half-built grid is
    // shown.
    m_grid->setUpdatesEnabled(false);
    m_grid->clearCells();
    m_grid->setColCount(static_cast<int>(list.columnWidths.size()));
    m_grid->setRowCount(13);
    for (std::size_t c = 0; c < list.columnWidths.size(); ++c)
        m_grid->setColWidth(static_cast<int>(c), list.columnWidths[c]);
    for (std::size_t r = 0; r < list.cells.size(); ++r)
        for (std::size_t c = 0; c < list.cells[r].size(); ++c)
            m_grid->setCell(static_cast<int>(c), static_cast<int>(r), list.cells[r][c]);
    for (int g = 0; g < 3; ++g) {
        m_going[g]->SetCaption(Q(list.weatherTexts[g]));
        m_going[g]->setVisible(!list.weatherTexts[g].empty());
    }
    // From here the layout of a search is undone: size, scroll bars and the text-export buttons
    // that showSearchRows had switched off.
    m_grid->setGeometry(kListGeometry);
    m_grid->setScrollBarsShown(false);   // twelve races always fit
    m_menuBar1.Enabled = "11111";
    m_menuGrid1->invalidateGrid();
    // A current cell left over from a longer search result, say row 40, would lie outside these 13
    // rows.
    if (m_grid->col() >= m_grid->colCount() || m_grid->row() >= m_grid->rowCount())
        m_grid->setCurrentCell(1, 1);
    m_grid->setUpdatesEnabled(true);
    m_grid->setEnabled(true);
    m_grid->invalidateGrid();
}

// Runs the search for the chosen day and target, or passes on to the race list when no target is
// chosen. If no runner is found, it tells the user and goes back to the race list.
void WeekRacesWindow::BX_KensakuChange()
{
    if (shell::CommandRefused(m_context))
        return;
    if (!searchMode()) {
        BX_KaisaiChange();
        return;
    }
    const int index = m_days->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_dayItems.size()))
        return;
    std::vector<WeekSearchRow> rows;
    {
        gui::OverrideCursor hourglass;
        // The grid is switched on again by showSearchRows, or by buildRaceList after an empty
        // result.
        m_grid->setEnabled(false);
        m_grid->setUpdatesEnabled(false);
        m_grid->clearCells();
        m_grid->setRowCount(2);
        m_grid->setColCount(kSearchColumns);
        for (int c = 0; c < kSearchColumns; ++c)
            m_grid->setColWidth(c, SearchColumnWidths()[static_cast<std::size_t>(c)]);
        // A new search drops the old sorting: no column is marked, and each column's next header
        // click starts from its initial direction.
        m_sortColumn = -1;
        m_sortAscending.fill(true);
        m_sortAscending[10] = false;   // the record column starts with the best horses

        WeekSearchRequest request;
        request.meetingKeys = m_meetingKeys;
        request.date = DateOfDayItem(m_dayItems[static_cast<std::size_t>(index)]);
        request.target = m_mode->currentIndex();
        request.typed = gui::ToSjis(m_search->text());
        request.keywordLists = m_kensakuLines;

        // OtherSubWindowsDisabled leaves this window enabled, so its own boxes must be switched
        // off separately.
        setOwnControlsEnabled(false);
        {
            // The other windows wait while the search runs.
            gui::OtherSubWindowsDisabled others(*this);
            shell::BusyGuard busy(m_context.state);
            // The rows outlive this block on purpose: Busy has to be released before the race list
            // can be rebuilt below, since BX_KaisaiChange returns while it is set.
            rows = SearchWeekRunners(m_context.readers, m_context.cache, request);
        }
        setOwnControlsEnabled(true);
        if (!rows.empty())
            showSearchRows(rows);
        m_grid->setUpdatesEnabled(true);
    }
    if (rows.empty()) {
        // The hourglass block has ended, so the message appears with the normal cursor.
        base::Inform(m_context.notifier, NoRunnerFoundMessage());
        {
            // Without the blocker the index change would already rebuild the list, and the call
            // below would do it a second time.
            QSignalBlocker block(m_mode);
            m_mode->setCurrentIndex(0);
        }
        BX_KaisaiChange();
    }
}

// Turns the grid into the result table, undoing the race list's layout. It needs at least one row,
// because it ends by selecting cell 1, 1; the caller passes no empty result.
void WeekRacesWindow::showSearchRows(const std::vector<WeekSearchRow> &rows)
{
    for (auto *going : m_going)
        going->hide();
    m_grid->setGeometry(kSearchGeometry);
    m_grid->setScrollBarsShown(true);
    const WeekSearchRow header = SearchHeaderRow(rows.size());
    // The header takes row 0, so five runners make six grid rows and runner r lands in row r + 1.
    m_grid->setRowCount(static_cast<int>(rows.size()) + 1);
    for (int c = 0; c < kSearchColumns; ++c) {
        const auto col = static_cast<std::size_t>(c);
        m_grid->setCell(c, 0, header[col]);
        for (std::size_t r = 0; r < rows.size(); ++r)
            m_grid->setCell(c, static_cast<int>(r) + 1, rows[r][col]);
    }
    m_grid->setCurrentCell(1, 1);
    m_grid->setEnabled(true);
    m_grid->show();
    m_grid->invalidateGrid();
    m_menuBar1.Enabled = "10011";   // the text exports work on the race list only
    m_menuGrid1->invalidateGrid();
}

void WeekRacesWindow::setOwnControlsEnabled(bool enabled)
{
    // The day box returns only when there is a choice of days. The grid isn't handled here; its
    // state is up to the callers.
    m_days->setEnabled(enabled && m_days->count() > 1);
    for (QWidget *w : std::initializer_list<QWidget *>{m_mode, m_search, m_optionTarget, m_optionEdit, m_optionList})
        w->setEnabled(enabled);
}

// ---- Painting -----------------------------------------------------------------------------------

void WeekRacesWindow::drawRaceListHeader(QPainter &p, int col, int row, const QRect &rect)
{
    // The variables r and b lie one past the rectangle, unlike QRect::right() and bottom(). For
    // left 0 and width 30, r is 30 and the black edge at r - 1 falls on the last pixel column, 29.
    const int l = rect.left(), t = rect.top(), r = l + rect.width(), b = t + rect.height();
    const WeekHeaderColours colours = RaceListHeaderColours(col);
    gui::FillGradient(p, colours.top, rect, colours.bottom, true, false, look::kBlack, true);
    gui::CanvasLine(p, l, t, r, t, Qt::white);
    gui::CanvasLine(p, l, t, l, b, Qt::white);
    gui::CanvasLine(p, l, b - 1, r, b - 1, Qt::black);
    gui::CanvasLine(p, r - 1, t, r - 1, b, Qt::black);
    const QString text = m_grid->cellText(col, row);
    // The white copy goes first, one pixel to the right and down, so the black text over it looks
    // engraved.
    gui::DrawPlainText(p, text, 9, look::kWhite, l + 2, t + 5, true);
    gui::DrawPlainText(p, text, 9, look::kBlack, l + 1, t + 4, true);
}

// Paints one cell: a look is worked out from the cell texts, and its paint kind then selects the
// drawing. The look is computed anew at each paint, so race-list cells can follow the clock.
void WeekRacesWindow::drawCell(QPainter &p, int col, int row, const QRect &rect, gui::CellState state)
{
    const bool search = searchMode();
    const std::string &text = m_grid->cell(col, row);
    if (row == 0) {
        // Search headers need the shared drawing for the sort mark, and empty race-list headers
        // take it too; only headers with text get the coloured gradient.
        if (search || text.empty())
            gui::DrawGridCell(*m_grid, p, col, row, rect, state, m_sortColumn, look::kWhite, look::kWhite, false, false, -1);
        else
            drawRaceListHeader(p, col, row, rect);
        return;
    }
    WeekCellLook look;
    if (search) {
        look = SearchListCellLook(cellText(), col, row);
    } else {
        const auto now = m_context.clock.now();
        const int day = m_days->currentIndex();
        // The time is given as minutes since midnight, so 14:35 becomes 875. Without a valid day
        // the date stays empty instead of indexing outside m_dayItems.
        WeekClock clock{day >= 0 && day < static_cast<int>(m_dayItems.size()) ? DateOfDayItem(m_dayItems[static_cast<std::size_t>(day)])
                                                                               : std::string(),
                        m_context.clock.todayKey(), now.hour * 60 + now.minute};
        look = RaceListCellLook(cellText(), col, row, clock);
    }
    // Before the first touch no row is highlighted, whatever the look says.
    const bool highlight = look.highlight && m_gridTouched;
    const int l = rect.left(), t = rect.top(), r = l + rect.width(), b = t + rect.height();
    // This line shows through in check and plain cells because their drawing starts one pixel
    // lower; a badge that fills the whole cell paints over it.
    gui::CanvasLine(p, l, t, r, t, Qt::white);
    switch (look.paint) {
    case WeekCellPaint::RaceNumber:
        // The number cell looks like a raised button: white on the top and left edges, black on
        // the bottom and right.
        gui::FillCanvasRect(p, l, t, r, b, gui::ToQColor(look.background));
        gui::CanvasLine(p, l, t, r, t, Qt::white);
        gui::CanvasLine(p, l, t, l, b, Qt::white);
        gui::CanvasLine(p, l, b - 1, r, b - 1, Qt::black);
        gui::CanvasLine(p, r - 1, t, r - 1, b, Qt::black);
        gui::DrawOutlinedText(p, Q(text), 9, look::kWhite, look::kBlack, l + 2, t + 4, true);
        return;
    case WeekCellPaint::Badge: {
        gui::FillCanvasRect(p, l, look.fillWhole ? t : t + 1, r, b, gui::ToQColor(look.background));
        const QString shown = Q(look::CellDisplayText(text, look.textLength));
        // White text gets a black outline so that it stays readable on any badge colour; other
        // colours are drawn plainly.
        if (look.text == look::kWhite)
            gui::DrawOutlinedText(p, shown, 9, look::kWhite, look::kBlack, l + 3, t + 4, true);
        else
            gui::DrawPlainText(p, shown, 9, look.text, l + 3, t + 4, true);
        return;
    }
    case WeekCellPaint::Check:
        // The grey line takes the last pixel column, so the cell itself ends at r - 2. A QRect
        // made from two points includes both of them.
        gui::CanvasLine(p, r - 1, t, r - 1, b, QColor(128, 128, 128));
        gui::DrawGridCell(*m_grid, p, col, row, QRect(QPoint(l, t + 1), QPoint(r - 2, b - 1)), state, m_sortColumn,
                          look.background, look.text, highlight, look.bold, look.textLength);
        return;
    case WeekCellPaint::Plain:
        gui::DrawGridCell(*m_grid, p, col, row, QRect(QPoint(l, t + 1), QPoint(r - 1, b - 1)), state, m_sortColumn,
                          look.background, look.text, highlight, look.bold, look.textLength);
        return;
    }
}

// ---- Grid input ---------------------------------------------------------------------------------

bool WeekRacesWindow::SG_DenmaSelectCell(int col, int row)
{
    if (m_context.state.Busy)
        return false;
    if (searchMode())
        return true;
    // A check cell chooses or drops its race for the text exports, by mouse or by key.
    if (IsCheckColumn(col) && !m_grid->cell(col - 1, row).empty()) {
        // The cell to the left belongs to the race of this check cell; where it is empty there is
        // nothing to choose and the mark stays as it is.
        m_grid->setCell(col, row, ToggledCheckMark(m_grid->cell(col, row)));
        m_grid->invalidateCell(col, row);
    }
    // No row lights up before the user touches the grid.
    if (!m_gridTouched) {
        m_gridTouched = true;
        m_grid->invalidateGrid();
        // The first touch only wakes the grid: this selection is refused, and the next one goes
        // through. A check mark flipped just above stays flipped.
        return false;
    }
    return true;
}

void WeekRacesWindow::SG_DenmaMouseDown(Qt::MouseButton button, QPoint pos)
{
    // The touch counts even when the command is refused below.
    if (!m_gridTouched) {
        m_gridTouched = true;
        m_grid->invalidateGrid();
    }
    if (shell::CommandRefused(m_context))
        return;
    // Clicks below the header row open a link only in single-click mode. OpenLinkOfCell works on
    // the grid's current cell and not on the clicked position.
    if (pos.y() >= m_grid->rowHeight(0)) {
        if (m_context.settings.GridClickMode)
            OpenLinkOfCell(button == Qt::RightButton ? "RA" : "DE");
        return;
    }
    int col = -1, row = -1;
    if (!m_grid->cellAt(pos, &col, &row) || col < 0)
        return;
    if (searchMode()) {
        m_sortColumn = col;
        // The bound keeps the index inside the array. The direction is used first and flipped
        // afterwards, so a second click on the same header reverses the order.
        auto &ascending = m_sortAscending[static_cast<std::size_t>(std::min(col, kSearchColumns - 1))];
        gui::SortGridByColumn(*m_grid, col, ascending);
        ascending = !ascending;
        m_grid->invalidateGrid();
        return;
    }
    if (!IsCheckColumn(col) || m_grid->cell(col, 0) != text::sj("選"))
        return;
    // The groups are six columns wide after column 0: columns 1 to 6 give 0, 7 to 12 give 1 and 13
    // to 18 give 2.
    bool &all = m_courseAllChecked[static_cast<std::size_t>((col - 1) / 6)];
    // Each row passes its left neighbour too, so the new mark can depend on whether there is a
    // race in that row.
    for (int r = 1; r < m_grid->rowCount(); ++r)
        m_grid->setCell(col, r, CourseCheckAfterHeaderClick(all, m_grid->cell(col - 1, r), m_grid->cell(col, r)));
    all = !all;
    m_grid->invalidateGrid();
}

void WeekRacesWindow::SG_DenmaMouseMove(QPoint pos)
{
    const auto cell = gui::HoverCell(*m_grid, m_context.state.Busy || m_context.state.DownloadBusy,
                                     m_context.settings.GridClickMode, pos, 1, 1);
    // The column check must come before SG_DenmaSelectCell, which would otherwise flip a mark in a
    // column that hovering is meant to skip.
    if (cell && !HoverSkipsColumn(searchMode(), cell->first) && SG_DenmaSelectCell(cell->first, cell->second))
        m_grid->setCurrentCell(cell->first, cell->second);
}

// Double clicks count only when single-click mode is off; with it on, SG_DenmaMouseDown has
// already opened the link.
void WeekRacesWindow::SG_DenmaDblClick()
{
    if (m_context.state.Busy || m_context.settings.GridClickMode || shell::DataAccessRefused(m_context))
        return;
    OpenLinkOfCell("DE");
}

void WeekRacesWindow::OpenLinkOfCell(std::string_view kind)
{
    // The kind is what the caller asks for, but the link found may be of another kind, so the code
    // below goes by link->kind. Cells without a link give none.
    auto link = WeekCellLink(cellText(), searchMode(), m_grid->col(), m_grid->row(), kind);
    if (!link || !m_context.openLink)
        return;
    // The date is cleared before openLink is called, so the opened screen can't pick up one left
    // by an earlier selection.
    if (link->kind == "UM")
        m_context.state.SelectRaceDate.clear();
    m_context.openLink(link->kind, link->key);
}

void WeekRacesWindow::SG_DenmaKeyDown()
{
    // A single result row is not registered: the list needs the header and two rows.
    if (!searchMode() || shell::CommandRefused(m_context) || m_grid->rowCount() < 3 || m_grid->row() < 1)
        return;
    bool added = false;
    {
        gui::OverrideCursor hourglass;
        // The key is cut out of the current row's column 0, so a change to how that column is laid
        // out affects this call too.
        added = AddSearchFavourite(m_context.readers, m_context.notifier, records::Field(m_grid->cell(0, m_grid->row()), 11, 10),
                                   m_context.settings.ShowDoneMessage());
    }
    // The favourites screen is marked pending only when something was added, by the same kind of
    // mark that FormActivate takes for this window.
    if (added)
        m_context.state.SetPending(shell::ScreenKind::Favorit);
}

void WeekRacesWindow::GP_BackMouseMove()
{
    // The position -1, -1 lies on no button, so both bars lose their highlight once the mouse is
    // over the panel around them.
    gui::ButtonBarMouseMove(*m_menuGrid1, -1, -1, m_menuBar1);
    gui::ButtonBarMouseMove(*m_menuGrid2, -1, -1, m_menuBar2);
    if (m_context.clearMenuHover)
        m_context.clearMenuHover();
}

// ---- Commands -----------------------------------------------------------------------------------

void WeekRacesWindow::runCommand(const std::string &caption)
{
    // One check covers all the buttons. A caption that matches none of the branches does nothing.
    if (shell::CommandRefused(m_context))
        return;
    if (caption == text::sj("検索"))
        BX_KensakuChange();
    else if (caption == text::sj("ﾃｷｽﾄ目"))
        SB_TextClick(TextExportMode::SuggestedBets);
    else if (caption == text::sj("ﾃｷｽﾄ表"))
        SB_TextClick(TextExportMode::RaceCard);
    else if (caption == text::sj("検索設定"))
        SB_OptionClick();
    else if (caption == text::sj("閉じる"))
        CloseScreen(*this);
    else if (caption == text::sj("追加"))
        addKeyword();
    else if (caption == text::sj("削除"))
        deleteKeyword();
}

void WeekRacesWindow::SB_TextClick(TextExportMode mode)
{
    // The values follow the order of the struct's members. The ticked keys are collected here,
    // before the command can rebuild the grid, so a rebuild doesn't lose them.
    TextExportCommand command{m_context,
                              m_exportRace,
                              *this,
                              tickedRaceKeys(),
                              *m_days,
                              {m_mode, m_search, m_optionTarget, m_optionEdit, m_optionList},
                              [this] {
                                  if (!searchMode())
                                      return;
                                  {
                                      // The index is reset silently so that the list is built
                                      // once, by the call below, which goes on to BX_KaisaiChange
                                      // at index 0.
                                      QSignalBlocker block(m_mode);
                                      m_mode->setCurrentIndex(0);
                                  }
                                  BX_KensakuChange();
                              },
                              {}};
    command.run(mode);
}

// Opens or closes the keyword panel and locks the controls that would change or use the grid
// beneath it.
void WeekRacesWindow::SB_OptionClick()
{
    if (m_option->isVisible()) {
        m_option->hide();
    } else {
        m_option->show();
        m_option->raise();
        {
            // Setting index 0 sends no signal if it was 0 already, so the lists are loaded by a
            // direct call and the signal is blocked to avoid loading them twice.
            QSignalBlocker block(m_optionTarget);
            m_optionTarget->setCurrentIndex(0);
        }
        BX_OptionChange();
    }
    const bool free = !m_option->isVisible();
    m_days->setEnabled(free && m_days->count() > 1);
    m_mode->setEnabled(free);
    m_search->setEnabled(free);
    m_grid->setEnabled(free);
}

// Reloads the keyword list of the chosen target from m_kensakuLines and puts its first entry in
// the edit.
void WeekRacesWindow::BX_OptionChange()
{
    if (shell::CommandRefused(m_context))
        return;
    const int item = m_optionTarget->currentIndex();
    if (item < 0 || item >= static_cast<int>(m_kensakuLines.size()))
        return;
    // The width belongs to the target and must be set first: reading, writing and deleting entries
    // all use it to find a slot in the line.
    m_keywordWidth = KeywordListWidth(item);
    // While the list is refilled, a text change in the edit would reach E_OptionChange and be
    // written into a keyword slot.
    QSignalBlocker block(m_optionEdit);
    m_optionList->clear();
    for (const auto &entry : KeywordEntries(m_kensakuLines[static_cast<std::size_t>(item)], m_keywordWidth))
        m_optionList->addItem(Q(entry));
    if (m_optionList->count() > 0) {
        m_optionList->setCurrentRow(0);
        m_optionEdit->setText(m_optionList->item(0)->text());
    } else {
        // An empty list gets a blank row, so there is always a current slot to type into.
        addKeyword();
    }
}

// Stores the typed text in the slot of the current row at every change; without a current row
// there is no slot to write to.
void WeekRacesWindow::E_OptionChange()
{
    if (shell::CommandRefused(m_context))
        return;
    const int item = m_optionTarget->currentIndex();
    const int k = m_optionList->currentRow();
    if (item < 0 || item >= static_cast<int>(m_kensakuLines.size()) || k < 0)
        return;
    const std::string typed = gui::ToSjis(m_optionEdit->text());
    // The list row changes only after the slot was written, so the list and the stored line stay
    // in step; the row's old text is passed along for the comparison.
    if (!WriteKeywordSlot(m_kensakuLines[static_cast<std::size_t>(item)], m_keywordWidth, k, typed,
                          gui::ToSjis(m_optionList->item(k)->text())))
        return;
    m_optionList->item(k)->setText(m_optionEdit->text());
}

void WeekRacesWindow::LB_OptionClick()
{
    if (m_context.state.Busy || m_optionList->currentItem() == nullptr)
        return;
    // The new text may run E_OptionChange, which then gets the row's own text for the same slot.
    m_optionEdit->setText(m_optionList->currentItem()->text());
}

// Adds a blank row to the list only; the stored line isn't changed until something is typed and
// E_OptionChange writes it.
void WeekRacesWindow::addKeyword()
{
    m_optionList->addItem(Q(NewKeywordEntry()));
    m_optionList->setCurrentRow(m_optionList->count() - 1);
    {
        // The row is current already, so an unblocked clear would send an empty text to the new
        // slot.
        QSignalBlocker block(m_optionEdit);
        m_optionEdit->clear();
    }
    m_optionList->setEnabled(true);
    m_optionEdit->setEnabled(true);
}

void WeekRacesWindow::deleteKeyword()
{
    const int item = m_optionTarget->currentIndex();
    const int k = m_optionList->currentRow();
    if (k < 0 || item < 0 || item >= static_cast<int>(m_kensakuLines.size()))
        return;
    // The row number is the slot number. Reloading afterwards renumbers the rows to match the
    // line, selects the first one and supplies a blank row when the last keyword is gone.
    DeleteKeywordSlot(m_kensakuLines[static_cast<std::size_t>(item)], m_keywordWidth, k);
    BX_OptionChange();
}

} // namespace kv::calendar
