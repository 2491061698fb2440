#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kv::base {

// The product folder's name under the user's data home.
inline constexpr const char *kProductFolderName = "Kelvaro";
// The file the downloader writes to name the database.
inline constexpr const char *kDataPathFileName = "Klv2EX_DataPath.dat";
// The database root's name inside the folder that file names.
inline constexpr const char *kDatabaseFolderName = "Kelvaro2EX_Data";
// The file in the product folder whose lock the downloader holds while it runs.
inline constexpr const char *kDownloaderLockFileName = "KlvFetch.lock";

// The folder that Klv2EX_DataPath.dat's lines name: the last line beginning with "[Data]" whose
// folder (the rest of the line, CP932) exists. A folder that does not exist is passed over, never
// created; nothing when no line names one.
[[nodiscard]] std::optional<std::filesystem::path> DataFolderFromPathLines(
    const std::vector<std::string> &lines);

// The database root below the folder the downloader named.
[[nodiscard]] std::filesystem::path DatabaseRoot(const std::filesystem::path &dataPathFolder);

} // namespace kv::base
