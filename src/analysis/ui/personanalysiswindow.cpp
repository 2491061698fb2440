/*
 * Runs one analysis screen for either a trainer or a jockey; m_subject picks the widgets, the
 * record kind and the search. FormActivate takes a handed-over record line, places the frame on
 * its first use and passes the line to runAnalysis, which searches under a progress bar and fills
 * the grids and m_tallies. CB_ShukeiChange then turns m_tallies into m_table and the tally grid,
 * and runs again without a new search when the category, rate, count mode or width changes. The
 * painting and link code reads the grids' text back by column number, so the column layouts and
 * this code must change together. The shared Busy state holds off input while a search pumps
 * events.
 */
#include "analysis/ui/personanalysiswindow.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QVBoxLayout>

#include "shell/screencontext.h"
#include "base/messages.h"
#include "base/nodatamessage.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/hovercell.h"
#include "platform/gui/canvas.h"
#include "platform/gui/commandbar.h"
#include "platform/gui/drawing.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/gradientprogressbar.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/othersubwindows.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/look/placecolours.h"
#include "platform/text/cp932.h"
#include "records/field.h"
#include "records/jv_ch.h"
#include "records/jv_ks.h"
#include "records/textutil.h"

namespace kv::analysis {

namespace {

using look::Rgb;
using text::sj;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
// Background of the marked row's first cell, and of a selected cell in the trainer's packed
// columns 10 and 11.
const Rgb kMarkedRow = Rgb::FromColorValue(16764911);
const Rgb kDeregistered = Rgb::FromColorValue(14737632);
const Rgb kTallyDark{69, 109, 67};
constexpr int kMinWidth = 720;
constexpr int kMinHeight = 480;

// Cells and captions stay Shift-JIS std::string inside this window, where they are searched and
// compared as bytes. They pass through here when handed to Qt.
QString Q(std::string_view sjis)
{
    return gui::ToQString(sjis);
}

QFont Gothic(int pixels, bool bold) { return gui::GothicPixelFont(pixels, bold); }

// Looks for the mark anywhere in the text, so it may be given a whole cell. A cell with neither
// mark, an empty one included, gets the last colour.
Rgb SexColour(const std::string &cell)
{
    static const std::string colt = sj("牡"), filly = sj("牝");
    if (text::ContainsText(cell, colt))
        return Rgb::FromColorValue(16711680);
    if (text::ContainsText(cell, filly))
        return Rgb::FromColorValue(255);
    return Rgb::FromColorValue(20480);
}

// The class text's colour: ＧⅠ blue, ＧⅡ red, ＧⅢ green.
int GradeOf(const std::string &classCell)
{
    // Each numeral is a single character, so a cell with Ⅲ does not match Ⅰ and the order of the
    // tests does not matter.
    static const std::string one = sj("Ⅰ"), two = sj("Ⅱ"), three = sj("Ⅲ");
    if (text::ContainsText(classCell, one))
        return 1;
    if (text::ContainsText(classCell, two))
        return 2;
    if (text::ContainsText(classCell, three))
        return 3;
    // No grade mark; drawGridCell picks its own fallback colour for this.
    return 0;
}

// Any band other than 1 and 2, so 0 as well, falls to the last colour.
Rgb ReturnColour(int band)
{
    return band == 2 ? Rgb{0, 0, 255} : band == 1 ? Rgb{0, 128, 0} : Rgb{255, 0, 0};
}

gui::BorderedGradientPanel *GreenPanel(QWidget *parent)
{
    auto *panel = new gui::BorderedGradientPanel(parent);
    panel->SetGradationStartColor({163, 228, 186});
    panel->SetGradationEndColor({111, 185, 118});
    panel->SetGradationWakuColor(kTallyDark);
    panel->SetABorderSize(3);
    return panel;
}

} // namespace

// The build order matters: the layout takes m_back and the body right after the call that creates
// them, and m_bar and m_chushi get their places later from resizeEvent.
PersonAnalysisWindow::PersonAnalysisWindow(const shell::ScreenContext &context, AnalysisSubject subject, QWidget *parent)
    : QWidget(parent), m_ctx(context), m_subject(subject), m_tallies(subject)
{
    // The search calls processEvents, so a close request can arrive in the middle of it. The
    // lambda reads Busy at the time of the request, not now.
    gui::RefuseCloseWhile(*this, [this] { return m_ctx.state.Busy; });
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);
    setWindowTitle(Q(sj(subject == AnalysisSubject::Trainer ? "調教師成績分析" : "騎手成績分析")));
    setMinimumSize(kMinWidth, kMinHeight);
    // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent does not
    // run before m_bar and m_chushi exist.
    resize(728, 485);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildTopBar();
    layout->addWidget(m_back);
    buildBody();
    // A trainer's splitter already contains m_bottom; a jockey has no splitter and shows m_bottom
    // directly. The stretch of 1 gives it the height left by the fixed-height bars.
    layout->addWidget(m_splitter ? static_cast<QWidget *>(m_splitter) : m_bottom, 1);

    m_progress = GreenPanel(this);
    m_progress->setObjectName(QStringLiteral("GP_Progress"));
    m_progress->setFixedHeight(20);
    m_progress->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_bar = new gui::GradientProgressBar(m_progress);
    m_bar->setObjectName(QStringLiteral("PB_Bar"));
    m_chushi = new QCheckBox(Q(sj("中止")), m_progress);
    m_chushi->setObjectName(QStringLiteral("CB_Chushi"));
    layout->addWidget(m_progress);
    m_progress->hide();
}

PersonAnalysisWindow::~PersonAnalysisWindow() = default;

