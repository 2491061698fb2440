#pragma once

#include "racecard/cardservices.h"

namespace kv::racecard {

// The prediction engine as the card calls it: copies the card's runner records into the engine's
// and back. Empty while the program has no engine (every race is then not predicted).
[[nodiscard]] PredictFunction EnginePrediction();

} // namespace kv::racecard
