#include "platform/system/clock.h"
#include "platform/system/filebytes.h"
#include "platform/system/processlauncher.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

TEST(Clock, TodayKeyIsEightDigits)
{
    kv::FixedClock clock({2019, 6, 1, 9, 30, 0});
    EXPECT_EQ(clock.todayKey(), "20190601");
}

TEST(SpawnProcessLauncher, StartsByFullPathWithoutAShell)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("kv_launch_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path marker = dir / "out; rm -rf x";
    kv::SpawnProcessLauncher launcher;
    // The argument holds shell syntax: without a shell it is just a file name.
    ASSERT_TRUE(launcher.start("/usr/bin/touch", {marker.string()}));
    for (int i = 0; i < 100 && !fs::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fs::exists(marker));
    EXPECT_FALSE(launcher.start(dir / "no-such-program", {}));
    fs::remove_all(dir);
}

TEST(FileBytes, SavesAtomicallyAndReadsBack)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("kv_filebytes_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "NWindow.dat";

    ASSERT_TRUE(kv::SaveFileBytes(file, std::string("\x01\x00\x02", 3)).ok);
    EXPECT_EQ(kv::ReadFileBytes(file), std::string("\x01\x00\x02", 3));

    // A producer that fails half way leaves the old file whole and no temporary file behind.
    kv::SaveResult failed = kv::SaveFileBytes(file, [](const kv::ByteSink &sink) {
        return sink("half") && false;
    });
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.empty());
    EXPECT_EQ(kv::ReadFileBytes(file), std::string("\x01\x00\x02", 3));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // No folder: refused with a reason; a folder is not a file to read.
    EXPECT_FALSE(kv::SaveFileBytes(dir / "none" / "x.dat", "x").ok);
    EXPECT_FALSE(kv::ReadFileBytes(dir).has_value());
    EXPECT_FALSE(kv::ReadFileBytes(dir / "missing.dat").has_value());

    // Files that report size 0 are still read whole.
    EXPECT_FALSE(kv::ReadFileBytes("/proc/self/comm").value_or("").empty());
    fs::remove_all(dir);
}

TEST(FileBytes, SavesThroughLinksIntoTheirTargets)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("kv_filelinks_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "user");
    fs::create_directories(dir / "elsewhere");
    const fs::path target = dir / "elsewhere" / "Option.dat";
    ASSERT_TRUE(kv::SaveFileBytes(target, "old").ok);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // A relative link, and a link to that link.
    fs::create_symlink("../elsewhere/Option.dat", dir / "user" / "Option.dat");
    fs::create_symlink("Option.dat", dir / "user" / "Second.dat");

    for (const char *name : {"Option.dat", "Second.dat"}) {
        const std::string bytes = std::string("new through ") + name;
        ASSERT_TRUE(kv::SaveFileBytes(dir / "user" / name, bytes).ok) << name;
        EXPECT_TRUE(fs::is_symlink(dir / "user" / name)) << name;
        EXPECT_EQ(kv::ReadFileBytes(target), bytes) << name;
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    }
    // The temporary file went into the target's folder and is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "elsewhere"), fs::directory_iterator()), 1);

    // A link to a file not there yet makes it; links in a circle are refused.
    fs::create_symlink(dir / "elsewhere" / "New.dat", dir / "user" / "New.dat");
    ASSERT_TRUE(kv::SaveFileBytes(dir / "user" / "New.dat", "made").ok);
    EXPECT_EQ(kv::ReadFileBytes(dir / "elsewhere" / "New.dat"), "made");
    fs::create_symlink("B.dat", dir / "user" / "A.dat");
    fs::create_symlink("A.dat", dir / "user" / "B.dat");
    EXPECT_FALSE(kv::SaveFileBytes(dir / "user" / "A.dat", "x").ok);
    EXPECT_TRUE(fs::is_symlink(dir / "user" / "A.dat"));
    fs::remove_all(dir);
}

TEST(FileBytes, LeftoversOfCutSavesAreRemovedAndNothingElse)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("kv_leftovers_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto make = [&](const std::string &name, bool old) {
        std::ofstream(dir / name) << "x";
        if (old)
            fs::last_write_time(dir / name, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    };
    // What a killed save leaves: removed once a minute old.
    make(".Option.dat.a1B2c3", true);
    make(".MM2020.dat.Zz9999", true);
    // Left alone: a save of another program running now, names of other patterns, and the files.
    make(".List.dat.q7W8e9", false);
    make(".List.dat.bak", true);
    make(".List.dat.abc-de", true);
    make("List.dat.a1B2c3", true);
    make(".hidden", true);
    make("List.dat", true);
    fs::create_symlink(dir / "List.dat", dir / ".Link.dat.a1B2c3");
    fs::create_directory(dir / ".Folder.dat.a1B2c3");
    if (::geteuid() == 0) {
        // Another user's file of the same pattern (only a privileged run can make one).
        make(".Theirs.dat.a1B2c3", true);
        ASSERT_EQ(::chown((dir / ".Theirs.dat.a1B2c3").c_str(), 65534, 65534), 0);
    }

    EXPECT_EQ(kv::RemoveLeftoverSaves(dir), 2);
    std::vector<std::string> left;
    for (const auto &e : fs::directory_iterator(dir))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected{".Folder.dat.a1B2c3", ".Link.dat.a1B2c3", ".List.dat.abc-de", ".List.dat.bak",
                                      ".List.dat.q7W8e9", ".hidden", "List.dat", "List.dat.a1B2c3"};
    if (::geteuid() == 0)
        expected.push_back(".Theirs.dat.a1B2c3");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_EQ(kv::RemoveLeftoverSaves(dir / "missing"), 0);
    fs::remove_all(dir);
}
