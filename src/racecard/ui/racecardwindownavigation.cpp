// The race card's commands of its own: moving between races, the links of its grids and popup,
// the race memo and the simulated replay, and the dispatch of the bars' captions to them.
#include "racecard/ui/racecardwindow.h"

#include <optional>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>

#include "shell/screenkind.h"
#include "base/messages.h"
#include "base/nodatamessage.h"
#include "personal/favourites.h"
#include "personal/memofile.h"
#include "platform/gui/hovercell.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "race/qelreplay.h"
#include "racecard/cardlinklists.h"
#include "racecard/cardsimulation.h"
#include "racecard/oddspage.h"
#include "racecard/racememo.h"
#include "racecard/racenavigation.h"
#include "racecard/ui/cardbars.h"
#include "racecard/ui/oddstab.h"
#include "records/jv_ra.h"
#include "records/jv_um.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/recordreaders.h"

namespace kv::racecard {

namespace {

// Selectors for ShowNoDataMessage(): the first is used when a race list comes back empty, the
// second when the row's runner has no horse record.
constexpr int kNoDataRace = 1;
constexpr int kNoDataHorse = 2;

} // namespace

// Shared gate of the commands that read data or open screens. An unset dataAccessBlocked callback
// blocks nothing. DownloadBusy is not part of the answer, so handlers that must also wait for a
// download test it themselves.
bool RaceCardWindow::commandRefused() const
{
    if (m_context.state.Busy)
        return true;
    return m_context.dataAccessBlocked && m_context.dataAccessBlocked();
}

// Dereferences the grid, the back panel, the tabs and the memo box, so it can run only after these
// exist. The bars are looked up only when a command fires.
void RaceCardWindow::registerCardCommands()
{
    // Page_DenmaChange() receives the object name of the clicked bar's grid as its sender; a bar
    // without a grid counts as SG_MenuBtn1. The byte array is a local so that the pointer stays
    // valid for the whole call.
    auto rebuild = [this](const CardClick &click) {
        const gui::StringGrid *grid = m_bars->grid(click.bar);
        const QByteArray name = grid ? grid->objectName().toLatin1() : QByteArray("SG_MenuBtn1");
        Page_DenmaChange(name.constData());
    };
    m_commands.on(CardCommand::Freeze, rebuild);
    m_commands.on(CardCommand::Mask, rebuild);
    m_commands.on(CardCommand::Rate, rebuild);
    m_commands.on(CardCommand::Navigate, [this](const CardClick &) { SB_LeftClick(); });
    m_commands.on(CardCommand::Seiseki, [this](const CardClick &) { SB_SeisekiClick(); });
    m_commands.on(CardCommand::Simulation, [this](const CardClick &) { SB_SimClick(); });
    m_commands.on(CardCommand::QelReplay, [this](const CardClick &) {
        if (!m_card.holdsRace())
            return;
        gui::OverrideCursor cursor;
        (void)race::StartQelReplay(*m_card.CardRace, m_context.readers, m_context.notifier, m_context.launcher);
    });
    m_commands.on(CardCommand::Course, [this](const CardClick &) {
        if (m_card.holdsRace())
            openLink({"CS", CourseLinkKey(*m_card.CardRace), {}});
    });
    m_commands.on(CardCommand::Close, [this](const CardClick &) {
        // The betting book no longer opens at this race.
        m_context.state.BakenRaceKey.clear();
        gui::CloseScreen(*this);
    });

    connect(m_grid, &gui::StringGrid::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) { SG_DenmaMouseDown(button, pos); });
    connect(m_grid, &gui::StringGrid::cellDoubleClicked, this, [this](int, int) { SG_DenmaDblClick(); });
    connect(m_grid, &gui::StringGrid::mouseReleased, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
        if (button == Qt::LeftButton)
            SG_DenmaClick();
    });
    connect(m_grid, &gui::StringGrid::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) { GP_BackMouseMove(m_grid, pos); });
    trackBackground(m_back);
    trackBackground(m_tabs);
    m_memo->installEventFilter(this);
    connect(m_memo, &QLineEdit::textChanged, this, [this](const QString &) { E_MemoChange(); });
}

