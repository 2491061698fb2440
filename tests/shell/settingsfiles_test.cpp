/*
 * Checks the small settings files and the folder setup: window placement, menu buttons, text
 * folder, data folder and the user's own folders. Placement and button files are raw bytes with a
 * reader and a writer, tested for round trips and for input that is too short or too long. A
 * restored placement can still lie off the present screens, which is the concern of the separate
 * fitting functions. The folder tests work on disk below a name containing the process id, and
 * clear it before and after use.
 */
#include "shell/foldersetup.h"
#include "base/datapath.h"
#include "shell/menubuttons.h"
#include "shell/textpath.h"
#include "shell/windowplacement.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/text/cp932.h"

using namespace kv::shell;
namespace fs = std::filesystem;

// The file is four 32-bit numbers (left, top, width, height), then the maximise byte and three
// more bytes, 20 in all.
TEST(WindowPlacement, RestoreRules)
{
    WindowPlacement maximised{10, 20, 1024, 700, true};
    std::string bytes = WindowPlacementBytes(maximised);
    ASSERT_EQ(bytes.size(), 20u);
    // The explicit length is needed because the text contains zero bytes, at which a plain literal
    // would end.
    EXPECT_EQ(bytes.substr(16), std::string("\x01\0\0\0", 4));
    EXPECT_EQ(RestoreWindowPlacement(bytes), maximised);

    // Little-endian, signed: a negative top becomes 0 and the height grows by as much.
    std::string negativeTop = WindowPlacementBytes({-8, -30, 900, 600, false});
    // The top starts at byte 4, and the lowest byte of -30 is 0xE2.
    EXPECT_EQ(static_cast<unsigned char>(negativeTop[4]), 0xE2);
    // 600 + 30 = 630 keeps the bottom edge where it was. The negative left is not corrected.
    EXPECT_EQ(RestoreWindowPlacement(negativeTop), (WindowPlacement{-8, 0, 900, 630, false}));

    // Wholly left of the screen: not placed.
    EXPECT_EQ(RestoreWindowPlacement(WindowPlacementBytes({-1000, 0, 999, 600, false})), std::nullopt);
    // The right edge decides: -1000 + 999 = -1 is off the screen, while -1000 + 1000 = 0 is still
    // accepted.
    EXPECT_NE(RestoreWindowPlacement(WindowPlacementBytes({-1000, 0, 1000, 600, false})), std::nullopt);
    // The maximise byte counts for every file of 20 bytes, also when its bounds are not applied.
    EXPECT_TRUE(RestoreMaximised(WindowPlacementBytes({-1000, 0, 999, 600, true})));
    EXPECT_TRUE(RestoreMaximised(bytes));
    EXPECT_FALSE(RestoreMaximised(negativeTop));
    // One byte too few or too many makes the file invalid for this flag as well.
    EXPECT_FALSE(RestoreMaximised(bytes.substr(0, 19)));
    EXPECT_FALSE(RestoreMaximised(bytes + "x"));

    // Any other size: not placed.
    EXPECT_EQ(RestoreWindowPlacement(bytes.substr(0, 19)), std::nullopt);
    EXPECT_EQ(RestoreWindowPlacement(bytes + "x"), std::nullopt);
    EXPECT_EQ(RestoreWindowPlacement(""), std::nullopt);

    // The three trailing bytes are ignored; any non-zero maximise byte maximises.
    std::string odd = bytes;
    odd[16] = 7;
    odd[19] = 'z';
    // The arrow does not check for an empty result. It can be used here because only the trailing
    // bytes were changed and the bounds are still good.
    EXPECT_TRUE(RestoreWindowPlacement(odd)->maximised);
}

