#include "records/fieldcolumns.h"

#include <algorithm>
#include <cstring>

#include "records/indexedlines.h"

namespace kv::records {
namespace {

// A field of at most this width is copied as one block of this size: the copy is a load and a
// store instead of a call. The bytes keep this much room after the last row for the overrun.
constexpr std::size_t kBlock = 16;

} // namespace

FieldColumns::FieldColumns(const IndexedLines &lines, const ColumnSet &set)
{
    struct Copy {
        std::size_t from = 0;   // 0-based place in the line
        std::size_t width = 0;  // bytes the line holds of the field
        bool block = false;     // copied as one block of kBlock bytes
    };
    std::vector<Copy> copies;
    for (const LineField &f : set.fields) {
        m_columns.push_back({m_rowWidth, f.width});
        m_rowWidth += f.width;
        // As LineField::view reads a line of the set's length: nothing at place 0, cut at its end.
        Copy c;
        c.from = std::min<std::size_t>(f.pos > 0 ? f.pos - 1 : 0, set.lineLength);
        c.width = f.pos > 0 ? std::min<std::size_t>(f.width, set.lineLength - c.from) : 0;
        c.block = f.pos > 0 && c.width == f.width && f.width <= kBlock && c.from + kBlock <= set.lineLength;
        copies.push_back(c);
    }
    // Every line gets a row; an absent one is never read (at() gives it empty) and may hold a
    // block's overrun.
    std::size_t room = lines.bytes().size() / (set.lineLength + 2) + 1;
    m_bytes.assign(room * m_rowWidth + kBlock, ' ');
    m_present.reserve(room);
    lines.forEachLine([&](std::size_t row, std::string_view line) {
        if (row >= room) {
            room *= 2;
            m_bytes.resize(room * m_rowWidth + kBlock, ' ');
        }
        const bool present = line.size() == set.lineLength;
        m_present.push_back(present ? 1 : 0);
        if (!present)
            return;
        char *const to = m_bytes.data() + row * m_rowWidth;
        // The fields are written in order: a block's overrun lands on the fields after it,
        // written after it, on the next row's, or in the room after the last row. A field that
        // runs past the line's end reads blanks there, as the record reads it.
        for (std::size_t c = 0; c < copies.size(); ++c) {
            const Copy &copy = copies[c];
            char *const field = to + m_columns[c].offset;
            if (copy.block) {
                std::memcpy(field, line.data() + copy.from, kBlock);
            } else {
                std::memcpy(field, line.data() + copy.from, copy.width);
                std::fill(field + copy.width, field + m_columns[c].width, ' ');
            }
        }
    });
    m_bytes.resize(m_present.size() * m_rowWidth);
    m_bytes.shrink_to_fit();
}

} // namespace kv::records
