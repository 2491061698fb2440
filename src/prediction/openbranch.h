#pragma once

#include "prediction/scoringbranch.h"

namespace kv::prediction {

// Open and graded races for horses of more than one age: the best time index of the latest runs
// adjusted by each pass's run table (and the grade-one table in grade-one races), then set,
// raised or capped by the runner's graded runs.
class OpenBranch final : public ScoringBranch {
public:
    [[nodiscard]] BranchScores Score(const RaceConditions &race, const RunnerFeatures &runner) const override;
};

} // namespace kv::prediction
