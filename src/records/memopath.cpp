/*
 * Derives memo keys and file names from fixed character positions, and finds a record through the
 * index line, with a scan of the record lines as fallback.
 */
#include "records/memopath.h"

#include <algorithm>

#include "records/textutil.h"

namespace kv::records {

namespace {

bool Digits(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// Leaves out characters 11 to 14 of the race key: 2024050605021211 becomes 202405060511.
std::string RaceMemoKey(std::string_view raceKey)
{
    std::string key(raceKey.substr(0, 10));
    if (raceKey.size() > 14)
        key += raceKey.substr(14, 2);
    return key;
}

// Horse memos are split by the id's first four digits, race memos by year and month: a key
// starting 20240506 lies in RM202405.dat. Another kind gives an empty path.
std::filesystem::path MemoFilePath(const Folders &folders, std::string_view memoKind,
                                   std::string_view key)
{
    if (memoKind == "MM")
        return folders.memoFolder / ("MM" + std::string(key.substr(0, 4)) + ".dat");
    if (memoKind == "RM")
        return folders.memoFolder / ("RM" + std::string(key.substr(0, 6)) + ".dat");
    return {};
}

std::string MemoRecordKey(std::string_view memoKind, std::string_view line)
{
    if (memoKind == "MM") {
        // 8 + 10 + 1 digits, then 18 bytes of name, put the check mark at offset 37.
        if (line.size() < 38 || !Digits(line.substr(0, 19)) || (line[37] != '0' && line[37] != '1'))
            return {};
        return std::string(line.substr(8, 10));
    }
    if (memoKind == "RM") {
        if (line.size() < 22 || !Digits(line.substr(0, 16)))
            return {};
        return RaceMemoKey(line.substr(0, 16));
    }
    return {};
}

namespace {

template <typename Lines>
std::string_view findMemoRecord(const Lines &lines, std::string_view memoKind, std::string_view key)
{
    if (lines.empty() || key.empty())
        return {};
    const int entry = IndexOfKey(lines[0], std::string(key) + "*");
    if (entry >= 0 && static_cast<std::size_t>(entry) + 1 < lines.size()) {
        const std::string_view line = lines[static_cast<std::size_t>(entry) + 1];
        if (MemoRecordKey(memoKind, line) == key)
            return line;
    }
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (MemoRecordKey(memoKind, lines[i]) == key)
            return lines[i];
    return {};
}

} // namespace

// The result points into lines and is valid only while they stay unchanged.
std::string_view FindMemoRecord(const std::vector<std::string> &lines, std::string_view memoKind,
                                std::string_view key)
{
    return findMemoRecord(lines, memoKind, key);
}

std::string_view FindMemoRecord(const IndexedLines &lines, std::string_view memoKind, std::string_view key)
{
    return findMemoRecord(lines, memoKind, key);
}

} // namespace kv::records
