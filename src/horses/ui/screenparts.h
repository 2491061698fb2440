#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <QPoint>

#include "platform/gui/stringgrid.h"
#include "platform/look/gridbutton.h"

class QWidget;

namespace kv::shell {
struct ScreenContext;
}

// What the jockey and trainer windows share of their bars and grids: the bars' wiring and the
// hover selection.
namespace kv::horses {

// A command bar: painted with `bar`, lit under the mouse, pressed with the left button and run on
// its release; `clicked` gets the caption of the clicked enabled button.
void ConnectCommandBar(QWidget &owner, gui::StringGrid &grid, look::GridButtonState &bar,
                       std::function<void(const std::string &caption)> clicked);

// A row of switches: painted with `bar`, no hover; a left press toggles the switch under it
// (unless `refused` says no) and `clicked` gets its caption.
void ConnectSwitchBar(QWidget &owner, gui::StringGrid &grid, look::GridButtonState &bar, std::function<bool()> refused,
                      std::function<void(const std::string &caption)> clicked);

// Moves the grid's current cell to the cell under the pointer in the single-click mode, unless a
// data job or a download runs or a busy cursor shows.
void FollowMouse(gui::StringGrid &grid, const shell::ScreenContext &context, QPoint pos, int firstRow, int firstCol);

// The columns of a table: as many as there are captions, with their widths and the captions in
// row 0.
template <std::size_t N>
void LayOutColumns(gui::StringGrid &grid, const std::array<std::string, N> &headers, const std::array<int, N> &widths)
{
    grid.setColCount(static_cast<int>(N));
    for (std::size_t c = 0; c < N; ++c) {
        grid.setColWidth(static_cast<int>(c), widths[c]);
        grid.setCell(static_cast<int>(c), 0, headers[c]);
    }
}

// The rows below the header, the row count with them.
template <std::size_t N>
void FillRows(gui::StringGrid &grid, const std::vector<std::array<std::string, N>> &rows)
{
    grid.setRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < N; ++c)
            grid.setCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
}

template <std::size_t N>
void FillGrid(gui::StringGrid &grid, const std::array<std::string, N> &headers, const std::array<int, N> &widths,
              const std::vector<std::array<std::string, N>> &rows)
{
    LayOutColumns(grid, headers, widths);
    FillRows(grid, rows);
}

} // namespace kv::horses