// FormActivate takes the pending mark for this kind and CB_BunsekiChange sets it, so both must go
// through here to meet.
shell::ScreenKind PersonAnalysisWindow::kind() const
{
    return m_subject == AnalysisSubject::Trainer ? shell::ScreenKind::CData : shell::ScreenKind::KData;
}

void PersonAnalysisWindow::buildTopBar()
{
    const bool trainer = m_subject == AnalysisSubject::Trainer;
    m_back = GreenPanel(this);
    m_back->setObjectName(QStringLiteral("GP_Back"));
    m_back->setFixedHeight(40);
    m_menuBtn = new gui::CommandBar({sj("閉じる")}, 56, m_back);
    m_menuBtn->setObjectName(QStringLiteral("SG_MenuBtn"));
    m_menuBtn->move(8, 9);
    connect(m_menuBtn, &gui::CommandBar::command, this, &PersonAnalysisWindow::runCommand);
    // Moving over the bare panel means the pointer has left the buttons, so the hover marks are
    // cleared. It is also one of the moments when a postponed resize is carried out.
    connect(m_back, &gui::GradientPanel::mouseMoved, this, [this](QPoint) {
        m_menuBtn->clearHover();
        if (m_ctx.clearMenuHover)
            m_ctx.clearMenuHover();
        applyDeferredResize();
    });

    m_name = new gui::BorderedGradientPanel(m_back);
    m_name->setObjectName(trainer ? QStringLiteral("GP_CName") : QStringLiteral("GP_KName"));
    m_name->setGeometry(70, 8, 225, 25);
    m_name->setFont(Gothic(15, true));
    m_name->SetGradationStartColor({255, 255, 255});
    m_name->SetGradationEndColor({220, 240, 225});
    m_name->SetGradationWakuColor(kTallyDark);
    m_name->setCursor(Qt::PointingHandCursor);
    connect(m_name, &gui::GradientPanel::clicked, this, [this] {
        // m_code is empty until a record has been analysed, so a click on the blank name panel
        // opens nothing.
        if (!m_code.empty() && m_ctx.openLink && !shell::CommandRefused(m_ctx))
            m_ctx.openLink(m_subject == AnalysisSubject::Trainer ? "CH" : "KS", m_code);
    });

    m_info = new gui::BorderedGradientPanel(m_back);
    m_info->setObjectName(trainer ? QStringLiteral("GP_KyushaInfo") : QStringLiteral("GP_KishuInfo"));
    const int infoWidth = trainer ? 277 : 273;
    m_info->setGeometry(300, 8, infoWidth, 25);
    m_info->setFont(Gothic(12, true));
    m_info->SetGradationStartColor({255, 255, 255});
    m_info->SetGradationEndColor({220, 240, 225});
    m_info->SetGradationWakuColor(kTallyDark);

    m_bunseki = new QComboBox(m_back);
    m_bunseki->setObjectName(QStringLiteral("CB_Bunseki"));
    // The position in this list is the period index that runAnalysis passes to PeriodOf and that
    // the settings hold, so reordering the items changes what a saved index selects.
    for (const char *item : {"本年成績", "過去１ヶ月成績", "過去３ヶ月成績", "過去６ヶ月成績", "過去９ヶ月成績", "過去１年成績",
                             "全成績"})
        m_bunseki->addItem(Q(sj(item)));
    m_bunseki->setGeometry(306 + infoWidth, 9, 130, 22);
    const int period = trainer ? m_ctx.settings.TrainerPeriod : m_ctx.settings.JockeyPeriod;
    // A saved index outside 0 to kPeriodCount - 1 falls back to 1, the past month.
    m_bunseki->setCurrentIndex(period >= 0 && period < kPeriodCount ? period : 1);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so choosing
    // the initial period starts no search.
    connect(m_bunseki, &QComboBox::activated, this, [this](int) { CB_BunsekiChange(); });
}

