/*
 * Checks how stored settings turn into values and back: window placement and menu flags as raw
 * bytes, the text export folder and the data folder as lines of text. The cases feed short, long,
 * empty and odd input to the parsers and compare with exact results, and where a writer exists its
 * output is fed back through the parser. The last two tests work on real directories under the
 * system's temporary folder, named by process id so that parallel runs stay apart. The tests share
 * no state and can run in any order.
 */
#include "app/foldersetup.h"
#include "base/datapath.h"
#include "app/menubuttons.h"
#include "app/textpath.h"
#include "app/windowplacement.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/text/cp932.h"

using namespace kv::app;
namespace fs = std::filesystem;

TEST(WindowPlacement, RestoreRules)
{
    WindowPlacement maximised{10, 20, 1024, 700, true};
    std::string bytes = WindowPlacementBytes(maximised);
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(bytes.substr(16), std::string("\x01\0\0\0", 4));
    EXPECT_EQ(RestoreWindowPlacement(bytes), maximised);

    // Little-endian, signed: a negative top becomes 0 and the height grows by as much.
    std::string negativeTop = WindowPlacementBytes({-8, -30, 900, 600, false});
    // Bytes 4 to 7 hold the top, so its lowest byte comes first: -30 is 0xFFFFFFE2, which puts
    // 0xE2 here.
    EXPECT_EQ(static_cast<unsigned char>(negativeTop[4]), 0xE2);
    // The bottom edge stays put: -30 + 600 = 570 before, while the new height is 600 + 30 = 630. A
    // negative left is kept as it is.
    EXPECT_EQ(RestoreWindowPlacement(negativeTop), (WindowPlacement{-8, 0, 900, 630, false}));

    // Wholly left of the screen: not placed.
    EXPECT_EQ(RestoreWindowPlacement(WindowPlacementBytes({-1000, 0, 999, 600, false})), std::nullopt);
    // The limit is left + width: -1000 + 999 = -1 is rejected, -1000 + 1000 = 0 is still placed.
    EXPECT_NE(RestoreWindowPlacement(WindowPlacementBytes({-1000, 0, 1000, 600, false})), std::nullopt);
    // The maximise byte counts for every file of 20 bytes, also when its bounds are not applied.
    EXPECT_TRUE(RestoreMaximised(WindowPlacementBytes({-1000, 0, 999, 600, true})));
    EXPECT_TRUE(RestoreMaximised(bytes));
    EXPECT_FALSE(RestoreMaximised(negativeTop));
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
    EXPECT_TRUE(RestoreWindowPlacement(odd)->maximised);
}

TEST(MenuButtons, FileVariants)
{
    auto codes = [](const std::string &bytes) { return ShownMenuButtonCodes(MenuButtonsFromBytes(bytes)); };
    // Every byte 1: 16 buttons, 6, 12 and 16 stay hidden.
    auto all = codes(std::string(19, '\x01'));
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
    std::string written = MenuButtonBytes(flags);
    // Writing fills up to the full 19 bytes, one for each code from 0 to 18, so a short file comes
    // back longer but with equal flags.
    EXPECT_EQ(written, std::string("\x01\x00\x01", 3) + std::string(16, '\0'));
    EXPECT_EQ(MenuButtonsFromBytes(written), flags);
}

TEST(MenuButtons, CaptionsAndCommandWords)
{
    using kv::text::sj;
    // The code is padded to two characters, so single digits get a leading space and the names
    // line up.
    EXPECT_EQ(MenuButtonCaption(0), " 0" + sj("終了"));
    EXPECT_EQ(MenuButtonCaption(9), " 9" + sj("コース"));
    EXPECT_EQ(MenuButtonCaption(11), "11" + sj("調教師"));
    EXPECT_EQ(MenuButtonCaption(18), "18" + sj("ヘルプ"));
    // 6 is a code without a button and 19 lies past the last code; both give an empty caption.
    EXPECT_EQ(MenuButtonCaption(6), "");
    EXPECT_EQ(MenuButtonCaption(19), "");
    // The word is the caption without its two-character number: "15馬券帳" gives "馬券帳".
    EXPECT_EQ(MenuCommandWord(MenuButtonCaption(15)), sj("馬券帳"));
    EXPECT_EQ(MenuCommandWord(""), "");
}

