/*
 * Points Kelvaro2 at a data folder by turning the absolute path into a single CP932 "[Data]" line
 * and handing it to WriteIfChanged, which leaves a file that already matches alone.
 */
#include "klvfetch/lib/datapathfile.h"

#include <string>
#include <system_error>
#include <vector>

#include "base/datapath.h"
#include "klvfetch/lib/dbfile.h"
#include "platform/system/userfolders.h"
#include "platform/text/cp932.h"

namespace kv::klvfetch {

namespace fs = std::filesystem;

fs::path DefaultProductFolder()
{
    return UserDataHome() / base::kProductFolderName;
}

bool WriteDataPathFile(const fs::path &productFolder, const fs::path &dataFolder)
{
    std::error_code ec;
    fs::path folder = fs::absolute(dataFolder, ec).lexically_normal();
    if (ec)
        folder = dataFolder;
    std::string text = folder.string();
    // The loop stops at one character, so "/data/kv/" becomes "/data/kv" while the root "/" keeps
    // its slash.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    const std::vector<std::string> lines{"[Data]" + text::Utf8ToCp932(text)};
    const fs::path file = productFolder / base::kDataPathFileName;
    return WriteIfChanged(file, LoadStoredFile(file), lines) != WriteOutcome::Failed;
}

} // namespace kv::klvfetch
