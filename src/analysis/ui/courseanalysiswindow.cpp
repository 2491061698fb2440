/*
 * Searches past races that match a set of course conditions and shows the races, their runners and
 * a tally of the runs. FormActivate fills the condition controls from a handed-over course key or
 * the stored settings, and SB_SearchClick reads them once, runs the search under the busy flag and
 * keeps its outcome in m_result. fillGrids copies that into the two grids, and CB_ShukeiChange
 * builds the tally from it afterwards, so changing a tally option needs no new search. Grid cells
 * hold Shift-JIS text and are painted by the draw methods here; a press on a heading sorts, a
 * press or double click on a cell follows its link.
 */
#include "analysis/ui/courseanalysiswindow.h"

#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>

#include "shell/screencontext.h"
#include "base/messages.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/commandbar.h"
#include "platform/gui/drawing.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/gradientprogressbar.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/othersubwindows.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/look/gridcell.h"
#include "platform/text/cp932.h"
#include "race/timeanalysis.h"
#include "records/textutil.h"

namespace kv::analysis {

namespace {

using look::Rgb;
using text::sj;

// Grid and tally texts stay Shift-JIS until they are drawn or put into a Qt control, and this is
// the step that turns them into Qt's Unicode strings.
QString Q(std::string_view sjis)
{
    return gui::ToQString(sjis);
}

// The condition bar and the progress strip share these colours, and kPanelEnd also backs the tally
// panel, so the three look like one surface.
const Rgb kPanelStart = Rgb::FromColorValue(12248227);
const Rgb kPanelEnd = Rgb::FromColorValue(7780719);
const Rgb kPanelFrame = Rgb::FromColorValue(4418885);
// Holds two rows of controls 22 pixels high at y 8 and y 36: the second ends at 58, which leaves 8
// pixels below it as above the first.
constexpr int kBackHeight = 66;
constexpr int kProgressHeight = 26;
// Wide enough for the counts, both return rates and the average place in the font here.
constexpr int kTallyWidth = 440;

// A fixed-pitch face, so figures padded with spaces line up from row to row. Where the font is
// missing Qt substitutes another, which is why drawTallyCell measures its texts.
QFont GridFont(bool bold = false)
{
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(9);
    font.setBold(bold);
    return font;
}

// The order of the items matters: conditions() stores the bare index and setConditions() puts it
// back. The texts are UTF-8 literals, unlike the Shift-JIS of the grids.
QComboBox *Combo(QWidget *parent, std::initializer_list<const char *> items, int x, int y, int width)
{
    auto *box = new QComboBox(parent);
    for (const char *item : items)
        box->addItem(QString::fromUtf8(item));
    box->setGeometry(x, y, width, 22);
    return box;
}

// A new spin box holds 0, and setRange lifts that to the minimum, so a box made here starts at its
// lowest value until something sets it.
QSpinBox *Spin(QWidget *parent, int minimum, int maximum, int step, int x, int y, int width)
{
    auto *spin = new QSpinBox(parent);
    spin->setRange(minimum, maximum);
    spin->setSingleStep(step);
    spin->setGeometry(x, y, width, 22);
    return spin;
}

// The 3 pixels bring the text level with the 22-pixel controls that are placed at the same y.
QLabel *Label(QWidget *parent, const char *text, int x, int y)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->move(x, y + 3);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

// Copies the first N cells of a row, since the style and link functions take a whole row and not
// just the cell in question. N must not exceed the grid's column count.
template <std::size_t N>
std::array<std::string, N> RowArray(const gui::StringGrid &grid, int row)
{
    std::array<std::string, N> cells;
    for (std::size_t c = 0; c < N; ++c)
        cells[c] = grid.cell(static_cast<int>(c), row);
    return cells;
}

// A data cell of the race and runner grids by its style.
void DrawStyledCell(const gui::StringGrid &grid, QPainter &p, int col, int row, const QRect &rect,
                    gui::CellState state, const CourseCellStyle &s)
{
    const std::string &text = grid.cell(col, row);
    // A cell without a badge goes through the common grid painter. The -1 stands where the header
    // rows pass their sorted column, as a data cell has no sort mark to show.
    if (s.badge == CellBadge::None) {
        gui::DrawGridCell(grid, p, col, row, rect, state, -1, s.background, s.text, s.selectable, s.bold, s.shownLength);
        return;
    }
    // A badge cell is painted here in full and ignores the selection state, so its own colours
    // stay visible in a selected row. White text gets a black outline to stay readable on a pale
    // badge.
    p.fillRect(rect, gui::ToQColor(s.background));
    p.setFont(GridFont(true));
    const QString shown = Q(look::CellDisplayText(text, s.shownLength));
    if (s.text == look::kWhite)
        gui::DrawOutlinedText(p, shown, 9, look::kWhite, look::kBlack, rect.left() + look::kCellTextDx,
                              rect.top() + look::kCellTextDy, true);
    else
        gui::DrawPlainText(p, shown, 9, s.text, rect.left() + look::kCellTextDx, rect.top() + look::kCellTextDy, true);
}

} // namespace

// Makes every panel before the window can receive a resize, because layoutPanels uses them all
// without testing a pointer. The order within matters too: m_lower has to exist before
// buildTallyPanel, which parents the tally panel to it.
CourseAnalysisWindow::CourseAnalysisWindow(const shell::ScreenContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    // A running search handles events through processEvents, so a close could arrive in the middle
    // of it and take away the grids and the result it is still working on.
    gui::RefuseCloseWhile(*this, [this] { return m_context.state.Busy; });
    setWindowTitle(QStringLiteral("コース分析"));
    setMinimumSize(720, 480);
    setAttribute(Qt::WA_StyledBackground);
    buildConditionBar();

    m_progress = new gui::BorderedGradientPanel(this);
    m_progress->SetGradationStartColor(kPanelStart);
    m_progress->SetGradationEndColor(kPanelEnd);
    m_progress->SetGradationWakuColor(kPanelFrame);
    m_progressCaption = new QLabel(m_progress);
    m_progressCaption->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_progressCaption->setGeometry(8, 4, 180, 18);
    m_bar = new gui::GradientProgressBar(m_progress);
    // The box lies in the progress strip and not on the condition bar, as the bar is disabled
    // during a search and would take the box with it.
    m_cancel = new QCheckBox(QStringLiteral("中止"), m_progress);
    m_cancel->setObjectName(QStringLiteral("CB_Chushi"));
    m_progress->hide();

    m_split = new QSplitter(Qt::Vertical, this);
    m_split->setObjectName(QStringLiteral("SP_Kyusha"));
    m_raceGrid = new gui::StringGrid(m_split);
    m_raceGrid->setObjectName(QStringLiteral("SG_Race"));
    // The runner grid and the tally panel share this lower pane, so the splitter has just two
    // parts and layoutPanels divides the lower one itself.
    m_lower = new QWidget(m_split);
    m_runnerGrid = new gui::StringGrid(m_lower);
    m_runnerGrid->setObjectName(QStringLiteral("SG_Seiseki"));
    m_split->setStretchFactor(0, 1);
    m_split->setStretchFactor(1, 1);
    m_split->setSizes({300, 300});
    buildTallyPanel();

    // An empty grid is a header and one blank row, hence two rows from the start; SB_SearchClick
    // goes back to the same shape.
    for (gui::StringGrid *grid : {m_raceGrid, m_runnerGrid}) {
        grid->setDefaultRowHeight(18);
        grid->setFixedRows(1);
        grid->setGridLineColor(QColor(208, 208, 208));
        grid->setRowCount(2);
    }
    m_raceGrid->setColCount(kRaceColumns);
    m_raceGrid->setFixedCols(0);
    m_runnerGrid->setColCount(kRunnerColumns);
    // Column 0 of the runner grid is fixed and carries the row mark, so it can't be the current
    // cell. The mouse handlers below turn a hit on it into column 1.
    m_runnerGrid->setFixedCols(1);
    for (int c = 0; c < kRaceColumns; ++c) {
        m_raceGrid->setColWidth(c, CourseRaceWidths()[static_cast<std::size_t>(c)]);
        m_raceGrid->setCell(c, 0, CourseRaceHeader()[static_cast<std::size_t>(c)]);
    }
    for (int c = 0; c < kRunnerColumns; ++c) {
        m_runnerGrid->setColWidth(c, CourseRunnerWidths()[static_cast<std::size_t>(c)]);
        m_runnerGrid->setCell(c, 0, CourseRunnerHeader()[static_cast<std::size_t>(c)]);
    }
    // Each flag is the direction of the column's next sort. sortGrid uses it and then flips it, so
    // the first press on a heading sorts descending and the second ascending.
    m_raceAscending.assign(kRaceColumns, false);
    m_runnerAscending.assign(kRunnerColumns, false);
    // The cell state travels as an int through the draw method, which turns it back with
    // CellState::fromInt.
    m_raceGrid->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawRaceCell(p, col, row, rect, static_cast<int>(state));
    });
    m_runnerGrid->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawRunnerCell(p, col, row, rect, static_cast<int>(state));
    });
    // Marks the row when the selection moves without a press as well, and answers true to let the
    // move go ahead.
    m_runnerGrid->setSelectCell([this](int, int row) {
        markRunnerRow(row);
        return true;
    });

    for (gui::StringGrid *grid : {m_raceGrid, m_runnerGrid}) {
        // The tests run from general to special: busy, outside the cells, heading, marking, link.
        // A heading press ends here, so it can sort but never mark row 0 or open anything.
        connect(grid, &gui::StringGrid::mousePressed, this,
                [this, grid](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
                    if (m_context.state.Busy)
                        return;
                    int col = -1, row = -1;
                    if (!grid->cellAt(pos, &col, &row))
                        return;
                    if (row == 0) {
                        headerPress(*grid, pos);
                        return;
                    }
                    if (grid == m_runnerGrid && button == Qt::LeftButton) {
                        // openLinkOfCell works from the grid's current cell and not from the mouse
                        // position, so a press in the fixed column first moves the current cell to
                        // column 1 of that row.
                        if (col == 0)
                            m_runnerGrid->setCurrentCell(1, row);
                        markRunnerRow(row);
                    }
                    // In click mode a single press opens the link, in the race grid with any
                    // button and in the runner grid with the left one only. The double click
                    // handler returns in that mode, so one gesture can't open a link twice.
                    if (m_context.settings.GridClickMode && (grid == m_raceGrid || button == Qt::LeftButton))
                        openLinkOfCell(*grid);
                });
        connect(grid, &gui::StringGrid::cellDoubleClicked, this, [this, grid](int, int) {
            if (m_context.state.Busy || m_context.settings.GridClickMode || shell::DataAccessRefused(m_context))
                return;
            openLinkOfCell(*grid);
        });
        // In click mode the current cell follows the pointer over cells that hold text, so the
        // next press acts on what lies under it. With the left button held, the runner mark
        // follows as well.
        connect(grid, &gui::StringGrid::mouseMoved, this,
                [this, grid](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint pos) {
                    if (m_context.state.Busy || m_context.state.DownloadBusy || !m_context.settings.GridClickMode)
                        return;
                    int col = -1, row = -1;
                    if (!grid->cellAt(pos, &col, &row) || row < 1 || text::TrimmedAscii(grid->cell(col, row)).empty())
                        return;
                    if (grid == m_runnerGrid && col == 0)
                        col = 1;
                    // Keeps the current cell out of the fixed columns, whichever grid the pointer
                    // is over.
                    if (col >= grid->fixedCols())
                        grid->setCurrentCell(col, row);
                    if (grid == m_runnerGrid && (buttons & Qt::LeftButton))
                        markRunnerRow(row);
                });
    }

    // Both grids stay hidden until a search has rows for them. CB_ShukeiChange reads the runner
    // grid's hidden state as "nothing to tally".
    m_raceGrid->hide();
    m_runnerGrid->hide();
    m_tallyPanel->hide();
    resize(1000, 600);
}

