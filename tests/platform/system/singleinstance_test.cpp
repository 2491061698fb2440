#include "platform/system/singleinstance.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path freshFolder(const char *tag)
{
    fs::path dir = fs::temp_directory_path() / (std::string(tag) + std::to_string(getpid()));
    fs::remove_all(dir);
    return dir;
}

} // namespace

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    fs::path dir = freshFolder("kv_single_");
    kv::SingleInstance first("Kelvaro2", dir / "run");
    ASSERT_EQ(first.acquire(), kv::SingleInstance::Result::Acquired);
    EXPECT_EQ(first.lockPath(), dir / "run" / "Kelvaro2.lock");

    kv::SingleInstance second("Kelvaro2", dir / "run");
    EXPECT_EQ(second.acquire(), kv::SingleInstance::Result::AlreadyRunning);
    // Another name is another lock.
    kv::SingleInstance other("Qel", dir / "run");
    EXPECT_EQ(other.acquire(), kv::SingleInstance::Result::Acquired);

    first.release();
    EXPECT_EQ(second.acquire(), kv::SingleInstance::Result::Acquired);
    fs::remove_all(dir);
}

TEST(SingleInstance, LockOfADeadProcessIsTakenOver)
{
    fs::path dir = freshFolder("kv_stale_");
    fs::create_directories(dir);
    {
        std::ofstream(dir / "Kelvaro2.lock") << "99999\n";
    }
    // A child takes the lock and dies without releasing it.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        kv::SingleInstance child("Kelvaro2", dir);
        _exit(child.acquire() == kv::SingleInstance::Result::Acquired ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    kv::SingleInstance me("Kelvaro2", dir);
    EXPECT_EQ(me.acquire(), kv::SingleInstance::Result::Acquired);
    fs::remove_all(dir);
}

TEST(SingleInstance, FolderThatCannotBeMadeFails)
{
    fs::path dir = freshFolder("kv_nolock_");
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    kv::SingleInstance blocked("Kelvaro2", dir / "file" / "sub");
    EXPECT_EQ(blocked.acquire(), kv::SingleInstance::Result::Failed);
    fs::remove_all(dir);
}
