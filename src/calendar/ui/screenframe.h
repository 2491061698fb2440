#pragma once

#include <functional>
#include <string>

#include <QPoint>

#include "platform/gui/buttonbar.h"
#include "platform/gui/stringgrid.h"
#include "platform/look/gridbutton.h"

class QWidget;

// What the calendar's windows share of their frame: the button bars' wiring, the placement of
// the window's MDI frame and closing it.
namespace kv::calendar {

// The bars' wiring is the shared one (the calendar's view bar acts on the press).
using gui::ConnectButtonBar;

// Moves the window's MDI frame (or the window itself when it has none).
void MoveScreenFrame(QWidget &window, QPoint at);

// Closes the window's MDI frame (or the window itself when it has none).
void CloseScreen(QWidget &window);

} // namespace kv::calendar
