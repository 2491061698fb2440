#pragma once

#include <filesystem>
#include <string>

#include "records/folders.h"

namespace kv::shell {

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

} // namespace kv::shell
