/*
 * Starts a renamed copy of the sleep program and checks that the finder sees it by part of its
 * name while it runs, and no longer once it has been killed and reaped.
 */
#include "platform/system/processfinder.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace fs = std::filesystem;

TEST(ProcScanProcessFinder, FindsARunningProgramByPartOfItsName)
{
    // The process id keeps test runs at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("kv_finder_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // A name longer than the 15 bytes the kernel keeps as the short name.
    fs::path program = dir / "ProbeKlvFetchXyzLongName";
    fs::copy_file("/bin/sleep", program, fs::copy_options::overwrite_existing);

    kv::ProcScanProcessFinder finder;
    EXPECT_FALSE(finder.isRunning("KlvFetchXyzLongName"));

    // argv takes non-const pointers, so the arguments live in strings that outlast the spawn.
    std::string path = program.string();
    std::string seconds = "30";
    char *argv[] = {path.data(), seconds.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ), 0);
    bool seen = false;
    // The new name may not be visible at once, so this polls for about a second at most.
    for (int i = 0; i < 100 && !seen; ++i) {
        seen = finder.isRunning("KlvFetchXyzLongName");
        if (!seen)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(finder.isRunning("ProbeKlv"));
    EXPECT_FALSE(finder.isRunning("klvfetchxyz")) << "letter case counts";
    EXPECT_FALSE(finder.isRunning(""));

    kill(pid, SIGKILL);
    int status = 0;
    // Without this wait the killed child would linger as a zombie with an entry in the process
    // table.
    waitpid(pid, &status, 0);
    EXPECT_FALSE(finder.isRunning("KlvFetchXyzLongName"));
    fs::remove_all(dir);
}
