#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "records/folders.h"

namespace kv::app {

// The product folder's name under the user's data home.
inline constexpr const char *kProductFolderName = "Kelvaro";
// The file the downloader writes to name the database.
inline constexpr const char *kDataPathFileName = "Klv2EX_DataPath.dat";
// The database root's name inside the folder that file names.
inline constexpr const char *kDatabaseFolderName = "Kelvaro2EX_Data";

// The folder that Klv2EX_DataPath.dat's lines name: the last line beginning with "[Data]" whose
// folder (the rest of the line, CP932) exists. A folder that does not exist is passed over, never
// created; nothing when no line names one.
[[nodiscard]] std::optional<std::filesystem::path> DataFolderFromPathLines(
    const std::vector<std::string> &lines);

// The database root below the folder the downloader named.
[[nodiscard]] std::filesystem::path DatabaseRoot(const std::filesystem::path &dataPathFolder);

// The program's own folders below the product folder `base`, made when missing (user, memo and
// both temporary folders; the text folder is made by the export that needs it). The data and
// real-time folders stay empty here; the program folder is `programFolder`.
struct FolderSetupResult {
    records::Folders folders;
    bool ok = true;            // false when one of the program's own folders could not be made
    std::string failedFolder;  // which one (UTF-8 path)
};
[[nodiscard]] FolderSetupResult SetUpUserFolders(const std::filesystem::path &base,
                                                 const std::filesystem::path &programFolder);

// The text folder used when TextPath.dat names none.
[[nodiscard]] std::filesystem::path DefaultTextFolder(const std::filesystem::path &base);

} // namespace kv::app
