#pragma once

#include <functional>
#include <string>

#include <QRect>

#include "platform/look/gridbutton.h"
#include "platform/gui/stringgrid.h"

class QPainter;
class QWidget;

// The button bars on string grids: painting a cell and the grid's side of the mouse steps.
namespace kv::gui {

// Shapes a grid as a bar: one row of 22 pixels, a column of bar.Width per button, no fixed
// cells, no grid lines, no scroll bars. The captions are the cells of row 0.
void SetUpButtonBarGrid(gui::StringGrid &grid, const look::GridButtonState &bar);

// Paints the cell in the gradient style (every bar) or the flat style (the race card's
// horse-number bars). `windowActive`: the calling window is the active one; it counts only while
// the application is active. The cell is composed on one shared work bitmap and copied whole.
void DrawButtonBarCell(const gui::StringGrid &grid, QPainter &painter, int col, int row, const QRect &rect,
                       const look::GridButtonState &bar, bool windowActive);
void DrawButtonBarCellFlat(const gui::StringGrid &grid, QPainter &painter, int col, int row, const QRect &rect,
                           const look::GridButtonState &bar, bool windowActive);

// Left button down on the bar; repaints the cell that now shows pressed.
void ButtonBarMouseDown(gui::StringGrid &grid, look::GridButtonState &bar);
// Mouse move at (x, y) of the grid, or (-1, -1) to clear the highlight; repaints when the look
// changes.
void ButtonBarMouseMove(gui::StringGrid &grid, int x, int y, look::GridButtonState &bar);
// Left button released at (x, y): the caption (Shift-JIS) of the clicked button as the grid
// holds it now, or an empty text.
[[nodiscard]] std::string ButtonBarClick(gui::StringGrid &grid, int x, int y, look::GridButtonState &bar);

// Paints the grid as a bar of `bar` and follows the mouse over it. `clicked` gets the caption of
// the clicked enabled button and the button that was hot when it went down: on the release, or
// on the press for a bar that acts as it goes down. `owner` is the window whose activity the
// buttons show; the grid and the bar state must live as long as it.
void ConnectButtonBar(QWidget &owner, gui::StringGrid &grid, look::GridButtonState &bar,
                      std::function<void(const std::string &caption, int hot)> clicked, bool onPress = false);

} // namespace kv::gui
