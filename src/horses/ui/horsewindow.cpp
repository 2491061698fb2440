/*
 * Shows one racehorse: a header of caption panels, a tabbed page of statistics or the memo, and
 * the grid of its runs below. When a load is pending, FormCreate() parses the handed-over record,
 * loads the run history and calls ShowHorse(), which fills the header and grid and gathers
 * m_stats. Tab_GraphChange() must follow, because it builds the visible page from those
 * statistics. Presses on the grid sort it or open links through OpenGridLink(), which can load
 * another horse into this same window. The parsed horse and its history belong to the window and
 * are replaced together.
 */
#include "horses/ui/horsewindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSignalBlocker>

#include "shell/screencontext.h"
#include "horses/horseprofile.h"
#include "horses/runhistory.h"
#include "horses/statspage.h"
#include "horses/ui/horsememopanel.h"
#include "horses/ui/statstabs.h"
#include "horses/ui/horsewindowcommands.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/canvas.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/drawing.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "race/timeanalysis.h"
#include "records/textutil.h"

namespace kv::horses {

namespace {

using look::Rgb;
using text::sj;

constexpr int kClientWidth = 751;
// The grid gets what is left below the header: 463 - 291 = 172 pixels at the initial height.
constexpr int kHeaderHeight = 291;
// The window can only grow taller than this (its frame not counted).
constexpr int kMinimumClientHeight = 440;
constexpr int kInitialClientHeight = 463;
// Zero-based position of "メモ" in TabCaptions(); it must move when a tab is added or removed before
// it.
constexpr int kMemoTab = 12;

constexpr Rgb kBackStart{163, 228, 186};
constexpr Rgb kBackEnd{111, 185, 118};
constexpr Rgb kBackFrame{69, 109, 67};
constexpr Rgb kGraphBackground{111, 185, 118};

QFont FixedFont(bool bold = false) { return gui::GothicPixelFont(12, bold); }

// Equal start and end colours make the gradient a flat fill. The clickable flag changes only the
// cursor; no click is connected here.
gui::BorderedGradientPanel *FlatPanel(QWidget *parent, QRect at, Rgb fill, bool clickable,
                                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *panel = new gui::BorderedGradientPanel(parent);
    panel->SetGradationStartColor(fill);
    panel->SetGradationEndColor(fill);
    panel->SetGradationWakuColor(kBackFrame);
    panel->SetABorderSize(1);
    panel->SetAlignment(alignment);
    panel->setFont(FixedFont());
    panel->setGeometry(at);
    if (clickable)
        panel->setCursor(Qt::PointingHandCursor);
    return panel;
}

gui::BorderedGradientPanel *CaptionPanel(QWidget *parent, QRect at, const char *caption)
{
    auto *panel = FlatPanel(parent, at, kBackFrame, false, Qt::AlignCenter);
    panel->SetFontColor(look::kWhite);
    panel->setFont(FixedFont(true));
    panel->SetCaption(gui::ToQString(sj(caption)));
    return panel;
}

// Fills row 0 from the left, so the order of the captions is the order of the buttons.
void SetBarCaptions(gui::StringGrid &grid, std::initializer_list<const char *> captions)
{
    int c = 0;
    for (const char *caption : captions)
        grid.setCell(c++, 0, sj(caption));
}

// The order is a contract: the index of the current tab goes unchanged to BuildStatsPage() and
// StatsBarsOf(), and the last one is kMemoTab.
std::vector<std::string> TabCaptions()
{
    std::vector<std::string> captions;
    for (const char *c : {"全成績", "距離", "コース", "間隔", "月", "クラス", "人気", "１位置", "４位置", "ペース", "枠",
                          "斤量", "メモ"})
        captions.push_back(sj(c));
    return captions;
}

} // namespace

// Builds every widget once and leaves the date box, tabs and pages hidden and the grid disabled;
// ShowHorse() reveals them when there is a horse to show.
HorseWindow::HorseWindow(const shell::ScreenContext &context, QWidget *parent) : QWidget(parent), m_ctx(context)
{
    gui::RefuseCloseWhile(*this, [this] { return m_ctx.state.Busy; });
    setObjectName(QStringLiteral("UmaForm"));
    setWindowTitle(QStringLiteral("競走馬"));
    QFont windowFont(QStringLiteral("ＭＳ Ｐゴシック"));
    windowFont.setPixelSize(12);
    setFont(windowFont);

    m_back = new gui::BorderedGradientPanel(this);
    m_back->SetGradationStartColor(kBackStart);
    m_back->SetGradationEndColor(kBackEnd);
    m_back->SetGradationWakuColor(kBackFrame);
    m_back->SetABorderSize(3);
    m_back->setGeometry(0, 0, kClientWidth, kHeaderHeight);

    // The bar states are members because they outlive this call: FormCreate() resets them in
    // place, and SG_GraphDrawCell() reads the chosen rate from m_rateBarState.Hot.
    m_menuBarState = {-1, 5, 80, -2, 0, 0, "", "11111"};
    m_rateBarState = {m_ctx.settings.RateChoice, 3, 48, -2, 1, 1, "", "111"};
    m_menuBar = new gui::StringGrid(m_back);
    m_rateBar = new gui::StringGrid(m_back);
    gui::SetUpButtonBarGrid(*m_menuBar, m_menuBarState);
    gui::SetUpButtonBarGrid(*m_rateBar, m_rateBarState);
    // Five buttons of 80 pixels make 400, three of 48 make 144. The rate bar thus ends at 500 +
    // 144 = 644, where the date box begins.
    m_menuBar->setGeometry(4, 9, 400, 22);
    m_rateBar->setGeometry(500, 9, 144, 22);
    // m_commands is still unset here. The lambda reads the member only when a button is used, and
    // the object is created further down.
    gui::ConnectButtonBar(*this, *m_menuBar, m_menuBarState,
                          [this](const std::string &caption, int) { m_commands->menuCommand(caption); });
    // The rate bar acts as it goes down.
    gui::ConnectButtonBar(*this, *m_rateBar, m_rateBarState, [this](const std::string &, int) { m_commands->rateCommand(); },
                          true);

    m_date = new QComboBox(m_back);
    m_date->setGeometry(644, 9, 97, 22);
    m_date->setMaxVisibleItems(10);
    m_date->setFont(FixedFont());
    m_date->hide();

    // Sized by Taijyu, which therefore must keep the highest value in Panel; put() writes by index
    // without a check.
    m_panels.resize(static_cast<std::size_t>(Panel::Taijyu) + 1);
    auto put = [this](Panel p, gui::BorderedGradientPanel *panel) { m_panels[static_cast<std::size_t>(p)] = panel; };
    put(Panel::Name, FlatPanel(m_back, {8, 36, 283, 20}, {255, 222, 136}, true));
    // Index 0 is the name panel only as long as Panel::Name has the value 0.
    m_panels[0]->setFont(FixedFont(true));
    put(Panel::Seirei, FlatPanel(m_back, {294, 36, 83, 20}, look::kWhite, false, Qt::AlignCenter));
    put(Panel::Kyusha, FlatPanel(m_back, {8, 60, 193, 20}, look::kWhite, true));
    put(Panel::Update, FlatPanel(m_back, {208, 60, 169, 20}, look::kWhite, false));
    CaptionPanel(m_back, {8, 84, 113, 20}, "累計成績");
    const Panel summaries[] = {Panel::All, Panel::Turf, Panel::Dirt, Panel::Jump};
    const Panel ancestors[] = {Panel::Kettouf, Panel::Kettoum, Panel::Kettoumf, Panel::Kettoumm};
    // Rows are 19 pixels apart but 20 high, so neighbouring panels share one border line: tops at
    // 103, 122, 141 and 160.
    for (int k = 0; k < 4; ++k) {
        put(summaries[k], FlatPanel(m_back, {8, 103 + 19 * k, 140, 20}, look::kWhite, false));
        put(ancestors[k], FlatPanel(m_back, {152, 103 + 19 * k, 225, 20}, look::kWhite, true));
    }
    CaptionPanel(m_back, {152, 84, 113, 20}, "血統");
    CaptionPanel(m_back, {8, 182, 57, 20}, "賞金");
    put(Panel::Shoukin, FlatPanel(m_back, {64, 182, 313, 20}, look::kWhite, false));
    CaptionPanel(m_back, {8, 204, 113, 20}, "生産者情報");
    put(Panel::Seisan, FlatPanel(m_back, {8, 223, 369, 20}, look::kWhite, true));
    CaptionPanel(m_back, {8, 245, 113, 20}, "馬主名");
    put(Panel::Umanushi, FlatPanel(m_back, {8, 264, 252, 20}, look::kWhite, true));
    CaptionPanel(m_back, {264, 245, 113, 20}, "連対時馬体重");
    put(Panel::Taijyu, FlatPanel(m_back, {264, 264, 113, 20}, look::kWhite, false, Qt::AlignCenter));

    m_tabs = new StatsTabs(TabCaptions(), m_back);
    m_tabs->setGeometry(384, 36, 362, 245);
    m_tabs->hide();
    connect(m_tabs, &StatsTabs::currentChanged, this, [this](int) { Tab_GraphChange(); });
    m_graph = new gui::StringGrid(m_tabs->page());
    m_graph->setColCount(2);
    m_graph->setRowCount(2);
    m_graph->setFixedCols(0);
    m_graph->setFixedRows(0);
    m_graph->setDefaultRowHeight(16);
    m_graph->setGridLineWidth(0);
    m_graph->setBackgroundColor(gui::ToQColor(kGraphBackground));
    m_graph->setFont(FixedFont());
    m_graph->setColWidth(0, 56);
    m_graph->setColWidth(1, 278);
    // The page is for reading only: every selection is refused.
    m_graph->setSelectCell([](int, int) { return false; });
    m_graph->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState) {
        SG_GraphDrawCell(p, col, row, rect);
    });
    m_graph->hide();
    m_memoPage = new HorseMemoPanel(m_ctx, m_tabs->page());
    // After the revert question the memo page comes back through the tab code, which hands it the
    // current horse before loading.
    m_memoPage->setRebuild([this] { Tab_GraphChange(); });
    m_memoPage->hide();

    m_grid = new gui::StringGrid(this);
    m_grid->setColCount(kHistoryColumns);
    m_grid->setRowCount(2);
    m_grid->setFixedCols(0);
    m_grid->setFixedRows(1);
    m_grid->setDefaultRowHeight(18);
    // Without lines the 22 columns fit the window's width beside the vertical scroll bar.
    m_grid->setGridLineWidth(0);
    m_grid->setBackgroundColor(Qt::white);
    m_grid->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        SG_SeisekiDrawCell(p, col, row, rect, state);
    });
    // This handler, like the draw and press handlers around it, only forwards to a member, so the
    // grid's rules stand together further down.
    m_grid->setSelectCell([this](int, int) { return SG_SeisekiSelectCell(); });
    connect(m_grid, &gui::StringGrid::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) { SG_SeisekiMouseDown(pos); });
    connect(m_grid, &gui::StringGrid::cellDoubleClicked, this, [this](int, int) { SG_SeisekiDblClick(); });
    m_grid->setEnabled(false);

    // Created once the panels, tabs and grid exist, because it is handed the window itself.
    m_commands = new HorseWindowCommands(m_ctx, *this);
    connect(m_back, &gui::GradientPanel::mouseMoved, m_commands, [this](QPoint) { m_commands->GP_BackMouseMove(); });

    // Minimum and maximum width are equal, so the user can change only the height.
    setMinimumSize(kClientWidth, kMinimumClientHeight);
    setMaximumWidth(kClientWidth);
    resize(kClientWidth, kInitialClientHeight);
    // A hidden window gets its resize event only when shown; the grid has its place before.
    m_grid->setGeometry(0, kHeaderHeight, kClientWidth, kInitialClientHeight - kHeaderHeight);
}