// Without mouse tracking Qt reports movement only while a button is held down, and the hovers
// would stay lit when the pointer merely passes over the panel.
void RaceCardWindow::trackBackground(QWidget *panel)
{
    panel->setMouseTracking(true);
    panel->installEventFilter(this);
}

bool RaceCardWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The memo box shares this filter for its double click alone, so its mouse moves are left out.
    // Moves over the panels are acted on here and still reach the panel afterwards.
    if (event->type() == QEvent::MouseMove && watched != m_memo) {
        GP_BackMouseMove(watched, static_cast<QMouseEvent *>(event)->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == m_memo) {
        m_memo->selectAll();
        // Consuming the event keeps QLineEdit from selecting just the word under the pointer,
        // which would replace the full selection.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Serves every cell of the second menu bar, not one direction: the bar's hot cell tells
// NavigateTarget() which move is wanted. If the month file gives no lines or there is no target,
// the card stays on its race.
void RaceCardWindow::SB_LeftClick()
{
    if (commandRefused() || !m_card.holdsRace())
        return;
    const std::string raceKey = m_card.CardRace->raceKey;
    std::string target;
    {
        gui::OverrideCursor cursor;
        // Only the database's month file counts: the real-time folder is not consulted.
        const auto lines = m_context.cache.lines(records::DataFilePath(m_context.folders.dataFolder, "RA", raceKey));
        if (lines)
            target = NavigateTarget(*lines, raceKey, m_card.Bars[BarMenu2].Hot);
    }
    if (!target.empty() && m_context.openLink)
        m_context.openLink("DE", target);
}

// Clears the horse selection and the marks before opening the result. Links overwrite only the
// fields they carry, so values left by an earlier one would otherwise still stand when the "RA"
// screen opens.
void RaceCardWindow::SB_SeisekiClick()
{
    if (commandRefused() || !m_card.holdsRace())
        return;
    if (!RaceHasResult(*m_card.CardRace)) {
        base::Inform(m_context.notifier, NoResultMessage());
        return;
    }
    shell::AppState &state = m_context.state;
    state.SelectHorseId.clear();
    state.MarkedHorseIds.clear();
    state.SelectHorsePending = false;
    state.MarkHorses = false;
    if (m_context.openLink)
        m_context.openLink("RA", m_card.CardRace->raceKey);
}

void RaceCardWindow::SB_SimClick()
{
    // The simulation switches the wait cursor on and off through the callback. Since the optional
    // owns the cursor, one that is still on when StartSimulation() returns is released at the end
    // of this method.
    std::optional<gui::OverrideCursor> cursor;
    (void)StartSimulation(m_card, m_context.folders, m_context.notifier, m_context.launcher, [&cursor](bool on) {
        if (on)
            cursor.emplace();
        else
            cursor.reset();
    });
}

// An unset hand-over field leaves the shared state as it is, while a field set to false or to an
// empty string does overwrite it. All fields are written before the opener runs, so the values are
// in place by then. An empty link changes nothing.
void RaceCardWindow::openLink(const CardLink &link)
{
    if (link.empty())
        return;
    shell::AppState &state = m_context.state;
    const LinkHandOver &h = link.handOver;
    if (h.selectHorseId)
        state.SelectHorseId = *h.selectHorseId;
    if (h.selectHorsePending)
        state.SelectHorsePending = *h.selectHorsePending;
    if (h.markHorses)
        state.MarkHorses = *h.markHorses;
    if (h.markedHorseIds)
        state.MarkedHorseIds = *h.markedHorseIds;
    if (h.selectRaceDate)
        state.SelectRaceDate = *h.selectRaceDate;
    if (h.referenceDate)
        state.ReferenceDate = *h.referenceDate;
    if (m_context.openLink)
        m_context.openLink(link.kind, link.key);
}

// Works on the grid's current cell. The card grid is recognised by identity, the others by object
// name, and a grid with any other name opens nothing.
void RaceCardWindow::OpenLinkOfCell(gui::StringGrid &grid)
{
    const int col = grid.col();
    const int row = grid.row();
    auto cell = [&grid](int c, int r) { return grid.cell(c, r); };
    const QString name = grid.objectName();
    if (&grid == m_grid) {
        std::vector<int> widths;
        for (int c = 0; c < grid.colCount(); ++c)
            widths.push_back(grid.colWidth(c));
        std::vector<int> heights;
        for (int r = 0; r < grid.rowCount(); ++r)
            heights.push_back(grid.rowHeight(r));
        // The last press is turned into an offset inside the current cell, allowing for fixed and
        // scrolled columns and rows, because the link of a card cell can depend on where in the
        // cell the press fell.
        const int x = OffsetInCell(widths, grid.fixedCols(), grid.leftCol(), col, m_mouseDown.x());
        const int y = OffsetInCell(heights, grid.fixedRows(), grid.topRow(), row, m_mouseDown.y());
        openLink(CardCellLink(m_card, m_tabs->currentIndex(), col, row, x, y));
    } else if (name == QLatin1String("SG_Kako")) {
        openLink(KakoCellLink(m_card, cell, col, row));
    } else if (name == QLatin1String("SG_Sankou")) {
        openLink(SankouCellLink(m_card, cell, col, row));
    } else if (name == QLatin1String("SG_Kyori")) {
        openLink(KyoriCellLink(m_card, cell, col, row));
    }
}

void RaceCardWindow::SG_DenmaMouseDown(Qt::MouseButton button, QPoint pos)
{
    if (m_context.state.Busy || m_context.state.DownloadBusy)
        return;
    // Stored before the tab and access tests, since a double click on any tab of this grid reads
    // it later through OpenLinkOfCell(). A press during a busy state keeps the older position.
    m_mouseDown = pos;
    const int tab = m_tabs->currentIndex();
    if (tab != TabDenma && tab != TabDenmaMini)
        return;
    if (m_context.dataAccessBlocked && m_context.dataAccessBlocked())
        return;
    // The right button opens the popup for the row, never a link.
    if (m_context.settings.GridClickMode && button == Qt::LeftButton)
        OpenLinkOfCell(*m_grid);
}

void RaceCardWindow::SG_DenmaDblClick()
{
    if (m_context.state.DownloadBusy || commandRefused())
        return;
    const int tab = m_tabs->currentIndex();
    // In click mode the press has already opened the link on the two tabs before TabOdds, so the
    // double click must not open it again. With the mode on, tab 0 is skipped and tab 5 opens its
    // link; with it off, both open.
    if (!m_context.settings.GridClickMode || tab >= TabOdds)
        OpenLinkOfCell(*m_grid);
    // On the odds tab a double click on a runner's win or place odds books that ticket.
    if (tab == TabOdds && OddsCellBooks(m_grid->col(), m_grid->cell(m_grid->col(), m_grid->row())))
        m_oddsTab->bookWinOrPlace();
}

void RaceCardWindow::SG_DenmaClick()
{
    if (m_tabs->currentIndex() != TabOdds || m_context.state.Busy || m_context.state.DownloadBusy || commandRefused())
        return;
    // The trio and trifecta pages show the odds around the runner now selected.
    const int kind = m_oddsTab->kind();
    // Other kinds of odds do not depend on the selected runner here and need no rebuild.
    if (kind == OddsTrio || kind == OddsTrifecta)
        Page_DenmaChange("SG_Denma");
}

void RaceCardWindow::GP_BackMouseMove(QObject *sender, QPoint pos)
{
    const int tab = m_tabs->currentIndex();
    if (sender == m_grid && (tab == TabDenma || tab == TabDenmaMini)) {
        // While work runs or a wait cursor is shown, the current cell must not follow the mouse;
        // the return also leaves the hovers and the tooltip as they are.
        if (m_context.state.Busy || m_context.state.DownloadBusy || QApplication::overrideCursor())
            return;
        if (const auto cell = gui::HoverCell(*m_grid, false, m_context.settings.GridClickMode, pos, 0, 0))
            m_grid->setCurrentCell(cell->first, cell->second);
    }
    m_bars->clearHovers();
    if (m_context.clearMenuHover)
        m_context.clearMenuHover();
    if (sender == m_grid) {
        // The hint belongs to the header row alone: with a row 0 of 40 pixels, y = 39 shows it and
        // y = 40 does not. In all other cases the empty string removes a tooltip set earlier.
        const bool hint = tab == TabDenma && !m_card.Controls.hint.empty() && m_raceInfo->isChecked()
            && pos.y() < m_grid->rowHeight(0);
        m_grid->setToolTip(hint ? gui::ToQString(m_card.Controls.hint) : QString());
    }
}

void RaceCardWindow::M_KishuClick(bool jockey)
{
    if (commandRefused())
        return;
    openLink(AnalysisLink(m_card, m_grid->row(), jockey));
}

void RaceCardWindow::M_AddSeisekiClick()
{
    if (m_context.state.Busy || m_card.RunnerOfRow(m_grid->row()) < 0 || commandRefused())
        return;
    std::vector<std::string> lines;
    {
        gui::OverrideCursor cursor;
        lines = RaceListRequest(m_card, m_tabs->currentIndex(), m_grid->col(), m_grid->row(),
                                m_context.settings.PastRunCount);
    }
    // A list of one line still counts as no data; it takes two lines to open the list screen.
    if (lines.size() <= 1) {
        base::ShowNoDataMessage(m_context.notifier, kNoDataRace);
        return;
    }
    // The "RL" link has an empty key, so the lines travel through the shared state and must be
    // there before the link opens. They are moved out, and the local list is not to be read after
    // this.
    m_context.state.handOver = shell::handover::Key{std::string(), std::move(lines)};
    if (m_context.openLink)
        m_context.openLink("RL", "");
}

void RaceCardWindow::M_HListAddClick()
{
    // Negative for a row without a runner; the test below must come before the value is used as an
    // index.
    const int i = m_card.RunnerOfRow(m_grid->row());
    if (m_context.state.Busy || i < 0 || commandRefused())
        return;
    const records::JV_UM *horse = m_card.CardHorses[static_cast<std::size_t>(i)];
    if (!horse) {
        base::ShowNoDataMessage(m_context.notifier, kNoDataHorse);
        return;
    }
    personal::FavouriteAdd added = personal::FavouriteAdd::Failed;
    {
        gui::OverrideCursor cursor;
        added = personal::AddFavouriteHorse(m_context.readers, *horse, m_context.notifier);
    }
    // Any outcome but Added ends here, with no done message and no refresh of the favourites
    // screen.
    if (added != personal::FavouriteAdd::Added)
        return;
    if (m_context.settings.ShowDoneMessage())
        base::Inform(m_context.notifier, FavouriteAddedMessage(horse->horseName));
    // Marked even when the done message is switched off in the settings.
    m_context.state.SetPending(shell::ScreenKind::Favorit);
}

void RaceCardWindow::MI_RaceInfoClick()
{
    const bool checked = m_raceInfo->isChecked();
    m_context.settings.RaceInfoChecked = checked;
    m_card.Controls.raceInfoChecked = checked;
    // Computed from the height the tab was built with, not from the current one, so repeated
    // toggling cannot add up.
    m_grid->setRowHeight(0, HeaderRowHeight(checked, m_tabs->currentIndex(), m_builtRow0Height));
}

// Runs at each change of the text, so the memo file is brought up to date while typing. Without a
// race there is nothing to attach the memo to.
void RaceCardWindow::E_MemoChange()
{
    if (!m_card.holdsRace())
        return;
    const std::string typed = gui::ToSjis(m_memo->text());
    const std::string cut = CutRaceMemoText(typed);
    if (cut != typed) {
        // setText() would emit textChanged and enter this method again; the block ends with this
        // scope, so later typing is noticed.
        const QSignalBlocker block(m_memo);
        m_memo->setText(gui::ToQString(cut));
    }
    // The card takes the new memo before the write and keeps it even if saving fails.
    m_card.RaceMemo = personal::EncodeMemoText(cut);
    switch (UpdateRaceMemo(m_context.folders, *m_card.CardRace, cut)) {
    case RaceMemoWrite::Saved:
    // Removing a memo changes the memo screen's list as much as saving one, so both mark that
    // screen.
    case RaceMemoWrite::Deleted:
        m_context.state.SetPending(shell::ScreenKind::Memo);
        break;
    case RaceMemoWrite::Failed:
        base::Inform(m_context.notifier, base::msg::SaveFailed());
        break;
    case RaceMemoWrite::Unchanged:
        break;
    }
}

} // namespace kv::racecard
