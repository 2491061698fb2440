/*
 * Builds the main window's widgets and turns menu items, bar buttons and links into screens,
 * downloads and dialogs. The constructor wires the parts together, FormCreate then starts the
 * session, and activation events count only after that has succeeded. Menu items mostly run
 * through runCommand, while bar buttons first pass menuBarCommand; screens are opened either by
 * the link dispatcher or by showOrCreate. The session's state carries the busy flags and the
 * pending screen between these steps. Closing, an outside request to end and a desktop session's
 * save all store the settings and placement through the session's Finish.
 */
#include "app/mainwindow.h"

#include <cstdlib>
#include <string_view>

#include <QAction>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <vector>

#include "platform/look/cellundermouse.h"
#include "shell/jvlinkcheck.h"
#include "base/messages.h"
#include "base/version.h"
#include "shell/screencontext.h"
#include "shell/windowplacement.h"
#include "shell/linkdispatcher.h"
#include "shell/manualtopics.h"
#include "app/desktopmanualopener.h"
#include "app/menucustomisedialog.h"
#include "app/screens.h"
#include "personal/favourites.h"
#include "race/currentrace.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "app/settingsdialog.h"
#include "platform/gui/gradientpanel.h"
#include "platform/gui/gradientprogressbar.h"
#include "platform/gui/stringgrid.h"
#include "realtime/ui/realtimecommands.h"

