#include "records/fieldcolumns.h"

#include <algorithm>
#include <cstring>

#include "records/indexedlines.h"

namespace kv::records {
namespace {

// A field of at most this width is copied as one block of this size: the copy is a load and a
// store instead of a call. Each column has this much room after its last row for the overrun.
constexpr std::size_t kBlock = 16;

} // namespace

FieldColumns::FieldColumns(const IndexedLines &lines, const ColumnSet &set)
{
    const std::size_t rows = lines.size();
    m_present.assign(rows, 0);
    struct Copy {
        std::size_t from = 0;   // 0-based place in the line
        std::size_t width = 0;  // bytes the line holds of the field
        bool block = false;     // copied as one block of kBlock bytes
    };
    std::vector<Copy> copies;
    std::size_t total = 0;
    for (const LineField &f : set.fields) {
        m_columns.push_back({total, f.width});
        total += rows * f.width + kBlock;
        // As LineField::view reads a line of the set's length: nothing at place 0, cut at its end.
        Copy c;
        c.from = std::min<std::size_t>(f.pos > 0 ? f.pos - 1 : 0, set.lineLength);
        c.width = f.pos > 0 ? std::min<std::size_t>(f.width, set.lineLength - c.from) : 0;
        c.block = f.pos > 0 && c.width == f.width && f.width <= kBlock && c.from + kBlock <= set.lineLength;
        copies.push_back(c);
    }
    // Absent rows are never read (at() gives them empty), and may hold a block's overrun.
    m_bytes.assign(total, ' ');
    char *const out = m_bytes.data();
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string_view line = lines[row];
        if (line.size() != set.lineLength)
            continue;
        m_present[row] = 1;
        for (std::size_t c = 0; c < copies.size(); ++c) {
            const Copy &copy = copies[c];
            char *const to = out + m_columns[c].offset + row * m_columns[c].width;
            // The rows are written in order: a block's overrun lands on the places of the rows
            // after it, written after it, or in the room after the column.
            if (copy.block)
                std::memcpy(to, line.data() + copy.from, kBlock);
            else
                std::memcpy(to, line.data() + copy.from, copy.width);
        }
    }
}

} // namespace kv::records
