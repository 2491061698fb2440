/*
 * Scores a runner twice for one race, with two related passes whose results are returned side by
 * side. Each pass walks the runs from the latest on, starts from a run's time index less its
 * finishing place, hands that to its own rule table and carries one score forward, with stop
 * conditions that cut the walk short. The surviving score is then multiplied for notable placed
 * runs found in a fresh scan of the record. Both passes read the same constant view of race and
 * runner and share no other state, so neither depends on the other having run. The second table
 * borrows entries from the first by number, which ties the two together.
 */
#include "prediction/classthreebranch.h"

#include "prediction/scoringrules.h"

namespace kv::prediction {

namespace {

using rules::AllRuns;
using rules::In;

// Extends the shared rule view with the few lookups that the tables below need; every rule lambda
// takes it by const reference. It is built by aggregate initialisation in Score, so giving it a
// constructor would break that expression.
struct View : rules::RuleView {
    int jra(int place) const { return r.tallies.jra[place]; }
    // A missing race record reads as 0, the same as a stored previous distance of 0. Pass A tests
    // for that 0 when it decides whether to stop at a run that fails same().
    int distanceBeforeChange() const { return c.race ? c.race->prevDistance : 0; }
    // Positive when the runner carries more now than in the latest run: 570 now against 550 then
    // gives 20, enough for rule 45 of pass A (above 19) but not for rule 51 (above 29).
    int gain() const { return r.carriedWeight - weight(0); }
    // Tests runs 0, 1 and 2 whatever run the loop is on, and stops at the first that fails. The
    // parameter is a plain function pointer, so only lambdas without captures can be passed; that
    // is why they receive the view as an argument.
    bool allOfRuns012(bool (*test)(const View &, int)) const { return test(*this, 0) && test(*this, 1) && test(*this, 2); }
};

using Rule = rules::Rule<View>;

// clang-format off
// Pass A, the rules of a usable run j (index 0 is the latest run whatever j is).
constexpr Rule kPassA[] = {
    /* 1 */ {[](const View &v, int) { return v.tier() == 0; }, 1.1f},
    /* 2 */ {[](const View &v, int) { return v.tier() <= 2; }, 1.1f},
    /* 3 */ {[](const View &v, int) { return v.rest() > 49 && v.surf().top3Rate < 35 && v.r.age > 3; }, 0.9f},
    /* 4 */ {[](const View &v, int) { return v.rest() > 45 && v.all().top3Rate < 20; }, 0.9f},
    /* 5 */ {[](const View &v, int) { return v.rest() > 49 && v.cls(0) == 2 && v.pop(0) > 5; }, 0.8f},
    /* 6 */ {[](const View &v, int) { return v.fin(0) == 0 && v.pop(0) > 5 && v.rc() >= v.cls(0); }, 0.9f},
    /* 7 */ {[](const View &v, int) { return v.surf().runs == 0 && v.pop(0) > 2; }, 0.9f},
    /* 8 */ {[](const View &v, int j) { return v.cls(j) < v.rc() && v.fin(j) != 1 && !v.onRaceSurface(j) && v.surf().top3Rate == 0; }, 0.9f},
    /* 9 */ {[](const View &v, int j) { return v.c.raceSurface == 0 && v.cls(j) < v.rc() && v.ti(j) < v.base() && v.last3f(j) > 369; }, 0.9f},
    /* 10 */ {[](const View &v, int) { return v.cls(0) >= v.rc() && v.fin(0) > 9 && v.pop(0) > 5 && v.mg(0) > 9; }, 0.95f},
    /* 11 */ {[](const View &v, int) { return v.pop(0) > 9 && v.surf().winRate == 0; }, 0.9f},
    /* 12 */ {[](const View &v, int) { return v.rest() > 89 && v.rc() >= v.cls(0) && v.tier() == 4 && v.pop(0) > 5 && v.onRaceSurface(0) && v.fin(0) > 3; }, 0.9f},
    /* 13 */ {[](const View &v, int) { return v.surf().top3Rate < 40 && v.pop(0) > 5 && v.fin(0) > 3; }, 0.7f},
    /* 14 */ {[](const View &v, int) { return v.rest() < 120 && v.cls(0) > 2 && In(v.fin(0), 1, 3) && In(v.pop(0), 1, 2); }, 1.1f},
    /* 15 */ {[](const View &v, int) { return v.cls(0) == 3 && v.same(0) && v.pop(0) > 9 && v.mg(0) > 9; }, 0.9f},
    /* 16 */ {[](const View &v, int) { return v.cls(0) < 3 && v.pop(0) > 5 && v.tier() > 1; }, 0.9f},
    /* 17 */ {[](const View &v, int) { return v.cls(0) < 3 && v.pop(0) > 5 && v.surf().top3Rate < 50 && v.tier() == 4; }, 0.8f},
    /* 18 */ {[](const View &v, int) { return v.allOfRuns012([](const View &x, int k) { return x.cls(k) <= 3 && x.mg(k) > 9; }); }, 0.8f},
    /* 19 */ {[](const View &v, int) { return v.cls(0) == 3 && v.mg(0) > 9 && v.pop(0) > 7 && v.tier() > 1; }, 0.9f},
    /* 20 */ {[](const View &v, int) { return v.cls(0) < 3 && v.rest() > 50 && v.ti(0) < v.base() && v.surf().top3Rate < 70; }, 0.9f},
    /* 21 */ {[](const View &v, int) { return v.rest() > 89 && v.cls(0) == 3 && v.fin(0) > 3 && v.pop(0) > 5 && v.tier() > 1; }, 0.9f},
    /* 22 */ {[](const View &v, int) { return v.cls(0) == 3 && v.same(0) && v.fin(0) > 5 && v.pop(0) > 7; }, 0.8f},
    /* 23 */ {[](const View &v, int) { return v.cls(0) == -1 && !v.onRaceSurface(0); }, 0.9f},
    /* 24 */ {[](const View &v, int) { return v.rest() > 49 && v.cls(0) == 3 && v.fin(0) > 9 && v.pop(0) > 3 && v.mg(0) > 9 && v.tier() == 4; }, 0.8f},
    /* 25 */ {[](const View &v, int) { return v.rest() > 359 && v.tier() > 2; }, 0.8f},
    /* 26 */ {[](const View &v, int) { return v.rest() > 179 && v.tier() > 2; }, 0.8f},
    /* 27 */ {[](const View &v, int) { return v.cls(0) <= 3 && v.fin(0) > 9 && v.pop(0) > 9 && v.mg(0) > 9; }, 0.5f},
    /* 28 */ {[](const View &v, int) { return v.cls(0) == -1 && v.fin(0) > 5 && v.mg(0) > 9; }, 0.8f},
    /* 29 */ {[](const View &v, int) { return v.rest() > 49 && v.c.raceMeetingGroup - v.runMg(0) > 2 && v.rc() >= v.cls(0) && v.pop(0) > 3; }, 0.8f},
    /* 30 */ {[](const View &v, int) { return v.allOfRuns012([](const View &x, int k) { return x.same(k) && x.cls(k) == x.rc() && x.mg(k) > 9; }); }, 0.8f},
    /* 31 */ {[](const View &v, int) { return v.all().wins == 0 && v.fin(0) > 3; }, 0.0f},
    /* 32 */ {[](const View &v, int) { return v.rest() > 49 && v.cls(0) == v.rc() && v.fin(0) > 5 && v.pop(0) > 5 && v.all().runs > 9 && v.tier() == 4; }, 0.0f},
    /* 33 */ {[](const View &v, int) { return v.cls(0) == v.rc() && v.pop(0) > 5 && v.mg(0) > 19; }, 0.0f},
    /* 34 */ {[](const View &v, int) { return v.cls(0) < 3 && v.all().runs > 29 && v.ti(0) < v.base(); }, 0.5f},
    /* 35 */ {[](const View &v, int) { return v.surf().top3Rate < 50 && v.fin(0) > 5 && v.pop(0) > 5 && v.cls(0) == v.rc() && v.same(0) && v.tier() == 4; }, 0.8f},
    /* 36 */ {[](const View &v, int) { return v.all().top3Rate < 30; }, 0.9f},
    /* 37 */ {[](const View &v, int) { return v.surf().top3Rate < 15; }, 0.8f},
    /* 38 */ {[](const View &v, int) { return v.jra(0) == 0 && v.jra(1) == 0 && v.cls(0) == 3 && v.fin(0) > 5 && v.pop(0) > 5; }, 0.5f},
    /* 39 */ {[](const View &v, int j) { return v.runMg(j) < v.c.raceMeetingGroup && !v.same(j) && v.pop(j) > 5 && v.tier() == 4; }, 0.9f},
    /* 40 */ {[](const View &v, int) { return v.rest() < 50 && v.runMg(0) >= v.c.raceMeetingGroup && v.same(0) && v.gap(0) == 0 && v.fin(0) == 1 && v.pop(0) == 1 && v.ti(0) >= v.base() && v.ti(1) >= v.base(); }, 1.2f},
    /* 41 */ {[](const View &v, int) { return v.jra(0) == 0 && v.jra(1) == 0 && v.jra(2) == 0 && v.cls(0) == -1; }, 0.5f},
    /* 42 */ {[](const View &v, int) { return v.surf().wins == 0 && v.cls(0) == 3 && v.pop(0) > 7 && v.mg(0) > 9; }, 0.5f},
    /* 43 */ {[](const View &v, int) { return v.cls(0) == v.rc() && v.fin(0) > 9 && v.pop(0) > 9 && v.mg(0) > 9; }, 0.5f},
    /* 44 */ {[](const View &v, int) { return v.rest() > 89 && v.cls(0) < 3 && v.pop(0) > 3 && v.ti(0) < v.base(); }, 0.8f},
    /* 45 */ {[](const View &v, int) { return v.gain() > 19 && v.cls(0) <= 3 && v.fin(0) > 5 && v.pop(0) > 5; }, 0.9f},
    /* 46 */ {[](const View &v, int) { return v.rest() < 50 && v.cls(0) == 4 && v.same(0) && In(v.fin(0), 1, 3) && v.inWindow(0); }, 1.1f},
    /* 47 */ {[](const View &v, int) { return v.surf().top2Rate == 0; }, 0.9f},
    /* 48 */ {[](const View &v, int) { return v.rest() < 50 && v.cls(0) == v.rc() && v.same(0) && In(v.fin(0), 1, 2) && In(v.pop(0), 1, 2) && v.tier() <= 1; }, 1.1f},
    /* 49 */ {[](const View &v, int) { return v.rest() < 50 && v.tier() <= 3 && v.surf().top2Rate >= 80 && v.surf().top3Rate == 100 && v.mg(0) < -2 && v.inWindow(0); }, 1.1f},
    /* 50 */ {[](const View &v, int) { return v.cls(0) == 2 && v.pop(0) > 1 && v.ti(0) < v.base() && v.gap(0) != 0 && v.c.raceDistance <= 1400; }, 0.9f},
    /* 51 */ {[](const View &v, int) { return v.gain() > 29 && v.cls(0) <= 3 && v.fin(0) > 3 && v.pop(0) > 3; }, 0.8f},
    /* 52 */ {[](const View &v, int) { return v.cls(0) == v.rc() && v.fin(0) > 5 && v.pop(0) > 5 && v.mg(0) > 7 && v.all().top3Rate < 35 && v.tier() > 1; }, 0.8f},
    /* 53 */ {[](const View &v, int) { return v.cls(0) == 3 && v.same(0) && v.fin(0) == 2 && v.ti(0) >= v.base() && v.cls(1) == 3 && v.same(1) && v.fin(1) == 2 && v.ti(1) >= v.base(); }, 1.2f},
    /* 54 */ {[](const View &v, int) { return v.cls(0) == 3 && v.same(0) && v.fin(0) == 2 && v.ti(0) >= v.base() && v.all().top2Rate >= 80; }, 1.2f},
    /* 55 */ {[](const View &v, int) { return v.cls(0) == v.rc() && v.same(0) && v.fin(0) > 7 && v.pop(0) > 5 && v.mg(0) > 14 && v.tier() == 4; }, 0.5f},
    /* 56 */ {[](const View &v, int) { return v.rest() > 89 && v.all().runs > 19; }, 0.9f},
    /* 57 */ {[](const View &v, int) { return v.cls(0) == v.rc() && v.same(0) && v.gap(0) == 0 && v.fin(0) > 9 && v.mg(0) > 9 && v.all().runs > 19; }, 0.9f},
    /* 58 */ {[](const View &v, int) { return v.rest() < 90 && v.gcls(0) > 4 && v.same(0) && In(v.pop(0), 1, 3) && v.ti(0) >= v.base(); }, 1.5f},
    /* 59 */ {[](const View &v, int) { return v.rest() < 90 && v.all().top3Rate >= 90 && v.surf().wins > 2 && v.cls(0) == 2 && v.same(0) && v.fin(0) == 1 && v.ti(0) >= v.base(); }, 1.1f},
    /* 60 */ {[](const View &v, int) { return v.weight(0) <= 530 && v.gain() > 39; }, 0.9f},
    /* 61 */ {[](const View &v, int) { return v.rest() < 50 && v.cls(0) == v.rc() && v.same(0) && v.runMg(0) >= v.c.raceMeetingGroup && v.fin(0) == 1 && v.pop(0) == 1 && v.mg(0) < -1; }, 1.5f},
    /* 62 */ {[](const View &v, int) { return v.rest() < 50 && v.all().top3Rate >= 60 && v.same(0) && v.gcls(0) == 6 && v.mg(0) < 10 && v.ti(0) >= v.base(); }, 1.5f},
    /* 63 */ {[](const View &v, int) { return v.cls(0) < v.rc() && v.all().top3Rate < 40 && v.pop(0) > 5; }, 0.8f},
};

// Turns the one-based number in the table's margin into an index, so A(3) is kPassA[2]. Inserting
// or removing an entry in pass A shifts every later number, and pass B would then silently borrow
// different rules; append new rules at the end or renumber the A(n) uses. Since kPassB is
// constexpr, a number outside the table fails to compile.
constexpr const Rule &A(int n) { return kPassA[n - 1]; }

// Pass B: many of pass A's rules, some with other thresholds, some left out, one added.
constexpr Rule kPassB[] = {
    /* 1 */ {[](const View &v, int) { return v.rest() > 89 && v.tier() == 4; }, 0.8f},
    /* 2 */ {[](const View &v, int) { return v.tier() <= 3; }, 1.1f},
    /* 3 */ A(3),
    /* 4 */ A(4),
    /* 5 */ {[](const View &v, int) { return v.rest() > 49 && v.cls(0) == 2 && v.pop(0) > 9; }, 0.8f},
    /* 6 */ A(6),
    /* 7 */ {[](const View &v, int) { return v.surf().runs == 0 && v.pop(0) > 9; }, 0.9f},
    /* 8 */ {[](const View &v, int j) { return v.c.raceSurface == 0 && v.cls(j) < v.rc() && v.ti(j) < v.base() && v.last3f(j) > 374; }, 0.9f},
    /* 9 */ A(10),
    /* 10 */ A(11),
    /* 11 */ A(12),
    /* 12 */ A(13),
    /* 13 */ A(14),
    /* 14 */ A(15),
    /* 15 */ A(19),
    /* 16 */ {[](const View &v, int) { return v.cls(0) < 3 && v.rest() > 50 && v.ti(0) < v.base() && v.surf().top3Rate < 30; }, 0.9f},
    /* 17 */ {[](const View &v, int) { return v.rest() > 89 && v.cls(0) == 3 && v.fin(0) > 3 && v.pop(0) > 5 && v.tier() == 4; }, 0.9f},
    /* 18 */ A(22),
    /* 19 */ A(23),
    /* 20 */ {[](const View &v, int) { return v.rest() > 49 && v.cls(0) == 3 && v.fin(0) > 9 && v.pop(0) > 5 && v.mg(0) > 9 && v.tier() == 4; }, 0.8f},
    /* 21 */ {[](const View &v, int) { return v.rest() > 359 && v.tier() > 1; }, 0.8f},
    /* 22 */ {[](const View &v, int) { return v.rest() > 179 && v.tier() > 1; }, 0.8f},
    /* 23 */ A(28),
    /* 24 */ {[](const View &v, int) { return v.rest() > 49 && v.c.raceMeetingGroup - v.runMg(0) > 2 && v.rc() >= v.cls(0) && v.pop(0) > 5; }, 0.8f},
    /* 25 */ A(31),
    /* 26 */ {[](const View &v, int) { return v.cls(0) == v.rc() && v.pop(0) > 7 && v.mg(0) > 19 && v.tier() > 2; }, 0.0f},
    /* 27 */ {[](const View &v, int) { return v.cls(0) < 3 && v.all().runs > 39 && v.ti(0) < v.base(); }, 0.5f},
    /* 28 */ {[](const View &v, int) { return v.surf().top3Rate < 30 && v.fin(0) > 5 && v.pop(0) > 5 && v.cls(0) == v.rc() && v.same(0) && v.tier() == 4; }, 0.8f},
    /* 29 */ {[](const View &v, int) { return v.all().top3Rate < 15; }, 0.9f},
    /* 30 */ A(38),
    /* 31 */ A(40),
    /* 32 */ A(41),
    /* 33 */ A(42),
    /* 34 */ {A(43).when, 0.9f},
    /* 35 */ {[](const View &v, int) { return v.rest() > 89 && v.cls(0) < 3 && v.pop(0) > 5 && v.ti(0) < v.base() && v.tier() == 4; }, 0.8f},
    /* 36 */ A(45),
    /* 37 */ A(46),
    /* 38 */ A(48),
    /* 39 */ A(49),
    /* 40 */ {[](const View &v, int) { return v.gain() > 29 && v.cls(0) <= 3 && v.fin(0) > 5 && v.pop(0) > 5; }, 0.8f},
    /* 41 */ A(53),
    /* 42 */ A(54),
    /* 43 */ A(55),
    /* 44 */ A(56),
    /* 45 */ A(57),
    /* 46 */ A(58),
    /* 47 */ A(59),
    /* 48 */ A(61),
    /* 49 */ {[](const View &v, int) { return v.rest() < 50 && v.same(0) && v.gcls(0) == 6 && v.mg(0) < 10 && v.ti(0) >= v.base(); }, 1.5f},
};
// clang-format on

bool ClassAtMostRace(const View &v, int j) { return v.cls(j) <= v.rc(); }

// The run loop's first stop, in both passes: after the second run a run below class 3 ends the
// look back when the latest run was at class 3 or above.
bool BelowClassAfterSecondRun(const View &v, int j) { return v.cls(0) >= 3 && j > 1 && v.cls(j) < 3; }

// Two bad runs in a row at the race's class (from run `from` on).
bool TwoBadRuns(const View &v, int j, int from)
{
    // Only runs 0 and 1 are examined; j merely delays the stop until the loop has reached `from`.
    // Pass A uses 1 and so scores at most two runs of such a horse, while pass B uses 2 and lets a
    // third one count.
    return j >= from && v.cls(0) == v.rc() && v.cls(1) == v.rc() && v.fin(0) > 7 && v.fin(1) > 7 && v.mg(0) > 9
           && v.mg(1) > 9;
}

// A well-beaten outsider at the race's class or below.
bool BeatenOutsider(const View &v, int j) { return ClassAtMostRace(v, j) && v.pop(j) >= 6 && v.mg(j) >= 20; }

// The latest three runs on the race's surface and class, in the first three, at the baseline.
void ThreePlacedRuns(const View &v, float &s)
{
    // A finish of 0 in the latest run gets past this test, but the loop below rejects it, so in
    // effect the latest run must be first or second.
    if (!(v.rest() < 50 && v.fin(0) <= 2))
        return;
    // One failing run leaves the score untouched. Finishes of 2, 3 and 1 can earn the factor,
    // while 2, 0 and 1 return at the second run. A class above the race's also qualifies, as only
    // a lower one is refused.
    for (int j = 0; j < 3; ++j) {
        if (v.fin(j) == 0 || v.fin(j) > 3 || v.cls(j) < v.rc() || !v.same(j) || v.ti(j) < v.base())
            return;
    }
    s = s * 1.1f;
}

// Placed open-class runs of a horse with more than two wins on the surface.
void PlacedOpenRuns(const View &v, float &s)
{
    if (!(v.rest() < 150 && v.surf().wins > 2))
        return;
    // Depends on the latest run and the tier alone, so it is worked out once; it opens the weaker
    // test below for all the runs.
    const bool favouredInOpen = v.cls(0) == 4 && In(v.pop(0), 1, 2) && v.tier() <= 3;
    // The first run to meet either test settles the factor, and at one run the 1.5 test comes
    // first. A run 0 that meets only the second test therefore gives 1.2, even if run 1 would have
    // earned 1.5. The returns keep the factors from piling up over several good runs.
    for (int j = 0; j < kFeatureRuns; ++j) {
        if (v.cls(j) == 4 && v.same(j) && In(v.fin(j), 1, 2) && v.weight(j) >= v.r.carriedWeight && v.runType(j) > 11) {
            s = s * 1.5f;
            return;
        }
        if (favouredInOpen && v.cls(j) == 4 && v.same(j) && v.inWindow(j) && In(v.fin(j), 1, 3) && v.ti(j) >= v.base()) {
            s = s * 1.2f;
            return;
        }
    }
}

// A placed graded run as one of the first two favourites.
void FavouredGradedRun(const View &v, float &s)
{
    if (!(v.rest() < 50 && v.tier() <= 3 && In(v.fin(0), 1, 5)))
        return;
    // One matching run is enough and further ones add nothing, because the return follows the
    // first multiplication. The favourite and placing conditions must hold for the same run, not
    // for two different ones.
    for (int j = 0; j < kFeatureRuns; ++j) {
        if (v.gcls(j) > 4 && v.same(j) && In(v.fin(j), 1, 3) && In(v.pop(j), 1, 2) && v.runType(j) > 11) {
            s = s * 1.7f;
            return;
        }
    }
}

bool PlacedGradedUnderWeight(const View &v, int j)
{
    // The run must have been made under at least the weight carried now. The run type bound is one
    // higher than in PlacedOpenRuns and FavouredGradedRun, so a run of type 12 can count there but
    // not here. Pass A adds its own conditions on rest, class and gap around this test; pass B
    // uses it bare.
    return v.gcls(j) > 4 && v.same(j) && In(v.fin(j), 1, 3) && v.weight(j) >= v.r.carriedWeight && v.runType(j) > 12;
}

// The stricter of the two walks: it has two extra stops, one on a changed distance and one on
// three poor runs, that pass B lacks. What follows the loop scans the runs again from the start,
// so a run the walk never reached can still raise or lower the result.
float PassA(const View &v)
{
    // Starting from 0 means a run with a time index of 0 or less never reaches the rules. If no
    // run does, the score stays 0 and the later factors cannot change it.
    int score = 0;
    for (int j = 0; j < kFeatureRuns; ++j) {
        if (BelowClassAfterSecondRun(v, j))
            break;
        // Stands before the scoring, so the run that triggers it is not counted, unlike the stops
        // at the end of the loop body. It applies only if the latest run was not above the race's
        // class.
        if (v.rc() >= v.cls(0) && !v.same(j) && v.distanceBeforeChange() == 0)
            break;
        // The gate compares the raw time index with the score so far, which has already been
        // through the rules. With a score of 80, a run with index 85 and finish 10 passes and
        // enters the rules at 75; whatever comes back replaces the 80 without a second comparison.
        if (v.ti(j) > score)
            score = rules::Apply<kPassA>(v, j, v.ti(j) - v.fin(j));
        // Does not depend on j, so when it holds the loop ends after its first turn and only the
        // latest run is scored.
        const bool threeBadRuns = v.allOfRuns012([](const View &x, int k) {
            return x.cls(k) == x.rc() && x.fin(k) > 5 && x.pop(k) > 5;
        });
        // Checked after the scoring, so the run that ends the walk has still had its chance to set
        // the score.
        if (threeBadRuns || TwoBadRuns(v, j, 1) || BeatenOutsider(v, j))
            break;
    }

    // From here on the value is a float, so the factors keep their fractions: 85 times 0.9 stays
    // 76.5.
    float f = static_cast<float>(score);
    if (v.rest() < 50 && AllRuns([&](int k) { return v.cls(k) == 4; })) { // 1
        for (int j = 0; j < kFeatureRuns; ++j) {
            // The gap condition belongs to pass A alone. The break limits the factor to one use,
            // however many runs qualify.
            if (PlacedGradedUnderWeight(v, j) && v.gap(j) == 0) {
                f = f * 1.5f;
                break;
            }
        }
    }
    if (v.cls(0) < v.rc()) { // 2
        // A single heavily beaten run anywhere in the scanned record costs the 0.9, and a second
        // one costs nothing more.
        for (int j = 0; j < kFeatureRuns; ++j) {
            if (v.fin(j) > 9 && v.pop(j) > 7 && v.mg(j) > 19) {
                f = f * 0.9f;
                break;
            }
        }
    }
    // These three steps are independent and their factors multiply: a score of 80 that earns 1.1
    // here and 1.7 in the last step ends at 149.6.
    ThreePlacedRuns(v, f);   // 3
    PlacedOpenRuns(v, f);    // 4
    FavouredGradedRun(v, f); // 5
    return f;
}

// Looks further back than pass A, since neither a changed distance nor three poor runs stop it,
// and it finishes with a lift that pass A does not have.
float PassB(const View &v)
{
    int score = 0;
    for (int j = 0; j < kFeatureRuns; ++j) {
        if (BelowClassAfterSecondRun(v, j))
            break;
        // Same gate and starting value as in pass A, but with this pass's own table, so the two
        // scores can part from the first run on.
        if (v.ti(j) > score)
            score = rules::Apply<kPassB>(v, j, v.ti(j) - v.fin(j));
        if (TwoBadRuns(v, j, 2) || BeatenOutsider(v, j))
            break;
    }

    float s = static_cast<float>(score);
    ThreePlacedRuns(v, s); // 1
    for (int j = 0; j < kFeatureRuns; ++j) { // 2: whatever the rest, the classes or the distance
        if (PlacedGradedUnderWeight(v, j)) {
            s = s * 1.5f;
            break;
        }
    }
    PlacedOpenRuns(v, s);    // 3
    FavouredGradedRun(v, s); // 4
    // Has to stay last: it sets a lower limit on the finished score instead of multiplying it.
    // Placed earlier, the lifted value would itself be raised by the steps above.
    if (v.all().wins > 4 && v.rest() < 50) { // 5
        for (int j = 0; j < 3; ++j) {
            const float lifted = static_cast<float>(v.ti(j)) * 0.8f;
            // An index of 100 gives 80, which replaces a score of 72 but leaves one of 85 alone.
            // The first qualifying run among the latest three wins, even if a later one would give
            // a higher value.
            if (lifted > s && v.cls(j) == v.rc() && v.same(j) && v.gap(j) == 0 && In(v.fin(j), 1, 3)
                && v.ti(j) >= v.base()) {
                s = lifted;
                break;
            }
        }
    }
    return s;
}

} // namespace

BranchScores ClassThreeBranch::Score(const RaceConditions &race, const RunnerFeatures &runner) const
{
    // The inner braces fill the RuleView base from the race and the runner; View adds no data of
    // its own.
    const View v{{race, runner}};
    // The order matters: pass A's result goes into the first member of BranchScores and pass B's
    // into the second.
    return {PassA(v), PassB(v)};
}

} // namespace kv::prediction