namespace kv::app {

namespace {

// The dispatcher's download before a race card opens: what it handed over, on the progress panel.
class PanelDownload : public shell::RealtimeDownload {
public:
    // Keeps a reference to the owning pointer, not to the object, because the constructor makes
    // this adapter before m_realtime is filled. The pointer must be set by the time a download is
    // asked for.
    explicit PanelDownload(std::unique_ptr<realtime::RealtimeCommands> &commands) : m_commands(commands) {}
    int DownloadRealtimeData() override { return m_commands->DownloadHandedOver(); }

private:
    std::unique_ptr<realtime::RealtimeCommands> &m_commands;
};

} // namespace

// The order of the second half matters: the dispatcher takes references to the screen host,
// readers, current race and download adapter, and the realtime commands take one to the screen
// context, so each must exist before its user is built.
MainWindow::MainWindow(shell::MainSession::Services services, std::filesystem::path baseFolder,
                       std::filesystem::path programFolder, jvlink::JVLink &jvlink, QWidget *parent)
    : QMainWindow(parent), m_session(services, std::move(baseFolder), std::move(programFolder)),
      m_jvlink(jvlink)
{
    setObjectName(QStringLiteral("MainForm"));
    setMinimumSize(800, 600);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *menuPanel = new gui::GradientPanel(central);
    menuPanel->SetGradationStartColor({255, 255, 255});
    menuPanel->SetGradationEndColor({200, 216, 255});
    menuPanel->SetGradationVector(true);
    // Moves over the panel beside the buttons arrive here; moves over the MDI area's background
    // come through eventFilter instead.
    connect(menuPanel, &gui::GradientPanel::mouseMoved, this, [this](QPoint) { clearMenuBarHover(); });
    m_menuPanel = menuPanel;
    m_menuPanel->setObjectName(QStringLiteral("GP_Menu"));
    m_menuPanel->setFixedHeight(30);
    auto *menuLayout = new QHBoxLayout(m_menuPanel);
    menuLayout->setContentsMargins(4, 4, 4, 4);
    m_menuBar = new MenuButtonBar(m_menuPanel);
    menuLayout->addWidget(m_menuBar);
    // The busy flag is read through a function, so the bar sees its present value and not the one
    // at construction.
    m_menuBar->setHandlers([this] { return state().Busy; }, [this](shell::MenuCommand c) { menuBarCommand(c); });
    // Without tracking, Qt reports mouse moves only while a button is held, and the hover mark
    // would stay.
    m_menuPanel->setMouseTracking(true);
    m_area = new QMdiArea(central);
    m_area->setObjectName(QStringLiteral("MdiArea"));
    m_progressPanel = new gui::GradientPanel(central);
    m_progressPanel->setObjectName(QStringLiteral("GP_Progress"));
    m_progressPanel->SetGradationStartColor({255, 255, 255});
    m_progressPanel->SetGradationEndColor({200, 216, 255});
    m_progressPanel->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_progressPanel->setFixedHeight(24);
    m_progressBar = new gui::GradientProgressBar(m_progressPanel);
    m_progressBar->setObjectName(QStringLiteral("PB_Bar"));
    m_progressBar->setGeometry(0, 4, 200, 16);
    m_progressPanel->hide();
    layout->addWidget(m_menuPanel);
    // The stretch factor gives the MDI area all spare height; the panels above and below are fixed
    // at 30 and 24 pixels.
    layout->addWidget(m_area, 1);
    layout->addWidget(m_progressPanel);
    setCentralWidget(central);

    // An MDI area receives its mouse events on the viewport, so both the tracking and the filter
    // belong there and not on the area itself.
    m_area->viewport()->setMouseTracking(true);
    m_area->viewport()->installEventFilter(this);
    m_screens = new MdiScreenHost(m_area);
    m_readers = std::make_unique<records::RecordReaders>(m_session.Folders(), records::RecordCache::shared());
    m_currentRace = std::make_unique<race::CurrentRace>();
    // Points at the session's own object instead of a copy. m_session is declared before
    // m_currentRace and is therefore destroyed after it.
    m_currentRace->emptyRun = &m_session.EmptyPastRun();
    m_download = std::make_unique<PanelDownload>(m_realtime);
    m_dispatcher = std::make_unique<shell::LinkDispatcher>(shell::LinkDispatcher::Services{
        m_session, *m_screens, *m_readers, records::RecordCache::shared(), *m_currentRace, *m_download,
        [this](bool shown) { showProgressPanel(shown); }, [] { QCoreApplication::processEvents(); },
        [this](bool shown) {
            // The hourglass lives as long as the held object: true creates it, false destroys it,
            // and a repeated false finds the pointer already null.
            if (shown)
                m_dispatcherCursor = std::make_unique<gui::OverrideCursor>(gui::OverrideCursor::Kind::Hourglass);
            else
                m_dispatcherCursor.reset();
        }});
    // The fields are filled by position, so this list has to follow the order of ScreenContext's
    // declaration. The lambdas look up the window's members when called, not now.
    m_screenContext = std::make_unique<shell::ScreenContext>(shell::ScreenContext{
        m_session.State(), m_session.notifier(), m_session.Folders(), m_session.Settings(), m_session.clock(),
        m_session.launcher(), *m_readers, records::RecordCache::shared(), *m_currentRace,
        [this](std::string_view kind, std::string_view key) { OpenLink(kind, key); },
        [this](bool shown) { showProgressPanel(shown); },
        [this](int position, int maximum) {
            // The maximum is set first, so a new job's position is never set against the previous
            // job's range.
            m_progressBar->SetMax(maximum);
            m_progressBar->SetPosition(position);
        },
        [] { QCoreApplication::processEvents(); }, [this] { return m_session.DataAccessBlocked(); },
        [this] { clearMenuBarHover(); }});
    // This fills the pointer that the download adapter refers to; from here on the dispatcher can
    // download.
    m_realtime = std::make_unique<realtime::RealtimeCommands>(realtime::RealtimeCommands::Services{
        *m_screenContext, m_jvlink, base::kVersionText, this, m_progressPanel, m_progressBar,
        [this] { clearMenuBarHover(); }, [this](std::string_view topic) { showManualPage(topic); },
        [this] { refreshAfterRealtime(); }});
    m_manualOpener = std::make_unique<DesktopManualOpener>();
    RegisterScreens(*m_screens, *m_screenContext);
    buildMenus();
    // The flag is set before the caption is made, because the caption shows it.
    m_session.State().DebugMode = debugModeRequested(std::getenv("KELVARO2_DEBUG"));
    setWindowTitle(captionText(m_session.State().DebugMode));
}

// Defined here, where the types that the header only declares are complete, as unique_ptr needs
// them to be for deleting.
MainWindow::~MainWindow() = default;

// Only the exact text counts: "1" gives true, while null, "0", "10" and "true" all give false.
bool MainWindow::debugModeRequested(const char *environmentValue)
{
    return environmentValue != nullptr && std::string_view(environmentValue) == "1";
}

QString MainWindow::captionText(bool debugMode)
{
    QString caption = QStringLiteral("ケルバ Ver ") + QString::fromLatin1(base::kVersionText);
    if (debugMode)
        caption += QStringLiteral("(mode-debug)");
    return caption;
}

// The id becomes both the object name and the key in m_actions, so a second command with the same
// id would replace the first in the map. The menu owns the action; the map only points at it.
QAction *MainWindow::addCommand(QMenu *menu, const char *id, const QString &text, std::function<void()> run)
{
    auto *a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(id));
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    m_actions[id] = a;
    return a;
}

