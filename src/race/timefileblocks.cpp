#include "race/timefileblocks.h"

namespace kv::race {

namespace {

constexpr std::size_t kHeadLength = 7;

bool IsFigure(char c)
{
    return (c >= '0' && c <= '9') || c == ' ';
}

} // namespace

TimeFileBlocks::TimeFileBlocks(std::string_view line, std::size_t blockLength) : m_line(line)
{
    if (blockLength < kHeadLength || line.size() % blockLength != 0)
        return;
    // Only block starts carry a letter, so a head can only be found at a block start.
    for (std::size_t at = 0; at < line.size(); at += blockLength) {
        if (IsFigure(line[at]))
            return;
        for (std::size_t i = at + 1; i < at + blockLength; ++i)
            if (!IsFigure(line[i]))
                return;
    }
    m_first.reserve(line.size() / blockLength);
    for (std::size_t at = 0; at < line.size(); at += blockLength)
        m_first.try_emplace(line.substr(at, kHeadLength), at);
    m_indexed = true;
}

std::size_t TimeFileBlocks::find(std::string_view head) const
{
    if (!m_indexed || head.size() != kHeadLength || IsFigure(head.front()))
        return m_line.find(head);
    auto it = m_first.find(head);
    return it == m_first.end() ? std::string_view::npos : it->second;
}

} // namespace kv::race
