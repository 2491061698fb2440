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

TEST(IncludeOrder, EveryProjectIncludePointsDown)
{
    const std::vector<Violation> found = kv::layering::CheckTree(KV_SOURCE_DIR);
    std::string report;
    for (const Violation &v : found)
        report += v.file + ":" + std::to_string(v.line) + ": " + v.what + "\n";
    EXPECT_TRUE(found.empty()) << report;
}

TEST(IncludeOrder, TheRulesRefuseWhatTheDesignForbids)
{
    using kv::layering::Allowed;
    struct Case {
        const char *folder;
        const char *include;
        bool allowed;
    } cases[] = {
        {"src/race", "records/jv_ra.h", true},
        {"src/race", "app/appstate.h", false},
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
        {"src/calendar", "app/appstate.h", false},
        {"src/calendar/ui", "app/screencontext.h", true},
        {"src/calendar/ui", "app/ui/mainwindow.h", false},
        {"src/calendar/ui", "racecard/ui/denmawindow.h", false},
        {"src/racecard", "prediction/predictrace.h", true},
        {"src/prediction", "racecard/cardstate.h", false},
        {"src/calendar", "personal/memofile.h", true},
        {"src/personal", "calendar/weekraces.h", false},
        {"src/app", "calendar/weekraces.h", true},
        {"src/app", "app/ui/mainwindow.h", false},
        {"src/app/ui", "racecard/ui/denmawindow.h", true},
        {"tools/klvfetch", "app/foldersetup.h", false},
        {"tools/klvfetch", "base/datapath.h", true},
        {"tools/klvfetch/lib", "klvfetch/lib/dbfile.h", true},
        {"tools/klvfetch/ui", "platform/gui/gradationprogressbar.h", true},
        {"tools/klvfetch/ui", "app/appstate.h", false},
        // The shared test support serves core suites: the shell's core, never its windows.
        {"tests/support", "app/mainsession.h", true},
        {"tests/support", "app/ui/diskuserfiles.h", false},
        {"tests/support/sample", "klvfetch/lib/databasebuilder.h", true},
        {"tests/support", "calendar/ui/nitteiwindow.h", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Allowed(c.folder, c.include), c.allowed) << c.folder << " -> " << c.include;
}

TEST(IncludeOrder, CoreFoldersIncludeNoQt)
{
    EXPECT_TRUE(kv::layering::QtAllowed("src/app/ui"));
    EXPECT_TRUE(kv::layering::QtAllowed("src/platform/gui"));
    EXPECT_TRUE(kv::layering::QtAllowed("src/calendar/ui"));
    EXPECT_FALSE(kv::layering::QtAllowed("src/app"));
    EXPECT_FALSE(kv::layering::QtAllowed("src/platform/look"));
    EXPECT_FALSE(kv::layering::QtAllowed("tools/klvfetch/lib"));
    EXPECT_FALSE(kv::layering::QtAllowed("tests/support"));
}
