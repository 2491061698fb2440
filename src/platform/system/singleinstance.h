#pragma once

#include <filesystem>
#include <string>

namespace kv {

// Keeps a second copy of a program out. The lock is a file in the user's runtime folder held
// with an exclusive advisory lock for the life of this object; the kernel drops the lock when
// the holder dies, so a lock file left behind by a crash is simply taken over.
//
// The folder is made with mode 0700 when missing and refused unless it is a real folder (not a
// link) owned by this user that nobody else may enter: under the shared temporary folder another
// local user could otherwise make it first and plant a link where the lock goes (the lock's
// truncation would then empty any file this user may write) or hold the lock and keep the
// program from starting. The lock file itself is never opened through a link.
class SingleInstance {
public:
    enum class Result {
        Acquired,        // this process is the one instance
        AlreadyRunning,  // another live process holds the lock
        Failed,          // the folder is not safe or the lock file could not be made (error says why)
    };

    // `name` names the lock ("Kelvaro2" gives "Kelvaro2.lock"); `folder` is where it lies.
    SingleInstance(std::string name, std::filesystem::path folder);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    [[nodiscard]] Result acquire();
    void release();
    [[nodiscard]] const std::filesystem::path &lockPath() const { return m_path; }
    // Why the last acquire failed (the folder or file and the system's reason); empty otherwise.
    [[nodiscard]] const std::string &error() const { return m_error; }

private:
    std::filesystem::path m_path;
    std::string m_error;
    int m_fd = -1;
};

} // namespace kv
