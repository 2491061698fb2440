#pragma once

#include <functional>
#include <string>

#include <QPoint>

#include "platform/gui/stringgrid.h"
#include "platform/look/gridbutton.h"

class QWidget;

// What the screens share of their frame: the button bars' wiring, the placement of the
// window's MDI frame and closing it.
namespace kv::gui {

// Paints the grid as a bar of `bar` and follows the mouse over it. `clicked` gets the caption of
// the clicked enabled button and the button that was hot when it went down: on the release, or
// on the press for a bar that acts as it goes down (the calendar's view bar).
void ConnectButtonBar(QWidget &owner, StringGrid &grid, look::TGridBtn &bar,
                      std::function<void(const std::string &caption, int hot)> clicked, bool onPress = false);

// Moves the window's MDI frame (or the window itself when it has none).
void MoveScreenFrame(QWidget &window, QPoint at);

// Closes the window's MDI frame (or the window itself when it has none).
void CloseScreen(QWidget &window);

} // namespace kv::gui
