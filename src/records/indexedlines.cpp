#include "records/indexedlines.h"

#include <algorithm>
#include <cstring>

namespace kv::records {

IndexedLines IndexedLines::FromBytes(std::string bytes)
{
    IndexedLines out;
    out.m_bytes = std::move(bytes);
    // A text grown by appending holds up to twice its size; a file read whole holds one byte more.
    if (out.m_bytes.capacity() > out.m_bytes.size() + 1)
        out.m_bytes.shrink_to_fit();
    const char *const base = out.m_bytes.data();
    const std::size_t size = out.m_bytes.size();
    std::vector<std::uint64_t> &starts = out.m_starts;
    std::size_t start = 0;
    while (start < size) {
        starts.push_back(start);
        const char *lf = static_cast<const char *>(std::memchr(base + start, '\n', size - start));
        const std::size_t lfAt = lf ? static_cast<std::size_t>(lf - base) : size;
        // A lone CR ends a line too; the CR of a CR LF is the LF's.
        std::size_t from = start;
        while (from < lfAt) {
            const char *cr = static_cast<const char *>(std::memchr(base + from, '\r', lfAt - from));
            if (!cr)
                break;
            const std::size_t crAt = static_cast<std::size_t>(cr - base);
            if (crAt + 1 == lfAt)
                break;
            if (crAt + 1 >= size)   // a CR that ends the file
                break;
            starts.push_back(crAt + 1);
            from = crAt + 1;
        }
        start = lfAt + 1;
    }
    starts.shrink_to_fit();
    return out;
}

std::string_view IndexedLines::operator[](std::size_t i) const
{
    const std::size_t start = m_starts[i];
    std::size_t end = i + 1 < m_starts.size() ? m_starts[i + 1] : m_bytes.size();
    // Lines hold no CR or LF: what ends the span is the line's own break.
    if (end > start && m_bytes[end - 1] == '\n')
        --end;
    if (end > start && m_bytes[end - 1] == '\r')
        --end;
    return std::string_view(m_bytes).substr(start, end - start);
}

std::size_t IndexedLines::bytesHeld() const
{
    return m_bytes.capacity() + m_starts.capacity() * sizeof(std::uint64_t);
}

std::vector<std::string> IndexedLines::strings() const
{
    return std::vector<std::string>(begin(), end());
}

bool operator==(const IndexedLines &a, const std::vector<std::string> &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace kv::records