HorseWindow::~HorseWindow()
{
    FreeHorseData();
}

gui::BorderedGradientPanel *HorseWindow::panel(Panel p) const
{
    return m_panels[static_cast<std::size_t>(p)];
}

// Only the first show moves the frame to the top left; later shows keep the place the user gave
// it.
void HorseWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->move(0, 0);
}

// The width stays fixed and the grid takes all the height below the header, never less than zero.
void HorseWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_grid->setGeometry(0, kHeaderHeight, kClientWidth, std::max(0, height() - kHeaderHeight));
}

// Only looks at the flag; FormCreate() takes it. An activation without a pending load leaves the
// window as it is.
void HorseWindow::FormActivate()
{
    if (m_ctx.state.IsPending(shell::ScreenKind::Uma))
        FormCreate();
}

// The history list is released through its own function, so the destructor has to call this as
// well. The memo page keeps the old horse's address after the reset; Tab_GraphChange() gives it
// the new one before it loads the page.
void HorseWindow::FreeHorseData()
{
    m_horse.reset();
    records::FreeHistoryList(m_history);
}

// Does nothing unless a load is pending, so OpenGridLink() may call it after any horse link.
void HorseWindow::FormCreate()
{
    if (!m_ctx.state.TakePending(shell::ScreenKind::Uma))
        return;
    gui::OverrideCursor busy;
    FreeHorseData();
    std::string line;
    // Without a handed-over record the line stays empty, and the parser gets that empty line.
    if (const auto *record = m_ctx.state.HandOverAs<shell::handover::Record>())
        line = record->line;
    m_horse = std::make_unique<records::JV_UM>(line, true);
    // The dispatcher hands over parsed lines only; an empty id would match every line.
    if (m_horse->Valid) {
        const race::TimeAnalysis time(m_ctx.folders, m_ctx.cache);
        m_history = LoadRunHistory(m_ctx.readers, time, m_horse->horseId);
    }

    // Back to the starting state for each horse. The rate choice is read from the settings again,
    // so a choice changed since the last load takes effect.
    m_menuBarState = {-1, 5, 80, -2, 0, 0, "", "11111"};
    m_rateBarState = {m_ctx.settings.RateChoice, 3, 48, -2, 1, 1, "", "111"};
    SetBarCaptions(*m_menuBar, {"血統", "お気に入り", "馬別ﾘｽﾄ", "ﾚｰｽ別ﾘｽﾄ", "閉じる"});
    SetBarCaptions(*m_rateBar, {"勝率", "連対", "複勝"});
    m_menuBar->invalidateGrid();
    m_rateBar->invalidateGrid();

    setWindowTitle(gui::ToQString(sj("競走馬：") + records::TrimRight(records::FullWidthSpacesToHalf(m_horse->horseName))));
    // Arms the first-touch rule of SG_SeisekiSelectCell() again for the new rows.
    m_gridTouched = false;
    const HistoryRow &headers = HistoryHeaders();
    for (int c = 0; c < kHistoryColumns; ++c) {
        m_grid->setCell(c, 0, headers[static_cast<std::size_t>(c)]);
        m_grid->setColWidth(c, HistoryColumnWidths()[static_cast<std::size_t>(c)]);
    }
    {
        // The guard ends with this block, so it no longer holds Busy when Tab_GraphChange() asks
        // CommandRefused().
        shell::BusyGuard guard(m_ctx.state);
        ShowHorse();
    }
    // Comes after ShowHorse(), which has just refilled m_stats; an earlier call would draw the
    // previous horse's numbers.
    Tab_GraphChange();
}

