#pragma once

#include <filesystem>

// Where the viewer finds its files: its settings in the product folder that Kelvaro2 and the
// downloader use, the replay file in the work folder Kelvaro2 writes qel.dat into, and its
// pictures beside the program.
namespace kv::replay {

struct QelFolders {
    std::filesystem::path settingsFolder;   // <product folder>/KelvaroEX/, holds qel_cfg.dat
    std::filesystem::path workFolder;       // settingsFolder/Tmp/, holds qel.dat
    std::filesystem::path imageFolder;      // <program folder>/Img/
};

// The folders below `productFolder` and `programFolder`; the settings folder is made (with its
// parents) when missing, the others are not.
[[nodiscard]] QelFolders SetUpQelFolders(const std::filesystem::path &productFolder,
                                         const std::filesystem::path &programFolder);

// The folders on this system: the product folder under the user's data home (where Kelvaro2
// keeps its own files and writes qel.dat into KelvaroEX/Tmp) and the running program's folder.
[[nodiscard]] QelFolders QelFoldersOfThisSystem();

} // namespace kv::replay
