#pragma once

#include "prediction/raceconditions.h"
#include "prediction/runnerfeatures.h"

namespace kv::prediction {

struct BranchScores {
    float firstScore = 0.0f;  // pass A
    float secondScore = 0.0f; // pass B
};

// One family of scoring rules: the two scores of a runner from its features and the race's.
// A branch keeps no state between runners.
class ScoringBranch {
public:
    virtual ~ScoringBranch() = default;
    [[nodiscard]] virtual BranchScores Score(const RaceConditions &race, const RunnerFeatures &runner) const = 0;
};

enum class BranchKind {
    None,     // both scores 0
    Maiden,   // newcomer, unraced and maiden races
    Young,    // races for two- or three-year-olds
    Class1,   // older horses, class level 1
    Class2,
    Class3,
    Open,     // open and graded races
};

// The branch a race is scored by, from the class level of its condition and its race type.
[[nodiscard]] BranchKind ChooseBranch(int raceClass, int raceType);

// The branch that leaves both scores 0.
class NoneBranch final : public ScoringBranch {
public:
    [[nodiscard]] BranchScores Score(const RaceConditions &, const RunnerFeatures &) const override { return {}; }
};

// The shipped branch of a kind; a kind whose rules are not there scores 0 like None.
[[nodiscard]] const ScoringBranch &BranchFor(BranchKind kind);

} // namespace kv::prediction