// There is nothing to release by hand: the panels, grids and controls are made with a parent
// inside this window, and Qt deletes them with it.
CourseAnalysisWindow::~CourseAnalysisWindow() = default;

// Gives the controls their first values before it connects them, so the range rules don't run
// while some of the boxes are still missing.
void CourseAnalysisWindow::buildConditionBar()
{
    m_back = new gui::BorderedGradientPanel(this);
    m_back->setObjectName(QStringLiteral("GP_Back"));
    m_back->SetGradationStartColor(kPanelStart);
    m_back->SetGradationEndColor(kPanelEnd);
    m_back->SetGradationWakuColor(kPanelFrame);
    m_back->SetABorderSize(3);
    // Once the pointer is on the bare panel it has left the buttons, so their highlight goes. The
    // main menu's callback is optional and has to be tested before the call.
    connect(m_back, &gui::GradientPanel::mouseMoved, this, [this](QPoint) {
        m_menuBar->clearHover();
        if (m_context.clearMenuHover)
            m_context.clearMenuHover();
    });

    QWidget *b = m_back;
    m_period = Combo(b, {"過去１年", "過去２年", "過去３年", "過去４年", "過去５年", "指定期間"}, 8, 8, 92);
    m_period->setObjectName(QStringLiteral("BX_Kikan"));
    // Only a first limit: FormActivate lowers it to the current year before any conditions are put
    // in.
    const int yearMax = 2100;
    int x = 106;
    // Boxes 0 to 2 are the start's year, month and day, 3 to 5 the end's, and the remainder by 3
    // gives the part. For i = 4 it is 1, a month from 1 to 12, and it belongs to the end. The row
    // is laid out by adding up x, so a changed width shifts all that follows.
    for (int i = 0; i < 6; ++i) {
        if (i == 3) {
            Label(b, "～", x, 8);
            x += 16;
        }
        const int kind = i % 3;
        const int width = kind == 0 ? 62 : 44;
        m_dates[static_cast<std::size_t>(i)] =
            Spin(b, kind == 0 ? 1986 : 1, kind == 0 ? yearMax : kind == 1 ? 12 : 31, 1, x, 8, width);
        x += width + 2;
        Label(b, kind == 0 ? "年" : kind == 1 ? "月" : "日", x, 8);
        x += 16;
    }
    const char *goings[4] = {"良", "稍", "重", "不"};
    x += 8;
    // The position in this list is the index into the goings of CourseConditions. All four start
    // ticked, so nothing is left out by going.
    for (int i = 0; i < 4; ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(goings[i]), b);
        box->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        box->setGeometry(x, 8, 40, 22);
        box->setChecked(true);
        m_goings[static_cast<std::size_t>(i)] = box;
        x += 42;
    }

    m_racecourse = Combo(b, {"全場", "札幌", "函館", "福島", "新潟", "東京", "中山", "中京", "京都", "阪神", "小倉"}, 8, 36, 64);
    m_racecourse->setObjectName(QStringLiteral("BX_Jyou"));
    m_surface = Combo(b, {"芝・ダ", "芝", "ダート"}, 76, 36, 72);
    m_surface->setObjectName(QStringLiteral("BX_Baba"));
    m_distanceFrom = Spin(b, 1000, 4000, 100, 152, 36, 64);
    Label(b, "～", 218, 36);
    m_distanceTo = Spin(b, 1000, 4000, 100, 234, 36, 64);
    Label(b, "m", 300, 36);
    m_runnersFrom = Spin(b, 1, 18, 1, 320, 36, 44);
    Label(b, "～", 366, 36);
    m_runnersTo = Spin(b, 1, 18, 1, 382, 36, 44);
    Label(b, "頭", 428, 36);
    // The first four choices need a number from the box beside them, the last two don't;
    // enableControls tells them apart by index < 4, so a new choice has to go on the right side of
    // that line.
    m_horse = Combo(b, {"着順", "人気", "枠番", "馬番", "人気薄", "人気敗"}, 454, 36, 76);
    m_horse->setObjectName(QStringLiteral("BX_Horse"));
    m_horseNumber = Spin(b, 1, 18, 1, 534, 36, 44);
    m_horseNumber->setObjectName(QStringLiteral("SE_Horse"));
    // What a window opened from a race card starts with: every distance and field size.
    m_distanceTo->setValue(4000);
    m_runnersTo->setValue(18);

    // The bar reports a press by its caption, and runCommand compares that text, so a caption
    // changed here must be changed there too.
    m_menuBar = new gui::CommandBar({sj("検索"), sj("閉じる")}, 56, b);
    m_menuBar->setObjectName(QStringLiteral("SG_MenuBtn"));
    m_menuBar->move(600, 36);
    connect(m_menuBar, &gui::CommandBar::command, this, &CourseAnalysisWindow::runCommand);

    connect(m_period, &QComboBox::currentIndexChanged, this, [this](int) { enableControls(); });
    connect(m_horse, &QComboBox::currentIndexChanged, this, [this](int) { enableControls(); });

    // A range never ends before it starts: the end follows the start, the start the end.
    const auto follow = [this](QSpinBox *from, QSpinBox *to, bool fromMoved) {
        // With 1600 to 1400 after the start moved, the end becomes 1600; had the end moved, the
        // start would drop to 1400. setValue sets off the other box's handler in turn, which finds
        // the range in order and stops.
        if (to->value() < from->value()) {
            if (fromMoved)
                to->setValue(from->value());
            else
                from->setValue(to->value());
        }
    };
    connect(m_distanceFrom, &QSpinBox::valueChanged, this, [=, this](int) { follow(m_distanceFrom, m_distanceTo, true); });
    connect(m_distanceTo, &QSpinBox::valueChanged, this, [=, this](int) { follow(m_distanceFrom, m_distanceTo, false); });
    connect(m_runnersFrom, &QSpinBox::valueChanged, this, [=, this](int) { follow(m_runnersFrom, m_runnersTo, true); });
    connect(m_runnersTo, &QSpinBox::valueChanged, this, [=, this](int) { follow(m_runnersFrom, m_runnersTo, false); });
    // The dates: a change of a part moves the other end's same part, then the finer parts follow
    // as the from-month and from-day rules say.
    auto &d = m_dates;
    // Days are compared only when both ends lie in the same month of the same year. Here d names
    // the member m_dates, so the reference captured stays good after this function returns.
    const auto dayRule = [&d](bool fromMoved) {
        if (d[3]->value() == d[0]->value() && d[4]->value() == d[1]->value() && d[5]->value() < d[2]->value()) {
            if (fromMoved)
                d[5]->setValue(d[2]->value());
            else
                d[2]->setValue(d[5]->value());
        }
    };
    // Months are compared only within one year, and the days are settled afterwards in the start's
    // favour whichever month moved. With a start of 6/10 and the end moved to 4/5 of that year,
    // the start month becomes 4 and then the end day 10.
    const auto monthRule = [&d, dayRule](bool fromMoved) {
        if (d[3]->value() == d[0]->value() && d[4]->value() < d[1]->value()) {
            if (fromMoved)
                d[4]->setValue(d[1]->value());
            else
                d[1]->setValue(d[4]->value());
        }
        dayRule(true);
    };
    connect(d[0], &QSpinBox::valueChanged, this, [&d, monthRule](int) {
        if (d[3]->value() < d[0]->value())
            d[3]->setValue(d[0]->value());
        monthRule(true);
    });
    // Moving the end year below the start takes the start along, but the months then follow the
    // start: an end of 2024/2 moved to 2023 against a start of 2023/6 becomes 2023/6.
    connect(d[3], &QSpinBox::valueChanged, this, [&d, monthRule](int) {
        if (d[3]->value() < d[0]->value())
            d[0]->setValue(d[3]->value());
        monthRule(true);
    });
    connect(d[1], &QSpinBox::valueChanged, this, [monthRule](int) { monthRule(true); });
    connect(d[4], &QSpinBox::valueChanged, this, [monthRule](int) { monthRule(false); });
    connect(d[2], &QSpinBox::valueChanged, this, [dayRule](int) { dayRule(true); });
    connect(d[5], &QSpinBox::valueChanged, this, [dayRule](int) { dayRule(false); });
}