void PersonAnalysisWindow::buildBody()
{
    const bool trainer = m_subject == AnalysisSubject::Trainer;
    // Both grids share these handlers; each lambda captures its own grid, and stateOf finds the
    // sort and mark state that belongs to it. The grid has no parent until a layout adopts it.
    auto makeGrid = [this](const char *name) {
        auto *grid = new gui::StringGrid;
        grid->setObjectName(QString::fromLatin1(name));
        grid->setDefaultRowHeight(19);
        grid->setFixedRows(1);
        grid->setFixedCols(1);
        grid->setRowCount(2);
        grid->setDrawCell([this, grid](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
            drawGridCell(*grid, p, col, row, rect, state);
        });
        grid->setSelectCell([this](int, int) { return !m_ctx.state.Busy; });
        connect(grid, &gui::StringGrid::mousePressed, this,
                [this, grid](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint pos) { gridPressed(*grid, b, pos); });
        connect(grid, &gui::StringGrid::mouseMoved, this,
                [this, grid](Qt::MouseButtons b, Qt::KeyboardModifiers, QPoint pos) { gridMoved(*grid, b, pos); });
        // The mark follows the current cell, however it was moved. Row 0 is the header and is
        // never marked.
        connect(grid, &gui::StringGrid::currentCellChanged, this, [this, grid](int, int row) {
            if (row >= 1) {
                stateOf(*grid).markedRow = row;
                grid->invalidateGrid();
            }
        });
        // With GridClickMode on, gridPressed already opens the link on a single press, so a double
        // click must not open it a second time.
        connect(grid, &gui::StringGrid::cellDoubleClicked, this, [this, grid](int, int) {
            if (m_ctx.state.Busy || m_ctx.settings.GridClickMode || shell::DataAccessRefused(m_ctx))
                return;
            OpenLinkOfCell(*grid);
        });
        // Hidden stands for "no result": CB_ShukeiChange tests this on m_seiseki to decide whether
        // to show tallies.
        grid->hide();
        return grid;
    };

    m_bottom = new QWidget;
    m_bottom->setObjectName(QStringLiteral("P_Bottom"));
    auto *row = new QHBoxLayout(m_bottom);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_seiseki = makeGrid("SG_Seiseki");
    // Layouts skip hidden widgets. The holder stays visible while the grid is hidden and so keeps
    // the stretching space to the left of the tally panel.
    auto *seisekiHolder = new QWidget;
    auto *holderLayout = new QVBoxLayout(seisekiHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(m_seiseki);
    row->addWidget(seisekiHolder, 1);
    buildTallyPanel();
    row->addWidget(m_shukeiPanel);
    // A jockey gets no horse grid and no splitter, so code that serves both subjects must test
    // m_horse before using it.
    if (trainer) {
        m_splitter = new QSplitter(Qt::Vertical, this);
        m_splitter->setObjectName(QStringLiteral("SP_Kyusha"));
        m_splitter->setChildrenCollapsible(false);
        m_horse = makeGrid("SG_Horse");
        auto *top = new QWidget;
        top->setObjectName(QStringLiteral("P_Top"));
        top->setMinimumHeight(68);
        auto *topLayout = new QVBoxLayout(top);
        topLayout->setContentsMargins(0, 0, 0, 0);
        topLayout->addWidget(m_horse);
        m_splitter->addWidget(top);
        m_splitter->addWidget(m_bottom);
        m_splitter->setSizes({218, 227});
    } else {
        m_bottom->setParent(this);
    }
}

void PersonAnalysisWindow::buildTallyPanel()
{
    const bool trainer = m_subject == AnalysisSubject::Trainer;
    m_shukeiPanel = new QWidget;
    m_shukeiPanel->setObjectName(QStringLiteral("P_Shukei"));
    auto *column = new QVBoxLayout(m_shukeiPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_shukeiTop = GreenPanel(m_shukeiPanel);
    m_shukeiTop->setObjectName(QStringLiteral("P_ShukeiTop"));
    m_shukeiTop->setFixedHeight(30);
    m_shukeiTop->setMouseTracking(true);
    // The filter sees mouse moves over this strip, and mouse tracking makes them arrive with no
    // button held.
    m_shukeiTop->installEventFilter(this);
    m_shukeiBox = new QComboBox(m_shukeiTop);
    m_shukeiBox->setObjectName(QStringLiteral("CB_Shukei"));
    // The item order is that of TallyCategories, since the current index is what BuildTallyTable
    // receives. The items go in before the signal is connected: adding the first one changes the
    // current index and would call CB_ShukeiChange before m_shukei exists.
    for (const TallyCategory &c : TallyCategories(m_subject))
        m_shukeiBox->addItem(Q(c.item));
    m_shukeiBox->setGeometry(4, 4, trainer ? 130 : 90, 22);
    m_kazu = new QCheckBox(Q(sj("回数で表示")), m_shukeiTop);
    m_kazu->setObjectName(QStringLiteral("CB_Kazu"));
    m_kazu->move(trainer ? 140 : 98, 7);
    const int cell = trainer ? 60 : 40;
    m_rituBtn = new gui::CommandBar({sj("勝率"), sj("連対"), sj("複勝")}, cell, m_shukeiTop, true);
    m_rituBtn->setObjectName(QStringLiteral("SG_RituBtn"));
    // The setting is used as an index into the three rates, so it is forced into 0 to 2.
    m_rituBtn->setLatched(std::clamp(m_ctx.settings.RateChoice, 0, 2));
    connect(m_rituBtn, &gui::CommandBar::command, this, &PersonAnalysisWindow::runCommand);
    connect(m_shukeiBox, &QComboBox::currentIndexChanged, this, [this](int) { CB_ShukeiChange(Rebuild::Category); });
    connect(m_kazu, &QCheckBox::clicked, this, [this](bool) { CB_ShukeiChange(Rebuild::Category); });
    column->addWidget(m_shukeiTop);

    m_shukei = new gui::StringGrid;
    m_shukei->setObjectName(QStringLiteral("SG_Shukei"));
    m_shukei->setColCount(2);
    m_shukei->setRowCount(2);
    m_shukei->setFixedRows(1);
    m_shukei->setFixedCols(0);
    m_shukei->setDefaultRowHeight(20);
    m_shukei->setBackgroundColor(trainer ? QColor(163, 228, 186) : QColor(255, 255, 255));
    // Tally cells cannot be selected; presses on the header are handled by tallyPressed.
    m_shukei->setSelectCell([](int, int) { return false; });
    m_shukei->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState) {
        drawTallyCell(p, col, row, rect);
    });
    connect(m_shukei, &gui::StringGrid::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) { tallyPressed(pos); });
    m_shukei->viewport()->setMouseTracking(true);
    // A scroll area's mouse events go to its viewport, so the filter is installed there and not on
    // the grid.
    m_shukei->viewport()->installEventFilter(this);
    column->addWidget(m_shukei, 1);
    // Needs m_rituBtn, whose width decides the layout of the strip. A jockey's window built at 728
    // wide gives max(228, 188) = 228.
    setTallyWidth(trainer ? 384 : std::max(228, width() - 540));
    m_shukeiPanel->hide();
}

