/*
 * Checks the folder, opens the lock file, checks what was opened, then takes an flock and writes
 * the pid. A step that fails closes the descriptor and leaves m_fd at -1, so m_fd at 0 or above
 * means that the lock is held. Releasing unlocks and closes but leaves the file on the disk.
 */
#include "platform/system/singleinstance.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

std::string systemError(const std::filesystem::path &path, const char *what, int error)
{
    return path.string() + ": " + what + (error != 0 ? std::string(": ") + std::strerror(error) : std::string());
}

// The lock's folder, made private when missing; an error text when it is not fit for the lock.
std::string checkFolder(const std::filesystem::path &folder)
{
    std::error_code ec;
    // ec is not looked at: if the parents are still missing, mkdir fails next and gives the
    // reason.
    if (folder.has_parent_path())
        std::filesystem::create_directories(folder.parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return systemError(folder, "cannot make the folder", errno);
    struct stat st {};
    // lstat does not follow a link, so a link to a folder fails the S_ISDIR test.
    if (::lstat(folder.c_str(), &st) != 0)
        return systemError(folder, "cannot read the folder", errno);
    if (!S_ISDIR(st.st_mode))
        return systemError(folder, "is not a folder", 0);
    if (st.st_uid != ::geteuid())
        return systemError(folder, "belongs to another user", 0);
    // The mask keeps the bits of group and others: 0700 leaves 0 and passes, 0750 leaves 050 and
    // is refused.
    if ((st.st_mode & 077) != 0)
        return systemError(folder, "is open to other users", 0);
    return {};
}

} // namespace

SingleInstance::SingleInstance(std::string name, std::filesystem::path folder)
    : m_path(std::move(folder) / (std::move(name) + ".lock"))
{
}

SingleInstance::~SingleInstance()
{
    release();
}

SingleInstance::Result SingleInstance::acquire()
{
    // A second open of the file would be refused by this object's own lock and look like another
    // copy running.
    if (m_fd >= 0)
        return Result::Acquired;
    m_error = checkFolder(m_path.parent_path());
    if (!m_error.empty())
        return Result::Failed;
    int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        m_error = systemError(m_path, "cannot open the lock", errno);
        return Result::Failed;
    }
    struct stat st {};
    // Asked of the descriptor, not the path, so the answer belongs to the very file that gets
    // locked.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        m_error = systemError(m_path, "is not a lock file of this user", 0);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return Result::AlreadyRunning;
        m_error = systemError(m_path, "cannot lock", err);
        return Result::Failed;
    }
    // The pid is only for people looking at the file; the lock itself is what counts.
    std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied only once the lock is held, so a copy that is turned away does not wipe the holder's
    // pid.
    if (::ftruncate(fd, 0) == 0)
        (void)!::write(fd, pid.data(), pid.size());
    m_fd = fd;
    return Result::Acquired;
}

void SingleInstance::release()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

} // namespace kv
