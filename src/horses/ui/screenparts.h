#pragma once

#include <functional>
#include <string>

#include <QPoint>
#include <QSize>

#include "platform/gui/stringgrid.h"
#include "platform/look/gridbutton.h"

class QWidget;

namespace kv::app {
struct ScreenContext;
}

// What the jockey and trainer windows share of their frame: the bars' wiring, the hover
// selection of their grids, their place in the main window and closing them.
namespace kv::horses {

// A command bar: painted with `bar`, lit under the mouse, pressed with the left button and run on
// its release; `clicked` gets the caption of the clicked enabled button.
void ConnectCommandBar(QWidget &owner, gui::StringGrid &grid, look::TGridBtn &bar,
                       std::function<void(const std::string &caption)> clicked);

// A row of switches: painted with `bar`, no hover; a left press toggles the switch under it
// (unless `refused` says no) and `clicked` gets its caption.
void ConnectSwitchBar(QWidget &owner, gui::StringGrid &grid, look::TGridBtn &bar, std::function<bool()> refused,
                      std::function<void(const std::string &caption)> clicked);

// Moves the grid's current cell to the cell under the pointer in the single-click mode, unless a
// data job or a download runs or a busy cursor shows.
void FollowMouse(gui::StringGrid &grid, const app::ScreenContext &context, QPoint pos, int firstRow, int firstCol);

// The window's MDI frame (or the window itself) to the top-left corner of the main window's
// client area, sized for a client area of `client`.
void PlaceAtTopLeft(QWidget &window, QSize client);

// Closes the window's MDI frame (or the window itself when it has none).
void CloseScreen(QWidget &window);

} // namespace kv::horses
