#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/filebytes.h"

namespace kv::shell {

// How the main window reads and writes its small files (the settings files and the database
// path). Text files are lines of CP932; the two binary settings files are bytes.
class UserFiles {
public:
    virtual ~UserFiles() = default;
    // Nothing when the file does not exist or cannot be read.
    [[nodiscard]] virtual std::optional<std::vector<std::string>> readLines(const std::filesystem::path &file) = 0;
    [[nodiscard]] virtual std::optional<std::string> readBytes(const std::filesystem::path &file) = 0;
    // Atomic: a failed save leaves the old file whole and says why.
    [[nodiscard]] virtual SaveResult saveLines(const std::filesystem::path &file,
                                               const std::vector<std::string> &lines) = 0;
    [[nodiscard]] virtual SaveResult saveBytes(const std::filesystem::path &file, const std::string &bytes) = 0;
};

} // namespace kv::shell
