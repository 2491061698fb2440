#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "records/folders.h"
#include "records/indexedlines.h"

// Where the memo files lie and how a race memo is keyed: the readers look memos up by these rules
// and the memo writers keep to them.
namespace kv::records {

// The race memo key of a race key: date, racecourse code and race number.
[[nodiscard]] std::string RaceMemoKey(std::string_view raceKey);

// The memo file of a horse id ("MM") or a race memo key or race key ("RM") under the memo folder.
[[nodiscard]] std::filesystem::path MemoFilePath(const Folders &folders, std::string_view memoKind,
                                                 std::string_view key);

// The key a memo record line holds itself: of a horse memo ("MM": update date 8 digits, horse id
// 10 digits, sex code digit, 18 bytes of name, check mark, text) its horse id; of a race memo
// ("RM": race key 16 digits, 6 bytes of short name, text) its race memo key. Empty when the line
// does not have that layout.
[[nodiscard]] std::string MemoRecordKey(std::string_view memoKind, std::string_view line);

// The record line of key in a memo file's lines (line 1 the index of keys followed by "*"): the
// line the key's index entry names when that line holds the key, else the first record line that
// holds it, so that a damaged index never shows one memo under another's key; "" when none.
[[nodiscard]] std::string_view FindMemoRecord(const std::vector<std::string> &lines, std::string_view memoKind,
                                              std::string_view key);
[[nodiscard]] std::string_view FindMemoRecord(const IndexedLines &lines, std::string_view memoKind,
                                              std::string_view key);

} // namespace kv::records
