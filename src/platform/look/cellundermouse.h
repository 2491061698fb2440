#pragma once

#include <string_view>

namespace kv::look {

// The hover selection of the tables in the "moving selects, single click links" click mode:
// whether the cell under the mouse (col, row; -1 when the mouse is over no cell) becomes the
// grid's current cell. Never in the other click mode, never left of `firstCol`, above `firstRow`
// or beyond the last row, never the current cell again, and never a cell whose text is blank
// (blanks and control characters around the text do not count).
[[nodiscard]] bool SelectsCellUnderMouse(bool gridClickMode, int col, int row, int rowCount, int firstRow,
                                         int firstCol, int currentCol, int currentRow, std::string_view cellText);

} // namespace kv::look