// Fits the MDI frame to the client area once, so a size the user chooses later survives the next
// analysis. The flag is set even when there is no frame, and later calls then do nothing.
void PersonAnalysisWindow::placeOnce()
{
    if (std::exchange(m_placed, true))
        return;
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    if (!frame || !area)
        return;
    const QSize client = area->viewport()->size();
    frame->setMinimumSize(kMinWidth, kMinHeight);
    // With a client area 1024 wide, w is 1020 and a jockey's tally panel gets 480. A small client
    // area still yields the minimum size.
    const int w = std::max(kMinWidth, client.width() - 4);
    frame->setGeometry(0, 0, w, std::max(kMinHeight, client.height() - 4));
    if (m_subject == AnalysisSubject::Jockey)
        setTallyWidth(std::max(228, w - 540));
}

// The rate bar stays beside the other controls if it fits with 4 pixels to spare. At the trainer's
// width of 384 that allows a bar of up to 182 pixels (198 + 182 + 4); at a jockey's 228 it allows
// 34, and a wider bar moves to a second line with the strip raised to 54.
void PersonAnalysisWindow::setTallyWidth(int width)
{
    m_shukeiPanel->setFixedWidth(width);
    // A narrow panel puts the rate bar under the category box.
    const int barWidth = m_rituBtn->width();
    const int besideX = m_subject == AnalysisSubject::Trainer ? 198 : 190;
    if (besideX + barWidth + 4 <= width) {
        m_shukeiTop->setFixedHeight(30);
        m_rituBtn->move(besideX, 4);
    } else {
        m_shukeiTop->setFixedHeight(54);
        m_rituBtn->move(4, 28);
    }
}

void PersonAnalysisWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    // The bar starts at 200 and ends 104 pixels short of the right edge, leaving room for the
    // cancel box. At a width of 720 it is 416 wide, and the box stands at 656.
    m_bar->setGeometry(200, 2, std::max(0, w - 304), 16);
    m_chushi->move(std::max(0, w - 64), 1);
    if (m_subject == AnalysisSubject::Jockey)
        m_resizePending = true;
}

// Clears the flag first, so calls from several mouse handlers do the work once for each series of
// resizes.
void PersonAnalysisWindow::applyDeferredResize()
{
    if (!std::exchange(m_resizePending, false))
        return;
    // Both branches meet at 768, where 768 - 540 = 228. A width of 900 gives 360.
    setTallyWidth(width() >= 768 ? width() - 540 : 228);
    CB_ShukeiChange(Rebuild::Resize);
}

bool PersonAnalysisWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The event type has to be tested first: the filter on m_shukeiTop is installed before
    // m_shukei is created, and events of other types can arrive in between.
    if (event->type() == QEvent::MouseMove && (watched == m_shukeiTop || watched == m_shukei->viewport())) {
        if (m_subject == AnalysisSubject::Jockey) {
            applyDeferredResize();
            m_menuBtn->clearHover();
            if (m_ctx.clearMenuHover)
                m_ctx.clearMenuHover();
        }
    }
    // The move is only observed; it goes on to the watched widget as usual.
    return QWidget::eventFilter(watched, event);
}

// Serves both command bars, which are told apart by caption alone. A changed button text must
// therefore be changed here too.
void PersonAnalysisWindow::runCommand(const std::string &caption)
{
    if (shell::CommandRefused(m_ctx)) {
        // Sets the latch from the same clamped index that CB_ShukeiChange and drawTallyCell read
        // as the rate, so the button shown pressed matches the tally.
        m_rituBtn->setLatched(std::clamp(static_cast<int>(m_rituBtn->bar().Hot), 0, 2));
        return;
    }
    if (caption == sj("閉じる")) {
        // Inside an MDI area this widget is just the content of its frame, so the frame is what
        // has to close.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->close();
        else
            close();
    } else if (!caption.empty()) {
        // Every other caption is one of the three rates. The counters are already there, so the
        // table is rebuilt without a search.
        CB_ShukeiChange(Rebuild::RateBar);
    }
}

PersonAnalysisWindow::GridState &PersonAnalysisWindow::stateOf(const gui::StringGrid &grid)
{
    return isHorseGrid(grid) ? m_horseState : m_runsState;
}

void PersonAnalysisWindow::resetGridState()
{
    // Horses: names, ages and dates ascending first, the counts and money descending first.
    m_horseState.ascending.assign(kHorseColumns, true);
    // These columns pass false as "ascending" on the first header press, which puts the largest
    // values on top; gridPressed then flips the entry.
    for (int c : {3, 4, 5, 6, 7, 11, 12, 13})
        m_horseState.ascending[static_cast<std::size_t>(c)] = false;
    m_runsState.ascending.assign(kTrainerRunColumns, true);
}

// Leaves the header and one blank row. It also sets the column count, so it must run before
// fillGrid, which changes only the number of rows.
void PersonAnalysisWindow::writeHeader(gui::StringGrid &grid, const std::vector<GridColumn> &columns)
{
    grid.clearCells();
    grid.setColCount(static_cast<int>(columns.size()));
    grid.setRowCount(2);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        grid.setColWidth(static_cast<int>(c), columns[c].width);
        grid.setCell(static_cast<int>(c), 0, sj(columns[c].caption));
    }
}

// Data row r goes to grid row r + 1, below the header; 12 rows make a grid of 13.
void PersonAnalysisWindow::fillGrid(gui::StringGrid &grid, const std::vector<GridRow> &rows)
{
    grid.setRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid.setCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
}

// Activation with nothing pending for this kind returns at once, so merely coming back to the
// window keeps its results.
void PersonAnalysisWindow::FormActivate()
{
    if (!m_ctx.state.TakePending(kind()))
        return;
    // The hand-over slot can hold other types; a null result means it is not a record line, and
    // the shown analysis stays.
    const auto *record = m_ctx.state.HandOverAs<shell::handover::Record>();
    if (!record)
        return;
    placeOnce();
    runAnalysis(record->line);
}

