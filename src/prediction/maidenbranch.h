#pragma once

#include "prediction/scoringbranch.h"

namespace kv::prediction {

// Newcomer, unraced and maiden races: the best time index of a usable run, adjusted by the
// latest runs, the jockey and the record, with floors for debut runners.
class MaidenBranch final : public ScoringBranch {
public:
    [[nodiscard]] BranchScores Score(const RaceConditions &race, const RunnerFeatures &runner) const override;
};

} // namespace kv::prediction
