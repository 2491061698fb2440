#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kv::klvfetch {

// One database file as it stands on disk, read whole.
struct StoredFile {
    bool exists = false;
    bool readable = true;
    std::string bytes;
    std::vector<std::string> lines;
};

[[nodiscard]] StoredFile LoadStoredFile(const std::filesystem::path &file);

// Whether the stored file holds exactly these lines, each ended by CR LF.
[[nodiscard]] bool SameAsStored(const StoredFile &stored, const std::vector<std::string> &lines);

enum class WriteOutcome { Unchanged, Written, Removed, Failed };

// Writes the lines over the stored file when its bytes would change, atomically (a temporary file
// in the same folder, flushed, then renamed over the old one), so that an interrupted run leaves
// either the old file or the new one. No lines remove the file. The folder is made when missing.
[[nodiscard]] WriteOutcome WriteIfChanged(const std::filesystem::path &file, const StoredFile &stored,
                                          const std::vector<std::string> &lines);

} // namespace kv::klvfetch