// The map's transparent comparison lets a string_view be looked up without building a string.
// FormCreate, finishSession and saveForSession use the result for "MI_SokuhouAuto" without a null
// test, so that id must stay registered in buildMenus.
QAction *MainWindow::action(std::string_view id) const
{
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    addCommand(file, "MI_Download", QStringLiteral("データダウンロード(&D)..."),
               [this] { runCommand(shell::MenuCommand::Download); });
    addCommand(file, "MI_Sokuhou", QStringLiteral("速報データ(&R)..."),
               [this] { runCommand(shell::MenuCommand::Sokuhou); });
    // The item's command is empty because the work hangs on toggled, which also fires when code
    // changes the check mark, as FormCreate does; triggered answers only to the user.
    QAction *autoRealtime = addCommand(file, "MI_SokuhouAuto", QStringLiteral("速報データ自動ダウンロード"), [] {});
    autoRealtime->setCheckable(true);
    connect(autoRealtime, &QAction::toggled, this,
            [this](bool on) { m_session.Settings().AutoRealtime = on; });
    file->addSeparator();
    addCommand(file, "MI_Exit", QStringLiteral("終了(&X)"), [this] { runCommand(shell::MenuCommand::Exit); });

    QMenu *race = menuBar()->addMenu(QStringLiteral("レース(&R)"));
    addCommand(race, "MI_Nittei", QStringLiteral("日程(&N)"), [this] { runCommand(shell::MenuCommand::Nittei); });
    addCommand(race, "MI_Konshuu", QStringLiteral("今週のレース(&K)"), [this] { runCommand(shell::MenuCommand::Konshuu); });
    addCommand(race, "MI_Senshuu", QStringLiteral("成績(&S)"), [this] { runCommand(shell::MenuCommand::Senshuu); });
    race->addSeparator();
    addCommand(race, "MI_Kensaku", QStringLiteral("検索(&F)"), [this] { runCommand(shell::MenuCommand::Kensaku); });
    addCommand(race, "MI_Course", QStringLiteral("コース分析(&C)"), [this] { runCommand(shell::MenuCommand::Course); });
    addCommand(race, "MI_Kishu", QStringLiteral("騎手(&J)"), [this] { runCommand(shell::MenuCommand::Kishu); });
    addCommand(race, "MI_Choukyoushi", QStringLiteral("調教師(&T)"), [this] { runCommand(shell::MenuCommand::Choukyoushi); });

    QMenu *personal = menuBar()->addMenu(QStringLiteral("個人(&P)"));
    addCommand(personal, "MI_Favorit", QStringLiteral("お気に入り馬(&L)"), [this] { runCommand(shell::MenuCommand::Favorit); });
    addCommand(personal, "MI_Memo", QStringLiteral("メモ(&M)"), [this] { runCommand(shell::MenuCommand::Memo); });
    addCommand(personal, "MI_Baken", QStringLiteral("馬券帳(&B)"), [this] { runCommand(shell::MenuCommand::Baken); });

    QMenu *tools = menuBar()->addMenu(QStringLiteral("ツール(&T)"));
    addCommand(tools, "MI_Option", QStringLiteral("設定(&O)..."), [this] { runCommand(shell::MenuCommand::Option); });
    addCommand(tools, "MI_MenuCustom", QStringLiteral("メニューボタン設定(&M)..."), [this] {
        // Menu.dat is written at once: never over the files a migration brought in.
        if (commandAllowed())
            openMenuCustomisation();
    });

    QMenu *window = menuBar()->addMenu(QStringLiteral("ウインドウ(&W)"));
    addCommand(window, "MI_Cascade", QStringLiteral("重ねて表示(&C)"), [this] { m_area->cascadeSubWindows(); });
    addCommand(window, "MI_Tile", QStringLiteral("並べて表示(&T)"), [this] { m_area->tileSubWindows(); });
    window->addSeparator();
    addCommand(window, "MI_ForceQuit", QStringLiteral("強制終了(&Q)"), [this] { forceQuit(); });

    QMenu *help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    addCommand(help, "MI_Manual", QStringLiteral("マニュアル(&M)"), [this] { runCommand(shell::MenuCommand::Manual); });
}

