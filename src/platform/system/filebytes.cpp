#include "platform/system/filebytes.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace kv {
namespace {

std::string systemError(const char *what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    [[nodiscard]] int get() const { return m_fd; }
    // Closes now and tells whether the close (the last point a write can fail) succeeded.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

} // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path &path,
                                         const std::function<void(const struct stat &)> &opened)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::string bytes;
    if (ok) {
        if (opened)
            opened(st);
        // The size is a first guess only: /proc files say 0, and a file may grow while read. One
        // byte more lets the read that meets the end see it without growing (and copying) the buffer.
        bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t got = 0;
        for (;;) {
            if (got == bytes.size())
                bytes.resize(bytes.size() + (1 << 16));
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return bytes;
}

SaveResult SaveFileBytes(const std::filesystem::path &path,
                         const std::function<bool(const ByteSink &sink)> &produce)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return {false, systemError("cannot create a file in the folder", errno)};

    const auto fail = [&](const char *what) {
        const int error = errno;
        ::unlink(temp.c_str());
        return SaveResult{false, systemError(what, error)};
    };

    // A replaced file keeps its permissions; a new one gets what the user's mask allows.
    struct stat old {};
    mode_t mode = 0;
    if (::stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd.get(), mode) != 0)
        return fail("cannot set the file's permissions");

    errno = 0;
    if (!produce([&fd](std::string_view bytes) { return writeAll(fd.get(), bytes); })) {
        if (errno == 0)
            errno = EIO;
        return fail("cannot write the file");
    }
    if (::fsync(fd.get()) != 0)
        return fail("cannot flush the file");
    if (!fd.close())
        return fail("cannot close the file");
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail("cannot replace the file");

    // Make the rename itself durable; a failure here leaves the new file in place.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    return {true, {}};
}


SaveResult SaveFileBytes(const std::filesystem::path &path, std::string_view bytes)
{
    return SaveFileBytes(path, [bytes](const ByteSink &sink) { return sink(bytes); });
}

} // namespace kv
