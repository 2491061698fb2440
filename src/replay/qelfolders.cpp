/*
 * Builds the viewer's paths from two base folders and creates only the settings folder.
 */
#include "replay/qelfolders.h"

#include <system_error>

#include "base/datapath.h"
#include "platform/system/userfolders.h"

namespace kv::replay {

QelFolders SetUpQelFolders(const std::filesystem::path &productFolder, const std::filesystem::path &programFolder)
{
    QelFolders f;
    // The empty last part ends the path with a separator.
    f.settingsFolder = productFolder / "KelvaroEX" / "";
    f.workFolder = f.settingsFolder / "Tmp" / "";
    f.imageFolder = programFolder / "Img" / "";
    std::error_code ec;
    // With ec a failure does not throw; the paths are returned regardless.
    std::filesystem::create_directories(f.settingsFolder, ec);
    return f;
}

QelFolders QelFoldersOfThisSystem()
{
    return SetUpQelFolders(UserDataHome() / base::kProductFolderName, RunningProgramFolder());
}

} // namespace kv::replay
