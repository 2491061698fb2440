/*
 * Walks the numbered folders of /proc and looks for the fragment in two names of each process,
 * stopping at the first match. An error in opening or walking /proc ends the scan with false, so
 * false does not prove that the program is not running. The calling process is not left out of the
 * scan.
 */
#include "platform/system/processfinder.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/system/filebytes.h"

namespace kv {
namespace {

// The process's name files in /proc; a process that ended meanwhile gives "".
std::string readProcFile(const std::filesystem::path &path)
{
    return ReadFileBytes(path).value_or(std::string());
}

bool isPidFolder(const std::filesystem::path &name)
{
    const std::string s = name.string();
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

bool ProcScanProcessFinder::isRunning(std::string_view fragment) const
{
    namespace fs = std::filesystem;
    // find would report an empty fragment at position 0 of whatever name comes first.
    if (fragment.empty())
        return false;
    std::error_code ec;
    fs::directory_iterator it("/proc", ec);
    if (ec)
        return false;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        if (!isPidFolder(it->path().filename()))
            continue;
        // comm is cut at 15 bytes; argv[0] carries the whole program name.
        std::string comm = readProcFile(it->path() / "comm");
        if (comm.find(fragment) != std::string::npos)
            return true;
        std::string cmdline = readProcFile(it->path() / "cmdline");
        // A NUL ends each argument: "/usr/bin/foo\0-x" is cut to "/usr/bin/foo", and its file name
        // is "foo".
        std::string argv0 = cmdline.substr(0, cmdline.find('\0'));
        std::string program = fs::path(argv0).filename().string();
        if (program.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace kv
