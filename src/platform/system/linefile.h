#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/filebytes.h"

// Text files read whole as lines and written whole with CR LF after every line, the form of every
// database, real-time and user file, and of the replay viewer's files. The bytes of a line are
// kept as they are (Shift-JIS).
namespace kv {

// The lines of a text: split on CR LF, LF or CR; a break at the very end makes no empty last line
// ("a\r\nb\r\n" and "a\r\nb" are both two lines, "" none).
[[nodiscard]] std::vector<std::string> SplitLines(std::string_view text);

// The lines of the file; nullopt when it cannot be opened or read (a missing file included).
[[nodiscard]] std::optional<std::vector<std::string>> LoadLineFile(const std::filesystem::path &path);

// Writes the lines, each followed by CR LF, atomically (SaveFileBytes): a failed save leaves the
// old file whole and says why.
[[nodiscard]] SaveResult SaveLineFile(const std::filesystem::path &path, const std::vector<std::string> &lines);

} // namespace kv
