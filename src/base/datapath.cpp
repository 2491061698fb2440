/*
 * Picks the data folder from the path file's lines and builds the database path below it.
 */
#include "base/datapath.h"

#include <system_error>

#include "platform/text/cp932.h"

namespace kv::base {

namespace fs = std::filesystem;

std::optional<fs::path> DataFolderFromPathLines(const std::vector<std::string> &lines)
{
    static const std::string prefix = "[Data]";
    std::optional<fs::path> found;
    for (const auto &line : lines) {
        if (line.compare(0, prefix.size(), prefix) != 0 || line.size() == prefix.size())
            continue;
        fs::path folder(text::Cp932ToUtf8(std::string_view(line).substr(prefix.size())));
        std::error_code ec;
        // There is no break, so a later existing folder replaces an earlier one; the error_code
        // overload reports failure without throwing.
        if (fs::is_directory(folder, ec))
            found = folder;
    }
    return found;
}

fs::path DatabaseRoot(const fs::path &dataPathFolder)
{
    // The empty last part gives the path a trailing separator.
    return dataPathFolder / kDatabaseFolderName / "";
}

} // namespace kv::base
