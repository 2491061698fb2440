#include "records/indexedlines.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <sys/mman.h>

namespace kv::records {
IndexedLines::IndexedLines() : m_index(std::make_unique<Index>()) {}

IndexedLines::~IndexedLines()
{
    if (m_mapped)
        ::munmap(const_cast<char *>(m_mapped), m_mappedSize);
}

IndexedLines::IndexedLines(IndexedLines &&other) noexcept
    : m_bytes(std::move(other.m_bytes)),
      m_mapped(std::exchange(other.m_mapped, nullptr)),
      m_mappedSize(std::exchange(other.m_mappedSize, 0)),
      m_index(std::exchange(other.m_index, std::make_unique<Index>()))
{
}

IndexedLines &IndexedLines::operator=(IndexedLines &&other) noexcept
{
    if (this != &other) {
        std::swap(m_bytes, other.m_bytes);
        std::swap(m_mapped, other.m_mapped);
        std::swap(m_mappedSize, other.m_mappedSize);
        std::swap(m_index, other.m_index);
    }
    return *this;
}

IndexedLines IndexedLines::FromMapping(const char *data, std::size_t size)
{
    IndexedLines out;
    out.m_mapped = data;
    out.m_mappedSize = size;
    return out;
}

IndexedLines IndexedLines::FromBytes(std::string bytes)
{
    IndexedLines out;
    out.m_bytes = std::move(bytes);
    // A text grown by appending holds up to twice its size; a file read whole holds one byte more.
    if (out.m_bytes.capacity() > out.m_bytes.size() + 1)
        out.m_bytes.shrink_to_fit();
    return out;
}

IndexedLines::Span IndexedLines::lineFrom(std::size_t start) const
{
    const std::string_view all = bytes();
    const char *const base = all.data();
    const std::size_t size = all.size();
    Span span{start, size, size};
    const char *lf = static_cast<const char *>(std::memchr(base + start, '\n', size - start));
    const std::size_t lfAt = lf ? static_cast<std::size_t>(lf - base) : size;
    // A lone CR ends a line too; the CR of a CR LF belongs to the LF.
    const char *cr = static_cast<const char *>(std::memchr(base + start, '\r', lfAt - start));
    if (cr) {
        span.end = static_cast<std::size_t>(cr - base);
        span.next = lf && span.end + 1 == lfAt ? lfAt + 1 : span.end + 1;
    } else if (lf) {
        span.end = lfAt;
        span.next = lfAt + 1;
    }
    return span;
}

IndexedLines::Span IndexedLines::lineAt(std::size_t offset) const
{
    const char *const base = bytes().data();
    std::size_t p = offset;
    // The LF of a CR LF ends the same line as its CR.
    if (p > 0 && base[p] == '\n' && base[p - 1] == '\r')
        --p;
    // Back to the break before: LF first, the usual break, then a CR after it.
    std::size_t start = 0;
    if (p > 0) {
        const void *lf = ::memrchr(base, '\n', p);
        const std::size_t from = lf ? static_cast<std::size_t>(static_cast<const char *>(lf) - base) + 1 : 0;
        const void *cr = ::memrchr(base + from, '\r', p - from);
        start = cr ? static_cast<std::size_t>(static_cast<const char *>(cr) - base) + 1 : from;
    }
    return lineFrom(start);
}

void IndexedLines::makeIndex(EachLine each, void *context) const
{
    Index &index = *m_index;
    const std::size_t size = bytes().size();
    // No MADV_POPULATE_READ before the pass: it saves a few page faults on one thread but holds
    // the process's map lock, so searches splitting files on several cores waited in turn.
    index.starts.clear();
    // Room for the lines of a file of records of 256 bytes or more: such a file's starts grow
    // once at most.
    index.starts.reserve(size / 256 + 1);
    for (std::size_t start = 0; start < size;) {
        const Span span = lineFrom(start);
        if (each)
            each(context, index.starts.size(), text(span));
        index.starts.push_back(start);
        start = span.next;
    }
    index.starts.shrink_to_fit();
    index.bytes = index.starts.capacity() * sizeof(std::uint64_t);
}

const std::vector<std::uint64_t> &IndexedLines::starts() const
{
    Index &index = *m_index;
    std::call_once(index.made, [this] { makeIndex(nullptr, nullptr); });
    return index.starts;
}

void IndexedLines::visit(EachLine each, void *context) const
{
    bool made = false;
    std::call_once(m_index->made, [&] {
        makeIndex(each, context);
        made = true;
    });
    if (made)
        return;
    const std::vector<std::uint64_t> &all = m_index->starts;
    for (std::size_t i = 0; i < all.size(); ++i)
        each(context, i, (*this)[i]);
}

std::string_view IndexedLines::operator[](std::size_t i) const
{
    const std::vector<std::uint64_t> &all = starts();
    const std::size_t start = all[i];
    const std::string_view text = bytes();
    std::size_t end = i + 1 < all.size() ? all[i + 1] : text.size();
    // Lines hold no CR or LF: what ends the span is the line's own break.
    if (end > start && text[end - 1] == '\n')
        --end;
    if (end > start && text[end - 1] == '\r')
        --end;
    return text.substr(start, end - start);
}

std::size_t IndexedLines::bytesHeld() const
{
    return (m_mapped ? m_mappedSize : m_bytes.capacity()) + m_index->bytes.load();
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
