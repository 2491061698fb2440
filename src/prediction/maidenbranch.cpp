/*
 * Gives a runner two independent scores from its recent runs, the jockey tier and the record. Each
 * pass walks the runs from index 0 upwards, takes time index minus finish for a run whose index
 * beats the score so far, and puts it through its own rule table. The pass then turns that integer
 * into a float and applies numbered adjustments, where factors, floors and caps depend on their
 * order. Conditions common to both passes sit in shared predicates, so changing one of them moves
 * both scores. Nothing is kept between calls.
 */
#include "prediction/maidenbranch.h"

#include "prediction/scoringrules.h"

namespace kv::prediction {

namespace {

using rules::AllRuns;
using rules::In;
using rules::RaiseTo;
using rules::Times;

constexpr int kNewcomer = 701;

// Binds the race and the runner by reference for one Score call, so it must not outlive them. Its
// members are const: the score travels as argument and result, and the passes share no state.
struct Maiden {
    const RaceConditions &c;
    const RunnerFeatures &r;

    // Both bounds belong to the window: a run at exactly distanceWindowLow or distanceWindowHigh
    // is inside.
    bool outsideWindow(int k) const { return r.runDistance[k] < c.distanceWindowLow || r.runDistance[k] > c.distanceWindowHigh; }
    bool inWindow(int k) const { return !outsideWindow(k); }

    // Rules that pass B repeats.
    bool tierZeroNewcomerFavourite(int j) const
    {
        // Looks at run j, the run being scored, while many neighbouring rules read run 0 whatever
        // j is.
        return r.jockeyTier == 0 && r.runCondition[j] == kNewcomer && r.popularity[j] == 1 && In(r.finish[j], 1, 5);
    }
    // With runs equal to 1, run 0 is the whole record. Tier 3 or lower means that one of the first
    // four tier lists holds the jockey.
    bool secondInOnlyRun() const { return r.jockeyTier <= 3 && r.all.runs == 1 && r.finish[0] == 2 && In(r.popularity[0], 1, 3); }
    // The lower bound of 1 keeps a value of 0 from passing as a fast finish; a distance of exactly
    // 1600 qualifies.
    bool fastFinishOverAMile(int j) const { return r.runDistance[j] >= 1600 && In(r.runLast3F[j], 1, 339); }
    bool fastSecondAsFavourite() const
    {
        // The index must clear the baseline by 5: with a baseline of 70, an index of 75 passes and
        // 74 does not.
        return r.restDays < 50 && r.sameSurface[0] && r.distanceGap[0] == 0 && r.finish[0] == 2 && r.popularity[0] == 1
               && r.jockeyTier <= 1 && r.timeIndex[0] >= c.raceBaseline + 5;
    }
    bool placedNewcomerOverLongDistance() const
    {
        // Pass A turns this into a floor of 40, pass B into one of 50.
        return r.jockeyTier <= 3 && r.runCondition[0] == kNewcomer && r.sameSurface[0] && In(r.finish[0], 1, 3)
               && inWindow(0) && r.runDistance[0] >= 1800;
    }

