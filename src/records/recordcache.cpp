#include "records/recordcache.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/filebytes.h"

namespace kv::records {
namespace {

// Modification times come from a coarse clock (a few milliseconds on Linux, two seconds on FAT):
// a file modified this close before it was read may change again without a new time.
constexpr std::int64_t kSettleNs = 2'000'000'000;

std::int64_t nanoseconds(const struct timespec &t)
{
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

RecordCache::Stamp stampOf(const struct stat &st)
{
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

std::int64_t nowNs()
{
    struct timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

struct Loaded {
    RecordCache::Stamp stamp;
    std::int64_t readAtNs = 0;
    IndexedLines lines;
};

// The file is mapped, not read: a lookup touches only the pages its binary search lands on, where
// reading a birth year's past-run file whole cost more than all the lookups in it. The stamp is
// taken on the descriptor that is mapped, so it belongs to those bytes. Where a file cannot be
// mapped, or is to be scanned whole, it is read whole.
std::optional<Loaded> readWhole(const std::filesystem::path &path)
{
    Loaded out;
    std::optional<std::string> bytes = ReadFileBytes(path, [&out](const struct stat &now) {
        out.stamp = stampOf(now);
        out.readAtNs = nowNs();
    });
    if (!bytes)
        return std::nullopt;
    out.lines = IndexedLines::FromBytes(std::move(*bytes));
    return out;
}

std::optional<Loaded> load(const std::filesystem::path &path, RecordCache::Reading reading)
{
    if (reading == RecordCache::Reading::Whole)
        return readWhole(path);
    Loaded out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    void *mapped = MAP_FAILED;
    if (regular) {
        out.stamp = stampOf(st);
        out.readAtNs = nowNs();
        if (st.st_size > 0)
            mapped = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);
    if (!regular)
        return std::nullopt;
    if (st.st_size == 0)
        return out;
    if (mapped != MAP_FAILED) {
        out.lines = IndexedLines::FromMapping(static_cast<const char *>(mapped), static_cast<std::size_t>(st.st_size));
        return out;
    }
    return readWhole(path);
}

// Asks the system to bring the whole file into the page cache; it returns before the reads end.
void ReadAhead(const std::filesystem::path &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
    ::close(fd);
}

} // namespace

std::size_t RecordCache::MachineByteLimit(std::uint64_t physicalBytes)
{
    constexpr std::uint64_t ceiling = std::uint64_t{16} << 30;
    const std::uint64_t half = std::min(physicalBytes / 2, ceiling);
    return static_cast<std::size_t>(std::max<std::uint64_t>(half, kDefaultByteLimit));
}

std::size_t RecordCache::MachineByteLimit()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return kDefaultByteLimit;
    return MachineByteLimit(static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize));
}

std::size_t RecordCache::Entry::bytesHeld() const
{
    std::size_t bytes = lines->bytesHeld();
    for (const auto &set : columns)
        bytes += set.second->bytesHeld();
    return bytes;
}

RecordCache::RecordCache(std::size_t byteLimit) : m_byteLimit(byteLimit) {}

RecordCache &RecordCache::shared()
{
    static RecordCache cache;
    return cache;
}

RecordCache::LinesPtr RecordCache::lines(const std::filesystem::path &path, Reading reading)
{
    const std::string key = path.lexically_normal().string();
    // The file's state is asked, and a file read, outside the lock: readers on other threads
    // wait for the disk only when they want the same file.
    struct stat st {};
    const bool there = ::stat(path.c_str(), &st) == 0;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_index.find(key);
        if (found != m_index.end()) {
            const EntryList::iterator it = found->second;
            if (!there) {
                dropEntry(it);
                return nullptr;
            }
            if (it->settled && it->stamp == stampOf(st)) {
                m_entries.splice(m_entries.begin(), m_entries, it);
                return it->lines;
            }
            dropEntry(it);
        }
    }
    // A file not there is not tried again (a search over every birth year asks for many).
    if (!there)
        return nullptr;

