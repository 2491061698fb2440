/*
 * Takes an flock once, in the constructor, and keeps it by keeping the descriptor open until the
 * destructor closes it. A failed constructor leaves m_fd at -1 and the reason in m_error.
 */
#include "platform/system/filelock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kv {

FileLock::FileLock(const std::filesystem::path &path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        m_error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may change errno; both the test and the message below need the
        // code of flock.
        const int error = errno;
        ::close(fd);
        m_heldElsewhere = error == EWOULDBLOCK;
        m_error = m_heldElsewhere ? path.string() + " is held by another process"
                                  : "cannot lock " + path.string() + ": " + std::strerror(error);
        return;
    }
    m_fd = fd;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileLock::State FileLock::Test(const std::filesystem::path &path)
{
    // Non-blocking: a fifo in the lock's place must not hang the caller.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? State::Free : State::Unknown;
    State state = State::Free;
    // A shared request is refused only by an exclusive holder, so two tests at once do not see
    // each other as Held.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        state = errno == EWOULDBLOCK ? State::Held : State::Unknown;
    ::close(fd);
    return state;
}

} // namespace kv
