#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>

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

// One row of a rule table over the branch's view V: when `when` holds for the run k under
// examination, the score is multiplied by `factor` (0 sets it to 0).
template <typename V> struct Rule {
    bool (*when)(const V &, int k);
    float factor;
};

// The rows of `Table` in order, each on the score the rows before it left. The table is known
// at compile time, so every row's test is a direct call the compiler can inline: a race runs
// these tables some thousand times.
template <const auto &Table, typename V> [[nodiscard]] int Apply(const V &view, int k, int score)
{
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((score = Table[I].when(view, k) ? (Table[I].factor == 0.0f ? 0 : Times(score, Table[I].factor)) : score), ...);
    }(std::make_index_sequence<std::size(Table)>{});
    return score;
}

// The short names the rule tables use, over one runner in one race. Per-run names take the run
// index; a missing run reads as the empty past run.
struct RuleView {
    const RaceConditions &c;
    const RunnerFeatures &r;

    int rgc() const { return c.raceGradeClass; }
    int rc() const { return c.raceClass; }
    int base() const { return c.raceBaseline; }
    int best() const { return c.fieldBestIndex; }
    int tier() const { return r.jockeyTier; }
    int rest() const { return r.restDays; }
    int ti(int k) const { return r.timeIndex[k]; }
    int fin(int k) const { return r.finish[k]; }
    int pop(int k) const { return r.popularity[k]; }
    int mg(int k) const { return r.margin[k]; }
    int cls(int k) const { return r.runClass[k]; }
    int gcls(int k) const { return r.runGradeClass[k]; }
    int gap(int k) const { return r.distanceGap[k]; }
    int dist(int k) const { return r.runDistance[k]; }
    int cond(int k) const { return r.runCondition[k]; }
    int last3f(int k) const { return r.runLast3F[k]; }
    int runMg(int k) const { return r.runMeetingGroup[k]; }
    int weight(int k) const { return r.runWeight[k]; }
    // runSurface[k] = raceSurface: a missing run counts as turf. sameSurface[k]: never.
    bool onRaceSurface(int k) const { return r.runSurface[k] == c.raceSurface; }
    bool same(int k) const { return r.sameSurface[k]; }
    bool inWindow(int k) const { return In(dist(k), c.distanceWindowLow, c.distanceWindowHigh); }
    bool niigata(int k) const { return r.run[k]->courseCode == "04"; }
    std::string_view grade(int k) const { return r.run[k]->gradeCode; }
    int runType(int k) const { return r.run[k]->raceTypeCode; }
    int odds(int k) const { return r.run[k]->winOdds; }
    std::string_view symbol(int k) const { return r.run[k]->raceSymbolCode; }
    const RunRecord &all() const { return r.all; }
    const RunRecord &surf() const { return r.onSurface; }
};

} // namespace kv::prediction::rules