// The session has to start before the menu mark, placement and buttons are set, since all three
// are read from it. Kelvaro2Program shows the window only after true and destroys it after false.
bool MainWindow::FormCreate()
{
    if (!shell::JVLinkVersionAccepted(m_jvlink, m_session.notifier()))
        return false;
    if (!m_session.Start())
        return false;
    // This fires toggled if the mark changes, which writes the same value back to the settings.
    action("MI_SokuhouAuto")->setChecked(m_session.Settings().AutoRealtime);
    applyPlacement();
    LoadMenuButtons();
    // A depth of 8 bits means 2^8 = 256 colours.
    if (QScreen *screen = QGuiApplication::primaryScreen(); screen && screen->depth() == 8)
        base::Inform(m_session.notifier(), base::msg::Colours256());
    // Set last: until now event() ignores activations and finishSession saves nothing, so a start
    // that fails cannot overwrite the stored settings.
    m_created = true;
    return true;
}

void MainWindow::applyPlacement()
{
    // The saved rectangle is fitted to the screens present now, which may differ from those it was
    // saved on.
    if (const auto &saved = m_session.Placement()) {
        std::vector<shell::ScreenArea> screens;
        const QScreen *primary = QGuiApplication::primaryScreen();
        if (primary) {
            const QRect a = primary->availableGeometry();
            screens.push_back({a.x(), a.y(), a.width(), a.height()});
        }
        // The primary screen is already in the list and must not enter it twice. A 1920x1080
        // primary with a 1280x1024 screen to its right, both without desktop panels, gives {0, 0,
        // 1920, 1080} and {1920, 0, 1280, 1024}.
        for (const QScreen *screen : QGuiApplication::screens()) {
            if (screen == primary)
                continue;
            const QRect a = screen->availableGeometry();
            screens.push_back({a.x(), a.y(), a.width(), a.height()});
        }
        const shell::WindowPlacement p = shell::FitPlacementToScreens(*saved, screens);
        setGeometry(p.left, p.top, p.width, p.height);
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // Fill the screen beside the panels of the desktop.
        setGeometry(screen->availableGeometry());
    }
    // Done after setGeometry, so that rectangle remains the size the window returns to when it is
    // restored. The flag is added to the present state and leaves its other bits alone.
    if (m_session.PlacementMaximised())
        setWindowState(windowState() | Qt::WindowMaximized);
}

// A maximised window reports the rectangle it would return to, with the maximised state as a
// separate flag. Both normalGeometry and setGeometry leave out the window frame, so saving and
// restoring does not shift the window by the frame's size.
shell::WindowPlacement MainWindow::currentPlacement() const
{
    QRect r = normalGeometry();
    // There may be no normal rectangle yet, for example before the window is first shown; the
    // present one serves then.
    if (!r.isValid())
        r = geometry();
    return {r.x(), r.y(), r.width(), r.height(), isMaximized()};
}

void MainWindow::LoadMenuButtons()
{
    m_menuBar->load(m_session.MenuButtons());
}

void MainWindow::showProgressPanel(bool shown)
{
    // In a window 800 wide the 200 wide bar goes to x = 800 - 200 - 16 = 584. The layout has no
    // margins, so the window's width is also the panel's.
    if (shown) {
        // The bar sits at the right end of the panel.
        m_progressBar->move(width() - m_progressBar->width() - 16, m_progressBar->y());
        m_progressPanel->show();
    } else {
        m_progressPanel->hide();
        // Emptied on hiding, so the next job does not open with the last one's text.
        m_progressPanel->SetCaption(QString());
    }
}

void MainWindow::clearMenuBarHover()
{
    // A position outside the bar matches no button.
    m_menuBar->mouseMoveAt(-1, -1);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *e)
{
    // The mouse over the top panel or the empty client area leaves the bar.
    if (e->type() == QEvent::MouseMove && watched == m_area->viewport())
        clearMenuBarHover();
    // The event is only observed: the base class's answer is returned, so the MDI area still gets
    // its mouse moves.
    return QMainWindow::eventFilter(watched, e);
}

void MainWindow::menuBarCommand(shell::MenuCommand command)
{
    // The bar's own rules come first. Commands that go on to runCommand and open something there
    // must also pass commandAllowed.
    if (!m_session.MenuBarAllows(command))
        return;
    switch (command) {
    case shell::MenuCommand::Exit:
        close();
        break;
    case shell::MenuCommand::Download:
        clearMenuBarHover();
        m_session.RunDownloader();
        break;
    default:
        runCommand(command);
        break;
    }
}

