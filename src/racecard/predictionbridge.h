#pragma once

#include "racecard/cardservices.h"

namespace kv::racecard {

// The prediction engine as the card calls it: PredictRace over the race cache the card took over,
// its bet block given back as the card's 38 numbers.
[[nodiscard]] PredictFunction EnginePrediction();

} // namespace kv::racecard
