/*
 * Converts the lines of TextPath.dat to settings and back, recoding the folder between CP932 in
 * the file and UTF-8 in memory.
 */
#include "shell/textpath.h"

#include "platform/text/cp932.h"

namespace kv::shell {

TextPathSettings ParseTextPath(const std::vector<std::string> &lines,
                               const std::filesystem::path &defaultFolder)
{
    TextPathSettings s;
    s.TextFolder = defaultFolder;
    if (!lines.empty() && !lines[0].empty())
        s.TextFolder = std::filesystem::path(text::Cp932ToUtf8(lines[0]));
    // A file with only the folder line keeps the member's initial value, true.
    if (lines.size() > 1)
        s.OpenTextFolder = lines[1] != "0";
    return s;
}

std::vector<std::string> TextPathLines(const TextPathSettings &s)
{
    return {text::Utf8ToCp932(s.TextFolder.string()), s.OpenTextFolder ? "1" : "0"};
}

} // namespace kv::shell