// The choice is left to SelectsCellUnderMouse, which gets the click mode, the cell that was hit
// and its text, the first selectable row and column, and the current cell. The grid changes only
// when it agrees.
void MainWindow::SelectCellUnderMouse(gui::StringGrid &grid, QPoint pos, int firstRow, int firstCol)
{
    int col = -1;
    int row = -1;
    grid.cellAt(pos, &col, &row);
    if (look::SelectsCellUnderMouse(m_session.Settings().GridClickMode, col, row, grid.rowCount(), firstRow, firstCol,
                              grid.col(), grid.row(), grid.cell(col, row)))
        grid.setCurrentCell(col, row);
}

bool MainWindow::event(QEvent *e)
{
    // Activation can arrive before the session has started, when there are no settings to act on
    // yet.
    if (e->type() == QEvent::WindowActivate && m_created)
        FormActivate();
    return QMainWindow::event(e);
}

// Runs at every activation, also when the user comes back from another program, so the session
// decides whether anything is left to do. A start window setting other than the two tested opens
// nothing.
void MainWindow::FormActivate()
{
    switch (m_session.TakeActivation()) {
    case shell::ActivationAction::RunDownloader:
        m_session.RunDownloader();
        break;
    case shell::ActivationAction::OpenStartWindows:
        if (m_session.Settings().StartWindow == shell::StartWindowKind::Calendar)
            runCommand(shell::MenuCommand::Nittei);
        if (m_session.Settings().StartWindow == shell::StartWindowKind::ThisWeek)
            runCommand(shell::MenuCommand::Konshuu);
        break;
    case shell::ActivationAction::None:
        break;
    }
}

// The session may refuse, and then nothing is saved and the window stays. Exit from the menu or
// the bar and forceQuit all arrive here through close().
void MainWindow::closeEvent(QCloseEvent *e)
{
    if (!m_session.CanClose()) {
        e->ignore();
        return;
    }
    finishSession();
    e->accept();
}

void MainWindow::finishSession()
{
    // This week's races hold no data of their own; close them before the main window goes.
    const QString name = QString::fromLatin1(shell::WindowName(shell::ScreenKind::Konshuu).data());
    // subWindowList returns a list of its own, so closing windows inside the loop does not disturb
    // it.
    for (QMdiSubWindow *sub : m_area->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name)
            sub->close();
    // The first test keeps a failed start from saving, the second keeps a close after endOnRequest
    // from saving twice. m_finished is set before Finish, so a nested call during the save does
    // nothing.
    if (m_created && !m_finished) {
        m_finished = true;
        // The menu's check mark is what gets saved, whatever the settings hold by now.
        m_session.Settings().AutoRealtime = action("MI_SokuhouAuto")->isChecked();
        m_session.Finish(currentPlacement());
    }
}

// Calls finishSession directly instead of close(), so the save does not wait for CanClose's
// consent, and does it before the event loop is told to end.
void MainWindow::endOnRequest()
{
    finishSession();
    QCoreApplication::quit();
}

// Unlike finishSession this leaves m_finished false and this week's windows open, because the
// program may go on running. After a finished session there is nothing more to save.
void MainWindow::saveForSession()
{
    if (!m_created || m_finished)
        return;
    m_session.Settings().AutoRealtime = action("MI_SokuhouAuto")->isChecked();
    m_session.Finish(currentPlacement());
}

// Clears both flags that commandAllowed tests, then takes the normal way through closeEvent, so
// the settings are still saved.
void MainWindow::forceQuit()
{
    // The way out when an error left a job marked as running.
    state().Busy = false;
    state().DownloadBusy = false;
    close();
}

// The data guard is asked only when neither busy flag is set.
bool MainWindow::commandAllowed()
{
    if (state().Busy || state().DownloadBusy)
        return false;
    return !m_session.DataAccessBlocked();
}

void MainWindow::OpenLink(std::string_view kind, std::string_view key)
{
    m_dispatcher->OpenLink(kind, key);
}

// A kind that is already open is reused, so anything the screen should pick up, such as the
// pending kind or OpenMode, has to be in the state before this call. WindowOpening stays true
// during the whole opening.
void MainWindow::showOrCreate(shell::ScreenKind kind)
{
    state().WindowOpening = true;
    if (shell::ScreenWindow *open = m_screens->FindScreen(kind)) {
        m_screens->BringForward(*open);
        open->FormActivate();
    } else {
        m_screens->CreateScreen(kind);
    }
    state().WindowOpening = false;
}

