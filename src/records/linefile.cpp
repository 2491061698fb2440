/*
 * Reads whole files into lines and writes lines back by replacing the file. Saving goes through a
 * temporary file that is written, flushed, closed and only then renamed over the target, so a
 * failure before the rename leaves the old file as it was. FileDescriptor closes its descriptor on
 * every return path.
 */
#include "records/linefile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::records {
namespace {

std::string systemError(const char *what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

// A write may take fewer bytes than offered, so the view shrinks by the count taken until nothing
// is left; after EINTR the same bytes are offered again.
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
        // Cleared first, so that the destructor does not close the same number again.
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

} // namespace

// CR LF, a lone CR and a lone LF each end one line: "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Only text after the last line end adds a line, so "a\n" gives one line and empty text none.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<std::vector<std::string>> LoadLineFile(const std::filesystem::path &path)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    std::string bytes;
    // The size only reserves memory; the loop reads until read returns 0.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return SplitLines(bytes);
}

SaveResult SaveLineFile(const std::filesystem::path &path, const std::vector<std::string> &lines)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // In the target's own folder, because rename cannot move a file across file systems.
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return {false, systemError("cannot create a file in the folder", errno)};

    const auto fail = [&](const char *what) {
        // Saved before unlink, which may overwrite errno.
        const int error = errno;
        ::unlink(temp.c_str());
        return SaveResult{false, systemError(what, error)};
    };

    // A replaced file keeps its permissions; a new one gets what the user's mask allows.
    struct stat old {};
    // mkostemp creates the file with mode 0600, so the mode has to be set explicitly.
    mode_t mode = 0;
    if (::stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, hence the second call; a mask of 022 gives
        // 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd.get(), mode) != 0)
        return fail("cannot set the file's permissions");

    std::string bytes;
    for (const std::string &line : lines) {
        bytes += line;
        bytes += "\r\n";
        if (bytes.size() >= (1 << 20)) {
            if (!writeAll(fd.get(), bytes))
                return fail("cannot write the file");
            bytes.clear();
        }
    }
    if (!writeAll(fd.get(), bytes))
        return fail("cannot write the file");
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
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

} // namespace kv::records