// Re-reads the current person's record and hands it to this same window, so a new period takes the
// same path as an opening from outside. The record and the pending mark must both be set before
// FormActivate, which checks them.
void PersonAnalysisWindow::CB_BunsekiChange()
{
    if (m_code.empty())
        return;
    std::string line = m_ctx.readers.ReadRecordLine(m_subject == AnalysisSubject::Trainer ? "CH" : "KS", m_code);
    // With no record to read, the earlier results stay on screen.
    if (line.empty())
        return;
    m_ctx.state.handOver = shell::handover::Record{std::move(line)};
    m_ctx.state.SetPending(kind());
    FormActivate();
}

// Reads the person, searches with the window locked, then shows the grids that have rows.
// Everything is hidden first, so a return with no result leaves no rows of the previous person in
// view.
void PersonAnalysisWindow::runAnalysis(const std::string &line)
{
    const bool trainer = m_subject == AnalysisSubject::Trainer;
    std::string name, invitedFrom;
    int affiliation = 0;
    if (trainer) {
        const records::JV_CH person(line, true);
        m_code = person.trainerCode;
        name = person.personName;
        invitedFrom = person.invitedFrom;
        affiliation = person.affiliationCode;
    } else {
        const records::JV_KS person(line, true);
        m_code = person.jockeyCode;
        name = person.personName;
        invitedFrom = person.invitedFrom;
        affiliation = person.affiliationCode;
    }
    setWindowTitle(Q(AnalysisCaption(m_subject, name)));
    std::string namePanel = NamePanelText(m_subject, affiliation, invitedFrom, name);
    m_name->SetCaption(Q(namePanel));

    AnalysisResult result;
    {
        // The guards last to the end of this block, so the cursor and the other windows are
        // restored before the result message or the tally rebuild below.
        gui::OverrideCursor hourglass;
        shell::BusyGuard busy(m_ctx.state);
        // The progress step pumps events, so without this the user could work in another window in
        // the middle of the search.
        gui::OtherSubWindowsDisabled others(*this);
        for (gui::StringGrid *g : {m_horse, m_seiseki, m_shukei})
            if (g) {
                g->setEnabled(false);
                g->hide();
            }
        m_shukeiPanel->hide();
        resetGridState();
        m_back->setEnabled(false);

        AnalysisRequest request;
        request.code = m_code;
        std::string reference = m_ctx.state.ReferenceDate;
        const LocalDateTime now = m_ctx.clock.now();
        // A reference date too short for yyyymmdd is replaced by today: 2024, 3 and 5 give
        // 20240305.
        if (reference.size() < 8)
            reference = records::IntToZeroPadded(true, 8, now.year * 10000LL + now.month * 100 + now.day);
        request.period = PeriodOf(reference, m_bunseki->currentIndex());
        request.currentYear = now.year;

        m_progress->SetCaption(QString());
        // Clears a cancel left from the previous run, which would otherwise stop this one at its
        // first check.
        m_chushi->setChecked(false);
        m_progress->show();
        if (m_horse)
            writeHeader(*m_horse, HorseColumns());
        writeHeader(*m_seiseki, RunColumns(m_subject));
        m_shukei->clearCells();
        m_shukei->setRowCount(2);

        AnalysisProgress progress;
        progress.cancelled = [this] { return m_chushi->isChecked(); };
        progress.start = [this](int maximum) {
            m_bar->SetMax(maximum);
            m_bar->Reset(0);
        };
        progress.step = [this](const std::string &caption) {
            m_progress->SetCaption(Q(caption));
            m_bar->StepIt();
            // Repaints the bar and lets a click on the cancel box through; the cancelled callback
            // reads that box.
            QApplication::processEvents();
        };
        if (trainer)
            AnalyseTrainer(m_ctx.readers, m_ctx.cache, request, m_tallies, result, progress);
        else
            AnalyseJockey(m_ctx.readers, m_ctx.cache, request, m_tallies, result, progress);

        m_progress->hide();
        m_bar->Reset(0);
        busy.lower();
        m_back->setEnabled(true);
    }

    // A trainer counts as found with horses alone. With horses but no runs, the horse grid is
    // shown, m_seiseki stays hidden and CB_ShukeiChange hides the tally panel.
    const bool found = trainer ? !result.horseRows.empty() : !result.runRows.empty();
    if (!found) {
        base::Inform(m_ctx.notifier, EmptyResultMessage(m_subject));
        return;
    }
    if (trainer) {
        char count[16];
        // The count is padded to three places: 7 horses give "(  7" before the closing text. The
        // buffer holds the longest int as well.
        std::snprintf(count, sizeof count, "(%3d", static_cast<int>(result.horseRows.size()));
        m_name->SetCaption(Q(namePanel + count + sj("頭)")));
        fillGrid(*m_horse, result.horseRows);
        // The last sort sets the main order, here column 2 descending. The earlier ones can matter
        // just among rows that are equal in it.
        gui::SortGridByColumn(*m_horse, 0, true);
        gui::SortGridByColumn(*m_horse, 1, true);
        gui::SortGridByColumn(*m_horse, 2, false);
        m_horse->setEnabled(true);
        m_horse->show();
    }
    if (!result.runRows.empty()) {
        m_info->SetCaption(Q(FiguresText(result.starts(), m_tallies.totals())));
        fillGrid(*m_seiseki, result.runRows);
        gui::SortGridByColumn(*m_seiseki, 0, false);
        gui::SortGridByColumn(*m_seiseki, 2, false);
        m_seiseki->setEnabled(true);
        m_seiseki->show();
    }
    // Must follow the showing of m_seiseki, because a hidden run grid makes this call hide the
    // tallies.
    CB_ShukeiChange(Rebuild::Analysis);
}

