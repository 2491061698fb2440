#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <QMainWindow>

#include "shell/mainsession.h"
#include "shell/menubuttons.h"
#include "app/mdiscreenhost.h"
#include "app/menubuttonbar.h"
#include "shell/manualpage.h"
#include "platform/gui/overridecursor.h"
#include "platform/jvlink/jvlink.h"

class QAction;
class QLabel;
class QMdiArea;

namespace kv::gui {
class StringGrid;
class GradientPanel;
class GradientProgressBar;
}
namespace kv::race {
struct CurrentRace;
}
namespace kv::records {
class RecordReaders;
}
namespace kv::realtime {
class RealtimeCommands;
}

namespace kv::shell {
class LinkDispatcher;
class RealtimeDownload;
struct ScreenContext;
}

namespace kv::app {

// The main window: an MDI frame with the main menu, the menu button bar on a top panel and a
// progress panel at the bottom. Its life (folders, settings files, flags, the data-access guard)
// is the session's; the window adds the widgets and the commands.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(shell::MainSession::Services services, std::filesystem::path baseFolder,
               std::filesystem::path programFolder, jvlink::JVLink &jvlink, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The creation: the JV-Link version test, then the session's start, the placement and the
    // menu button bar. False after its message when the program has to end with -1.
    [[nodiscard]] bool FormCreate();

    // The activation: the downloader after a first start, else the start windows once.
    void FormActivate();

    shell::MainSession &session() { return m_session; }
    shell::AppState &state() { return m_session.State(); }
    MdiScreenHost &screens() { return *m_screens; }
    QMdiArea *mdiArea() const { return m_area; }
    jvlink::JVLink &jvlink() { return m_jvlink; }

    // The command of a menu item by its id ("MI_Download", "MI_Konshuu", ...), or null.
    [[nodiscard]] QAction *action(std::string_view id) const;

    // Runs a main menu command as its menu item does.
    void runCommand(shell::MenuCommand command);

    // Opens the screen of a link kind for a key (see shell::LinkDispatcher).
    void OpenLink(std::string_view kind, std::string_view key);

    // The race cache the race card shows, and the readers every screen reads the database with.
    race::CurrentRace &currentRace() { return *m_currentRace; }
    const records::RecordReaders &readers() const { return *m_readers; }

    // The placement the window has now, as NWindow.dat keeps it.
    [[nodiscard]] shell::WindowPlacement currentPlacement() const;

    // The caption: "ケルバ Ver " + the version text.
    [[nodiscard]] static QString captionText(bool debugMode);
    // The debug mode (the search window's 予想, the prediction check) is asked for by starting the
    // program with KELVARO2_DEBUG=1; any other value or none leaves it off.
    [[nodiscard]] static bool debugModeRequested(const char *environmentValue);

    // The top panel that holds the menu button bar (GP_Menu), the bottom progress panel
    // (GP_Progress, hidden but for long jobs) and its bar (PB_Bar).
    QWidget *menuPanel() const { return m_menuPanel; }
    gui::GradientPanel *progressPanel() const { return m_progressPanel; }
    gui::GradientProgressBar *progressBar() const { return m_progressBar; }
    // Shows the progress panel with its bar at the right, or hides it and empties its caption.
    void showProgressPanel(bool shown);

    // Rebuilds the menu button bar from the session's Menu.dat flags.
    void LoadMenuButtons();
    MenuButtonBar *menuButtonBar() const { return m_menuBar; }
    // Clears the menu bar's hover mark; screens call it when the mouse moves over them.
    void clearMenuBarHover();
    // A click on the menu bar: the guard rules of the bar, then the command.
    void menuBarCommand(shell::MenuCommand command);

    // The tables' hover selection: in the "moving selects" click mode the non-blank cell under
    // `pos` (the grid's viewport coordinates) at or after `firstRow` and `firstCol` becomes the
    // current cell.
    void SelectCellUnderMouse(gui::StringGrid &grid, QPoint pos, int firstRow, int firstCol);

    // Shows a help topic of the manual beside the program ("html/2a.html#download") in the
    // desktop's browser; a missing manual or page gives its message. Only the program's own topic
    // names come here.
    void showManualPage(std::string_view topic);
    // The opener of the manual's pages (tests record instead of starting a browser).
    void setManualOpener(std::unique_ptr<shell::ManualOpener> opener) { m_manualOpener = std::move(opener); }

    // The end asked for from outside (SIGTERM, SIGHUP, SIGINT): nothing may ask or refuse now and
    // a job running is not waited for, but the settings are saved as a normal quit saves them;
    // then the program leaves its event loops.
    void endOnRequest();
    // The desktop session's request to save before it ends: the settings saved now, as a quit
    // saves them (and again at a later quit, should the session's end be cancelled).
    void saveForSession();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildMenus();
    QAction *addCommand(QMenu *menu, const char *id, const QString &text, std::function<void()> run);
    void applyPlacement();
    // Shows the open window of a kind again (normal state, activation) or creates it.
    void showOrCreate(shell::ScreenKind kind);
    // The common gate of the menu commands: not busy, no download running, data allowed.
    [[nodiscard]] bool commandAllowed();
    void refreshAfterRealtime();
    void openSettings();
    void openMenuCustomisation();
    void forceQuit();
    // What every end does once: this week's races closed, the settings saved.
    void finishSession();

    shell::MainSession m_session;
    jvlink::JVLink &m_jvlink;
    QMdiArea *m_area = nullptr;
    MdiScreenHost *m_screens = nullptr;
    QWidget *m_menuPanel = nullptr;
    MenuButtonBar *m_menuBar = nullptr;
    gui::GradientPanel *m_progressPanel = nullptr;
    gui::GradientProgressBar *m_progressBar = nullptr;
    std::map<std::string, QAction *, std::less<>> m_actions;
    std::unique_ptr<records::RecordReaders> m_readers;
    std::unique_ptr<race::CurrentRace> m_currentRace;
    std::unique_ptr<realtime::RealtimeCommands> m_realtime;
    std::unique_ptr<shell::RealtimeDownload> m_download;
    std::unique_ptr<shell::ManualOpener> m_manualOpener;
    std::unique_ptr<shell::LinkDispatcher> m_dispatcher;
    std::unique_ptr<gui::OverrideCursor> m_dispatcherCursor;   // the race loading's hourglass
    std::unique_ptr<shell::ScreenContext> m_screenContext;
    bool m_created = false;
    bool m_finished = false;
};

} // namespace kv::app
