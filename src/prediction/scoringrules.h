#pragma once

#include <array>

#include "prediction/raceconditions.h"
#include "prediction/runnerfeatures.h"
#include "records/textutil.h"

// Small helpers the scoring branches write their rule tables with.
namespace kv::prediction::rules {

// score x F: the product of the integer and the single-precision factor, formed in double and
// stored as single precision, then rounded half to even (15 x 0.9 = 13.5 -> 14, 25 x 0.9 = 22.5
// -> 22; a negative product is cut toward zero).
[[nodiscard]] inline int Times(int score, float factor)
{
    return records::RoundHalfEven(static_cast<float>(static_cast<double>(score) * static_cast<double>(factor)));
}

[[nodiscard]] inline bool In(int value, int low, int high) { return value >= low && value <= high; }

// A float score raised to at least `floor`.
inline void RaiseTo(float &score, float floor)
{
    if (score < floor)
        score = floor;
}

// Whether every one of the five runs meets `test`.
template <typename Test> [[nodiscard]] bool AllRuns(Test test)
{
    for (int k = 0; k < kFeatureRuns; ++k) {
        if (!test(k))
            return false;
    }
    return true;
}

template <typename Test> [[nodiscard]] bool AnyRun(Test test)
{
    for (int k = 0; k < kFeatureRuns; ++k) {
        if (test(k))
            return true;
    }
    return false;
}

} // namespace kv::prediction::rules
