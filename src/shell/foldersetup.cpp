/*
 * Builds the program's folder paths below a base folder and creates four of them, reporting the
 * first that is still no directory afterwards.
 */
#include "shell/foldersetup.h"

#include <system_error>

namespace kv::shell {

namespace fs = std::filesystem;

fs::path DefaultTextFolder(const fs::path &base)
{
    return base / "Kelvaro2EX" / "Text" / "";
}

FolderSetupResult SetUpUserFolders(const fs::path &base, const fs::path &programFolder)
{
    FolderSetupResult r;
    records::Folders &f = r.folders;
    // Joining an empty last part ends the path with a separator.
    f.programFolder = programFolder / "";
    f.baseFolder = base / "";
    f.userFolder = base / "Kelvaro2EX" / "User" / "";
    f.memoFolder = base / "Kelvaro2EX" / "Memo" / "";
    f.tempFolder = base / "Kelvaro2EX" / "Tmp" / "";
    // Qel looks for its replay file here.
    f.exTempFolder = base / "KelvaroEX" / "Tmp" / "";
    f.textFolder = DefaultTextFolder(base);
    for (const fs::path *folder : {&f.userFolder, &f.memoFolder, &f.tempFolder, &f.exTempFolder}) {
        std::error_code ec;
        fs::create_directories(*folder, ec);
        // The directory itself is tested, so an existing folder passes. The loop goes on after a
        // failure, but r.ok keeps the first failed name.
        if (!fs::is_directory(*folder, ec) && r.ok) {
            r.ok = false;
            r.failedFolder = folder->string();
        }
    }
    return r;
}

} // namespace kv::shell