// The signals are connected last, so filling the boxes and latching the rate button don't call
// CB_ShukeiChange before the grid and the course box exist.
void CourseAnalysisWindow::buildTallyPanel()
{
    m_tallyPanel = new QWidget(m_lower);
    m_tallyPanel->setObjectName(QStringLiteral("P_Shukei"));
    m_tallyPanel->setAutoFillBackground(true);
    m_tallyPanel->setPalette(QPalette(gui::ToQColor(kPanelEnd)));
    m_category = new QComboBox(m_tallyPanel);
    m_category->setObjectName(QStringLiteral("CB_Shukei"));
    // The position in the box is the category number that BuildCourseTally, IsPayoutCategory and
    // ReadTallyCell are given, so the names must keep their order.
    for (const std::string &name : TallyCategoryNames())
        m_category->addItem(Q(name));
    m_category->setGeometry(4, 4, 88, 22);
    m_counts = new QCheckBox(QStringLiteral("回数で表示"), m_tallyPanel);
    m_counts->setObjectName(QStringLiteral("CB_Kazu"));
    // White text on the panel's green, and the box itself white with a dark frame and tick, so
    // that it reads as a box to tick whatever the style.
    {
        QPalette palette = m_counts->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Window, gui::ToQColor(kPanelEnd));
        m_counts->setPalette(palette);
    }
    m_counts->setGeometry(98, 4, 96, 22);
    m_rateBar = new gui::CommandBar({sj("勝率"), sj("連対"), sj("複勝")}, 60, m_tallyPanel, true);
    m_rateBar->setObjectName(QStringLiteral("SG_RituBtn"));
    m_rateBar->move(198, 4);
    // The stored choice is clamped, as a settings value outside 0 to 2 would match none of the
    // three buttons.
    m_rateBar->setLatched(std::clamp(m_context.settings.RateChoice, 0, 2));
    // Left empty here; each search fills it with the courses it found.
    m_course = new QComboBox(m_tallyPanel);
    m_course->setObjectName(QStringLiteral("BX_Course"));
    m_course->setGeometry(4, 30, 190, 22);
    m_tallyGrid = new gui::StringGrid(m_tallyPanel);
    m_tallyGrid->setObjectName(QStringLiteral("SG_Shukei"));
    m_tallyGrid->setColCount(2);
    m_tallyGrid->setRowCount(2);
    m_tallyGrid->setFixedCols(0);
    m_tallyGrid->setFixedRows(1);
    // Each row holds a line of text with the bars in a band of their own beneath it.
    m_tallyGrid->setDefaultRowHeight(kTallyRowHeight);
    m_tallyGrid->setBackgroundColor(gui::ToQColor(Rgb::FromColorValue(0xFFD59B)));
    // The table is for reading only, so the grid is told no for every cell it asks to select.
    m_tallyGrid->setSelectCell([](int, int) { return false; });
    m_tallyGrid->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawTallyCell(p, col, row, rect, static_cast<int>(state));
    });
    connect(m_tallyGrid, &gui::StringGrid::mousePressed, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
        if (m_context.state.Busy)
            return;
        int col = -1, row = -1;
        if (!m_tallyGrid->cellAt(pos, &col, &row) || row != 0)
            return;
        // Kept for drawTallyCell, which passes it on so that the heading can show the sorted
        // column. CB_ShukeiChange sets it back to -1 with each new table.
        m_tallySorted = col;
        if (m_tallyAscending.size() < 2)
            m_tallyAscending = {false, true};
        // The tally column sorts its largest first every time.
        const bool ascending = col == 1 ? false : m_tallyAscending[static_cast<std::size_t>(col)];
        gui::SortGridByColumn(*m_tallyGrid, col, ascending);
        m_tallyAscending[static_cast<std::size_t>(col)] = !m_tallyAscending[static_cast<std::size_t>(col)];
        m_tallyGrid->invalidateGrid();
    });
    connect(m_category, &QComboBox::currentIndexChanged, this, [this](int) { CB_ShukeiChange(); });
    connect(m_course, &QComboBox::currentIndexChanged, this, [this](int) { CB_ShukeiChange(); });
    connect(m_counts, &QCheckBox::toggled, this, [this](bool) { CB_ShukeiChange(); });
    connect(m_rateBar, &gui::CommandBar::command, this, [this](const std::string &) {
        if (!m_context.state.Busy)
            CB_ShukeiChange();
    });
}

void CourseAnalysisWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show places the window; a later one, such as after hiding, leaves the size
    // and position as they are.
    if (m_placed)
        return;
    m_placed = true;
    // The analysis takes the whole client area of the main window.
    gui::PlaceOverClientArea(*this, {720, 480});
}

void CourseAnalysisWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPanels();
}

// Must run again after the progress strip or the tally panel is shown or hidden, since both are
// given room according to their visibility at this moment.
void CourseAnalysisWindow::layoutPanels()
{
    const int w = width();
    m_back->setGeometry(0, 0, w, kBackHeight);
    int top = kBackHeight;
    if (m_progress->isVisible()) {
        m_progress->setGeometry(0, top, w, kProgressHeight);
        // The bar starts after the caption, which ends at 188, and stops short of the box. In a
        // window 1000 wide it runs from 190 to 886 and the box starts at 936; the minimum of 40
        // keeps the width from going negative.
        m_bar->setGeometry(190, 5, std::max(40, w - 304), 16);
        m_cancel->setGeometry(w - 64, 3, 60, 20);
        top += kProgressHeight;
    }
    // Comes before m_lower is measured, because the splitter decides the size of that pane.
    m_split->setGeometry(0, top, w, height() - top);
    const int lowerWidth = m_lower->width();
    // While the tally is hidden the runner grid gets the whole width of the pane.
    const int tallyWidth = m_tallyPanel->isVisible() ? kTallyWidth : 0;
    m_runnerGrid->setGeometry(0, 0, lowerWidth - tallyWidth, m_lower->height());
    m_tallyPanel->setGeometry(lowerWidth - kTallyWidth, 0, kTallyWidth, m_lower->height());
    m_tallyGrid->setGeometry(4, 56, kTallyWidth - 8, std::max(40, m_lower->height() - 60));
}

