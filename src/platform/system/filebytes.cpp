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

namespace {

// The file a path names once its links are followed. A user file kept as a link (to a file on
// another disk, in a synced folder) is saved into the link's target: a rename over the link
// itself would make it a plain file and leave the target with the old content. Empty when the
// links go round in a circle.
std::filesystem::path followLinks(std::filesystem::path path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::error_code ec;
        std::filesystem::path target = std::filesystem::read_symlink(path, ec);
        if (ec)
            return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return {};
}

bool isLeftoverName(std::string_view name)
{
    // "." + the file's name + "." + the six letters or digits mkostemp puts for "XXXXXX".
    constexpr std::size_t kSuffix = 7;
    if (name.size() < 2 + kSuffix || name[0] != '.' || name[name.size() - kSuffix] != '.')
        return false;
    for (std::size_t i = name.size() - kSuffix + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

} // namespace

int RemoveLeftoverSaves(const std::filesystem::path &folder, std::chrono::seconds minimumAge)
{
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
        return 0;
    const auto now = std::chrono::system_clock::now();
    int removed = 0;
    for (const std::filesystem::directory_entry &entry : it) {
        const std::string name = entry.path().filename().string();
        if (!isLeftoverName(name))
            continue;
        struct stat st {};
        // Only our own plain files; a link is never followed, another user's file never touched.
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const auto modified = std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec);
        // A younger one may be a save of another program running now (Qel, the downloader).
        if (now - modified < minimumAge)
            continue;
        if (::unlink(entry.path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

SaveResult SaveFileBytes(const std::filesystem::path &requested,
                         const std::function<bool(const ByteSink &sink)> &produce)
{
    const std::filesystem::path path = followLinks(requested);
    if (path.empty())
        return {false, systemError("cannot follow the file's links", ELOOP)};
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
