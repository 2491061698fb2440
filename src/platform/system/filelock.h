#pragma once

#include <filesystem>
#include <string>

namespace kv {

// An advisory lock (flock) on a file, held for the object's life. The system frees it with its
// holder, so a killed program leaves no stale lock behind, whatever stays on the disk.
class FileLock {
public:
    enum class State {
        Free,      // nobody holds it (also when the file does not exist)
        Held,      // another open of the file holds it
        Unknown,   // the file cannot be opened or locked for another reason
    };

    // Creates the file when it is missing and takes the lock without waiting. Not locked() when
    // another holds it or the file cannot be made; error() then says why.
    explicit FileLock(const std::filesystem::path &path);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    [[nodiscard]] bool locked() const { return m_fd >= 0; }
    [[nodiscard]] bool heldElsewhere() const { return m_heldElsewhere; }
    [[nodiscard]] const std::string &error() const { return m_error; }

    // Whether someone holds the lock of `path` now, without taking it for longer than the test.
    [[nodiscard]] static State Test(const std::filesystem::path &path);

private:
    int m_fd = -1;
    bool m_heldElsewhere = false;
    std::string m_error;
};

} // namespace kv