    std::optional<Loaded> loaded = load(path, reading);
    std::lock_guard lock(m_mutex);
    ++m_fileReads;
    if (!loaded)
        return nullptr;
    const bool settled = loaded->readAtNs - loaded->stamp.modifiedNs > kSettleNs;
    // Another reader may have read the same file meanwhile: one copy of the same bytes is kept.
    if (const auto again = m_index.find(key); again != m_index.end()) {
        if (settled && again->second->settled && again->second->stamp == loaded->stamp) {
            m_entries.splice(m_entries.begin(), m_entries, again->second);
            return again->second->lines;
        }
        dropEntry(again->second);
    }
    auto lines = std::make_shared<const Lines>(std::move(loaded->lines));
    if (lines->bytesHeld() > m_byteLimit)
        return lines;
    m_entries.push_front({key, loaded->stamp, settled, lines, {}});
    m_index[key] = m_entries.begin();
    evictOverLimit();
    return lines;
}

RecordCache::FileColumns RecordCache::columns(const std::filesystem::path &path, const ColumnSet &set)
{
    FileColumns out;
    const std::string key = path.lexically_normal().string();
    {
        bool held = false;
        {
            std::lock_guard lock(m_mutex);
            held = m_index.find(key) != m_index.end();
        }
        // A file new to the cache is about to be read whole: have the system read it ahead in
        // one request, outside the lock, rather than a few pages at a time as the scan faults.
        if (!held)
            ReadAhead(path);
    }
    out.lines = lines(path);
    if (!out.lines)
        return out;
    auto kept = [&]() -> Entry * {
        const auto found = m_index.find(key);
        return found != m_index.end() && found->second->lines == out.lines ? &*found->second : nullptr;
    };
    auto keptColumns = [&](Entry &entry) -> ColumnsPtr {
        for (const auto &[s, columns] : entry.columns)
            if (s == &set)
                return columns;
        return nullptr;
    };
    {
        std::lock_guard lock(m_mutex);
        if (Entry *entry = kept())
            if ((out.columns = keptColumns(*entry)))
                return out;
    }
    // Made outside the lock: a scan of a big file must not hold up the other readers.
    out.columns = std::make_shared<const FieldColumns>(*out.lines, set);
    std::lock_guard lock(m_mutex);
    if (Entry *entry = kept()) {
        // Another reader may have made the same columns meanwhile: keep one store, not two.
        if (ColumnsPtr first = keptColumns(*entry)) {
            out.columns = std::move(first);
        } else {
            entry->columns.emplace_back(&set, out.columns);
            evictOverLimit();
        }
    }
    return out;
}

void RecordCache::forget(const std::filesystem::path &path)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_index.find(path.lexically_normal().string());
    if (found != m_index.end())
        dropEntry(found->second);
}

void RecordCache::clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_index.clear();
}

void RecordCache::setByteLimit(std::size_t byteLimit)
{
    std::lock_guard lock(m_mutex);
    m_byteLimit = byteLimit;
    evictOverLimit();
}

std::size_t RecordCache::byteLimit() const
{
    std::lock_guard lock(m_mutex);
    return m_byteLimit;
}

std::size_t RecordCache::bytesHeld() const
{
    std::lock_guard lock(m_mutex);
    return heldLocked();
}

std::size_t RecordCache::heldLocked() const
{
    // A file's line index is made on its first use by line number, after it came in: count it now.
    std::size_t bytes = 0;
    for (const Entry &entry : m_entries)
        bytes += entry.bytesHeld();
    return bytes;
}

std::size_t RecordCache::filesHeld() const
{
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

std::vector<std::filesystem::path> RecordCache::heldFiles() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::filesystem::path> files;
    for (const Entry &entry : m_entries)
        files.emplace_back(entry.key);
    return files;
}

std::uint64_t RecordCache::fileReads() const
{
    std::lock_guard lock(m_mutex);
    return m_fileReads;
}

void RecordCache::evictOverLimit()
{
    std::size_t held = heldLocked();
    while (held > m_byteLimit && !m_entries.empty()) {
        held -= m_entries.back().bytesHeld();
        dropEntry(std::prev(m_entries.end()));
    }
}

void RecordCache::dropEntry(EntryList::iterator it)
{
    m_index.erase(it->key);
    m_entries.erase(it);
}

} // namespace kv::records
