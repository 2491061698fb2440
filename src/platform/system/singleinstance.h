#pragma once

#include <filesystem>
#include <string>

namespace kv {

// Keeps a second copy of a program out. The lock is a file in the user's runtime folder held
// with an exclusive advisory lock for the life of this object; the kernel drops the lock when
// the holder dies, so a lock file left behind by a crash is simply taken over.
class SingleInstance {
public:
    enum class Result {
        Acquired,        // this process is the one instance
        AlreadyRunning,  // another live process holds the lock
        Failed,          // the lock file could not be made
    };

    // `name` names the lock ("Kelvaro2" gives "Kelvaro2.lock"); `folder` is where it lies.
    SingleInstance(std::string name, std::filesystem::path folder);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    [[nodiscard]] Result acquire();
    void release();
    [[nodiscard]] const std::filesystem::path &lockPath() const { return m_path; }

private:
    std::filesystem::path m_path;
    int m_fd = -1;
};

} // namespace kv
