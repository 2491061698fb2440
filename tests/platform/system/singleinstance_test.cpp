/*
 * Tries the single-instance lock on real files under the temporary folder. A lock belongs to one
 * name within one folder: a second holder is refused until the first releases it or its process
 * ends. A folder that cannot be made, or one prepared with the wrong mode, the wrong owner or a
 * link, must end in Failed. Each test works in a folder of its own and removes it when it runs to
 * its end.
 */
#include "platform/system/singleinstance.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Returns a path at which nothing exists; the process id keeps test programs running at once
// apart. Tests that need the folder make it themselves, the others leave that to acquire().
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

    // Both objects live in one process, so the lock must also hold between them: a POSIX record
    // lock, owned by the process, would let this one in.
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
    fs::path run = freshFolder("kv_stale_");
    fs::path dir = run / "run";
    fs::create_directories(dir);
    // acquire() refuses a folder open to others, and the mode create_directories gives depends on
    // the umask, so it is set here.
    fs::permissions(dir, fs::perms::owner_all);
    {
        std::ofstream(dir / "Kelvaro2.lock") << "99999\n";
    }
    // A child takes the lock and dies without releasing it.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        kv::SingleInstance child("Kelvaro2", dir);
        // _exit runs no destructors, so only the end of the process can drop the lock. The exit
        // status carries the result to the parent, which would not see a failed expectation in the
        // child.
        _exit(child.acquire() == kv::SingleInstance::Result::Acquired ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    kv::SingleInstance me("Kelvaro2", dir);
    EXPECT_EQ(me.acquire(), kv::SingleInstance::Result::Acquired);
    fs::remove_all(run);
}

TEST(SingleInstance, FolderThatCannotBeMadeFails)
{
    fs::path dir = freshFolder("kv_nolock_");
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    // A regular file as a parent stops even a privileged user, which missing permissions would
    // not.
    kv::SingleInstance blocked("Kelvaro2", dir / "file" / "sub");
    EXPECT_EQ(blocked.acquire(), kv::SingleInstance::Result::Failed);
    fs::remove_all(dir);
}

TEST(SingleInstance, MakesItsFolderPrivate)
{
    fs::path dir = freshFolder("kv_private_");
    kv::SingleInstance lock("Kelvaro2", dir / "run");
    ASSERT_EQ(lock.acquire(), kv::SingleInstance::Result::Acquired);
    EXPECT_EQ(fs::status(dir / "run").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(lock.error().empty());
    fs::remove_all(dir);
}

TEST(SingleInstance, PreparedFoldersAndLinksAreRefused)
{
    // What another local user could have left in the shared temporary folder before the first
    // start: the lock's folder open to others, the folder or the lock a link to a file the user
    // may write, a folder of their own.
    fs::path dir = freshFolder("kv_prepared_");
    fs::create_directories(dir / "private");
    fs::permissions(dir / "private", fs::perms::owner_all);
    const fs::path victim = dir / "victim.dat";
    std::ofstream(victim) << "precious";

    struct Case {
        const char *name;
        void (*prepare)(const fs::path &dir);
    } cases[] = {
        {"open folder", [](const fs::path &d) {
             fs::create_directories(d / "run");
             fs::permissions(d / "run", fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
         }},
        {"folder link", [](const fs::path &d) { fs::create_directory_symlink(d / "private", d / "run"); }},
        {"lock link", [](const fs::path &d) {
             fs::create_directories(d / "run");
             fs::permissions(d / "run", fs::perms::owner_all);
             fs::create_symlink(d / "victim.dat", d / "run" / "Kelvaro2.lock");
         }},
        {"other owner", [](const fs::path &d) {
             fs::create_directories(d / "run");
             fs::permissions(d / "run", fs::perms::owner_all);
             // Only a privileged test run can give a folder to someone else.
             if (::geteuid() == 0)
                 (void)!::chown((d / "run").c_str(), 65534, 65534);
         }},
    };
    for (const Case &c : cases) {
        // Without privileges the chown does nothing and the folder would be a proper one, so
        // acquire() would succeed.
        if (std::string(c.name) == "other owner" && ::geteuid() != 0)
            continue;
        // remove_all takes away a link itself, not its target, so "private" and the victim last
        // through all cases.
        fs::remove_all(dir / "run");
        c.prepare(dir);
        kv::SingleInstance lock("Kelvaro2", dir / "run");
        EXPECT_EQ(lock.acquire(), kv::SingleInstance::Result::Failed) << c.name;
        EXPECT_FALSE(lock.error().empty()) << c.name;
        EXPECT_FALSE(fs::exists(dir / "private" / "Kelvaro2.lock")) << c.name;
        std::ifstream in(victim);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "precious") << c.name;
    }
    fs::remove_all(dir);
}
