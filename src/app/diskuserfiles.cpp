/*
 * Forwards each read and save to the line-file or byte-file functions and passes their results
 * back unchanged; the class holds no state, so a call depends on nothing but its arguments.
 */
#include "app/diskuserfiles.h"

#include "platform/system/filebytes.h"
#include "records/linefile.h"

namespace kv::app {

std::optional<std::vector<std::string>> DiskUserFiles::readLines(const std::filesystem::path &file)
{
    return records::LoadLineFile(file);
}

std::optional<std::string> DiskUserFiles::readBytes(const std::filesystem::path &file)
{
    return ReadFileBytes(file);
}

SaveResult DiskUserFiles::saveLines(const std::filesystem::path &file, const std::vector<std::string> &lines)
{
    return records::SaveLineFile(file, lines);
}

SaveResult DiskUserFiles::saveBytes(const std::filesystem::path &file, const std::string &bytes)
{
    return SaveFileBytes(file, bytes);
}

} // namespace kv::app