TEST(TextPath, LinesAndDefaults)
{
    fs::path fallback = "/base/Text/";
    auto s = ParseTextPath({}, fallback);
    EXPECT_EQ(s.TextFolder, fallback);
    EXPECT_TRUE(s.OpenTextFolder);
    using kv::text::sj;
    s = ParseTextPath({sj("/home/u/出力/"), "0"}, fallback);
    EXPECT_EQ(s.TextFolder, fs::path("/home/u/出力/"));
    EXPECT_FALSE(s.OpenTextFolder);
    EXPECT_EQ(TextPathLines(s), (std::vector<std::string>{sj("/home/u/出力/"), "0"}));
    // An empty folder line counts as no folder, even when the second line is present.
    EXPECT_EQ(ParseTextPath({"", "1"}, fallback).TextFolder, fallback);
}

TEST(FolderSetup, DataPathTakesTheLastExistingDataFolder)
{
    fs::path dir = fs::temp_directory_path() / ("kv_datapath_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "old");
    fs::create_directories(dir / "データ");
    using kv::text::sj;
    // The order carries the test: "old" is repeated after the expected folder under another tag
    // and behind a leading space, so accepting either line would change the result. The bare
    // "[Data]" must not win either.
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
    // Appending "" adds a trailing separator, and path comparison tells "x" from "x/", so the
    // separator is part of what is checked.
    EXPECT_EQ(kv::base::DatabaseRoot(*found), dir / "データ" / "Kelvaro2EX_Data" / "");
    EXPECT_FALSE(kv::base::DataFolderFromPathLines({"[Data]" + (dir / "gone").string()}));
    EXPECT_FALSE(kv::base::DataFolderFromPathLines({}));
    fs::remove_all(dir);
}

TEST(FolderSetup, MakesTheProgramsOwnFolders)
{
    // The base sits one level below the per-process folder, so removing the parent also clears the
    // "blocked" file made beside it later.
    fs::path base = fs::temp_directory_path() / ("kv_folders_" + std::to_string(getpid())) / "Kelvaro";
    fs::remove_all(base.parent_path());
    auto r = SetUpUserFolders(base, "/opt/kv/bin");
    ASSERT_TRUE(r.ok);
    const auto &f = r.folders;
    EXPECT_EQ(f.programFolder, fs::path("/opt/kv/bin/"));
    EXPECT_EQ(f.baseFolder, base / "");
    for (const auto &p : {f.userFolder, f.memoFolder, f.tempFolder, f.exTempFolder})
        EXPECT_TRUE(fs::is_directory(p)) << p;
    EXPECT_EQ(f.exTempFolder, base / "KelvaroEX" / "Tmp" / "");
    // On a path that ends in a separator the first parent_path() only drops the separator; the
    // second reaches the containing folder.
    EXPECT_EQ(f.userFolder.parent_path().parent_path(), f.memoFolder.parent_path().parent_path())
        << "the memo folder lies beside the user folder";
    EXPECT_FALSE(fs::exists(f.textFolder)) << "made by the export that needs it";
    EXPECT_TRUE(f.dataFolder.empty());

    // A file where a folder should be: reported, not thrown.
    fs::path blocked = base.parent_path() / "blocked";
    // The temporary stream is destroyed at the end of the statement, so the file exists and is
    // closed before the call below.
    std::ofstream(blocked) << "x";
    auto bad = SetUpUserFolders(blocked, "/opt");
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.failedFolder.empty());
    fs::remove_all(base.parent_path());
}
