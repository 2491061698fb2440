#include "platform/system/notifier.h"