// Disabled boxes keep their values, and conditions() reads them all the same; the period and the
// horse choice tell the search whether they count.
void CourseAnalysisWindow::enableControls()
{
    const bool given = m_period->currentIndex() == kPeriodGiven;
    for (QSpinBox *spin : m_dates)
        spin->setEnabled(given);
    m_horseNumber->setEnabled(m_horse->currentIndex() < 4);
}

CourseConditions CourseAnalysisWindow::conditions() const
{
    CourseConditions c;
    c.period = m_period->currentIndex();
    c.fromYear = m_dates[0]->value();
    c.fromMonth = m_dates[1]->value();
    c.fromDay = m_dates[2]->value();
    c.toYear = m_dates[3]->value();
    c.toMonth = m_dates[4]->value();
    c.toDay = m_dates[5]->value();
    for (std::size_t i = 0; i < 4; ++i)
        c.goings[i] = m_goings[i]->isChecked();
    c.horseSelection = m_horse->currentIndex();
    c.horseNumber = m_horseNumber->value();
    c.racecourse = m_racecourse->currentIndex();
    c.surface = m_surface->currentIndex();
    c.distanceFrom = m_distanceFrom->value();
    c.distanceTo = m_distanceTo->value();
    c.runnersFrom = m_runnersFrom->value();
    c.runnersTo = m_runnersTo->value();
    return c;
}

// The reverse of conditions(). The two combo boxes with handlers are not blocked, but they signal
// only when their index really changes, so a caller that needs the enabled states right calls
// enableControls itself.
void CourseAnalysisWindow::setConditions(const CourseConditions &c)
{
    // Values out of a control's range clamp to it; the range rules wait until all are set.
    std::vector<QSignalBlocker> blockers;
    for (QSpinBox *spin : m_dates)
        blockers.emplace_back(spin);
    for (QSpinBox *spin : {m_distanceFrom, m_distanceTo, m_runnersFrom, m_runnersTo})
        blockers.emplace_back(spin);
    // The upper bounds here and below are the last index of each list in buildConditionBar and
    // must grow with it; with 5 left in place, a seventh period could never be restored.
    m_period->setCurrentIndex(std::clamp(c.period, 0, 5));
    const int values[6] = {c.fromYear, c.fromMonth, c.fromDay, c.toYear, c.toMonth, c.toDay};
    for (std::size_t i = 0; i < 6; ++i)
        m_dates[i]->setValue(values[i]);
    for (std::size_t i = 0; i < 4; ++i)
        m_goings[i]->setChecked(c.goings[i]);
    m_horse->setCurrentIndex(std::clamp(c.horseSelection, 0, 5));
    m_horseNumber->setValue(c.horseNumber);
    m_racecourse->setCurrentIndex(std::clamp(c.racecourse, 0, 10));
    m_surface->setCurrentIndex(std::clamp(c.surface, 0, 2));
    m_distanceFrom->setValue(c.distanceFrom);
    m_distanceTo->setValue(c.distanceTo);
    m_runnersFrom->setValue(c.runnersFrom);
    m_runnersTo->setValue(c.runnersTo);
}

// Sets the screen up only when it was asked for. An activation without a pending request returns
// at once and leaves the user's conditions and results alone.
void CourseAnalysisWindow::FormActivate()
{
    if (!m_context.state.TakePending(shell::ScreenKind::Course))
        return;
    // Declared outside the block so that the hourglass ends before the search puts up its own
    // cursor, while the key is still there to decide whether to search.
    std::string key;
    {
        gui::OverrideCursor hourglass;
        if (const auto *given = m_context.state.HandOverAs<shell::handover::Key>())
            key = given->key;
        // Once a key is held, SB_SearchClick stops storing the conditions, so a search for one
        // given course doesn't replace the user's own stored ones.
        if (!key.empty())
            m_courseKey = key;
        // The limit goes in before the conditions, which rely on it to clamp a later year. The
        // 1986 keeps the maximum from falling below the minimum when the clock is set earlier.
        const int thisYear = m_context.clock.now().year;
        m_dates[0]->setMaximum(std::max(1986, thisYear));
        m_dates[3]->setMaximum(std::max(1986, thisYear));
        // Reset before conditions() is read below, so that a course key is applied to the first
        // period and horse choice and not to whatever an earlier use left behind.
        m_horse->setCurrentIndex(0);
        m_period->setCurrentIndex(0);
        // The search bound is today's key as a number plus one. It is taken at this point and not
        // at each search, so later searches in the same window keep it.
        m_searchUpperDate = text::TextToIntDef(m_context.clock.todayKey()) + 1;
        if (key.empty()) {
            setConditions(ParseCourseConditions(m_context.settings.CourseConditions));
        } else {
            CourseConditions c = conditions();
            ApplyCourseKey(c, key);
            setConditions(c);
        }
        // Needed even after setConditions, since boxes whose index didn't change have sent no
        // signal.
        enableControls();
        m_category->setCurrentIndex(0);
    }
    // A window opened for a course searches at once; one opened without a key waits for the
    // button.
    if (!key.empty())
        SB_SearchClick();
}

void CourseAnalysisWindow::runCommand(const std::string &caption)
{
    if (m_context.state.Busy)
        return;
    if (caption == sj("閉じる")) {
        // Inside the main window the parent is the MDI frame, and it is the frame that has to
        // close, or it would stay behind empty.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->close();
        else
            close();
    } else if (caption == sj("検索")) {
        if (shell::DataAccessRefused(m_context))
            return;
        SB_SearchClick();
    }
}

