#pragma once

#include "shell/userfiles.h"

namespace kv::app {

// The user's files on disk: text files through the line-file reader and its atomic save, the two
// binary settings files through an atomic save of their bytes.
class DiskUserFiles : public shell::UserFiles {
public:
    std::optional<std::vector<std::string>> readLines(const std::filesystem::path &file) override;
    std::optional<std::string> readBytes(const std::filesystem::path &file) override;
    SaveResult saveLines(const std::filesystem::path &file, const std::vector<std::string> &lines) override;
    SaveResult saveBytes(const std::filesystem::path &file, const std::string &bytes) override;
};

} // namespace kv::app
