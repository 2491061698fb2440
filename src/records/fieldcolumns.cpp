#include "records/fieldcolumns.h"

#include <algorithm>

#include "records/indexedlines.h"

namespace kv::records {

FieldColumns::FieldColumns(const IndexedLines &lines, const ColumnSet &set)
{
    const std::size_t rows = lines.size();
    m_present.assign(rows, 0);
    std::size_t total = 0;
    for (const LineField &f : set.fields) {
        m_columns.push_back({total, f.width});
        total += rows * f.width;
    }
    // Absent rows keep blanks: nothing reads them, but the bytes stay defined.
    m_bytes.assign(total, ' ');
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string_view line = lines[row];
        if (line.size() != set.lineLength)
            continue;
        m_present[row] = 1;
        for (std::size_t c = 0; c < set.fields.size(); ++c) {
            const LineField &f = set.fields[c];
            const std::string_view value = f.view(line);
            std::copy(value.begin(), value.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_columns[c].offset + row * f.width));
        }
    }
}

} // namespace kv::records
