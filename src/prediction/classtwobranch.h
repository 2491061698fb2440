#pragma once

#include "prediction/scoringbranch.h"

namespace kv::prediction {

// Races of class level 2 for horses of more than one age: the best time index of the latest
// runs adjusted by each pass's run table, then lifted or capped by the runner's best runs.
class ClassTwoBranch final : public ScoringBranch {
public:
    [[nodiscard]] BranchScores Score(const RaceConditions &race, const RunnerFeatures &runner) const override;
};

} // namespace kv::prediction
