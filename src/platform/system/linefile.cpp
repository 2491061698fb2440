/*
 * Turns text into lines and lines into text on top of ReadFileBytes and SaveFileBytes. Loading
 * takes three kinds of line break but saving writes only CR LF, so a file with other breaks has
 * different bytes after a load and a save.
 */
#include "platform/system/linefile.h"

namespace kv {

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // In "a\r\nb" the CR at 1 moves i to 3, past the LF, which would otherwise add an
            // empty line.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<std::vector<std::string>> LoadLineFile(const std::filesystem::path &path)
{
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return SplitLines(*bytes);
}

SaveResult SaveLineFile(const std::filesystem::path &path, const std::vector<std::string> &lines)
{
    return SaveFileBytes(path, [&lines](const ByteSink &sink) {
        // Written in blocks of about a megabyte, so a large file needs no second copy in memory.
        std::string block;
        for (const std::string &line : lines) {
            block += line;
            block += "\r\n";
            if (block.size() >= (1 << 20)) {
                if (!sink(block))
                    return false;
                block.clear();
            }
        }
        // Hands over what is left below a megabyte; the block is empty when there are no lines.
        return sink(block);
    });
}

} // namespace kv
