#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/appstate.h"
#include "race/emptypastrun.h"
#include "shell/menubuttons.h"
#include "shell/optionsettings.h"
#include "shell/textpath.h"
#include "shell/userfiles.h"
#include "shell/windowplacement.h"
#include "platform/system/clock.h"
#include "platform/system/notifier.h"
#include "platform/system/processfinder.h"
#include "platform/system/processlauncher.h"
#include "records/folders.h"

namespace kv::shell {


// What an activation of the main window has to do.
enum class ActivationAction {
    None,
    RunDownloader,      // the first start found no database: fill it
    OpenStartWindows,   // open the start windows chosen in the settings
};

// The main window's life without its widgets: the folders, the settings files, the shared state,
// the data-access guard and the downloader's start. The window calls it at its creation, its
// activations and its close; every message goes through the notifier.
class MainSession {
public:
    struct Services {
        Notifier &notifier;
        const ProcessFinder &processes;
        ProcessLauncher &launcher;
        const Clock &clock;
        UserFiles &files;
    };

    // `baseFolder` is the product folder (…/Kelvaro), `programFolder` where the programs lie.
    MainSession(Services services, std::filesystem::path baseFolder, std::filesystem::path programFolder);

    // The start after the JV-Link tests, in order: folders (no database known: the set-up message,
    // the user-data migration, FirstRun), Option.dat completed and copied out, NWindow.dat, the
    // flags cleared, Menu.dat, today's reference date. False after its message when the program's
    // own folders cannot be made; the program then ends.
    [[nodiscard]] bool Start();

    // Copies older user data into the user folder and returns how many files it copied. This
    // platform has no older installation, so none is set and nothing is copied.
    void setUserDataMigration(std::function<int(const records::Folders &)> migrate)
    {
        m_migrate = std::move(migrate);
    }

    // True, after its message, while data may not be touched: the downloader runs on this product
    // folder (it holds the lock of KlvFetch.lock there; only when that lock cannot be read does a
    // downloader process of any kind count), or (unless the window is closing) a restart is due. When it answers false and no database is known yet it
    // looks for the database again first.
    [[nodiscard]] bool DataAccessBlocked();

    // Reads the database path the downloader wrote; true when a database is known now.
    bool RefreshDataFolder();

    // The download command: refused while busy or while the downloader runs (a pending restart
    // does not stop it); starts KlvFetch beside the program with "/2". True when it was started.
    bool RunDownloader();

    // Whether a click on the menu bar may run its command. "終了" and "ダウン" ask the guard as the
    // close does (only a running downloader refuses them); "作成" has no command; every other
    // command is refused while data may not be touched. Clicks while busy never get here.
    [[nodiscard]] bool MenuBarAllows(MenuCommand command);

    // What this activation has to do; consumes FirstRun, then StartWindowPending.
    [[nodiscard]] ActivationAction TakeActivation();

    // The close test: refused while a job or a download runs (with its message) or while the
    // downloader runs.
    [[nodiscard]] bool CanClose();

    // The end: writes the settings back into the lines and saves Option.dat and NWindow.dat
    // (unless a restart is due: the migrated files must not be overwritten) and TextPath.dat.
    // Each file that cannot be written keeps its old contents and is reported.
    void Finish(const WindowPlacement &placement);

    // The settings dialog's OK: the values into the lines (saved at the end).
    void ApplySettings(const OptionSettings &settings);
    // The menu customisation dialog's OK: Menu.dat written at once. False (reported) on failure.
    bool SaveMenuButtons(const MenuButtonFlags &flags);

    AppState &State() { return m_state; }
    const records::Folders &Folders() const { return m_folders; }
    OptionSettings &Settings() { return m_settings; }
    const OptionSettings &Settings() const { return m_settings; }
    std::vector<std::string> &OptionLines() { return m_optionLines; }
    const MenuButtonFlags &MenuButtons() const { return m_menuButtons; }
    TextPathSettings &TextPath() { return m_textPath; }
    // The placement NWindow.dat gave, or nothing for the screen-based placement.
    const std::optional<WindowPlacement> &Placement() const { return m_placement; }
    // Whether NWindow.dat asks for a maximised window, also when its bounds were not applied.
    bool PlacementMaximised() const { return m_restoreMaximised; }
    // The empty past run the race cache's screens show beyond a runner's history.
    const records::JV_KRS &EmptyPastRun() const { return m_emptyRun; }
    Notifier &notifier() { return m_services.notifier; }
    ProcessLauncher &launcher() { return m_services.launcher; }
    const Clock &clock() const { return m_services.clock; }

    // The downloader beside the program.
    [[nodiscard]] std::filesystem::path DownloaderPath() const;

private:
    [[nodiscard]] bool DownloaderRunning() const;
    void loadOptionLines();
    void loadMenuButtons();

    Services m_services;
    std::filesystem::path m_baseFolder;
    std::filesystem::path m_programFolder;
    std::function<int(const records::Folders &)> m_migrate;

    AppState m_state;
    records::Folders m_folders;
    std::vector<std::string> m_optionLines;
    OptionSettings m_settings;
    MenuButtonFlags m_menuButtons = DefaultMenuButtons();
    TextPathSettings m_textPath;
    std::optional<WindowPlacement> m_placement;
    bool m_restoreMaximised = false;
    records::JV_KRS m_emptyRun = race::MakeEmptyPastRun();
};

} // namespace kv::shell
