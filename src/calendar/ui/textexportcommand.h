#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calendar/textexport.h"

class QComboBox;
class QWidget;

namespace kv::shell {
struct ScreenContext;
}

namespace kv::calendar {

class ExportRaceContext;

// The text-export command of this week's races: the ticked races written as the
// race-card or the suggested-bets file, with the main window's progress panel, Busy set, the
// window's inputs and every other child window disabled meanwhile; everything is put back on
// every way out.
struct TextExportCommand {
    const shell::ScreenContext &context;
    ExportRaceContext &exportRace;
    QWidget &window;                    // the window of the command, the one child left enabled
    std::vector<std::string> raceKeys;  // the ticked races in grid order
    QComboBox &dayBox;                  // enabled again only with more than one day
    std::vector<QWidget *> inputs;      // the other inputs disabled while it runs
    // Puts the grid back to the race list when it shows a search result; may be empty.
    std::function<void()> showRaceList;
    // Opens the text folder in the file manager; empty: the desktop's own.
    std::function<void(const std::filesystem::path &)> openFolder;

    void run(TextExportMode mode);
};

} // namespace kv::calendar
