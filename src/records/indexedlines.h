#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace kv::records {

// A text file's bytes with the start of every line, split as SplitLines splits (CR LF, LF or CR;
// no empty last line). A line is a view into the bytes, valid while the object lives; nothing is
// copied until a caller takes a std::string of it. Holds the bytes plus 8 bytes a line.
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

    IndexedLines() = default;
    // Takes the bytes and indexes their lines in one pass.
    [[nodiscard]] static IndexedLines FromBytes(std::string bytes);

    [[nodiscard]] std::size_t size() const { return m_starts.size(); }
    [[nodiscard]] bool empty() const { return m_starts.empty(); }
    // Line i without its line break; i must be below size().
    [[nodiscard]] std::string_view operator[](std::size_t i) const;
    [[nodiscard]] std::string_view front() const { return (*this)[0]; }
    [[nodiscard]] std::string_view back() const { return (*this)[size() - 1]; }

    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, size()}; }
    [[nodiscard]] const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    [[nodiscard]] const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    // The file's bytes as read.
    [[nodiscard]] std::string_view bytes() const { return m_bytes; }
    // What the object holds in memory: the bytes and the line starts.
    [[nodiscard]] std::size_t bytesHeld() const;
    // Copies of every line, for a caller that keeps them all.
    [[nodiscard]] std::vector<std::string> strings() const;

    friend bool operator==(const IndexedLines &a, const std::vector<std::string> &b);

private:
    std::string m_bytes;
    std::vector<std::uint64_t> m_starts;
};

} // namespace kv::records
