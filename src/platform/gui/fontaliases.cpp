/*
 * Looks for a fonts.conf next to the executable and hands its path to fontconfig through the
 * process environment.
 */
#include "platform/gui/fontaliases.h"

#include <cstdlib>
#include <system_error>

namespace kv::gui {

std::filesystem::path InstallFontAliases()
{
    namespace fs = std::filesystem;
    // A variable that is set but empty counts as not set.
    if (const char *set = std::getenv("FONTCONFIG_FILE"); set != nullptr && *set != '\0')
        return fs::path(set);
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    fs::path conf = program.parent_path() / "fonts.conf";
    if (!fs::is_regular_file(conf, ec))
        return {};
    ::setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    return conf;
}

} // namespace kv::gui
