/*
 * Turns a mouse position into the cell to select after three tests in turn: the program is idle, a
 * cell lies there, and the click mode's rule accepts it.
 */
#include "platform/gui/hovercell.h"

#include <QApplication>

#include "platform/gui/stringgrid.h"
#include "platform/look/cellundermouse.h"

namespace kv::gui {

std::optional<std::pair<int, int>> HoverCell(const StringGrid &grid, bool busy, bool gridClickMode, QPoint pos,
                                             int firstRow, int firstCol)
{
    if (busy || QApplication::overrideCursor() != nullptr)
        return std::nullopt;
    int col = -1;
    int row = -1;
    if (!grid.cellAt(pos, &col, &row))
        return std::nullopt;
    // The cell's text is read only here, after cellAt has found a column and row.
    if (!look::SelectsCellUnderMouse(gridClickMode, col, row, grid.rowCount(), firstRow, firstCol, grid.col(),
                                     grid.row(), grid.cell(col, row)))
        return std::nullopt;
    return std::pair{col, row};
}

} // namespace kv::gui
