#pragma once

#include <filesystem>

namespace kv::klvfetch {

// The product folder under the user's local application data, where Kelvaro2 looks for the file
// that names the database.
[[nodiscard]] std::filesystem::path DefaultProductFolder();

// Klv2EX_DataPath.dat in the product folder, through which Kelvaro2 finds the database: lines of
// "[Data]" directly followed by a folder whose subfolder Kelvaro2EX_Data is the database root.
// Names dataFolder (made absolute, Shift-JIS) as the one "[Data]" line of the product folder's
// file, atomically; a file that says so already is left alone. False when it cannot be written.
[[nodiscard]] bool WriteDataPathFile(const std::filesystem::path &productFolder,
                                     const std::filesystem::path &dataFolder);

} // namespace kv::klvfetch
