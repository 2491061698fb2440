#pragma once

#include "platform/gui/screenframe.h"

namespace kv::calendar {

using gui::CloseScreen;
using gui::ConnectButtonBar;
using gui::MoveScreenFrame;

} // namespace kv::calendar
