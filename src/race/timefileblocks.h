#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>

namespace kv::race {

// The blocks of line 1 of a year's time file, found by their 7-byte head ("T"/"D" + mmdd +
// racecourse code in the variant file, "*" + mmdd + racecourse code in the pace file) without
// scanning the line again for every past run of a card. find() answers exactly as line.find()
// does: a line that is not a clean run of blocks (a head letter, then digits and blanks) is
// searched the slow way.
class TimeFileBlocks {
public:
    TimeFileBlocks() = default;
    // `line` must outlive the index (the record cache holds it).
    TimeFileBlocks(std::string_view line, std::size_t blockLength);

    [[nodiscard]] std::string_view line() const { return m_line; }
    // Where `head` first starts in the line, npos when nowhere.
    [[nodiscard]] std::size_t find(std::string_view head) const;

private:
    std::string_view m_line;
    bool m_indexed = false;
    std::unordered_map<std::string_view, std::size_t> m_first;
};

inline constexpr std::size_t kVariantBlockLength = 11;
inline constexpr std::size_t kPaceBlockLength = 91;

} // namespace kv::race