// Runs in two stages: the guarded block searches and fills the grids, and the message or the tally
// follows once the guards are gone. The conditions are read before that, so the whole search works
// on one fixed set.
void CourseAnalysisWindow::SB_SearchClick()
{
    if (m_context.state.Busy)
        return;
    const CourseConditions c = conditions();
    if (m_courseKey.empty())
        m_context.settings.CourseConditions = CourseConditionsLine(c);

    // Lives outside the block because what depends on it must wait for the end of BusyGuard:
    // CB_ShukeiChange returns at once while the state is busy.
    bool found = false;
    {
        gui::OverrideCursor cursor(gui::OverrideCursor::Kind::ApplicationStart);
        shell::BusyGuard busy(m_context.state);
        gui::OtherSubWindowsDisabled others(*this);
        // Repainting stops while the grids are emptied and refilled. It is switched back on below
        // for all three, but enabling is left to fillGrids and CB_ShukeiChange, so a grid that got
        // no rows stays disabled.
        for (gui::StringGrid *grid : {m_raceGrid, m_runnerGrid, m_tallyGrid}) {
            grid->setEnabled(false);
            grid->setUpdatesEnabled(false);
        }
        m_tallyPanel->hide();
        m_raceSorted = m_runnerSorted = -1;
        m_raceAscending.assign(kRaceColumns, false);
        m_runnerAscending.assign(kRunnerColumns, false);
        // Row 0 is the heading, so 0 means that no runner is marked.
        m_markedRow = 0;
        m_back->setEnabled(false);
        m_progressCaption->clear();
        // A tick left from a cancelled search would stop this one at its first step.
        m_cancel->setChecked(false);
        // Shown before layoutPanels runs, which leaves room for the strip only when it is visible.
        m_progress->show();
        m_raceGrid->hide();
        m_runnerGrid->hide();
        layoutPanels();
        for (gui::StringGrid *grid : {m_raceGrid, m_runnerGrid})
            grid->setRowCount(2);
        // Cutting a grid back to two rows keeps the text of its first data row, so that row is
        // blanked cell by cell.
        for (int c2 = 0; c2 < kRaceColumns; ++c2)
            m_raceGrid->setCell(c2, 1, "");
        for (int c2 = 0; c2 < kRunnerColumns; ++c2)
            m_runnerGrid->setCell(c2, 1, "");
        // Lets go of the last result before the search, so that two are not held in memory at
        // once.
        m_result = {};

        // The index function holds a reference to this object, so it must outlive the search; both
        // end with this block. Jump races and flat races take their index from different calls.
        race::TimeAnalysis analysis(m_context.folders, m_context.cache);
        const TimeIndexFunction index = [&analysis](std::string_view key, bool jump) {
            return jump ? analysis.JumpTimeIndex(key) : analysis.FlatTimeIndex(key);
        };
        CourseSearchProgress progress;
        progress.begin = [this](int files) {
            // At least 1, so that a search over no files doesn't give the bar an empty range.
            m_bar->SetMax(std::max(1, files));
            m_bar->Reset(0);
        };
        // Answering false asks the search to stop. The box is looked at again after processEvents,
        // as that is where a click on it arrives, so it takes effect in this step and not the
        // next.
        progress.step = [this](int nextRow) {
            if (m_cancel->isChecked())
                return false;
            char caption[40];
            // Padded to five places so that the caption keeps its length as the count grows: 120
            // becomes two spaces and "120R". The longest int still fits the buffer easily.
            std::snprintf(caption, sizeof caption, "%5dR", nextRow);
            m_progressCaption->setText(QStringLiteral("検索中...(") + QString::fromLatin1(caption) + QStringLiteral(")"));
            m_bar->StepIt();
            // Repaints the strip and lets the cancel box react. Other handlers can run here too,
            // which is why those of this window test Busy first.
            QApplication::processEvents();
            return !m_cancel->isChecked();
        };
        // What comes back is shown in the same way whether the search ran to its end or was
        // cancelled.
        m_result = SearchCourseRaces(c, m_searchUpperDate, m_context.folders, m_context.cache, index, progress);

        {
            QSignalBlocker block(m_course);
            // The entries keep the order of courseItems, because CB_ShukeiChange passes the box's
            // index together with that list. An item shorter than six bytes becomes an empty
            // entry, where substr(6) would throw.
            m_course->clear();
            // The sort key before the course text is not shown.
            for (const std::string &item : m_result.courseItems)
                m_course->addItem(Q(item.substr(std::min<std::size_t>(6, item.size()))));
            m_course->setCurrentIndex(0);
        }
        m_progress->hide();
        m_bar->Reset(0);
        found = !m_result.races.empty();
        if (found)
            fillGrids();
        m_back->setEnabled(true);
        for (gui::StringGrid *grid : {m_raceGrid, m_runnerGrid, m_tallyGrid})
            grid->setUpdatesEnabled(true);
        layoutPanels();
    }
    if (!found) {
        base::Inform(m_context.notifier, sj("指定条件に該当するレースデータがありません。"));
        return;
    }
    CB_ShukeiChange();
}

// Expects repainting to be off and m_result to hold at least one race. Each grid gets one row more
// than it has records, for the heading.
void CourseAnalysisWindow::fillGrids()
{
    m_raceGrid->setRowCount(static_cast<int>(m_result.races.size()) + 1);
    for (std::size_t r = 0; r < m_result.races.size(); ++r)
        for (int c = 0; c < kRaceColumns; ++c)
            m_raceGrid->setCell(c, static_cast<int>(r) + 1, m_result.races[r][static_cast<std::size_t>(c)]);
    gui::SortGridByColumn(*m_raceGrid, 0, true);
    m_raceGrid->setEnabled(true);
    m_raceGrid->show();
    m_split->show();
    // Races without runners leave the runner grid hidden, and through that the tally as well.
    if (m_result.runners.empty())
        return;
    m_runnerGrid->setRowCount(static_cast<int>(m_result.runners.size()) + 1);
    for (std::size_t r = 0; r < m_result.runners.size(); ++r)
        for (int c = 0; c < kRunnerColumns; ++c)
            m_runnerGrid->setCell(c, static_cast<int>(r) + 1, m_result.runners[r][static_cast<std::size_t>(c)]);
    m_runnerGrid->setFixedRows(1);
    m_runnerGrid->setLeftCol(1);
    // The last sort leads: column 2 decides, and the order by column 0 can survive only among rows
    // equal there, so the two calls can't change places.
    gui::SortGridByColumn(*m_runnerGrid, 0, true);
    gui::SortGridByColumn(*m_runnerGrid, 2, true);
    m_runnerGrid->setEnabled(true);
    m_runnerGrid->show();
}

// A combo box answers -1 when nothing is chosen, which is no category; the first one is taken
// then.
int CourseAnalysisWindow::tallyCategory() const
{
    return std::max(0, m_category->currentIndex());
}