// Needs m_horse to be set; FormCreate() sees to that even when the record is not valid. The
// statistics are reset, then filled from the history, and only then turned into texts, so the
// order of the steps must stay.
void HorseWindow::ShowHorse()
{
    const records::JV_UM &horse = *m_horse;
    const int currentYear = m_ctx.clock.now().year;

    const HorseHeaderTexts header = HorseHeader(horse, currentYear);
    auto caption = [this](Panel p, const std::string &sjis) { panel(p)->SetCaption(gui::ToQString(sjis)); };
    caption(Panel::Name, header.name);
    panel(Panel::Name)->setToolTip(gui::ToQString(header.nameHint));
    caption(Panel::Seirei, header.seirei);
    if (header.seireiFrame)
        panel(Panel::Seirei)->SetGradationWakuColor(*header.seireiFrame);
    caption(Panel::Kyusha, header.kyusha);
    caption(Panel::Update, header.update);
    caption(Panel::Seisan, header.seisan);
    caption(Panel::Umanushi, header.umanushi);

    // The grid is not repainted until its rows are all written.
    m_grid->setUpdatesEnabled(false);
    m_grid->setEnabled(false);
    // Row 1 survives the cut to two rows. Left unblanked, it would show the previous horse's last
    // cells beside "未出走", which is written to column 0 alone.
    for (int r = 1; r < m_grid->rowCount(); ++r)
        for (int c = 0; c < kHistoryColumns; ++c)
            m_grid->setCell(c, r, "");
    m_grid->setRowCount(2);
    m_sortColumn = -1;
    m_sortAscending = InitialSortAscending();
    // m_stats is a member used again for each horse, so it is emptied before FillHistory() puts
    // this horse's runs into it.
    records::ResetResultStats(m_stats);

    const std::vector<std::string> items = DateListItems(m_history);
    // A race date left in the shared state by the caller preselects that entry; callers that want
    // none clear it first.
    const int selection = DateListSelection(m_history, m_ctx.state.SelectRaceDate);
    {
        // Refilling the box changes its current index several times; blocked, those changes are
        // not taken for a choice by the user.
        const QSignalBlocker quiet(m_date);
        m_date->clear();
        for (const std::string &item : items)
            m_date->addItem(gui::ToQString(item));
        m_date->setCurrentIndex(selection);
        m_date->setEnabled(!m_history.empty());
    }
    const std::string asOf = AsOfDate(items, selection, m_ctx.clock.todayKey());

    const HistoryFill fill = FillHistory(m_history, selection, m_stats);
    // One row more than the runs, for the heading: ten runs need 11 rows. With no runs the count
    // stays at two, which leaves row 1 free for "未出走".
    if (!fill.rows.empty())
        m_grid->setRowCount(static_cast<int>(fill.rows.size()) + 1);
    for (std::size_t r = 0; r < fill.rows.size(); ++r)
        for (int c = 0; c < kHistoryColumns; ++c)
            m_grid->setCell(c, static_cast<int>(r) + 1, fill.rows[r][static_cast<std::size_t>(c)]);

    const auto summaries = SummaryTexts(m_stats);
    const Panel summaryPanels[] = {Panel::All, Panel::Turf, Panel::Dirt, Panel::Jump};
    const Panel ancestorPanels[] = {Panel::Kettouf, Panel::Kettoum, Panel::Kettoumf, Panel::Kettoumm};
    // k selects the panel and also the ancestor in AncestorText(), so both arrays must keep the
    // order of the texts they receive.
    for (int k = 0; k < 4; ++k) {
        caption(summaryPanels[k], summaries[static_cast<std::size_t>(k)]);
        caption(ancestorPanels[k], AncestorText(horse, k, m_ctx.readers));
    }
    PrizeInput prize;
    prize.horse = &horse;
    prize.history = &m_history;
    // The date is passed on only when an entry after the first is selected; with the first entry
    // it stays empty.
    prize.asOfDate = selection > 0 ? asOf : std::string();
    prize.debutWasJump = fill.debutWasJump;
    prize.currentYear = currentYear;
    caption(Panel::Shoukin, PrizeText(prize));
    caption(Panel::Taijyu, BodyWeightText(m_stats));

    // A horse without runs keeps the grid disabled, so the single notice row cannot be used as a
    // run.
    if (fill.rows.empty()) {
        m_grid->setCell(0, 1, sj("未出走"));
    } else {
        m_grid->setEnabled(true);
        // Whatever InitialSortAscending() gives for column 0, its first press sorts ascending once
        // there are rows.
        m_sortAscending[0] = true;
    }
    // Every path must get here, or the grid would stay frozen; the full redraw then shows all rows
    // at once.
    m_grid->setUpdatesEnabled(true);
    m_grid->invalidateGrid();
    m_date->show();
    m_tabs->show();
}

