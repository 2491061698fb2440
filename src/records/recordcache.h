#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "records/fieldcolumns.h"
#include "records/indexedlines.h"

namespace kv::records {

// The loaded record files, shared by every reader: a file is mapped once and served from memory
// while it stays the same. Every lookup compares the file's identity, size and modification time
// with those of the loaded copy, so what the downloader or the real-time download wrote a moment
// ago is seen at once. A file modified within the two seconds before it was read may change again
// within the same tick of the file system's clock, unseen by its time: such a copy is read again
// on every lookup until a copy of a settled file replaces it. The copies are bounded in memory;
// the least recently used go first. A copy is the file's bytes and the start of each line, nothing
// more: splitting a file into strings before the first lookup cost more than the lookups. Beside
// a copy it keeps the column stores the searches made over it (FieldColumns), so a repeated search
// over the same files reads no file and no line again; they go with the copy.
class RecordCache {
public:
    using Lines = IndexedLines;
    using LinesPtr = std::shared_ptr<const Lines>;
    using ColumnsPtr = std::shared_ptr<const FieldColumns>;

    static constexpr std::size_t kDefaultByteLimit = std::size_t{512} << 20;

    // The limit that follows the machine: half the memory the system reports, at least the
    // default and at most 16 GB, so the years of files a screen scans stay in on a desktop.
    // The copies are mappings of the files, whose pages the system can take back under pressure.
    [[nodiscard]] static std::size_t MachineByteLimit();
    // The same for a machine of `physicalBytes` (0: unknown, the default).
    [[nodiscard]] static std::size_t MachineByteLimit(std::uint64_t physicalBytes);

    explicit RecordCache(std::size_t byteLimit = kDefaultByteLimit);
    RecordCache(const RecordCache &) = delete;
    RecordCache &operator=(const RecordCache &) = delete;

    // The one cache the program's readers share.
    [[nodiscard]] static RecordCache &shared();

    // The lines of the file (split as LoadLineFile does), current as of this call; null when the
    // file is missing or cannot be read. The lines stay valid for as long as the caller holds
    // them, even when the cache lets them go. A file larger than the whole limit is served but
    // not kept. What the cache holds of a file is its bytes plus 8 bytes a line.
    // The bytes are a mapping of the file: it stays whole when the file is replaced (saved by
    // rename, as every writer of the database does) or deleted, but a program that cuts the file
    // short in place takes bytes from under whoever holds its lines.
    // Reading::Whole, for a caller about to scan the whole file, reads a file not held in one
    // call instead of mapping it: the page faults of a mapping cost three times the read.
    enum class Reading { Mapped, Whole };
    [[nodiscard]] LinesPtr lines(const std::filesystem::path &path, Reading reading = Reading::Mapped);

    // The lines of the file as lines() gives them, and the column store of `set` over them: made
    // on the first call for this copy of the file and kept with it, so the next call reads
    // neither the file nor its lines; a file changed on the disk gets a new copy and new columns.
    // Both null when the file is missing. The set is known by its address (see ColumnSet).
    struct FileColumns {
        LinesPtr lines;
        ColumnsPtr columns;
    };
    [[nodiscard]] FileColumns columns(const std::filesystem::path &path, const ColumnSet &set);

    // Drops the copy of one file, or of all.
    void forget(const std::filesystem::path &path);
    void clear();

    void setByteLimit(std::size_t byteLimit);
    [[nodiscard]] std::size_t byteLimit() const;
    [[nodiscard]] std::size_t bytesHeld() const;
    [[nodiscard]] std::size_t filesHeld() const;
    // The files held now, most recently used first.
    [[nodiscard]] std::vector<std::filesystem::path> heldFiles() const;
    // How many times a file was read from the disk since the cache was made.
    [[nodiscard]] std::uint64_t fileReads() const;

    // What identifies one state of a file on the disk.
    struct Stamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        bool operator==(const Stamp &) const = default;
    };

private:
    struct Entry {
        std::string key;
        Stamp stamp;
        bool settled = false;   // modified more than two seconds before it was read
        LinesPtr lines;
        std::vector<std::pair<const ColumnSet *, ColumnsPtr>> columns;
        [[nodiscard]] std::size_t bytesHeld() const;
    };
    using EntryList = std::list<Entry>;

    void evictOverLimit();
    [[nodiscard]] std::size_t heldLocked() const;
    void dropEntry(EntryList::iterator it);

    mutable std::mutex m_mutex;
    std::size_t m_byteLimit;
    std::uint64_t m_fileReads = 0;
    EntryList m_entries;   // most recently used first
    std::unordered_map<std::string, EntryList::iterator> m_index;
};

} // namespace kv::records
