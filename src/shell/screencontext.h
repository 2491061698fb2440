#pragma once

#include <functional>
#include <string_view>

#include "shell/appstate.h"
#include "shell/optionsettings.h"
#include "platform/system/clock.h"
#include "platform/system/notifier.h"
#include "platform/system/processlauncher.h"
#include "records/folders.h"

namespace kv::records {
class RecordCache;
class RecordReaders;
} // namespace kv::records
namespace kv::race {
struct CurrentRace;
}

namespace kv::shell {

// What every screen window is given when the main window makes it. Everything it refers to lives
// as long as the main window; a window keeps the reference, never a copy of the state.
struct ScreenContext {
    AppState &state;                      // pending flags, the hand-over, Busy (through BusyGuard)
    Notifier &notifier;                   // every message box
    const records::Folders &folders;      // the database, user, memo, text and temporary folders
    OptionSettings &settings;             // Option.dat as read and changed by the settings dialog
    const Clock &clock;
    ProcessLauncher &launcher;            // Qel, KlvFetch and the like
    const records::RecordReaders &readers;
    records::RecordCache &cache;          // the one record cache
    race::CurrentRace &currentRace;       // the race the race card shows
    // Opens another window for a record: the link dispatcher (kinds "UM", "DE", "RA", ...).
    std::function<void(std::string_view kind, std::string_view key)> openLink;
    // The main window's progress panel: shown (true) or hidden, the bar's position of its maximum,
    // and a breath for the user interface inside long loops. Any may be empty in tests.
    std::function<void(bool)> showProgress;
    std::function<void(int position, int maximum)> setProgress;
    std::function<void()> pumpEvents;
    // The data-access guard: true (after its message) while data may not be touched, because the
    // downloader runs or a restart is due. A command asks it before it reads the database.
    std::function<bool()> dataAccessBlocked;
    // Clears the hover mark of the main window's menu bar: a screen calls it when the mouse moves
    // over it, so that no menu button stays lit. May be empty in tests.
    std::function<void()> clearMenuHover;
};

// Whether the data-access guard refuses now (it has shown its message then).
[[nodiscard]] inline bool DataAccessRefused(const ScreenContext &context)
{
    return context.dataAccessBlocked && context.dataAccessBlocked();
}

// Whether a screen's command must not run now: a data job runs, or the guard refuses. Busy is
// asked first, so that the guard's message is not shown for a command that would not run anyway.
[[nodiscard]] inline bool CommandRefused(const ScreenContext &context)
{
    return context.state.Busy || DataAccessRefused(context);
}

} // namespace kv::shell
