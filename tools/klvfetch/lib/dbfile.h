#pragma once

#include <filesystem>
#include <string>
#include <string_view>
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
// On failure `error`, when given, receives the system's reason ("cannot write the file: No space
// left on device").
[[nodiscard]] WriteOutcome WriteIfChanged(const std::filesystem::path &file, const StoredFile &stored,
                                          const std::vector<std::string> &lines, std::string *error = nullptr);

// Removes what runs that were cut off left in a folder: the temporary files of atomic saves
// (".<name>.XXXXXX" beside the file they were to replace), only those of `onlyFor` when it is
// given. Returns how many were removed.
int RemoveLeftTemporaries(const std::filesystem::path &folder, std::string_view onlyFor = {});

} // namespace kv::klvfetch
