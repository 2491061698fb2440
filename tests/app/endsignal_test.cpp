// The real program, started offscreen, ended by a signal: it saves as a normal quit does.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/datapath.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Follows the running test binary's own link, so the program is found in the same folder whatever
// the working directory is.
fs::path ProgramBesideTheTests()
{
    return fs::read_symlink("/proc/self/exe").parent_path() / "Kelvaro2";
}

// A file that cannot be opened gives an empty text, so polling for the lock before it exists is
// just a mismatch.
std::string FileText(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The parameter is the number of the signal to send.
class EndSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndSignal, SavesTheSettingsAsAQuitDoes)
{
    kv::testsupport::TempFolder home("kv_endsignal");
    const fs::path data = home / "share";
    const fs::path product = data / kv::base::kProductFolderName;
    const fs::path run = home / "run";
    fs::create_directories(product / "Feed");
    fs::create_directories(home / "db" / "Kelvaro2EX_Data");
    fs::create_directories(run);
    // Replaces the mode by 0700, the access the XDG rules ask of a runtime directory.
    fs::permissions(run, fs::perms::owner_all);
    // A database is known, so no first start's message waits for an answer.
    std::ofstream(product / kv::base::kDataPathFileName) << "[Data]" << (home / "db").string() << "\r\n";
    const fs::path user = product / "Kelvaro2EX" / "User";

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child gets its home, data and runtime folders inside the temporary folder, so the
    // settings of whoever runs the tests stay untouched.
    if (pid == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("HOME", home.path().c_str(), 1);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        const std::string program = ProgramBesideTheTests().string();
        ::execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        // Reached only when exec fails. Without it the child would go on through the test as a
        // second copy of the test program.
        _exit(127);
    }
    // Up once it holds its lock (its signal handlers come before it).
    const fs::path lock = run / "Kelvaro2.lock";
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (FileText(lock) != std::to_string(pid) + "\n" && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
    ASSERT_EQ(FileText(lock), std::to_string(pid) + "\n");
    // Give it the time to show its window; the signal must work at any point anyway.
    std::this_thread::sleep_for(500ms);
    // Missing before the signal, so finding it afterwards shows that it was written at the end.
    EXPECT_FALSE(fs::exists(user / "NWindow.dat"));

    ASSERT_EQ(::kill(pid, GetParam()), 0);
    int status = 0;
    pid_t ended = 0;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    // WNOHANG makes waitpid return 0 while the child still runs, so a program that hangs ends in
    // the failure below and not in an endless wait.
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    // Killed and then waited for, so that neither a running program nor a zombie is left behind.
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "the program did not end";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, without its save";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (const char *name : {"Option.dat", "NWindow.dat", "TextPath.dat"})
        EXPECT_TRUE(fs::exists(user / name)) << name;
}

// The generator puts the signal's name in place of an index at the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Signals, EndSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int> &param) {
                             return std::string(param.param == SIGTERM ? "SIGTERM" : param.param == SIGHUP ? "SIGHUP" : "SIGINT");
                         });

} // namespace
