#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kv::records {
class RecordCache;
}

namespace kv::calendar {

// Every line of the file through the record cache, sorted as whole lines (stable); empty for an
// empty path or a file that is missing or cannot be read.
[[nodiscard]] std::vector<std::string> SortedFileLines(records::RecordCache &cache, const std::filesystem::path &path);

} // namespace kv::calendar