    // The score comes in as time index minus finish of run j. Each rule works on the result of the
    // rules before it.
    int newBestA(int j, int score) const;
    float passA() const;
    int newBestB(int j, int score) const;
    float passB() const;
};

// Table A1: the rules of a usable run j in pass A.
int Maiden::newBestA(int j, int score) const
{
    const int tier = r.jockeyTier;
    // The deduction stands before the factors, which therefore scale it too. A run that finished
    // 5th with popularity 8 loses 8 * 0.75 = 6.
    if (r.finish[j] > 2 && r.popularity[j] > 3) // 1
        score -= Times(r.popularity[j], 0.75f);
    if (tierZeroNewcomerFavourite(j)) // 2
        score = Times(score, 1.5f);
    if (tier == 0) // 3
        score = Times(score, 1.1f);
    if (tier <= 2 && r.restDays >= 90 && r.runCondition[0] == kNewcomer && In(r.popularity[0], 1, 3) && r.finish[0] == 2
        && r.runDistance[0] >= c.distanceWindowLow && r.runDistance[1] <= c.distanceWindowHigh) // 4
        score = Times(score, 1.5f);
    // A single run with a margin under 10 is enough to escape this factor.
    if (tier == 4 && AllRuns([&](int k) { return r.margin[k] >= 10; })) // 5
        score = Times(score, 0.9f);
    // j == 0 limits the rule to the moment when the latest run itself is the new best; an older
    // best gets nothing from it.
    if (tier <= 3 && j == 0 && r.runCondition[j] == kNewcomer && r.finish[j] == 2 && In(r.popularity[j], 1, 2)
        && r.distanceGap[j] == 0 && r.timeIndex[j] >= c.raceBaseline) // 6
        score = Times(score, 1.1f);
    if (r.popularity[0] == 1 && r.onSurface.top2Rate == 100) // 7
        score = Times(score, 1.1f);
    if (secondInOnlyRun()) // 8
        score = Times(score, 1.3f);
    if (r.margin[0] >= 30) // 9
        score = Times(score, 0.9f);
    if (fastFinishOverAMile(j)) // 10
        score = Times(score, 1.5f);
    if (r.onSurface.top3Rate == 100 && r.restDays < 50 && c.raceMeetingGroup <= r.runMeetingGroup[0] && r.sameSurface[0]
        && r.finish[0] == 2 && r.timeIndex[0] >= c.fieldBestIndex - 10 && In(r.runLast3F[0], 300, 350)) // 11
        score = Times(score, 1.1f);
    if (r.restDays < 50 && r.finish[0] == 2 && r.sameSurface[0] && r.timeIndex[0] >= c.raceBaseline && r.sameSurface[1]
        && r.finish[1] <= 2 && r.timeIndex[1] >= c.raceBaseline && r.all.top3Rate >= 60) // 12
        score = Times(score, 1.1f);
    // Rewards a change to a jockey of tier 0 or 1 from one with a higher tier number.
    if (tier <= 1 && r.lastJockeyTier > 1 && r.finish[0] == 2 && r.sameSurface[0] && r.timeIndex[0] >= c.raceBaseline
        && r.all.top2Rate == 100) // 13
        score = Times(score, 1.5f);
    if (fastSecondAsFavourite()) // 14
        score = Times(score, 1.2f);
    if (r.timeIndex[0] < c.raceBaseline && r.timeIndex[0] < c.fieldBestIndex - 10 && r.distanceGap[0] != 0
        && r.popularity[0] > 3 && tier == 4) // 15
        score = Times(score, 0.95f);
    if (c.raceMeetingGroup >= 3 && r.finish[0] > 5 && r.lastJockeyTier <= 3 && tier == 4) // 16
        score = Times(score, 0.9f);
    if (c.raceDistance >= 2000 && r.all.runs >= 3 && r.runDistance[0] < 1600 && r.runDistance[1] < 1600
        && r.runDistance[2] < 1600) // 17
        score = Times(score, 0.9f);
    if (r.carriedWeight - r.runWeight[0] >= 30 && r.finish[0] > 3 && r.onSurface.top3Rate == 0) // 18
        score = Times(score, 0.9f);
    if (r.sameSurface[0] && r.distanceGap[0] == 0 && r.finish[0] >= 10 && r.popularity[0] > 5 && tier == 4) // 19
        score = Times(score, 0.8f);
    return score;
}

float Maiden::passA() const
{
    int score = 0;
    for (int j = 0; j < kFeatureRuns; ++j) {
        // Runs 3 and later serve only while the score is still 0, so they cannot replace a result
        // found among the three latest.
        if (j > 2 && score != 0)
            break;
        // A gap of 1000 or more in either direction makes a run unusable. Race type 11 lifts both
        // this filter and the sprint filter.
        const bool farRun = r.distanceGap[j] <= -1000 || r.distanceGap[j] >= 1000;
        const bool sprintRun = r.runDistance[j] == 1000 && c.raceDistance > 1200;
        // The raw index is compared with an already adjusted score, so a new best can end up lower
        // than the old one: after 60 - 5 = 55, an index of 57 with finish 12 replaces it by 45,
        // both before the table.
        if (r.runSurface[j] == c.raceSurface && (!sprintRun || c.raceType == 11) && (!farRun || c.raceType == 11)
            && r.timeIndex[j] > score)
            score = newBestA(j, r.timeIndex[j] - r.finish[j]);
        // A heavy defeat on the race surface closes the search for a tier 4 runner, but only after
        // that run has had its own chance to score.
        if (r.jockeyTier == 4 && r.runSurface[j] == c.raceSurface && r.margin[j] >= 15 && r.finish[j] > 8)
            break;
    }

    const int ti0 = r.timeIndex[0];
    const int f0 = r.finish[0];
    const int p0 = r.popularity[0];
    // Reached when no run was usable or the rules brought the score to exactly 0; the latest run
    // then counts whatever its surface. The first matching case wins. In the last one, index 40,
    // finish 6 and popularity 8 give 40 - 18 - 24 = -2, which step 3 lifts to 0.
    if (score == 0) { // 1
        if (r.all.runs == 1 && r.runCondition[0] == kNewcomer && In(p0, 1, 3) && In(f0, 1, 5))
            score = ti0 - f0 - Times(p0, 0.75f);
        else if (r.onSurface.top3Rate >= 50)
            score = ti0 - f0;
        else if (c.raceSurface == 1 && r.all.runs == 1 && r.all.top3Rate == 100)
            score = ti0 - 2 * f0 - 2 * p0;
        else
            score = ti0 - 3 * f0 - 3 * p0;
    }
    if (r.jockeyTier > 2 && r.styleClass == 3 && r.lateStyleClass == 3) // 2
        score = Times(score, 0.9f);
    if (score < 0) // 3
        score = 0;
    // The latest finish is deducted here on top of the deduction already inside the score. Score
    // 60 with finishes 2 and 4 gives 60 - 2 - 3 = 55.
    float first = static_cast<float>(score - f0 - Times(r.finish[1], 0.75f)); // 4
    // The candidate replaces a value below 1 only when it is higher. Both can be negative and no
    // later step clamps at 0, so a runner that meets none of the floors below can leave the pass
    // under 0.
    if (first < 1) { // 5
        const int candidate = r.onSurface.top3Rate >= 50 ? ti0 - f0 : ti0 - 3 * f0 - 3 * p0;
        score = candidate;
        if (static_cast<float>(candidate) > first)
            first = static_cast<float>(candidate);
    }
    // From here on the steps are floors: the highest one whose condition holds decides, and a
    // value already above it stays.
    if (outsideWindow(0) && r.runCondition[0] == kNewcomer && In(p0, 1, 6) && r.onSurface.runs == 0 && In(f0, 1, 9)) // 6
        RaiseTo(first, 30);
    if (outsideWindow(0) && c.raceSurface == 1 && r.onSurface.runs == 0 && r.all.runs <= 3 && p0 <= 5) // 7
        RaiseTo(first, 30);
    // The floor falls with the jockey's tier, from 60 at tier 0 to 56 at tier 4.
    if (r.restDays < 50 && r.sameSurface[0] && c.raceCourse == r.runCourse[0] && r.runCondition[0] == kNewcomer
        && r.distanceGap[0] == 0 && f0 == 2 && In(p0, 1, 2)
        && (ti0 >= c.raceBaseline || In(r.runLast3F[0], 300, 349)) && r.all.top2Rate == 100) // 8
        RaiseTo(first, static_cast<float>(60 - r.jockeyTier));
    if (r.jockeyTier == 0 && r.lastJockeyTier == 0 && p0 == 1) // 9
        RaiseTo(first, 40);
    if (placedNewcomerOverLongDistance()) // 10
        RaiseTo(first, 40);
    if (r.jockeyTier == 0 && r.onSurface.runs == 0) // 11
        RaiseTo(first, 30);
    if (r.jockeyTier == 0 && p0 == 1 && r.all.runs == 1) // 12
        RaiseTo(first, 40);
    return first;
}

// Table B1: the rules of a usable run j in pass B.
int Maiden::newBestB(int j, int score) const
{
    // Unlike table A1, no deduction stands in front of the factors here.
    if (tierZeroNewcomerFavourite(j)) // 1
        score = Times(score, 1.5f);
    if (r.jockeyTier == 0) // 2
        score = Times(score, 1.1f);
    if (secondInOnlyRun()) // 3
        score = Times(score, 1.3f);
    if (r.margin[0] >= 40) // 4
        score = Times(score, 0.8f);
    if (fastFinishOverAMile(j)) // 5
        score = Times(score, 1.5f);
    if (c.raceMeetingGroup - r.runMeetingGroup[0] >= 3 && r.finish[0] > 5 && r.popularity[0] > 5) // 6
        score = Times(score, 0.9f);
    if (fastSecondAsFavourite()) // 7
        score = Times(score, 1.2f);
    return score;
}

float Maiden::passB() const
{
    int score = 0;
    for (int j = 0; j < kFeatureRuns; ++j) {
        if (j > 2 && score != 0)
            break;
        // There is no surface test: a run on another surface can become the best, which pass A
        // refuses. The limits on the gap are the same as there.
        if ((In(r.distanceGap[j], -999, 999) || c.raceType == 11) && r.timeIndex[j] > score)
            score = newBestB(j, r.timeIndex[j] - r.finish[j]);
        // This stop does not ask for the jockey's tier, but it takes a margin of 40.
        if (r.margin[j] >= 40 && r.runSurface[j] == c.raceSurface && r.popularity[j] >= 4)
            break;
    }

    float second = static_cast<float>(score);
    const int f0 = r.finish[0];
    const int p0 = r.popularity[0];
    const int tier = r.jockeyTier;
    // Going back from the latest run, the first one that fits gives the factor, once. A run more
    // than 20 under the baseline ends the search: with a baseline of 80, an index of 59 stops it,
    // 65 is passed over and 70 can qualify.
    if (c.raceMeetingGroup <= 2) { // 1
        for (int j = 0; j < kFeatureRuns; ++j) {
            if (r.timeIndex[j] < c.raceBaseline - 20)
                break;
            if (r.runCondition[j] == kNewcomer && r.runMeetingGroup[j] >= 5 && r.sameSurface[j] && In(r.finish[j], 1, 5)
                && r.timeIndex[j] >= c.raceBaseline - 10 && r.margin[j] <= 5) {
                second = second * 1.2f;
                break;
            }
        }
    }
    if (r.runCondition[0] == kNewcomer && p0 == 1) // 2
        RaiseTo(second, 40);
    // Unconditional, so from here the value is at least 30 until a factor below cuts it.
    RaiseTo(second, 30); // 3
    if (r.runCondition[0] == kNewcomer && In(p0, 1, 5) && r.margin[0] <= 15 && tier <= 3) // 4
        RaiseTo(second, 40);
    // Steps 5 and 6 are caps. They must follow the floors of steps 2 to 4, which would otherwise
    // lift the value back.
    if (second >= 40 && f0 >= 10 && p0 > 3) // 5
        second = 40;
    if (second >= 30 && f0 >= 10 && p0 >= 10 && r.margin[0] >= 20) // 6
        second = 30;
    // Steps 7 and 8 can both apply: 30 becomes 6 and then 1.2. Coming after step 3 they can go
    // under its 30, and the floors from step 9 on can lift the value again.
    if (AllRuns([&](int k) { return r.popularity[k] >= 10 && r.finish[k] >= 8 && r.margin[k] >= 10; })
        && r.all.top3Rate == 0) // 7
        second = second * 0.2f;
    if (f0 >= 8 && p0 >= 14 && r.margin[0] >= 10) // 8
        second = second * 0.2f;
    if (c.raceSurface == 1 && r.onSurface.runs == 0 && r.all.runs == 1) // 9
        RaiseTo(second, 20);
    if (r.all.runs == 1 && r.runSurface[0] != c.raceSurface && c.raceSurface == 1 && In(p0, 1, 3)) // 10
        RaiseTo(second, 30);
    if (r.sameSurface[0] && In(f0, 1, 3) && In(p0, 1, 3)) // 11
        RaiseTo(second, 50);
    if (r.runCondition[0] == kNewcomer && r.sameSurface[0] && r.distanceGap[0] == 0 && In(f0, 1, 5) && In(p0, 1, 5)) // 12
        RaiseTo(second, 35);
    if (r.runCondition[0] == kNewcomer && r.lastJockeyTier <= 1) // 13
        RaiseTo(second, 30);
    // Lies between 66 for tier 4 and 70 for tier 0, the highest floor of this pass.
    if (r.restDays < 50 && r.sameSurface[0] && r.runCondition[0] == kNewcomer && r.distanceGap[0] == 0 && f0 == 2) // 14
        RaiseTo(second, static_cast<float>(70 - tier));
    if (placedNewcomerOverLongDistance()) // 15
        RaiseTo(second, 50);
    if (r.restDays < 50 && f0 == 2 && In(p0, 1, 3) && r.sameSurface[0] && inWindow(0)) // 16
        RaiseTo(second, 60);
    if (r.timeIndex[0] >= c.raceBaseline && r.restDays < 50 && tier <= 3 && In(f0, 1, 3) && p0 == 1 && inWindow(0)) // 17
        RaiseTo(second, 60);
    if (tier <= 3 && r.runCondition[0] == kNewcomer && In(p0, 1, 3) && !r.sameSurface[0]) // 18
        RaiseTo(second, 60);
    return second;
}

} // namespace

BranchScores MaidenBranch::Score(const RaceConditions &race, const RunnerFeatures &runner) const
{
    const Maiden m{race, runner};
    return {m.passA(), m.passB()};
}

} // namespace kv::prediction