// Serves every option of the tally panel, not only the category box, and rebuilds the table from
// m_result.
void CourseAnalysisWindow::CB_ShukeiChange()
{
    if (m_context.state.Busy)
        return;
    // Needs a shown runner grid and at least two course items. isHidden is true only for a grid
    // hidden on purpose, whereas isVisible would also fail while the whole window is off the
    // screen.
    if (m_runnerGrid->isHidden() || m_result.courseItems.size() <= 1 || m_result.races.empty()) {
        m_tallyPanel->hide();
        layoutPanels();
        return;
    }
    gui::OverrideCursor cursor(gui::OverrideCursor::Kind::ApplicationStart);
    const int category = tallyCategory();
    // A payout category has no use for the course, the counts option or a rate, so these are
    // switched off; the rate bar does it button by button through its mask.
    const bool payout = IsPayoutCategory(category);
    m_counts->setEnabled(!payout);
    m_course->setEnabled(!payout);
    m_rateBar->setEnabled(true);
    m_rateBar->setEnabledMask(payout ? "000" : "111");
    const int rate = std::clamp(m_rateBar->bar().Hot, 0, 2);
    m_table = BuildCourseTally(m_result.tallies, m_result.courseItems, category, rate, m_counts->isChecked(),
                               std::max(0, m_course->currentIndex()));
    m_tallyGrid->clearCells();
    // A table without rows still gets one blank data row, so 0 rows give 2 and 12 give 13.
    m_tallyGrid->setRowCount(static_cast<int>(std::max<std::size_t>(m_table.rows.size(), 1)) + 1);
    m_tallyGrid->setColWidth(0, 120);
    // layoutPanels makes the grid 432 wide even while it is hidden, so this gives 292. With the
    // 120 of the first column that leaves 20 pixels free at the right.
    m_tallyGrid->setColWidth(1, std::max(80, m_tallyGrid->width() - 140));
    m_tallyGrid->setCell(0, 0, m_table.header[0]);
    m_tallyGrid->setCell(1, 0, m_table.header[1]);
    for (std::size_t r = 0; r < m_table.rows.size(); ++r)
        for (int c = 0; c < 2; ++c)
            m_tallyGrid->setCell(c, static_cast<int>(r) + 1, m_table.rows[r][static_cast<std::size_t>(c)]);
    // The new rows come in the table's own order, so no heading counts as sorted and the
    // directions start afresh.
    m_tallySorted = -1;
    m_tallyAscending = {false, true};
    m_tallyGrid->setEnabled(true);
    m_tallyPanel->show();
    layoutPanels();
    m_rateBar->invalidateGrid();
    m_tallyGrid->invalidateGrid();
}

void CourseAnalysisWindow::headerPress(gui::StringGrid &grid, QPoint pos)
{
    int col = -1, row = -1;
    if (!grid.cellAt(pos, &col, &row))
        return;
    // Each grid has its own sorted column and directions, so sorting one leaves the other's as
    // they were.
    if (&grid == m_raceGrid)
        sortGrid(grid, col, m_raceSorted, m_raceAscending);
    else
        sortGrid(grid, col, m_runnerSorted, m_runnerAscending);
}

// The size of the flags bounds the column, so an index outside them is dropped before it is used.
// The sorted column is kept for the heading, which is drawn with it.
void CourseAnalysisWindow::sortGrid(gui::StringGrid &grid, int col, int &sortedColumn, std::vector<bool> &ascending)
{
    if (col < 0 || static_cast<std::size_t>(col) >= ascending.size())
        return;
    sortedColumn = col;
    gui::SortGridByColumn(grid, col, ascending[static_cast<std::size_t>(col)]);
    ascending[static_cast<std::size_t>(col)] = !ascending[static_cast<std::size_t>(col)];
    grid.invalidateGrid();
}

// Called for the same row by the press, the pointer and the selection in turn, so a row already
// marked returns without a repaint. Row 0 is refused, as 0 stands for no mark.
void CourseAnalysisWindow::markRunnerRow(int row)
{
    if (row < 1 || row == m_markedRow)
        return;
    const int old = m_markedRow;
    m_markedRow = row;
    m_runnerGrid->invalidateCell(0, old);
    m_runnerGrid->invalidateCell(0, row);
    m_runnerGrid->invalidateGrid();
}

void CourseAnalysisWindow::drawRaceCell(QPainter &p, int col, int row, const QRect &rect, int state)
{
    const auto cellState = gui::CellState::fromInt(state);
    if (row == 0) {
        gui::DrawGridCell(*m_raceGrid, p, col, row, rect, cellState, m_raceSorted, look::kWhite, look::kBlack, false,
                          false, -1);
        return;
    }
    // The style is worked out from the whole row on every paint, so it follows the texts through a
    // sort and no styles need to be stored beside them.
    const CourseCellStyle s = CourseRaceCellStyle(RowArray<kRaceColumns>(*m_raceGrid, row), col);
    DrawStyledCell(*m_raceGrid, p, col, row, rect, cellState, s);
}

void CourseAnalysisWindow::drawRunnerCell(QPainter &p, int col, int row, const QRect &rect, int state)
{
    const auto cellState = gui::CellState::fromInt(state);
    if (row == 0) {
        gui::DrawGridCell(*m_runnerGrid, p, col, row, rect, cellState, m_runnerSorted, look::kWhite, look::kBlack, false,
                          false, -1);
        return;
    }
    // The mark is compared by row number here, so moving it takes no more than a repaint.
    const CourseCellStyle s = CourseRunnerCellStyle(RowArray<kRunnerColumns>(*m_runnerGrid, row), col, row == m_markedRow);
    DrawStyledCell(*m_runnerGrid, p, col, row, rect, cellState, s);
}

// Leaves 2 pixels at the left and 4 at the right, so a cell 292 wide has a band of 286. Width and
// height never fall below 1, which keeps the rectangle valid in a tiny cell.
QRect TallyBarBand(const QRect &cell)
{
    return QRect(cell.left() + 2, cell.top() + kTallyBarTop, std::max(1, cell.width() - 6),
                 std::max(1, cell.height() - kTallyBarTop - 1));
}

