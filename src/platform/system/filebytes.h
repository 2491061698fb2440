#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace kv {

// Reads a regular file whole, through one descriptor. Empty (nullopt) when the file cannot be
// opened, is not a regular file, or a read fails. `opened`, when given, sees the file's status
// taken on that descriptor before the first read, so that what it records belongs to the bytes
// returned.
[[nodiscard]] std::optional<std::string> ReadFileBytes(
    const std::filesystem::path &path,
    const std::function<void(const struct stat &)> &opened = {});

struct SaveResult {
    bool ok = false;
    std::string error;   // why the save failed (the system's reason), empty on success
};

// Hands bytes to the file being written; false when a write failed.
using ByteSink = std::function<bool(std::string_view bytes)>;

// Writes a file atomically: what `produce` hands to its sink goes into a temporary file in the
// same folder, which is flushed to the disk and renamed over the old file. A failed save (no
// room, no right, no folder, or `produce` returning false) removes the temporary file, leaves the
// old file whole and says why. The folder must exist; a new file gets the default permissions, a
// replaced one keeps its own. A path that is a symbolic link is saved into the link's final
// target (the temporary file in the target's folder, the link kept); links in a circle are refused.
[[nodiscard]] SaveResult SaveFileBytes(const std::filesystem::path &path,
                                       const std::function<bool(const ByteSink &sink)> &produce);

// SaveFileBytes of a text held whole.
[[nodiscard]] SaveResult SaveFileBytes(const std::filesystem::path &path, std::string_view bytes);

// Removes what saves that were cut short (a crash, a kill) left in `folder`: this user's plain
// files named as SaveFileBytes names its temporary files (".<name>.XXXXXX") and not changed for
// `minimumAge`, so that a save running now in another program is left alone. Returns how many
// went; a folder that cannot be read gives 0.
int RemoveLeftoverSaves(const std::filesystem::path &folder,
                        std::chrono::seconds minimumAge = std::chrono::seconds(60));

} // namespace kv
