#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv::personal {

// What a screen says, once, when a user file held lines without their layout, which it left out:
// "<file>に、読めない行が<n>行ありました。\nこれらの行は表示していません。". `fileName` is the
// file's own name ("List.dat", "MM2019.dat", or several files' kind).
[[nodiscard]] std::string UnreadableLinesMessage(std::string_view fileName, std::size_t count);

// Says the message when the count is not the one already told for the same file: a list shown
// again (after a delete, a refresh) does not repeat it, and a file that got worse says so again.
class UnreadableLinesNotice {
public:
    // True when `count` lines (0: none) should be told now.
    [[nodiscard]] bool due(std::size_t count)
    {
        const bool tell = count > 0 && count != m_told;
        m_told = count;
        return tell;
    }

private:
    std::size_t m_told = 0;
};

} // namespace kv::personal
