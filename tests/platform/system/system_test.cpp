#include "platform/system/clock.h"
#include "platform/system/filebytes.h"
#include "platform/system/processlauncher.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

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
