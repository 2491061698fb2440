#pragma once

// The dispatcher is core code of the shell now; this name stays for code written before the move.
#include "app/linkdispatcher.h"
