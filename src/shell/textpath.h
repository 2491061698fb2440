#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kv::shell {

// TextPath.dat: line 1 the text-export folder, line 2 "1" when the folder is opened after an
// export ("0" not). Texts are CP932; paths on disk are UTF-8.
struct TextPathSettings {
    std::filesystem::path TextFolder;
    bool OpenTextFolder = true;
};

// A missing or empty line 1 gives `defaultFolder`; a line 2 other than "0" opens the folder.
[[nodiscard]] TextPathSettings ParseTextPath(const std::vector<std::string> &lines,
                                             const std::filesystem::path &defaultFolder);

[[nodiscard]] std::vector<std::string> TextPathLines(const TextPathSettings &s);

} // namespace kv::shell
