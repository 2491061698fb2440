#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/field.h"
#include "records/linefield.h"

namespace kv::records {

class IndexedLines;

// Which fields of a record kind a search tests, and the length of the kind's lines. A set is
// named by its address: make each one once (a static constant) and hand the same one every time.
struct ColumnSet {
    std::size_t lineLength = 0;
    std::vector<LineField> fields;
};

// The fields of a column set of every line of one record file, each line's fields side by side
// in one run of bytes: a search that tests a few fields of every line reads a few bytes a line
// here instead of touching each line of the file. Row i is line i of the file. A line that is
// not of the set's length (damaged, or another kind) is absent and its fields read empty. Made in
// the pass that splits the file into lines when that is still to come.
class FieldColumns {
public:
    FieldColumns(const IndexedLines &lines, const ColumnSet &set);

    [[nodiscard]] std::size_t rows() const { return m_present.size(); }
    [[nodiscard]] bool present(std::size_t row) const { return m_present[row] != 0; }
    // The bytes of column `column` (the set's field of that index) in row `row`.
    [[nodiscard]] std::string_view at(std::size_t column, std::size_t row) const
    {
        const Column &c = m_columns[column];
        return m_present[row] ? std::string_view(m_bytes).substr(row * m_rowWidth + c.offset, c.width)
                              : std::string_view();
    }
    [[nodiscard]] int number(std::size_t column, std::size_t row) const { return FieldNumber(at(column, row)); }
    // What the columns hold in memory.
    [[nodiscard]] std::size_t bytesHeld() const { return m_bytes.size() + m_present.size(); }

private:
    struct Column {
        std::size_t offset = 0;   // in a row
        std::size_t width = 0;
    };
    std::vector<Column> m_columns;
    std::size_t m_rowWidth = 0;
    std::string m_bytes;
    std::vector<std::uint8_t> m_present;
};

// Whether a column's value is the text: the first bytes are compared in place before the rest,
// so a scan over a column for one code rarely leaves the loop.
[[nodiscard]] inline bool SameField(std::string_view value, std::string_view text)
{
    return value.size() == text.size() && (value.empty() || value[0] == text[0]) && value == text;
}

} // namespace kv::records
