#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kv::records {

// A text file's bytes with the start of every line, split as SplitLines splits (CR LF, LF or CR;
// no empty last line). A line is a view into the bytes, valid while the object lives; nothing is
// copied until a caller takes a std::string of it. Holds the bytes plus 8 bytes a line.
//
// The line index is made in one pass on the first use of a line number (size(), [i], the
// iterators), once, safely from several threads. A lookup by key needs none: it walks the bytes
// from line break to line break (lineAt, next), so a file read for a few keys is never scanned
// whole.
class IndexedLines {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const IndexedLines *lines, std::size_t i) : m_lines(lines), m_i(i) {}

        std::string_view operator*() const { return (*m_lines)[m_i]; }
        std::string_view operator[](difference_type n) const { return (*m_lines)[m_i + static_cast<std::size_t>(n)]; }
        const_iterator &operator++() { ++m_i; return *this; }
        const_iterator operator++(int) { const_iterator t = *this; ++m_i; return t; }
        const_iterator &operator--() { --m_i; return *this; }
        const_iterator operator--(int) { const_iterator t = *this; --m_i; return t; }
        const_iterator &operator+=(difference_type n) { m_i = static_cast<std::size_t>(static_cast<difference_type>(m_i) + n); return *this; }
        const_iterator &operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b)
        {
            return static_cast<difference_type>(a.m_i) - static_cast<difference_type>(b.m_i);
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.m_i == b.m_i; }
        friend auto operator<=>(const const_iterator &a, const const_iterator &b) { return a.m_i <=> b.m_i; }

    private:
        const IndexedLines *m_lines = nullptr;
        std::size_t m_i = 0;
    };
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    // One line as a span of the bytes: [start, end) its text, next the start of the line after it
    // (the size of the bytes after the last line).
    struct Span {
        std::size_t start = 0;
        std::size_t end = 0;
        std::size_t next = 0;
    };

    IndexedLines();
    ~IndexedLines();
    IndexedLines(IndexedLines &&other) noexcept;
    IndexedLines &operator=(IndexedLines &&other) noexcept;
    IndexedLines(const IndexedLines &) = delete;
    IndexedLines &operator=(const IndexedLines &) = delete;

    // Takes the bytes; their lines are found when first asked for.
    [[nodiscard]] static IndexedLines FromBytes(std::string bytes);
    // Takes a read-only mapping of `size` bytes (from mmap), unmapped when the object goes.
    [[nodiscard]] static IndexedLines FromMapping(const char *data, std::size_t size);

    [[nodiscard]] std::size_t size() const { return starts().size(); }
    [[nodiscard]] bool empty() const { return bytes().empty(); }
    // Line i without its line break; i must be below size().
    [[nodiscard]] std::string_view operator[](std::size_t i) const;
    // The first n bytes of line i (all of it when shorter): a search comparing keys at the head of
    // its lines reads neither the end of a long line nor its break.
    [[nodiscard]] std::string_view head(std::size_t i, std::size_t n) const;
    [[nodiscard]] std::string_view front() const { return (*this)[0]; }
    [[nodiscard]] std::string_view back() const { return (*this)[size() - 1]; }

    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, size()}; }
    [[nodiscard]] const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    [[nodiscard]] const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    // The file's bytes as read.
    [[nodiscard]] std::string_view bytes() const
    {
        return m_mapped ? std::string_view(m_mapped, m_mappedSize) : std::string_view(m_bytes);
    }
    // The line that holds byte `offset` (below the size of the bytes; a line break belongs to the
    // line it ends), and the line that starts at `start`, a line's start.
    [[nodiscard]] Span lineAt(std::size_t offset) const;
    [[nodiscard]] Span lineFrom(std::size_t start) const;
    [[nodiscard]] std::string_view text(const Span &span) const
    {
        return bytes().substr(span.start, span.end - span.start);
    }
    // Calls each(i, line i) for every line in order. The first use of the line index makes it in
    // the same pass, so that a caller reading every line touches its bytes once, not twice.
    template <class Each> void forEachLine(Each each) const
    {
        visit([](void *context, std::size_t i, std::string_view line) { (*static_cast<Each *>(context))(i, line); },
              &each);
    }
    // What the object holds in memory: the bytes and the line starts.
    [[nodiscard]] std::size_t bytesHeld() const;
    // Copies of every line, for a caller that keeps them all.
    [[nodiscard]] std::vector<std::string> strings() const;

    friend bool operator==(const IndexedLines &a, const std::vector<std::string> &b);

private:
    struct Index {
        std::once_flag made;
        std::vector<std::uint64_t> starts;
        std::atomic<std::size_t> bytes{0};
    };
    [[nodiscard]] const std::vector<std::uint64_t> &starts() const;
    using EachLine = void (*)(void *context, std::size_t i, std::string_view line);
    void visit(EachLine each, void *context) const;
    // Makes the index, handing each line found to `each` when it is given.
    void makeIndex(EachLine each, void *context) const;

    std::string m_bytes;
    const char *m_mapped = nullptr;   // a file mapping in place of m_bytes
    std::size_t m_mappedSize = 0;
    std::unique_ptr<Index> m_index;
};

} // namespace kv::records