// Rebuilds m_table from the counters and rewrites the whole tally grid. The cause matters at one
// point, the sort of a keyed table near the end.
void PersonAnalysisWindow::CB_ShukeiChange(Rebuild cause)
{
    if (shell::CommandRefused(m_ctx))
        return;
    // isHidden reports whether the grid itself was hidden. isVisible would also be false while the
    // window around it is not shown.
    if (m_seiseki->isHidden()) {
        m_shukeiPanel->hide();
        return;
    }
    gui::OverrideCursor hourglass;
    // The new table starts with no column marked as sorted, and the next press on the caption
    // header sorts descending.
    m_tallySortColumn = -1;
    m_tallySortToggle = 0;
    m_shukei->setEnabled(false);
    m_shukei->hide();
    m_shukei->clearCells();
    m_shukei->setRowCount(2);
    m_shukei->setColCount(2);
    m_shukei->setColWidth(0, 128);
    m_shukeiPanel->show();
    // 128 pixels go to the captions and 20 more stay free: a panel of 384 gives 236, one of 228
    // gives 80.
    m_shukei->setColWidth(1, std::max(40, m_shukeiPanel->width() - 148));
    const int rate = std::clamp(static_cast<int>(m_rituBtn->bar().Hot), 0, 2);
    m_table = BuildTallyTable(m_tallies, m_shukeiBox->currentIndex(), rate, m_kazu->isChecked());
    // Row 0 of the table is its heading and does not count as data.
    const int dataRows = static_cast<int>(m_table.rows.size()) - 1;
    if (dataRows > 0 || m_subject == AnalysisSubject::Trainer) {
        m_shukei->setRowCount(std::max(1, static_cast<int>(m_table.rows.size())));
        m_shukei->setEnabled(true);
    }
    for (std::size_t r = 0; r < m_table.rows.size(); ++r) {
        m_shukei->setCell(0, static_cast<int>(r), m_table.rows[r].caption);
        m_shukei->setCell(1, static_cast<int>(r), m_table.rows[r].figures);
    }
    // Choosing a category or the count mode puts the largest figures first. After a search, a rate
    // change or a resize, the order from BuildTallyTable is kept.
    if (m_table.keyed && cause == Rebuild::Category)
        gui::SortGridByColumn(*m_shukei, 1, false);
    m_shukei->show();
    m_shukei->invalidateGrid();
}

void PersonAnalysisWindow::tallyPressed(QPoint pos)
{
    if (!m_table.keyed || m_ctx.state.Busy || shell::DataAccessRefused(m_ctx))
        return;
    // Only a press on the header row of a keyed table sorts.
    int col = -1, row = -1;
    if (!m_shukei->cellAt(pos, &col, &row) || row != 0)
        return;
    m_tallySortColumn = col;
    if (col == 1) {
        gui::SortGridByColumn(*m_shukei, 1, false);
    } else {
        // The toggle starts at 0, so the first press sorts captions descending, the second
        // ascending, and so on. Presses on the figures header leave it alone.
        gui::SortGridByColumn(*m_shukei, 0, m_tallySortToggle == 1);
        m_tallySortToggle = 1 - m_tallySortToggle;
    }
    m_shukei->invalidateGrid();
}

void PersonAnalysisWindow::drawTallyCell(QPainter &p, int col, int row, const QRect &rect)
{
    p.setFont(Gothic(12, false));
    const std::string &cell = m_shukei->cell(col, row);
    if (row == 0) {
        // A keyed table can be sorted, so its heading is drawn like the other grids' headers, with
        // the sort column passed along. Other tables show the category name instead.
        if (m_table.keyed) {
            gui::DrawGridCell(*m_shukei, p, col, row, rect, gui::CellStateFlag::Fixed, m_tallySortColumn, kWhite, kWhite,
                              false, false, -1);
            return;
        }
        p.fillRect(rect, gui::ToQColor(kTallyDark));
        if (col == 1)
            gui::DrawOutlinedText(p, m_shukeiBox->currentText(), 9, kWhite, kBlack, rect.left() + 2, rect.top() + 4, false);
        return;
    }
    const std::string &caption = m_shukei->cell(0, row);
    // A row without a caption is painted as a plain band in both columns.
    if (caption.empty()) {
        p.fillRect(rect, QColor(155, 213, 255));
        return;
    }
    if (col == 0) {
        p.fillRect(rect, gui::ToQColor(kTallyDark));
        gui::DrawRaisedEdges(p, rect);
        gui::DrawPlainText(p, Q(caption), 9, kWhite, rect.left() + 2, rect.top() + 3, false);
        return;
    }
    p.fillRect(rect, QColor(230, 251, 236));
    if (cell.empty())
        return;
    const int rate = std::clamp(static_cast<int>(m_rituBtn->bar().Hot), 0, 2);
    // The cell text is taken apart and measured in one place; the bar ends come back as offsets
    // from the cell's left edge.
    const TallyCellPicture pic =
        TallyCellPictureOf(cell, m_table.keyed, rate, m_kazu->isChecked(), m_table.tallyMax, rect.width());
    if (pic.runBarRight > 0) {
        p.setPen(QColor(255, 128, 64));
        p.setBrush(QColor(255, 255, 0));
        // A QRect made of two points includes both. With the cell's left at 100 and runBarRight at
        // 50, it spans x from 102 to 149.
        p.drawRect(QRect(QPoint(rect.left() + 2, rect.top() + 1), QPoint(rect.left() + pic.runBarRight - 1, rect.bottom() - 1)));
        p.setBrush(Qt::NoBrush);
    }
    // This bar starts 3 pixels in, so 4 is the smallest right end that gives it any width.
    if (pic.hitBarRight > 3) {
        // rateBand indexes both tables and must lie in 0 to 2.
        static constexpr Rgb kLight[] = {{208, 255, 224}, {255, 208, 224}, {208, 224, 255}};
        static constexpr Rgb kDark[] = {{144, 207, 176}, {207, 144, 176}, {144, 176, 207}};
        const QRect bar(QPoint(rect.left() + 3, rect.top() + 2), QPoint(rect.left() + pic.hitBarRight - 1, rect.bottom() - 2));
        gui::FillGradient(p, kLight[pic.rateBand], bar, kDark[pic.rateBand], true, false, kDark[pic.rateBand], false);
    }
    int x = rect.left() + 4;
    const int y = rect.top() + 3;
    gui::DrawPlainText(p, Q(pic.lead), 9, {128, 0, 128}, x, y, false);
    x += pic.countsOffset;
    gui::DrawPlainText(p, Q(pic.counts), 9, kBlack, x, y, false);
    // In count mode the two return figures are left out.
    if (!m_kazu->isChecked()) {
        x += 152;
        gui::DrawPlainText(p, Q(pic.winReturn), 9, ReturnColour(pic.winBand), x, y, false);
        gui::DrawPlainText(p, Q(pic.placeReturn), 9, ReturnColour(pic.placeBand), x + 28, y, false);
    }
}

