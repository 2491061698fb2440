#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "records/folders.h"

// Where the memo files lie and how a race memo is keyed: the readers look memos up by these rules
// and the memo writers keep to them.
namespace kv::records {

// The race memo key of a race key: date, racecourse code and race number.
[[nodiscard]] std::string RaceMemoKey(std::string_view raceKey);

// The memo file of a horse id ("MM") or a race memo key or race key ("RM") under the memo folder.
[[nodiscard]] std::filesystem::path MemoFilePath(const Folders &folders, std::string_view memoKind,
                                                 std::string_view key);

} // namespace kv::records
