#pragma once

#include <filesystem>

namespace kv::klvfetch {

// The file in the product folder through which Kelvaro2 finds the database: lines of "[Data]"
// directly followed by a folder whose subfolder Kelvaro2EX_Data is the database root.
inline constexpr const char *kDataPathFileName = "Klv2EX_DataPath.dat";

// The product folder under the user's local application data ($XDG_DATA_HOME/Kelvaro, or
// ~/.local/share/Kelvaro).
[[nodiscard]] std::filesystem::path DefaultProductFolder();

// Names dataFolder (made absolute, Shift-JIS) as the one "[Data]" line of the product folder's
// file, atomically; a file that says so already is left alone. False when it cannot be written.
[[nodiscard]] bool WriteDataPathFile(const std::filesystem::path &productFolder,
                                     const std::filesystem::path &dataFolder);

} // namespace kv::klvfetch
