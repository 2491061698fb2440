#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text files read whole as lines and written whole with CR LF after every line, the form of every
// database, real-time and user file. The bytes of a line are kept as they are (Shift-JIS).
namespace kv::records {

// The lines of a text: split on CR LF, LF or CR; a break at the very end makes no empty last line
// ("a\r\nb\r\n" and "a\r\nb" are both two lines, "" none).
[[nodiscard]] std::vector<std::string> SplitLines(std::string_view text);

// The lines of the file; nullopt when it cannot be opened or read (a missing file included).
[[nodiscard]] std::optional<std::vector<std::string>> LoadLineFile(const std::filesystem::path &path);

struct SaveResult {
    bool ok = false;
    std::string error;   // why the save failed (the system's reason), empty on success
};

// Writes the lines, each followed by CR LF, atomically: a temporary file in the same folder is
// written, flushed to the disk and renamed over the old file. A failed save (no room, no right,
// no folder, ...) removes the temporary file, leaves the old file whole and says why. The folder
// must exist; a new file gets the default permissions, a replaced one keeps its own.
[[nodiscard]] SaveResult SaveLineFile(const std::filesystem::path &path, const std::vector<std::string> &lines);

} // namespace kv::records