// Reads the texts back from the grid, not from the history list. After a sort the two orders
// differ, and style and link must fit the row on screen.
HistoryRow HorseWindow::gridRow(int row) const
{
    HistoryRow cells;
    for (int c = 0; c < kHistoryColumns; ++c)
        cells[static_cast<std::size_t>(c)] = m_grid->cell(c, row);
    return cells;
}

void HorseWindow::SG_SeisekiDrawCell(QPainter &p, int col, int row, const QRect &rect, gui::CellState state)
{
    if (row == 0) {
        gui::DrawGridCell(*m_grid, p, col, row, rect, state, m_sortColumn, look::kWhite, look::kBlack, false, false, -1);
        return;
    }
    const HistoryCellStyle style = HistoryCellStyleOf(gridRow(row), col, m_gridTouched);
    // The text sits one pixel lower than in the other grids.
    const QRect lowered(rect.left(), rect.top() + 1, rect.width(), rect.height() - 1);
    // The whole cell is filled first, because the lowered rectangle leaves out the top pixel line,
    // which would keep its old colour.
    p.fillRect(rect, gui::ToQColor(style.background));
    gui::DrawGridCell(*m_grid, p, col, row, lowered, state, m_sortColumn, style.background, style.font, style.hot,
                      style.bold, style.textLength);
}

