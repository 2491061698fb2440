#pragma once

#include <optional>
#include <utility>

#include <QPoint>

namespace kv::gui {

class StringGrid;

// The hover selection of a table: the cell (col, row) that a mouse move to `pos` makes the
// grid's current cell under the click mode `gridClickMode` (look::SelectsCellUnderMouse with the
// data starting at `firstRow` and `firstCol`). Nothing while `busy` or while the program shows a
// busy cursor, and nothing over no cell. The caller selects it, so that it can add its own rules.
[[nodiscard]] std::optional<std::pair<int, int>> HoverCell(const StringGrid &grid, bool busy, bool gridClickMode,
                                                           QPoint pos, int firstRow, int firstCol);

} // namespace kv::gui