// Paints a cell of either grid from the text of its row. The tests run from special to general:
// header, first column, horse grid, then the run grid's class and packed columns, and last its
// ordinary cells.
void PersonAnalysisWindow::drawGridCell(gui::StringGrid &grid, QPainter &p, int col, int row, const QRect &rect,
                                        gui::CellState state)
{
    const GridState &gs = stateOf(grid);
    const bool horse = isHorseGrid(grid);
    const std::string &cell = grid.cell(col, row);
    if (row == 0) {
        gui::DrawGridCell(grid, p, col, row, rect, state, gs.sortColumn, kWhite, kWhite, false, false, -1);
        return;
    }
    static const std::string kDeregisteredMark = sj("消");
    // Column 13 has this meaning in the horse grid only, hence the test of horse first.
    const bool deregistered = horse && grid.cell(13, row) == kDeregisteredMark;
    const Rgb sexColour = SexColour(grid.cell(1, row));
    if (col == 0) {
        Rgb background = deregistered ? kDeregistered : kWhite;
        // The mark wins over the deregistered background.
        if (row == gs.markedRow)
            background = kMarkedRow;
        p.fillRect(rect, gui::ToQColor(background));
        p.setFont(Gothic(12, false));
        gui::DrawPlainText(p, Q(text::CutToWidth(cell, 20)), 9, sexColour, rect.left() + 3, rect.top() + 4, false);
        return;
    }
    // A cell holding a single space is not shown as current.
    const bool current = gs.clicked && cell != " ";
    if (horse) {
        gui::DrawGridCell(grid, p, col, row, rect, state, gs.sortColumn, deregistered ? kDeregistered : kWhite,
                          col == 1 ? sexColour : kBlack, current, false, ShownLength(true, col));
        return;
    }
    if (col == 5) {
        const int grade = GradeOf(cell);
        static const std::string kOpen = sj("ＯＰ");
        Rgb fill = Rgb::FromColorValue(8421504);
        if (grade == 1)
            fill = Rgb::FromColorValue(16711680);
        else if (grade == 2)
            fill = Rgb::FromColorValue(255);
        else if (grade == 3)
            fill = Rgb::FromColorValue(32768);
        else if (text::TrimmedAscii(cell).empty() || text::ContainsText(cell, kOpen))
            fill = kBlack;
        p.fillRect(rect, gui::ToQColor(fill));
        p.setFont(Gothic(12, false));
        gui::DrawOutlinedText(p, Q(cell), 9, kWhite, kBlack, rect.left() + 2, rect.top() + 4, false);
        return;
    }
    // A trainer's columns 10 and 11 pack one earlier run into fixed byte positions: days in 1 to
    // 3, surface in 4, then further fields at 7, 9 and 11. A cell starting with 045T is drawn as
    // 45 days in the under-90 colour, with the turf colour after it.
    if (m_subject == AnalysisSubject::Trainer && (col == 10 || col == 11)) {
        if (cell.empty()) {
            p.fillRect(rect, gui::ToQColor(Rgb::FromColorValue(12632256)));
            return;
        }
        const bool selected = current && state.testFlag(gui::CellStateFlag::Selected);
        p.fillRect(rect, gui::ToQColor(selected ? kMarkedRow : kWhite));
        p.setFont(Gothic(12, false));
        const int y = rect.top() + 2;
        const int days = records::TextToIntDef(records::FieldView(cell, 1, 3));
        gui::DrawPlainText(p, Q(std::string(records::FieldView(cell, 1, 3)) + sj("日")), 10,
                           Rgb::FromColorValue(days < 90 ? 16711680 : 255), rect.left() + 2, y, false);
        const std::string_view surface = records::FieldView(cell, 4, 1);
        gui::DrawPlainText(p, Q(records::FieldView(cell, 4, 3)), 10,
                           Rgb::FromColorValue(surface == "T" ? 20480 : surface == "D" ? 0 : 8388736), rect.left() + 36, y,
                           false);
        gui::DrawPlainText(p, Q(records::FieldView(cell, 7, 2)), 10, Rgb::FromColorValue(128), rect.left() + 58, y, false);
        // Two bytes hold either one full-width Shift-JIS digit or two ordinary digits such as 12,
        // so the comparisons use full-width digits. Places beyond five keep the default box
        // colour.
        const std::string place(records::FieldView(cell, 9, 2));
        static const std::string one = sj("１"), two = sj("２"), three = sj("３"), four = sj("４"), five = sj("５");
        std::uint32_t box = 8421504;
        if (place == one)
            box = 13530880;
        else if (place == two)
            box = 5742254;
        else if (place == three)
            box = 4697600;
        else if (place == four || place == five)
            box = 7798990;
        p.fillRect(QRect(QPoint(rect.left() + 73, rect.top() + 1), QPoint(rect.left() + 91, rect.bottom() - 1)),
                   gui::ToQColor(Rgb::FromColorValue(box)));
        // A two-digit place is wider and starts one pixel further left.
        const int placeX = records::TextToIntDef(place) >= 10 ? 74 : 75;
        gui::DrawOutlinedText(p, Q(place), 10, kWhite, kBlack, rect.left() + placeX, y, false);
        gui::DrawPlainText(p, Q(records::FieldView(cell, 11, 8)), 10, kBlack, rect.left() + 94, y, false);
        return;
    }
    // The run's place colours its whole row: 2 takes kPlaceColours[1]. The range test also keeps
    // the index inside the first three entries.
    const int place = records::TextToIntDef(grid.cell(8, row));
    const Rgb background = place >= 1 && place <= 3 ? look::kPlaceColours[place - 1] : kWhite;
    Rgb font = kBlack;
    if (col == 1) {
        font = sexColour;
    } else if (col == 4) {
        // The grade is read from column 5, so this column is coloured to match the class beside
        // it.
        const int grade = GradeOf(grid.cell(5, row));
        font = Rgb::FromColorValue(grade == 1 ? 16711680 : grade == 2 ? 255 : grade == 3 ? 20480 : 3355443);
    } else if (col == 6) {
        static const std::string turf = sj("芝"), dirt = sj("ダ"), jump = sj("障");
        // Tests the start of the cell. A cell shorter than the prefix compares unequal, so an
        // empty one stays black.
        if (cell.compare(0, turf.size(), turf) == 0)
            font = Rgb::FromColorValue(20480);
        else if (cell.compare(0, dirt.size(), dirt) == 0)
            font = Rgb::FromColorValue(16711680);
        else if (cell.compare(0, jump.size(), jump) == 0)
            font = Rgb::FromColorValue(255);
    }
    gui::DrawGridCell(grid, p, col, row, rect, state, gs.sortColumn, background, font, current, false, ShownLength(false, col));
}

