#pragma once

#include <cstddef>

#include "platform/gui/stringgrid.h"
#include "platform/text/cp932.h"

namespace kv::gui {

// Fills a found-name list below its header row: one row a found record (each row a sequence of
// cell texts in CP932), or, when nothing was found, the one row "該当するデータは、ありません".
// Returns whether anything was found.
template <typename Rows>
bool FillFoundList(StringGrid &grid, const Rows &rows)
{
    if (rows.empty()) {
        grid.setRowCount(2);
        grid.setCell(0, 1, text::sj("該当するデータは、ありません"));
        grid.setCell(1, 1, text::sj("　"));
        return false;
    }
    grid.setRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid.setCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
    return true;
}

} // namespace kv::gui