bool HorseWindow::SG_SeisekiSelectCell()
{
    // The first selection after a load only arms the grid, so that no row lights up before the
    // user has touched it.
    if (!m_gridTouched) {
        m_gridTouched = true;
        m_grid->invalidateGrid();
        return false;
    }
    return true;
}

// Adds up column widths from the first scrolled-in column until the sum exceeds x. With widths of
// 60 and 40, x = 75 passes 60 and stops at 100, the second column; x = 60 belongs to the second as
// well. A press to the right of the last column sorts nothing.
void HorseWindow::sortByHeaderAt(int x)
{
    int right = 0;
    for (int c = m_grid->leftCol() > 0 ? m_grid->leftCol() : 0; c < kHistoryColumns; ++c) {
        right += m_grid->colWidth(c);
        if (right > x) {
            m_sortColumn = c;
            // The present direction is used first and flipped afterwards, so repeated presses on
            // one heading alternate.
            gui::SortGridByColumn(*m_grid, c, m_sortAscending[static_cast<std::size_t>(c)]);
            m_sortAscending[static_cast<std::size_t>(c)] = !m_sortAscending[static_cast<std::size_t>(c)];
            m_grid->invalidateGrid();
            return;
        }
    }
}

// A press within the height of row 0 counts as a heading press and never opens a link, even in
// GridClickMode.
void HorseWindow::SG_SeisekiMouseDown(QPoint pos)
{
    if (shell::CommandRefused(m_ctx))
        return;
    if (pos.y() < m_grid->rowHeight(0)) {
        sortByHeaderAt(pos.x());
        return;
    }
    if (m_ctx.settings.GridClickMode)
        OpenGridLink();
}

