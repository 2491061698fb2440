#pragma once

#include "prediction/scoringbranch.h"

namespace kv::prediction {

// Races of class level 1 for horses of more than one age: the best time index of the latest
// runs, adjusted by the rule table of each pass, then by the whole record.
class ClassOneBranch final : public ScoringBranch {
public:
    [[nodiscard]] BranchScores Score(const RaceConditions &race, const RunnerFeatures &runner) const override;
};

} // namespace kv::prediction
