#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kv::race {

// The head a block of a time file is found by: its letter ("T"/"D" for a variant, "*" for a
// meeting's paces) + characters 5-10 of the race key (mmdd and racecourse code). Shorter when the
// key is.
class BlockHead {
public:
    BlockHead(char letter, std::string_view raceKey);

    [[nodiscard]] std::string_view view() const { return {m_text.data(), m_size}; }

private:
    std::array<char, 7> m_text{};
    std::size_t m_size = 0;
};

// The blocks of line 1 of a year's time file, found by their 7-byte head without scanning the
// line again for every past run of a card. find() answers exactly as line.find() does: a line
// that is not a clean run of blocks, or a head whose letter stands elsewhere than at block
// starts, is searched the slow way.
class TimeFileBlocks {
public:
    TimeFileBlocks() = default;
    // `line` must outlive the index (the record cache holds it).
    TimeFileBlocks(std::string_view line, std::size_t blockLength);

    [[nodiscard]] std::string_view line() const { return m_line; }
    // Where `head` first starts in the line, npos when nowhere.
    [[nodiscard]] std::size_t find(std::string_view head) const;

private:
    struct Block {
        std::uint64_t day;  // the six bytes after the letter (mmdd and racecourse), first byte highest
        std::size_t at;
    };
    // The blocks of one letter, by day, then by position. The letter stands nowhere else in the
    // line, so a head that starts with it can only be found at one of these block starts.
    struct Letter {
        char letter;
        std::vector<Block> blocks;
    };

    std::string_view m_line;
    std::vector<Letter> m_letters;
};

inline constexpr std::size_t kVariantBlockLength = 11;
inline constexpr std::size_t kPaceBlockLength = 91;

} // namespace kv::race
