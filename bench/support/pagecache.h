#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

// The files of a folder taken out of the system's page cache, so that the next read comes from the
// disk as it does when a user opens races of a day the machine has not read since it started. Only
// clean pages leave the cache: a database written just before is flushed first.
namespace kv::benchsupport {

inline void DropFileFromPageCache(const std::filesystem::path &file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

inline void DropFromPageCache(const std::filesystem::path &folder)
{
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec))
            DropFileFromPageCache(it->path());
    }
}

// Only these files: a benchmark that knows what it reads drops no more.
inline void DropFromPageCache(const std::vector<std::filesystem::path> &files)
{
    for (const std::filesystem::path &file : files)
        DropFileFromPageCache(file);
}

// The share (0 to 1) of the pages of `files` that are in the page cache now: shows that a drop
// took effect.
inline double ResidentShare(const std::vector<std::filesystem::path> &files)
{
    const long page = ::sysconf(_SC_PAGESIZE);
    std::size_t pages = 0;
    std::size_t resident = 0;
    for (const std::filesystem::path &path : files) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        const off_t size = ::lseek(fd, 0, SEEK_END);
        if (size > 0) {
            void *map = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_SHARED, fd, 0);
            if (map != MAP_FAILED) {
                const std::size_t n = (static_cast<std::size_t>(size) + static_cast<std::size_t>(page) - 1)
                                      / static_cast<std::size_t>(page);
                std::vector<unsigned char> in(n);
                if (::mincore(map, static_cast<std::size_t>(size), in.data()) == 0) {
                    pages += n;
                    for (unsigned char c : in)
                        resident += c & 1U;
                }
                ::munmap(map, static_cast<std::size_t>(size));
            }
        }
        ::close(fd);
    }
    return pages == 0 ? 0.0 : static_cast<double>(resident) / static_cast<double>(pages);
}

} // namespace kv::benchsupport