TEST(WindowPlacement, FitsTheScreens)
{
    const std::vector<ScreenArea> laptop{{0, 0, 1600, 1000}};
    // Primary 1366 x 728 (a panel below), a second screen to its right.
    const std::vector<ScreenArea> two{{0, 0, 1366, 728}, {1366, 0, 1920, 1080}};
    // The largest 32-bit value. Added to a left edge of 200 it no longer fits in 32 bits, so edges
    // summed in that type would overflow.
    constexpr std::int32_t huge = 2147483647;
    // A window that fits and still touches a screen is kept, even where it hangs over the edge
    // (900 + 1000 > 1600). Otherwise each direction is treated by itself: the size is cut to the
    // screen, then the window is moved in. 3000 becomes 1600 - 800 = 800, and 5000 becomes 728 -
    // 700 = 28. The screen with the larger share is used: from 1300, only 66 columns lie on the
    // first. A size of 0 becomes 1.
    struct Case {
        const char *what;
        WindowPlacement saved;
        const std::vector<ScreenArea> &screens;
        WindowPlacement fitted;
    } cases[] = {
        {"fits: kept", {40, 30, 1000, 700, false}, laptop, {40, 30, 1000, 700, false}},
        {"hangs over the edge but fits: kept", {900, 600, 1000, 700, true}, laptop, {900, 600, 1000, 700, true}},
        {"left edge off screen: kept", {-8, 0, 900, 630, false}, laptop, {-8, 0, 900, 630, false}},
        {"damaged sizes", {0, 0, huge, huge, false}, laptop, {0, 0, 1600, 1000, false}},
        {"damaged sizes, moved in", {200, 100, huge, huge, false}, laptop, {0, 0, 1600, 1000, false}},
        {"too wide only", {300, 50, 2000, 700, false}, laptop, {0, 50, 1600, 700, false}},
        {"on a screen that is gone", {3000, 2000, 800, 600, false}, laptop, {800, 400, 800, 600, false}},
        {"far beyond, damaged too", {huge, huge, huge, huge, false}, laptop, {0, 0, 1600, 1000, false}},
        {"on the second screen: kept", {1500, 100, 1200, 900, false}, two, {1500, 100, 1200, 900, false}},
        {"mostly on the second: fits it", {1300, 0, 1900, 1200, false}, two, {1366, 0, 1900, 1080, false}},
        {"too high for the primary", {10, 0, 1000, 768, false}, two, {10, 0, 1000, 728, false}},
        {"below both: primary", {100, 5000, 1000, 700, false}, two, {100, 28, 1000, 700, false}},
        {"no size", {50, 50, 0, 0, false}, laptop, {50, 50, 1, 1, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FitPlacementToScreens(c.saved, c.screens), c.fitted) << c.what;
    // With no screens known there is nothing to fit to, so even damaged sizes come back unchanged.
    EXPECT_EQ(FitPlacementToScreens({0, 0, huge, huge, true}, {}), (WindowPlacement{0, 0, huge, huge, true}));
}

TEST(WindowPlacement, ChildFramesLieWhollyInTheirArea)
{
    // The MDI area of a maximised main window on a 1366 x 768 screen.
    const ScreenArea area{0, 0, 1362, 690};
    // Unlike a main window, a frame may not hang over an edge: 150 + 594 passes 690, so its top
    // becomes 690 - 594 = 96. A minimum size outranks the area, so a frame that must be 720 high
    // starts at 0 and reaches 30 below it.
    struct Case {
        const char *what;
        ScreenArea frame;
        std::int32_t minWidth, minHeight;
        ScreenArea fitted;
    } cases[] = {
        {"inside: kept", {20, 20, 686, 594}, 0, 0, {20, 20, 686, 594}},
        {"cascaded below the bottom: up", {150, 150, 686, 594}, 0, 0, {150, 96, 686, 594}},
        {"past the right edge: left", {900, 0, 686, 400}, 0, 0, {676, 0, 686, 400}},
        {"above and left of the area: in", {-30, -10, 400, 300}, 0, 0, {0, 0, 400, 300}},
        {"higher than the area: shrunk", {0, 100, 686, 900}, 0, 0, {0, 0, 686, 690}},
        {"but not below its minimum", {0, 100, 686, 900}, 686, 720, {0, 0, 686, 720}},
    };
    for (const Case &c : cases) {
        const ScreenArea out = FitFrameInArea(c.frame, area, c.minWidth, c.minHeight);
        // Compared as vectors, so that a failure prints all four numbers.
        EXPECT_EQ((std::vector<std::int32_t>{out.left, out.top, out.width, out.height}),
                  (std::vector<std::int32_t>{c.fitted.left, c.fitted.top, c.fitted.width, c.fitted.height}))
            << c.what;
    }
}

TEST(MenuButtons, FileVariants)
{
    auto codes = [](const std::string &bytes) { return ShownMenuButtonCodes(MenuButtonsFromBytes(bytes)); };
    // Every byte 1: 16 buttons, 6, 12 and 16 stay hidden.
    auto all = codes(std::string(19, '\x01'));
    // One byte per button code, 0 to 18, less the three codes that stay hidden whatever their byte
    // says.
    EXPECT_EQ(all.size(), 16u);
    EXPECT_EQ(static_cast<int>(all.size()) * kMenuButtonWidth, 960);
    EXPECT_EQ(std::count(all.begin(), all.end(), 6) + std::count(all.begin(), all.end(), 12) +
                  std::count(all.begin(), all.end(), 16), 0);
    // Every byte 0: none.
    EXPECT_TRUE(codes(std::string(19, '\0')).empty());
    // Short: the missing bytes are 0. Long: the rest is ignored. Any non-zero byte shows.
    EXPECT_EQ(codes(std::string("\x01\x00\x05", 3)), (std::vector<int>{0, 2}));
    EXPECT_TRUE(codes("").empty());
    EXPECT_EQ(codes(std::string(19, '\0') + "\x01\x01"), std::vector<int>{});
    // No file: the twelve defaults.
    EXPECT_EQ(ShownMenuButtonCodes(DefaultMenuButtons()),
              (std::vector<int>{0, 1, 2, 4, 5, 7, 8, 9, 10, 11, 13, 15}));
    // What the dialog writes reads back the same.
    auto flags = MenuButtonsFromBytes(std::string("\x01\x00\x01", 3));
    // Three bytes are read but 19 are written, the absent ones as 0, so a short file becomes full
    // length once saved.
    std::string written = MenuButtonBytes(flags);
    EXPECT_EQ(written, std::string("\x01\x00\x01", 3) + std::string(16, '\0'));
    EXPECT_EQ(MenuButtonsFromBytes(written), flags);
}

TEST(MenuButtons, CaptionsAndCommandWords)
{
    using kv::text::sj;
    // The number always takes two places, with a blank before a single digit.
    EXPECT_EQ(MenuButtonCaption(0), " 0" + sj("終了"));
    EXPECT_EQ(MenuButtonCaption(9), " 9" + sj("コース"));
    EXPECT_EQ(MenuButtonCaption(11), "11" + sj("調教師"));
    EXPECT_EQ(MenuButtonCaption(18), "18" + sj("ヘルプ"));
    // A hidden code and one past the last, 18, both give an empty caption.
    EXPECT_EQ(MenuButtonCaption(6), "");
    EXPECT_EQ(MenuButtonCaption(19), "");
    // The command word is the caption without its leading number. An empty caption gives an empty
    // word.
    EXPECT_EQ(MenuCommandWord(MenuButtonCaption(15)), sj("馬券帳"));
    EXPECT_EQ(MenuCommandWord(""), "");
}

TEST(TextPath, LinesAndDefaults)
{
    fs::path fallback = "/base/Text/";
    // No lines at all: the fallback folder is used and opening it is on.
    auto s = ParseTextPath({}, fallback);
    EXPECT_EQ(s.TextFolder, fallback);
    EXPECT_TRUE(s.OpenTextFolder);
    using kv::text::sj;
    // The line is CP932 text while paths here are UTF-8, so the reader has to convert it, and
    // TextPathLines has to convert it back.
    s = ParseTextPath({sj("/home/u/出力/"), "0"}, fallback);
    EXPECT_EQ(s.TextFolder, fs::path("/home/u/出力/"));
    EXPECT_FALSE(s.OpenTextFolder);
    EXPECT_EQ(TextPathLines(s), (std::vector<std::string>{sj("/home/u/出力/"), "0"}));
    // An empty folder line counts as not set, even though the second line is there.
    EXPECT_EQ(ParseTextPath({"", "1"}, fallback).TextFolder, fallback);
}

TEST(FolderSetup, DataPathTakesTheLastExistingDataFolder)
{
    fs::path dir = fs::temp_directory_path() / ("kv_datapath_" + std::to_string(getpid()));
    // Removes what an earlier process with the same id may have left.
    fs::remove_all(dir);
    fs::create_directories(dir / "old");
    fs::create_directories(dir / "データ");
    using kv::text::sj;
    // The second entry wins because the missing folder after it is skipped. The last three lines
    // must not count: a different tag, no path, or a blank before the tag. Two of them name "old",
    // so accepting either would change the result.
    std::vector<std::string> lines = {
        "[Data]" + (dir / "old").string(),
        "[Data]" + sj((dir / "データ").string()),
        "[Data]" + (dir / "gone").string(),   // does not exist: passed over
        "[Other]" + (dir / "old").string(),
        "[Data]",
        " [Data]" + (dir / "old").string(),
    };
    auto found = kv::base::DataFolderFromPathLines(lines);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, dir / "データ");
    EXPECT_FALSE(fs::exists(dir / "gone")) << "never created";
    // Appending an empty part gives the path its closing slash, which matters when paths are
    // compared.
    EXPECT_EQ(kv::base::DatabaseRoot(*found), dir / "データ" / "Kelvaro2EX_Data" / "");
    // A lone entry whose folder is missing gives no result, the same as an empty list.
    EXPECT_FALSE(kv::base::DataFolderFromPathLines({"[Data]" + (dir / "gone").string()}));
    EXPECT_FALSE(kv::base::DataFolderFromPathLines({}));
    fs::remove_all(dir);
}

TEST(FolderSetup, MakesTheProgramsOwnFolders)
{
    // The base lies one level below the process's own folder, so removing the parent also clears
    // whatever is put beside the base.
    fs::path base = fs::temp_directory_path() / ("kv_folders_" + std::to_string(getpid())) / "Kelvaro";
    fs::remove_all(base.parent_path());
    auto r = SetUpUserFolders(base, "/opt/kv/bin");
    ASSERT_TRUE(r.ok);
    const auto &f = r.folders;
    // The program folder was passed without a closing slash and comes back with one.
    EXPECT_EQ(f.programFolder, fs::path("/opt/kv/bin/"));
    EXPECT_EQ(f.baseFolder, base / "");
    for (const auto &p : {f.userFolder, f.memoFolder, f.tempFolder, f.exTempFolder})
        EXPECT_TRUE(fs::is_directory(p)) << p;
    EXPECT_EQ(f.exTempFolder, base / "KelvaroEX" / "Tmp" / "");
    // The paths end in a slash, so the first parent_path only drops that and the second reaches
    // the containing folder.
    EXPECT_EQ(f.userFolder.parent_path().parent_path(), f.memoFolder.parent_path().parent_path())
        << "the memo folder lies beside the user folder";
    EXPECT_FALSE(fs::exists(f.textFolder)) << "made by the export that needs it";
    // SetUpUserFolders does not choose a data folder; the field stays empty.
    EXPECT_TRUE(f.dataFolder.empty());

    // A file where a folder should be: reported, not thrown.
    fs::path blocked = base.parent_path() / "blocked";
    // The unnamed stream closes at once, so the file is in place before the call below.
    std::ofstream(blocked) << "x";
    auto bad = SetUpUserFolders(blocked, "/opt");
    EXPECT_FALSE(bad.ok);
    // The result also names the folder that could not be made.
    EXPECT_FALSE(bad.failedFolder.empty());
    fs::remove_all(base.parent_path());
}
