#include "platform/system/clock.h"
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
