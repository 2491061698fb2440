// Every folder's project includes against the layer order: dependencies point down only, and no
// core folder includes Qt. The table is the design's; a new folder must be added to it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layering.h"

namespace fs = std::filesystem;
using kv::layering::Violation;

// Runs the rules over the real source tree, so a forbidden include anywhere in the checked folders
// fails here. The table test below checks the rules themselves.
TEST(IncludeOrder, EveryProjectIncludePointsDown)
{
    // KV_SOURCE_DIR is not defined here and has to come from the build as the root of the tree.
    const std::vector<Violation> found = kv::layering::CheckTree(KV_SOURCE_DIR);
    // All violations are gathered into one text with file and line, so a single run shows
    // everything there is to correct.
    std::string report;
    for (const Violation &v : found)
        report += v.file + ":" + std::to_string(v.line) + ": " + v.what + "\n";
    EXPECT_TRUE(found.empty()) << report;
}

TEST(IncludeOrder, TheRulesRefuseWhatTheDesignForbids)
{
    using kv::layering::Allowed;
    // A folder is given from the root of the tree, an include as it is written in the source,
    // without "src/" or "tools/". Allowed and refused pairs stand side by side: src/calendar/ui
    // may include the shell, src/calendar may not, so a ui folder has rules of its own and does
    // not simply inherit its parent's.
    struct Case {
        const char *folder;
        const char *include;
        bool allowed;
    } cases[] = {
        {"src/race", "records/jv_ra.h", true},
        {"src/race", "shell/appstate.h", false},
        {"src/records", "race/currentrace.h", false},
        {"src/base", "platform/text/cp932.h", true},
        {"src/base", "records/folders.h", false},
        {"src/platform/look", "platform/gui/stringgrid.h", false},
        {"src/platform/gui", "platform/look/rgb.h", true},
        {"src/platform/gui", "records/silks.h", false},
        {"src/replay", "records/jv_ra.h", false},
        {"src/replay", "base/version.h", true},
        {"src/replay/ui", "platform/gui/drawing.h", true},
        {"src/replay/ui", "race/qelfile.h", false},
        {"src/calendar", "shell/appstate.h", false},
        {"src/calendar/ui", "shell/screencontext.h", true},
        {"src/calendar/ui", "app/mainwindow.h", false},
        {"src/calendar/ui", "racecard/ui/racecardwindow.h", false},
        {"src/racecard", "prediction/predictrace.h", true},
        {"src/prediction", "racecard/cardstate.h", false},
        {"src/calendar", "personal/memofile.h", true},
        {"src/personal", "calendar/weekraces.h", false},
        {"src/shell", "calendar/weekraces.h", true},
        {"src/shell", "app/mainwindow.h", false},
        {"src/app", "racecard/ui/racecardwindow.h", true},
        // A screen sees the shell, never the program that registers it; no core sees the program.
        {"src/lists/ui", "shell/screenhost.h", true},
        {"src/lists/ui", "app/mainwindow.h", false},
        {"src/racecard/ui", "app/screens.h", false},
        {"src/racecard", "app/mdiscreenhost.h", false},
        {"src/records", "shell/appstate.h", false},
        {"tools/klvfetch", "shell/foldersetup.h", false},
        {"tools/klvfetch", "base/datapath.h", true},
        {"tools/klvfetch/lib", "klvfetch/lib/dbfile.h", true},
        {"tools/klvfetch/ui", "platform/gui/gradientprogressbar.h", true},
        {"tools/klvfetch/ui", "shell/appstate.h", false},
        // The shared test support serves core suites: the shell's core, never its windows.
        {"tests/support", "shell/mainsession.h", true},
        {"tests/support", "app/diskuserfiles.h", false},
        {"tests/support/sample", "klvfetch/lib/databasebuilder.h", true},
        {"tests/support", "calendar/ui/calendarwindow.h", false},
    };
    // EXPECT lets the loop go on after a mismatch, and the message names the pair, as the table
    // rows carry no names.
    for (const Case &c : cases)
        EXPECT_EQ(Allowed(c.folder, c.include), c.allowed) << c.folder << " -> " << c.include;
}

// Qt is allowed by exact folder and not by its parent: under src/platform, gui may use it and look
// may not. A ui folder may use Qt while the core beside it may not.
TEST(IncludeOrder, CoreFoldersIncludeNoQt)
{
    EXPECT_TRUE(kv::layering::QtAllowed("src/app"));
    EXPECT_TRUE(kv::layering::QtAllowed("src/platform/gui"));
    EXPECT_TRUE(kv::layering::QtAllowed("src/calendar/ui"));
    EXPECT_FALSE(kv::layering::QtAllowed("src/shell"));
    EXPECT_FALSE(kv::layering::QtAllowed("src/platform/look"));
    // The same separation holds outside src, for the library of a tool and for the shared test
    // support.
    EXPECT_FALSE(kv::layering::QtAllowed("tools/klvfetch/lib"));
    EXPECT_FALSE(kv::layering::QtAllowed("tests/support"));
}
