#pragma once

#include "platform/look/silkspainter.h"

namespace kv::racecard {

using look::kSilksSize;
using look::SilksPicture;

} // namespace kv::racecard
