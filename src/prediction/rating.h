#pragma once

#include "prediction/raceconditions.h"
#include "prediction/runnerfeatures.h"

namespace kv::prediction {

// The integer rating of a runner from its two scores: the first score's band factor times both
// scores, a fallback from the latest run for weak first scores, a bonus for a good latest run in
// the same class. The fair odds come from the ratings of the field.
[[nodiscard]] int Rating(const RunnerFeatures &runner, const RaceConditions &race, float firstScore,
                         float secondScore);

} // namespace kv::prediction
