#include "race/timefileblocks.h"

#include <algorithm>

#include "records/field.h"

namespace kv::race {

namespace {

constexpr std::size_t kHeadLength = 7;

// The six bytes after a head's letter as one number, first byte highest.
std::uint64_t PackedDay(const char *day)
{
    const auto byte = [day](std::size_t i) -> std::uint64_t { return static_cast<unsigned char>(day[i]); };
    return byte(0) << 40 | byte(1) << 32 | byte(2) << 24 | byte(3) << 16 | byte(4) << 8 | byte(5);
}

} // namespace

BlockHead::BlockHead(char letter, std::string_view raceKey)
{
    m_text[0] = letter;
    // A whole race key, the usual case, gives all six bytes.
    if (raceKey.size() >= 10) {
        std::copy_n(raceKey.data() + 4, 6, m_text.begin() + 1);
        m_size = 7;
        return;
    }
    const std::string_view dayAndCourse = records::FieldView(raceKey, 5, 6);
    std::copy(dayAndCourse.begin(), dayAndCourse.end(), m_text.begin() + 1);
    m_size = 1 + dayAndCourse.size();
}

TimeFileBlocks::TimeFileBlocks(std::string_view line, std::size_t blockLength) : m_line(line)
{
    if (blockLength < kHeadLength || line.size() % blockLength != 0)
        return;
    std::vector<Letter> letters;
    for (std::size_t at = 0; at < line.size(); at += blockLength) {
        const char letter = line[at];
        auto it = std::find_if(letters.begin(), letters.end(), [letter](const Letter &l) { return l.letter == letter; });
        // A well-formed file has one to three letters; any more and the line is searched as it is.
        if (it == letters.end()) {
            if (letters.size() == 3)
                return;
            letters.push_back({letter, {}});
            it = letters.end() - 1;
            it->blocks.reserve(line.size() / blockLength);
        }
        it->blocks.push_back({PackedDay(line.data() + at + 1), at});
    }
    for (const Letter &l : letters)
        for (std::size_t at = line.find(l.letter); at != std::string_view::npos; at = line.find(l.letter, at + 1))
            if (at % blockLength != 0)
                return;
    // The file's own order is by day; where it is not, the position breaks ties, so the first
    // block of a head comes first.
    const auto byDay = [](const Block &a, const Block &b) { return a.day < b.day; };
    for (Letter &l : letters)
        if (!std::is_sorted(l.blocks.begin(), l.blocks.end(), byDay))
            std::stable_sort(l.blocks.begin(), l.blocks.end(), byDay);
    m_letters = std::move(letters);
}

std::size_t TimeFileBlocks::find(std::string_view head) const
{
    if (head.size() != kHeadLength)
        return m_line.find(head);
    auto letter = std::find_if(m_letters.begin(), m_letters.end(),
                               [&head](const Letter &l) { return l.letter == head.front(); });
    if (letter == m_letters.end())
        return m_line.find(head);
    const std::uint64_t day = PackedDay(head.data() + 1);
    auto it = std::lower_bound(letter->blocks.begin(), letter->blocks.end(), day,
                               [](const Block &b, std::uint64_t d) { return b.day < d; });
    return it != letter->blocks.end() && it->day == day ? it->at : std::string_view::npos;
}

} // namespace kv::race
