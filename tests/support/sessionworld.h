#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "shell/mainsession.h"
#include "base/datapath.h"
#include "platform/system/filelock.h"
#include "support/fakeprocessfinder.h"
#include "support/memoryuserfiles.h"
#include "support/recordinglauncher.h"
#include "support/recordingnotifier.h"

namespace kv::testsupport {

// What the main window's session meets outside: recorded messages and starts, a fake process
// list (asked only where the downloader's lock cannot be read), a clock at 4 Jan 2020, user files in memory, and a product folder in a fresh temporary
// folder (removed with the object).
struct SessionWorld {
    explicit SessionWorld(const std::string &tag)
        : root(std::filesystem::temp_directory_path() / (tag + std::to_string(getpid()))), base(root / "Kelvaro")
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "db");
    }
    ~SessionWorld()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    SessionWorld(const SessionWorld &) = delete;
    SessionWorld &operator=(const SessionWorld &) = delete;

    kv::shell::MainSession::Services services() { return {notifier, processes, launcher, clock, files}; }
    // The downloader has named root/db as the database's folder.
    void knowDatabase()
    {
        files.lines[(base / "Klv2EX_DataPath.dat").lexically_normal()] = {"[Data]" + (root / "db").string()};
        std::filesystem::create_directories(root / "db" / "Kelvaro2EX_Data");
    }
    [[nodiscard]] std::filesystem::path user(const char *name) const
    {
        return (base / "Kelvaro2EX" / "User" / name).lexically_normal();
    }
    [[nodiscard]] std::vector<std::string> texts() const
    {
        return notifier.texts();
    }

    // A downloader of this product folder at work: it holds the lock, as KlvFetch does.
    void holdDownloaderLock()
    {
        std::filesystem::create_directories(base);
        downloaderLock = std::make_unique<kv::FileLock>(base / kv::base::kDownloaderLockFileName);
    }
    void releaseDownloaderLock() { downloaderLock.reset(); }

    std::filesystem::path root, base;
    RecordingNotifier notifier;
    FakeProcessFinder processes;
    RecordingLauncher launcher;
    kv::FixedClock clock{{2020, 1, 4, 10, 0, 0}};
    MemoryUserFiles files;
    std::unique_ptr<kv::FileLock> downloaderLock;
};

} // namespace kv::testsupport
