#include "racecard/selectcell.h"

#include "platform/text/cp932.h"

namespace kv::racecard {

std::vector<std::string> RunnerMemoLines(std::string_view memo)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < memo.size(); ++i) {
        const char c = memo[i];
        // A trail byte can be a backslash (ソ is 0x83 0x5C): step over whole characters.
        if (text::IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < memo.size()) {
            line += c;
            line += memo[++i];
        } else if (c == '\\' && i + 1 < memo.size() && memo[i + 1] == 'n') {
            lines.push_back(std::move(line));
            line.clear();
            ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

} // namespace kv::racecard
