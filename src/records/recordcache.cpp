#include "records/recordcache.h"

#include <cerrno>
#include <ctime>
#include <optional>

#include <fcntl.h>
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
    std::string bytes;
};

// The stamp is taken on the descriptor the bytes are read through, so it belongs to them.
std::optional<Loaded> load(const std::filesystem::path &path)
{
    Loaded out;
    std::optional<std::string> bytes = ReadFileBytes(path, [&out](const struct stat &st) {
        out.stamp = stampOf(st);
        out.readAtNs = nowNs();
    });
    if (!bytes)
        return std::nullopt;
    out.bytes = std::move(*bytes);
    return out;
}

} // namespace

RecordCache::RecordCache(std::size_t byteLimit) : m_byteLimit(byteLimit) {}

RecordCache &RecordCache::shared()
{
    static RecordCache cache;
    return cache;
}

RecordCache::LinesPtr RecordCache::lines(const std::filesystem::path &path)
{
    const std::string key = path.lexically_normal().string();
    std::lock_guard lock(m_mutex);

    const auto found = m_index.find(key);
    if (found != m_index.end()) {
        struct stat st {};
        const EntryList::iterator it = found->second;
        if (::stat(path.c_str(), &st) != 0) {
            dropEntry(it);
            return nullptr;
        }
        if (it->settled && it->stamp == stampOf(st)) {
            m_entries.splice(m_entries.begin(), m_entries, it);
            return it->lines;
        }
        dropEntry(it);
    }

    std::optional<Loaded> loaded = load(path);
    ++m_fileReads;
    if (!loaded)
        return nullptr;
    auto lines = std::make_shared<const Lines>(Lines::FromBytes(std::move(loaded->bytes)));
    const std::size_t bytes = lines->bytesHeld();
    if (bytes > m_byteLimit)
        return lines;
    const bool settled = loaded->readAtNs - loaded->stamp.modifiedNs > kSettleNs;
    m_entries.push_front({key, loaded->stamp, settled, lines, bytes});
    m_index[key] = m_entries.begin();
    m_bytesHeld += bytes;
    evictOverLimit();
    return lines;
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
    m_bytesHeld = 0;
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
    return m_bytesHeld;
}

std::size_t RecordCache::filesHeld() const
{
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

std::uint64_t RecordCache::fileReads() const
{
    std::lock_guard lock(m_mutex);
    return m_fileReads;
}

void RecordCache::evictOverLimit()
{
    while (m_bytesHeld > m_byteLimit && !m_entries.empty())
        dropEntry(std::prev(m_entries.end()));
}

void RecordCache::dropEntry(EntryList::iterator it)
{
    m_bytesHeld -= it->bytes;
    m_index.erase(it->key);
    m_entries.erase(it);
}

} // namespace kv::records
