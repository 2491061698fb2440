/*
 * Works out folders from the environment and from /proc, without creating them. A variable that is
 * unset, empty or not an absolute path counts as missing, and the next choice is tried.
 */
#include "platform/system/userfolders.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include <unistd.h>

namespace kv {
namespace {

std::filesystem::path absoluteEnv(const char *name)
{
    const char *value = std::getenv(name);
    // Relative values are invalid by the XDG rules and ignored.
    if (value == nullptr || value[0] != '/')
        return {};
    return value;
}

} // namespace

std::filesystem::path UserDataHome()
{
    if (auto p = absoluteEnv("XDG_DATA_HOME"); !p.empty())
        return p;
    if (auto home = absoluteEnv("HOME"); !home.empty())
        return home / ".local" / "share";
    // The user id in the name keeps the users of a shared temporary folder apart.
    return std::filesystem::temp_directory_path() / ("kelvaro-" + std::to_string(::getuid()));
}

std::filesystem::path UserRuntimeFolder()
{
    if (auto p = absoluteEnv("XDG_RUNTIME_DIR"); !p.empty())
        return p;
    return std::filesystem::temp_directory_path() / ("kelvaro-run-" + std::to_string(::getuid()));
}

std::filesystem::path RunningProgramFolder()
{
    std::error_code ec;
    // The link names the program file itself, so the result depends neither on the current folder
    // nor on argv[0].
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return exe.parent_path();
}

} // namespace kv
