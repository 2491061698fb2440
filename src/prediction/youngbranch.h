#pragma once

#include "prediction/scoringbranch.h"

namespace kv::prediction {

// Races for two-year-olds (race type 11) and three-year-olds (12) above the maiden level: the
// best time index of the latest runs, adjusted by the rules of graded, all, three-year-old and
// late-season graded races, then corrected as a whole. Pass B runs the same rules with its own
// differences.
class YoungBranch final : public ScoringBranch {
public:
    [[nodiscard]] BranchScores Score(const RaceConditions &race, const RunnerFeatures &runner) const override;
};

} // namespace kv::prediction