void PersonAnalysisWindow::gridPressed(gui::StringGrid &grid, Qt::MouseButton button, QPoint pos)
{
    if (m_ctx.state.Busy || shell::DataAccessRefused(m_ctx))
        return;
    GridState &gs = stateOf(grid);
    gs.clicked = true;
    int col = -1, row = -1;
    if (!grid.cellAt(pos, &col, &row))
        return;
    if (row == 0) {
        const std::size_t c = static_cast<std::size_t>(col);
        // resetGridState sizes the list, and before the first analysis it may not cover this
        // column.
        if (c >= gs.ascending.size())
            return;
        // Sorts with the stored direction and then flips it, so pressing the same header again
        // reverses the order.
        gui::SortGridByColumn(grid, col, gs.ascending[c]);
        gs.ascending[c] = !gs.ascending[c];
        gs.sortColumn = col;
        grid.invalidateGrid();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    if (col == 0) {
        gs.markedRow = row;
        // Column 0 is fixed, so the current cell goes to column 1 of that row, and in
        // GridClickMode it is that cell's link that opens.
        grid.setCurrentCell(1, row);
    }
    grid.invalidateGrid();
    if (m_ctx.settings.GridClickMode)
        OpenLinkOfCell(grid);
}

void PersonAnalysisWindow::gridMoved(gui::StringGrid &grid, Qt::MouseButtons, QPoint pos)
{
    const auto cell =
        gui::HoverCell(grid, m_ctx.state.Busy || m_ctx.state.DownloadBusy, m_ctx.settings.GridClickMode, pos, 1, 1);
    // No cell means the pointer is not over one to follow, so the current cell stays.
    if (!cell)
        return;
    stateOf(grid).clicked = true;
    grid.setCurrentCell(cell->first, cell->second);
}

void PersonAnalysisWindow::OpenLinkOfCell(gui::StringGrid &grid)
{
    const int row = grid.row();
    if (row < 1 || row >= grid.rowCount() || !m_ctx.openLink)
        return;
    // The whole row is passed on, because the key of a link may come from other cells than the
    // pressed one.
    GridRow cells;
    for (int c = 0; c < grid.colCount(); ++c)
        cells.push_back(grid.cell(c, row));
    const CellLink link = isHorseGrid(grid) ? HorseGridLink(cells, grid.col()) : RunGridLink(m_subject, cells, grid.col());
    if (link.noData) {
        base::ShowNoDataMessage(m_ctx.notifier, 1);
        return;
    }
    // An empty kind marks a cell without a link; nothing opens and no message appears.
    if (link.kind.empty())
        return;
    auto &state = m_ctx.state;
    // This state has to be set before openLink below, so that the screen it opens can find it.
    if (link.kind == "UM" && !link.horseStatsDate.empty())
        state.HorseStatsDate = link.horseStatsDate;
    if (link.kind == "RA") {
        state.SelectHorseId = link.markHorseId;
        state.SelectHorsePending = true;
        state.MarkHorses = true;
        state.MarkedHorseIds = "*" + link.markHorseId;
    }
    m_ctx.openLink(link.kind, link.key);
}

} // namespace kv::analysis
