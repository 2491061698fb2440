#pragma once

#include <filesystem>

namespace kv::gui {

// Points fontconfig at the fonts.conf beside the running program, which adds the aliases of
// "ＭＳ ゴシック" and "ＭＳ 明朝" to the system configuration. Call it before the QApplication
// is created: fontconfig reads its configuration once. Leaves a FONTCONFIG_FILE that is already
// set alone. Returns the file used, or an empty path when there is none.
std::filesystem::path InstallFontAliases();

} // namespace kv::gui
