#pragma once

#include "platform/gui/buttonbar.h"
#include "platform/gui/screenframe.h"

namespace kv::calendar {

// The bars' wiring and the frame's placement are the shared ones (the calendar's view bar acts on
// the press).
using gui::CloseScreen;
using gui::ConnectButtonBar;
using gui::MoveScreenFrame;

} // namespace kv::calendar
