#include "records/indexedlines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include <sys/mman.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

namespace {

// The first CR or LF at or after `from`, or `size`. One pass over the bytes for both characters,
// sixteen at a time: the index of a file of short lines made two library scans a line.
std::size_t NextBreakSse2(const char *base, std::size_t size, std::size_t from)
{
    std::size_t p = from;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    auto breaks = [&](std::size_t at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(base + at));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))));
    };
    for (; p + 64 <= size; p += 64) {
        const unsigned a = breaks(p), b = breaks(p + 16), c = breaks(p + 32), d = breaks(p + 48);
        if ((a | b | c | d) == 0)
            continue;
        if (a)
            return p + static_cast<std::size_t>(__builtin_ctz(a));
        if (b)
            return p + 16 + static_cast<std::size_t>(__builtin_ctz(b));
        if (c)
            return p + 32 + static_cast<std::size_t>(__builtin_ctz(c));
        return p + 48 + static_cast<std::size_t>(__builtin_ctz(d));
    }
    for (; p + 16 <= size; p += 16)
        if (const unsigned m = breaks(p))
            return p + static_cast<std::size_t>(__builtin_ctz(m));
#endif
    for (; p < size; ++p)
        if (base[p] == '\n' || base[p] == '\r')
            return p;
    return size;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same pass 64 bytes at a time on a machine with AVX2: a walk over a month's runner lines
// spends most of its time here.
__attribute__((target("avx2"))) std::size_t NextBreakAvx2(const char *base, std::size_t size, std::size_t from)
{
    std::size_t p = from;
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    for (; p + 64 <= size; p += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(base + p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(base + p + 32));
        const auto low = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(a, lf), _mm256_cmpeq_epi8(a, cr))));
        const auto high = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(b, lf), _mm256_cmpeq_epi8(b, cr))));
        if (const std::uint64_t m = std::uint64_t{high} << 32 | low)
            return p + static_cast<std::size_t>(__builtin_ctzll(m));
    }
    return NextBreakSse2(base, size, p);
}
#endif

std::size_t NextBreak(const char *base, std::size_t size, std::size_t from)
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    if (avx2)
        return NextBreakAvx2(base, size, from);
#endif
    return NextBreakSse2(base, size, from);
}

// Where the line after a break at `end` starts: a CR LF is one break; `size` when the line
// ends the bytes.
std::size_t AfterBreak(const char *base, std::size_t size, std::size_t end)
{
    if (end >= size)
        return size;
    return base[end] == '\r' && end + 1 < size && base[end + 1] == '\n' ? end + 2 : end + 1;
}

// The last CR or LF before `before`, or `npos`: the same pass backwards.
std::size_t PrevBreak(const char *base, std::size_t before)
{
    std::size_t p = before;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; p >= 16; p -= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(base + p - 16));
        const auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))));
        if (m)
            return p - 16 + static_cast<std::size_t>(31 - __builtin_clz(m));
    }
#endif
    while (p > 0) {
        --p;
        if (base[p] == '\n' || base[p] == '\r')
            return p;
    }
    return std::string_view::npos;
}

} // namespace

IndexedLines::Span IndexedLines::lineFrom(std::size_t start) const
{
    const std::string_view all = bytes();
    const char *const base = all.data();
    const std::size_t size = all.size();
    // A line ends at its first CR or LF; the CR of a CR LF takes the LF with it.
    const std::size_t end = NextBreak(base, size, start);
    return Span{start, end, AfterBreak(base, size, end)};
}

IndexedLines::Span IndexedLines::lineAt(std::size_t offset) const
{
    const char *const base = bytes().data();
    std::size_t p = offset;
    // The LF of a CR LF ends the same line as its CR.
    if (p > 0 && base[p] == '\n' && base[p - 1] == '\r')
        --p;
    // The line starts after the last break before it.
    const std::size_t before = p > 0 ? PrevBreak(base, p) : std::string_view::npos;
    return lineFrom(before == std::string_view::npos ? 0 : before + 1);
}

void IndexedLines::makeIndex(EachLine each, void *context) const
{
    Index &index = *m_index;
    const std::string_view all = bytes();
    const char *const base = all.data();
    const std::size_t size = all.size();
    // No MADV_POPULATE_READ before the pass: it saves a few page faults on one thread but holds
    // the process's map lock, so searches splitting files on several cores waited in turn.
    index.starts.clear();
    // Room for as many lines as the first one's length says: a file of fixed-width records gets
    // its starts in one allocation, with nothing to copy or trim at the end. A first line of
    // fewer than 16 bytes (a blank line, a header) is taken for 16, not for the whole file.
    if (size > 0) {
        const std::size_t stride = std::max<std::size_t>(AfterBreak(base, size, NextBreak(base, size, 0)),
                                                          std::min<std::size_t>(size, 16));
        index.starts.reserve((size + stride - 1) / stride);
    }
    // As lineFrom splits: a line ends at its first CR or LF; a CR LF is one break.
    for (std::size_t start = 0; start < size;) {
        const std::size_t end = NextBreak(base, size, start);
        if (each)
            each(context, index.starts.size(), all.substr(start, end - start));
        index.starts.push_back(start);
        start = AfterBreak(base, size, end);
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
    // The lines from the index, without asking for it again at every line.
    const std::vector<std::uint64_t> &all = m_index->starts;
    const std::string_view text = bytes();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::size_t start = all[i];
        std::size_t end = i + 1 < all.size() ? all[i + 1] : text.size();
        if (end > start && text[end - 1] == '\n')
            --end;
        if (end > start && text[end - 1] == '\r')
            --end;
        each(context, i, text.substr(start, end - start));
    }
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

std::string_view IndexedLines::head(std::size_t i, std::size_t n) const
{
    const std::vector<std::uint64_t> &all = starts();
    const std::size_t start = all[i];
    const std::string_view text = bytes();
    const std::size_t next = i + 1 < all.size() ? all[i + 1] : text.size();
    // A break is one or two bytes: this far from the next line the bytes are all the line's.
    if (next - start >= n + 2)
        return text.substr(start, n);
    return (*this)[i].substr(0, n);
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