void MainWindow::runCommand(shell::MenuCommand command)
{
    // This first switch takes the commands that skip the common gate below: Exit is judged in
    // closeEvent, Download goes straight to the session, Sakusei does nothing and Option makes the
    // same test itself.
    switch (command) {
    case shell::MenuCommand::Exit:
        close();
        return;
    case shell::MenuCommand::Download:
        m_session.RunDownloader();
        return;
    case shell::MenuCommand::Sakusei:
        return;
    case shell::MenuCommand::Option:
        if (commandAllowed())
            openSettings();
        return;
    default:
        break;
    }
    if (!commandAllowed())
        return;
    switch (command) {
    // The first three commands go through the dispatcher, as a link inside a screen does; those
    // further down that open a screen call showOrCreate.
    case shell::MenuCommand::Konshuu:
        OpenLink("DL", "");
        break;
    case shell::MenuCommand::Senshuu:
        OpenLink("SL", "");
        break;
    case shell::MenuCommand::Course:
        OpenLink("CS", "");
        break;
    case shell::MenuCommand::Kishu:
    case shell::MenuCommand::Choukyoushi:
        state().SetPending(shell::ScreenKind::KCList);
        // Both commands share the one KCList screen and differ only in this value, 1 for Kishu and
        // 0 for Choukyoushi. If the screen is open for one of them, the other reuses it.
        state().OpenMode = command == shell::MenuCommand::Kishu ? 1 : 0;
        showOrCreate(shell::ScreenKind::KCList);
        break;
    case shell::MenuCommand::Nittei:
        // The download runs before the calendar is shown, so new data is there when it appears.
        // Its result is dropped: the calendar opens even if the download failed.
        if (m_session.Settings().AutoRealtime)
            (void)m_realtime->AutoDownloadRealtimeData();
        showOrCreate(shell::ScreenKind::Nittei);
        break;
    case shell::MenuCommand::Kensaku:
        showOrCreate(shell::ScreenKind::Kensaku);
        break;
    case shell::MenuCommand::Favorit:
        // True means the user has been told that there are no favourites, so no window opens.
        if (personal::ReportNoFavourites(m_session.Folders().userFolder, m_session.notifier()))
            break;
        state().SetPending(shell::ScreenKind::Favorit);
        showOrCreate(shell::ScreenKind::Favorit);
        break;
    case shell::MenuCommand::Memo:
        state().SetPending(shell::ScreenKind::Memo);
        showOrCreate(shell::ScreenKind::Memo);
        break;
    case shell::MenuCommand::Baken:
        state().SetPending(shell::ScreenKind::Baken);
        showOrCreate(shell::ScreenKind::Baken);
        break;
    case shell::MenuCommand::Sokuhou:
        m_realtime->MI_SokuhouClick();
        break;
    case shell::MenuCommand::Manual:
        showManualPage(shell::manual::kFrontPage);
        break;
    default:
        break;
    }
}

// The opener is looked up at each call, so one passed to setManualOpener later takes effect at
// once.
void MainWindow::showManualPage(std::string_view topic)
{
    const records::Folders &folders = m_session.Folders();
    (void)shell::ShowManualPage(topic, folders.programFolder / shell::manual::kFolderName, folders.tempFolder,
                                m_session.notifier(), *m_manualOpener);
}

// Called by the realtime commands after new data has come in. The race card needs both an open
// Denma screen and a loaded race, whose key rebuilds it through the dispatcher; the calendar is
// refreshed independently of that.
void MainWindow::refreshAfterRealtime()
{
    // An open race card is built again from the new data, an open calendar shows its day anew.
    if (m_screens->FindScreen(shell::ScreenKind::Denma) && m_currentRace->race)
        OpenLink("DE", m_currentRace->race->raceKey);
    if (shell::ScreenWindow *calendar = m_screens->FindScreen(shell::ScreenKind::Nittei))
        calendar->ShowRaceList();
}

// The dialog's settings reach the session only on acceptance; cancelling leaves the session's own
// as they were.
void MainWindow::openSettings()
{
    SettingsDialog dialog(m_session.Settings(), this);
    if (dialog.exec() == QDialog::Accepted)
        m_session.ApplySettings(dialog.settings());
}

void MainWindow::openMenuCustomisation()
{
    MenuCustomiseDialog dialog(m_session.MenuButtons(), this);
    // The bar is rebuilt only after the flags were saved, so after a failed save it keeps showing
    // the old buttons.
    if (dialog.exec() == QDialog::Accepted && m_session.SaveMenuButtons(dialog.flags()))
        LoadMenuButtons();
}

} // namespace kv::app
