#pragma once

#include "platform/look/silkstiles.h"

// The race card's picture resources, drawn at build time by tools/cardimages and compiled in:
// the shared silks tiles (silkstiles.h) and the mark symbols KIGOU.
namespace kv::racecard {

using look::Fuku64;
using look::IndexedBitmap;
using look::MonoBitmap;
using look::Moyou64;
using look::Moyou64B;

// KIGOU, 126 x 14: nine 14 x 14 symbols [外] [地] (外) (市) (招) (地) (抽) (父) [抽].
[[nodiscard]] const MonoBitmap &Kigou();

} // namespace kv::racecard