// In GridClickMode the press has already opened the link, so the double click must not open it
// again.
void HorseWindow::SG_SeisekiDblClick()
{
    if (m_ctx.state.Busy || m_ctx.settings.GridClickMode || shell::DataAccessRefused(m_ctx))
        return;
    OpenGridLink();
}

// Acts on the current cell, and the column matters: one row can lead to different records.
void HorseWindow::OpenGridLink()
{
    const int row = m_grid->row();
    if (row < 1 || row >= m_grid->rowCount() || !m_ctx.openLink || !m_horse)
        return;
    const int col = m_grid->col();
    const HistoryLink link = HistoryCellLink(gridRow(row), col);
    // A key of blanks counts as no key, so a cell without a record behind it opens nothing.
    if (text::TrimmedAscii(link.key).empty())
        return;
    auto &state = m_ctx.state;
    // A horse link is shown by this very window, so it loads the horse itself after handing over
    // the link. FormCreate() then replaces m_horse and m_history; nothing taken from the old ones
    // may be used after it.
    if (link.kind == "UM") {
        state.SelectRaceDate.clear();
        m_ctx.openLink(link.kind, link.key);
        FormCreate();
    } else if (link.kind == "RA") {
        // Set before openLink(), so that the race screen finds this horse as the one to select;
        // marks left from an earlier selection are dropped.
        state.SelectHorseId = m_horse->horseId;
        state.SelectHorsePending = true;
        state.MarkedHorseIds.clear();
        m_ctx.openLink(link.kind, link.key);
    } else {
        m_ctx.openLink(link.kind, link.key);
    }
}