// Paints a caption in column 0 and, in column 1, bars with a line of figures read back out of the
// cell's text. As everything comes from that text, sorting the rows needs no second list kept in
// step.
void CourseAnalysisWindow::drawTallyCell(QPainter &p, int col, int row, const QRect &rect, int state)
{
    const auto cellState = gui::CellState::fromInt(state);
    if (row == 0) {
        gui::DrawGridCell(*m_tallyGrid, p, col, row, rect, cellState, m_tallySorted, look::kWhite, look::kBlack, false,
                          false, -1);
        return;
    }
    const std::string &text = m_tallyGrid->cell(col, row);
    // The blank row of an empty table is filled in the grid's own background colour, so it doesn't
    // show as a row.
    if (text.empty()) {
        p.fillRect(rect, gui::ToQColor(Rgb::FromColorValue(0xFFD59B)));
        return;
    }
    const int category = tallyCategory();
    const bool payout = IsPayoutCategory(category);
    p.setFont(GridFont());
    const int baseline = rect.top() + look::kCellTextDy;
    if (col == 0) {
        p.fillRect(rect, gui::ToQColor(Rgb::FromColorValue(0x436D45)));
        // Some captions begin with a sort key, six bytes in a payout category and one in category
        // 2. It is cut off only for drawing, so the cell keeps it for sorting.
        std::string shown = text;
        if (payout)
            shown = text.substr(std::min<std::size_t>(6, text.size()));
        else if (category == 2)
            shown = text.substr(std::min<std::size_t>(1, text.size()));
        gui::DrawPlainText(p, Q(shown), 9, look::kWhite, rect.left() + look::kCellTextDx, baseline, false);
        gui::DrawRaisedEdges(p, rect);
        return;
    }
    p.fillRect(rect, gui::ToQColor(Rgb::FromColorValue(0xECFAE6)));
    const bool counts = m_counts->isChecked() && !payout;
    // The text can be read correctly only with the category, rate and counts option it was built
    // with. That holds because a change of any of these controls rebuilds the table in
    // CB_ShukeiChange.
    const TallyCellView v = ReadTallyCell(text, category, counts, std::clamp(m_rateBar->bar().Hot, 0, 2), m_table.largest);
    // The bars lie in the band below the line of text, so that no frame runs through a digit.
    const QRect band = TallyBarBand(rect);
    const int barWidth = band.width();
    if (m_table.largest > 0 && v.total > 0) {
        // Bars are scaled to the largest total of the table: 50 runs of at most 200 in a band of
        // 286 give 71 pixels. The product is taken in long long so that it can't overflow, and any
        // run at all shows at least one pixel.
        const int w = static_cast<int>(static_cast<long long>(barWidth) * v.total / m_table.largest);
        const QRect bar(band.left(), band.top(), std::max(1, w), band.height());
        p.fillRect(bar, gui::ToQColor(Rgb::FromColorValue(0x00FFFF)));
        p.setPen(gui::ToQColor(Rgb::FromColorValue(0x4080FF)));
        // drawRect puts its right and bottom edges one pixel outside the rectangle, so it is made
        // smaller by one to keep the frame on the bar.
        p.drawRect(bar.adjusted(0, 0, -1, -1));
        if (v.hits > 0 && band.height() > 2) {
            // Uses the same scale as the runs and loses 2 pixels for the frame: 20 hits of 200
            // give 28, drawn 26 wide. When every run is a hit, the inner bar just fills the frame.
            const int hw = static_cast<int>(static_cast<long long>(barWidth) * v.hits / m_table.largest);
            const auto [from, to] = TallyBarGradient(v.rate);
            gui::FillGradient(p, from, QRect(band.left() + 1, band.top() + 1, std::max(1, hw - 2), band.height() - 2),
                              to, true, false, look::kBlack, false);
        }
    }
    // The parts follow one another by the width the font gives them, never closer than the
    // steps the layout was drawn for.
    const Rgb purple = Rgb::FromColorValue(0x800080);
    const QFontMetrics metrics(p.font());
    const auto widthOf = [&metrics](const std::string &sjis) { return metrics.horizontalAdvance(Q(sjis)); };
    int x = rect.left() + look::kCellTextDx;
    gui::DrawPlainText(p, Q(v.leadText), 9, purple, x, baseline, false);
    // A payout line has only these two texts, so it ends here.
    if (payout) {
        gui::DrawPlainText(p, Q(v.countsText), 9, look::kBlack, x + std::max(64, widthOf(v.leadText) + 6), baseline, false);
        return;
    }
    // The step is a minimum: a lead 40 pixels wide asks for 44, which gives 48 with counts and 44
    // with rates. With counts shown, the line ends after the next text and has no returns.
    x += std::max(counts ? 48 : 32, widthOf(v.leadText) + 4);
    gui::DrawPlainText(p, Q(v.countsText), 9, look::kBlack, x, baseline, false);
    if (counts)
        return;
    x += std::max(140, widthOf(v.countsText) + 6);
    // Each return is coloured by its own value, so a line can show the win return in one colour
    // and the place return in another.
    gui::DrawPlainText(p, Q(v.winReturn), 9, ReturnRateColour(text::TextToIntDef(v.winReturn)), x, baseline, false);
    x += widthOf(v.winReturn) + 4;
    gui::DrawPlainText(p, Q(v.placeReturn), 9, ReturnRateColour(text::TextToIntDef(v.placeReturn)), x, baseline, false);
    x += widthOf(v.placeReturn) + 4;
    gui::DrawPlainText(p, Q(v.averagePlace), 9, look::kBlack, x, baseline, false);
}

// Follows the link of the grid's current cell, so callers have to set that cell first. The heading
// row has no link, and openLink is an optional callback that may not be set.
void CourseAnalysisWindow::openLinkOfCell(const gui::StringGrid &grid)
{
    if (m_context.state.Busy || m_context.state.DownloadBusy || grid.row() < 1 || !m_context.openLink)
        return;
    CourseLink link;
    if (&grid == m_raceGrid)
        link = CourseRaceLink(RowArray<kRaceColumns>(grid, grid.row()), grid.col());
    else
        link = CourseRunnerLink(RowArray<kRunnerColumns>(grid, grid.row()), grid.col());
    // An empty kind means that this cell leads nowhere, and the shared state is left untouched.
    if (link.kind.empty())
        return;
    // The details for the next screen go into the shared state and not into the call, so they must
    // be written before openLink runs.
    auto &state = m_context.state;
    if (link.kind == "UM") {
        state.HorseStatsDate = link.horseStatsDate;
    } else if (link.kind == "RA") {
        // All four are written even without a horse, so that a mark from an earlier link doesn't
        // carry over to this race.
        state.SelectHorseId = link.markHorseId;
        state.SelectHorsePending = !link.markHorseId.empty();
        state.MarkHorses = !link.markHorseId.empty();
        state.MarkedHorseIds = link.markHorseId.empty() ? std::string() : "*" + link.markHorseId;
    }
    m_context.openLink(link.kind, link.key);
}

} // namespace kv::analysis
