#pragma once

#include <filesystem>

namespace kv::records {

// The folders the program works in, found once at start and handed to every reader and writer.
// A folder that is not known is an empty path.
struct Folders {
    std::filesystem::path programFolder;   // where the programs and SysData lie
    std::filesystem::path dataFolder;      // the database root (…/Kelvaro2EX_Data/)
    std::filesystem::path realtimeFolder;  // dataFolder / "RT"
    std::filesystem::path userFolder;      // settings, betting book, favourites
    std::filesystem::path memoFolder;      // horse and race memo files
    std::filesystem::path baseFolder;      // the product folder under the local application data
    std::filesystem::path tempFolder;      // the program's temporary folder
    std::filesystem::path exTempFolder;    // the temporary folder Qel reads its replay file from
    std::filesystem::path textFolder;      // where text exports go
};

} // namespace kv::records
