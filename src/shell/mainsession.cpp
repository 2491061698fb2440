/*
 * Holds what lasts from the main window's start to its end: the folders, the option lines and
 * settings, the menu buttons, the window placement and the shared AppState. Start must run first,
 * because the other methods build their paths from the folders it sets. While the program runs,
 * commands pass through DataAccessBlocked, which refuses them during a download or after a
 * migration. Finish writes the options, text path and placement back at the end.
 */
#include "shell/mainsession.h"

#include <system_error>

#include "shell/foldersetup.h"
#include "base/datapath.h"
#include "base/messages.h"
#include "platform/system/filebytes.h"
#include "platform/system/filelock.h"
#include "records/recordcache.h"

namespace kv::shell {

namespace fs = std::filesystem;

namespace {

// The downloader's process name, as the data-access guard looks for it.
constexpr const char *kDownloaderName = "KlvFetch";

// A file that could not be saved, with the system's reason when there is one.
std::string FailedFileLine(const char *name, const SaveResult &saved)
{
    return saved.error.empty() ? std::string(name) : std::string(name) + ": " + saved.error;
}

} // namespace

MainSession::MainSession(Services services, fs::path baseFolder, fs::path programFolder)
    : m_services(services), m_baseFolder(std::move(baseFolder)), m_programFolder(std::move(programFolder))
{
}

// False only when a folder could not be made. A missing database is no failure: it sets FirstRun,
// and TakeActivation later turns that into a downloader start.
bool MainSession::Start()
{
    m_state.RestartPending = false;
    m_state.Closing = false;

    FolderSetupResult folders = SetUpUserFolders(m_baseFolder, m_programFolder);
    // This replaces the whole folder set, so it has to come before RefreshDataFolder, which fills
    // in the data and real-time folders; the other way round they would be lost.
    m_folders = folders.folders;
    if (!folders.ok) {
        base::Warn(m_services.notifier, base::msg::FolderNotMade() + "\n" + folders.failedFolder);
        return false;
    }
    if (!RefreshDataFolder()) {
        base::Inform(m_services.notifier, base::msg::InitialSetup());
        // With no migration function set, nothing counts as copied and no restart is asked for.
        int copied = m_migrate ? m_migrate(m_folders) : 0;
        if (copied > 0) {
            base::Inform(m_services.notifier, base::msg::MigrationDone());
            m_state.RestartPending = true;
        }
        m_state.FirstRun = true;
    }

    auto textPath = m_services.files.readLines(m_folders.userFolder / "TextPath.dat");
    // The default text folder goes in and the parsed one replaces it, so the clean-up below works
    // on the folder really in use.
    m_textPath = ParseTextPath(textPath.value_or(std::vector<std::string>{}), m_folders.textFolder);
    m_folders.textFolder = m_textPath.TextFolder;
    // A save cut short by a crash or a kill leaves its hidden temporary copy behind; nothing else
    // would ever remove them.
    for (const fs::path &folder : {m_folders.userFolder, m_folders.memoFolder, m_folders.textFolder,
                                   m_folders.baseFolder, m_folders.tempFolder, m_folders.exTempFolder})
        if (!folder.empty())
            (void)RemoveLeftoverSaves(folder);

    loadOptionLines();
    m_settings = ReadOptionSettings(m_optionLines);
    records::RecordCache::shared().setByteLimit(RecordCacheByteLimit(m_settings));
    m_state.StartWindowPending = true;

    auto placement = m_services.files.readBytes(m_folders.userFolder / "NWindow.dat");
    m_placement = placement ? RestoreWindowPlacement(*placement) : std::nullopt;
    // A file of bounds left of every screen still says whether the window was maximised.
    m_restoreMaximised = placement && RestoreMaximised(*placement);

    // Safe to call this late: it does not touch FirstRun, StartWindowPending or RestartPending,
    // which were set above.
    m_state.ClearFlags();
    loadMenuButtons();
    m_state.ReferenceDate = m_services.clock.todayKey();
    return true;
}

void MainSession::loadOptionLines()
{
    // A missing file starts as an empty list and takes the same steps as a short one. The user is
    // told only when at least one line was reset.
    auto lines = m_services.files.readLines(m_folders.userFolder / "Option.dat");
    m_optionLines = lines.value_or(std::vector<std::string>{});
    CompleteOptionLines(m_optionLines, m_services.clock.now());
    if (const std::size_t reset = ResetDamagedOptionLines(m_optionLines, m_services.clock.now()); reset > 0)
        base::Inform(m_services.notifier, DamagedOptionLinesMessage(reset));
}

void MainSession::loadMenuButtons()
{
    auto bytes = m_services.files.readBytes(m_folders.userFolder / "Menu.dat");
    m_menuButtons = bytes ? MenuButtonsFromBytes(*bytes) : DefaultMenuButtons();
}

// Sets both database folders or clears both, so callers need to test dataFolder alone.
// DataAccessBlocked calls it again while that is empty, which picks up a database built after the
// start.
bool MainSession::RefreshDataFolder()
{
    auto lines = m_services.files.readLines(m_baseFolder / base::kDataPathFileName);
    auto folder = lines ? base::DataFolderFromPathLines(*lines) : std::nullopt;
    // A database root deleted while the path file still names its parent is no database: the
    // downloader has to build it again.
    std::error_code ec;
    // The error_code form makes an unreachable path count as no directory instead of throwing.
    if (folder && !fs::is_directory(base::DatabaseRoot(*folder), ec))
        folder.reset();
    if (!folder) {
        m_folders.dataFolder.clear();
        m_folders.realtimeFolder.clear();
        return false;
    }
    m_folders.dataFolder = base::DatabaseRoot(*folder);
    m_folders.realtimeFolder = m_folders.dataFolder / "RT" / "";
    return true;
}

bool MainSession::DownloaderRunning() const
{
    // The downloader of this product folder holds the lock file's lock while it runs: another
    // user's or another folder's downloader does not count.
    switch (FileLock::Test(m_baseFolder / base::kDownloaderLockFileName)) {
    case FileLock::State::Free:
        return false;
    case FileLock::State::Held:
        return true;
    case FileLock::State::Unknown:
        break;
    }
    // Reached only when the lock gives no answer. The test goes by process name alone, so here a
    // downloader of another product folder can count too.
    return m_services.processes.isRunning(kDownloaderName);
}

// Shows the message itself when it returns true, so callers stay silent. A running downloader is
// tested first and refuses even while Closing is set. A missing database does not block: the
// search for it is repeated and the answer is still false.
bool MainSession::DataAccessBlocked()
{
    if (DownloaderRunning()) {
        base::Inform(m_services.notifier, base::msg::DownloaderRunning());
        return true;
    }
    // Closing the program is what a due restart asks for, so it is never refused for that.
    if (m_state.RestartPending && !m_state.Closing) {
        base::Inform(m_services.notifier, base::msg::RestartNeeded());
        return true;
    }
    if (m_folders.dataFolder.empty())
        RefreshDataFolder();
    return false;
}

fs::path MainSession::DownloaderPath() const
{
    return m_folders.programFolder / kDownloaderName;
}

// Returns false without a message while a job or download runs; the other refusals have told the
// user.
bool MainSession::RunDownloader()
{
    if (m_state.Busy || m_state.DownloadBusy)
        return false;
    // Closing is raised just for the test, so that a pending restart does not refuse the
    // downloader. It must be lowered before any return, or later commands would slip past the
    // restart check.
    m_state.Closing = true;
    bool blocked = DataAccessBlocked();
    m_state.Closing = false;
    if (blocked)
        return false;
    if (!m_services.launcher.start(DownloaderPath(), {"/2"})) {
        base::Warn(m_services.notifier, base::msg::DownloaderNotStarted() + "\n" + DownloaderPath().string());
        return false;
    }
    return true;
}

// Exit and Download stay usable while a restart is pending; the other commands do not. Sakusei is
// refused without a message.
bool MainSession::MenuBarAllows(MenuCommand command)
{
    if (command == MenuCommand::Sakusei)
        return false;
    if (command == MenuCommand::Exit || command == MenuCommand::Download) {
        m_state.Closing = true;
        bool blocked = DataAccessBlocked();
        m_state.Closing = false;
        return !blocked;
    }
    return !DataAccessBlocked();
}

// Gives one action per call, FirstRun before the start window. After a start without a database,
// three calls give RunDownloader, OpenStartWindows and None.
ActivationAction MainSession::TakeActivation()
{
    if (AppState::Take(m_state.FirstRun))
        return ActivationAction::RunDownloader;
    if (AppState::Take(m_state.StartWindowPending))
        return ActivationAction::OpenStartWindows;
    return ActivationAction::None;
}

bool MainSession::CanClose()
{
    if (m_state.Busy || m_state.DownloadBusy) {
        base::Inform(m_services.notifier, base::msg::StillWorking());
        return false;
    }
    m_state.Closing = true;
    bool blocked = DataAccessBlocked();
    m_state.Closing = false;
    return !blocked;
}

// Changes memory only; the lines reach Option.dat in Finish.
void MainSession::ApplySettings(const OptionSettings &settings)
{
    m_settings = settings;
    WriteDialogOptionLines(m_optionLines, m_settings);
}

bool MainSession::SaveMenuButtons(const MenuButtonFlags &flags)
{
    // The buttons in memory change only after the file was written, so a failed save leaves the
    // old ones in use.
    if (SaveResult saved = m_services.files.saveBytes(m_folders.userFolder / "Menu.dat", MenuButtonBytes(flags));
        !saved.ok) {
        base::Warn(m_services.notifier, base::msg::SaveFailed() + "\n" + FailedFileLine("Menu.dat", saved));
        return false;
    }
    // Going through the bytes again gives the same flags that the next start will read from
    // Menu.dat.
    m_menuButtons = MenuButtonsFromBytes(MenuButtonBytes(flags));
    return true;
}

// A failed save does not stop the ones after it; the failures are gathered into a single warning,
// one line per file.
void MainSession::Finish(const WindowPlacement &placement)
{
    WriteExitOptionLines(m_optionLines, m_settings);
    std::string failed;
    auto note = [&failed](const char *name, const SaveResult &saved) {
        if (!saved.ok)
            failed += "\n" + FailedFileLine(name, saved);
    };
    // With a restart pending, Option.dat and NWindow.dat stay as they are on disk, so this
    // session's values do not overwrite them after the migration. TextPath.dat is written either
    // way.
    if (!m_state.RestartPending)
        note("Option.dat", m_services.files.saveLines(m_folders.userFolder / "Option.dat", m_optionLines));
    note("TextPath.dat", m_services.files.saveLines(m_folders.userFolder / "TextPath.dat", TextPathLines(m_textPath)));
    if (!m_state.RestartPending)
        note("NWindow.dat",
             m_services.files.saveBytes(m_folders.userFolder / "NWindow.dat", WindowPlacementBytes(placement)));
    if (!failed.empty())
        base::Warn(m_services.notifier, base::msg::SaveFailed() + failed);
}

} // namespace kv::shell