// Runs on a change of tab, after each load and after a memo revert. When commands are refused, the
// page stays as it was.
void HorseWindow::Tab_GraphChange()
{
    if (shell::CommandRefused(m_ctx))
        return;
    gui::OverrideCursor busy;
    const int tab = m_tabs->currentIndex();
    m_tabs->page()->setGeometry(m_tabs->pageRect());
    // pageRect() is in the coordinates of the tab widget, while the children lie inside the page,
    // so they use the same size from (0, 0).
    const QRect page(QPoint(0, 0), m_tabs->pageRect().size());
    if (tab == kMemoTab) {
        m_graph->hide();
        m_memoPage->setGeometry(page);
        // Set on every visit, because each load replaces the horse object. load() reads the file
        // again, so edits not saved before leaving the tab are gone on return.
        m_memoPage->setHorse(m_horse.get());
        m_memoPage->load();
        m_memoPage->show();
        return;
    }
    m_graph->setEnabled(false);
    m_graph->clearCells();
    m_graph->setTopRow(0);
    m_graph->setRowCount(2);
    m_graph->setColWidth(0, 56);
    m_graph->setColWidth(1, 278);
    // Kept as a member, because drawing later needs each row's scale and the maxima, which the
    // grid's cells do not hold.
    m_page = BuildStatsPage(m_stats, tab);
    // An empty page leaves two blank rows, which are drawn as plain background, and the grid
    // disabled.
    if (!m_page.rows.empty()) {
        m_graph->setRowCount(static_cast<int>(m_page.rows.size()));
        for (std::size_t r = 0; r < m_page.rows.size(); ++r) {
            m_graph->setCell(0, static_cast<int>(r), m_page.rows[r].label);
            m_graph->setCell(1, static_cast<int>(r), m_page.rows[r].counts);
        }
        m_graph->setEnabled(true);
    }
    m_graph->setGeometry(page);
    m_memoPage->hide();
    m_graph->show();
    m_graph->invalidateGrid();
}

// Column 0 is drawn as a raised label, column 1 as bars with the rate and counts over them. The
// bars come from the counts text and the rate now chosen in the rate bar.
void HorseWindow::SG_GraphDrawCell(QPainter &p, int col, int row, const QRect &rect)
{
    const std::string &label = m_graph->cell(0, row);
    // Rows without a label are unused and blend into the page background in both columns.
    if (label.empty()) {
        p.fillRect(rect, gui::ToQColor(kGraphBackground));
        return;
    }
    QFont font = FixedFont();
    p.setFont(font);
    // drawText() takes the y of the baseline, so the ascent is added to the top. The font must be
    // set before the metrics are read.
    const int ascent = p.fontMetrics().ascent();
    if (col == 0) {
        p.fillRect(rect, gui::ToQColor(kBackFrame));
        gui::DrawRaisedEdges(p, rect);
        p.setPen(Qt::white);
        p.drawText(rect.left() + 2, rect.top() + 3 + ascent, gui::ToQString(label));
        return;
    }
    p.fillRect(rect, gui::ToQColor(Rgb{230, 251, 236}));
    const std::string &counts = m_graph->cell(1, row);
    if (counts.empty())
        return;
    const std::size_t r = static_cast<std::size_t>(row);
    // The grid can have rows beyond the end of the page data; those fall back to scale 0, so no
    // index leaves the list.
    const int scale = r < m_page.rows.size() ? m_page.rows[r].scale : 0;
    const StatsCellBars bars = StatsBarsOf(counts, m_page.graphMax[static_cast<std::size_t>(scale)],
                                           m_rateBarState.Hot, m_tabs->currentIndex(), rect.left(), rect.top(),
                                           rect.left() + rect.width(), rect.top() + rect.height());
    // right and bottom are exclusive edges: left 60 and right 100 give a width of 40.
    auto qrect = [](const look::PixelRect &b) { return QRect(b.left, b.top, b.right - b.left, b.bottom - b.top); };
    if (bars.runsBar) {
        p.setPen(QColor(255, 128, 64));
        p.setBrush(QColor(255, 255, 0));
        // With a one-pixel pen Qt draws an outline one pixel wider and higher than the rectangle;
        // the adjustment keeps it within the bar.
        p.drawRect(qrect(bars.runs).adjusted(0, 0, -1, -1));
        p.setBrush(Qt::NoBrush);
    }
    // Drawn after the runs bar, so it covers that bar where the two overlap.
    if (bars.rateBar)
        gui::FillGradient(p, bars.rateStart, qrect(bars.rateRect), bars.rateEnd, true, false, look::kBlack, false);
    // The texts come last, so that neither bar can hide them.
    p.setPen(QColor(128, 0, 128));
    p.drawText(rect.left() + 4, rect.top() + 3 + ascent, gui::ToQString(bars.rateText + "%"));
    p.setPen(Qt::black);
    p.drawText(bars.textLeft, rect.top() + 3 + ascent, gui::ToQString(counts));
}

} // namespace kv::horses
