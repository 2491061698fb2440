#pragma once

#include "prediction/scoringbranch.h"

namespace kv::prediction {

// Races of class level 3 for horses of more than one age: the best time index of the latest
// runs adjusted by each pass's run table, then raised by the runner's placed open and graded runs.
class ClassThreeBranch final : public ScoringBranch {
public:
    [[nodiscard]] BranchScores Score(const RaceConditions &race, const RunnerFeatures &runner) const override;
};

} // namespace kv::prediction
