/*
 * Rates one runner twice from its past runs and returns the two numbers as a BranchScores. Each
 * pass walks the runs from index 0; a run whose ti is above the score so far is scored afresh, as
 * ti less finish put through that pass's own table of tests and factors. Stop tests can end the
 * walk early, and a score of 0 gives way to a figure from run 0. Further factors and limits then
 * shape the result, and their order matters. The passes read the same View and share many rules,
 * but neither uses the other's score.
 */
#include "prediction/classonebranch.h"

#include <initializer_list>

#include "prediction/scoringrules.h"

namespace kv::prediction {

namespace {

using rules::AllRuns;
using rules::In;
using rules::Times;

// Declares no constructor, which lets Score build it as an aggregate with nested braces; a
// constructor added here would break that.
struct View : rules::RuleView {
    // Weights count in tenths of a kilogram: 575 today against 550 in run 0 gives 25, a gain of
    // 2.5 kg, which fails both A29 (under 20) and A87 (over 29). A lighter load today gives a
    // negative number and passes the "less than" tests.
    int weightGain() const { return r.carriedWeight - weight(0); }
    // Without a race record this is false, so A93, A94 and A95 cannot hold, and the null pointer
    // is not followed.
    bool sameCourse() const { return c.race && c.race->courseCode == r.run[0]->courseCode; }
    bool todaysJockey(int k) const { return r.entry && r.run[k]->jockeyCode == r.entry->jockeyCode; }
    int apprentice0() const { return r.run[0]->apprenticeCode; }
    int jraCount(int place) const { return r.tallies.jra[place]; }
};

using Rule = rules::Rule<View>;

// True when each listed run has class exactly 1; a single 0 or 2 makes it false. An empty list
// would give true, so callers name their runs.
bool Class1Runs(const View &v, std::initializer_list<int> runs)
{
    for (int d : runs) {
        if (v.cls(d) != 1)
            return false;
    }
    return true;
}

// clang-format off
constexpr Rule A1{[](const View &v, int) { return v.tier() == 0; }, 1.1f};
constexpr Rule A2{[](const View &v, int) { return v.tier() <= 2; }, 1.1f};
constexpr Rule A3{[](const View &v, int) { return v.cond(0) == 703 && v.onRaceSurface(0) && v.gap(0) == 0 && v.ti(0) < v.base(); }, 0.9f};
// With base 70 and ti 55 in run 0, both this rule and A3 hold if the gap is 0; with ti 65 only A3
// does, since 65 is above 60.
constexpr Rule A4{[](const View &v, int) { return v.cond(0) == 703 && v.onRaceSurface(0) && v.ti(0) <= v.base() - 10; }, 0.9f};
constexpr Rule A5{[](const View &v, int) { return v.cls(0) < 1 && v.runMg(0) < v.c.raceMeetingGroup && v.runType(0) == 12; }, 0.8f};
constexpr Rule A6{[](const View &v, int) { return v.cls(0) == 1 && v.mg(0) > 9 && v.pop(0) > 3; }, 0.9f};
// Rules that name k judge the run being scored; those that leave it unnamed look at fixed runs or
// totals, so their answer is the same at every step of the walk.
constexpr Rule A7{[](const View &v, int k) { return v.rest() < 90 && v.cls(0) > 0 && v.all().top2Rate == 100 && v.surf().wins > 0 && v.ti(k) >= v.base(); }, 1.1f};
constexpr Rule A8{[](const View &v, int) { return v.rest() > 119 && v.gcls(0) < 5 && v.ti(0) < v.base() && v.mg(0) > 9; }, 0.9f};
constexpr Rule A9{[](const View &v, int) { return AllRuns([&](int d) { return v.fin(d) > 5; }); }, 0.9f};
constexpr Rule A10{[](const View &v, int) { const int low = v.c.distanceWindowLow; return v.cls(0) < 1 && v.all().runs > 2 && v.dist(0) < low && v.dist(1) < low && v.dist(2) < low; }, 0.8f};
constexpr Rule A11{[](const View &v, int) { return v.rest() > 45 && v.surf().top3Rate < 50 && v.r.age > 3; }, 0.9f};
constexpr Rule A12{[](const View &v, int) { return v.rest() > 45 && v.all().wins < 2 && v.all().top3Rate < 30; }, 0.9f};
constexpr Rule A13{[](const View &v, int) { return v.cls(0) < 1 && v.runMg(0) < v.c.raceMeetingGroup && v.ti(0) < v.best() - 10; }, 0.8f};
constexpr Rule A14{[](const View &v, int) { return v.all().top2Rate == 100 && v.onRaceSurface(0) && v.cls(0) >= 1 && In(v.fin(0), 1, 3) && v.ti(0) >= v.base(); }, 1.1f};
constexpr Rule A15{[](const View &v, int) { return v.rest() > 89 && v.cond(0) == 703 && v.pop(0) > 5; }, 0.8f};
constexpr Rule A16{[](const View &v, int) { return v.fin(0) == 0 && v.pop(0) > 9 && v.cls(0) <= 1; }, 0.9f};
constexpr Rule A17{[](const View &v, int) { return v.cls(0) == 0 && v.tier() > 0 && v.r.lastJockeyTier == 0; }, 0.9f};
constexpr Rule A18{[](const View &v, int) { return v.surf().runs == 0 && v.pop(0) > 7; }, 0.9f};
constexpr Rule A19{[](const View &v, int) { return v.all().top3Rate < 20 && v.pop(0) > 5; }, 0.9f};
constexpr Rule A20{[](const View &v, int k) { return !v.onRaceSurface(k) && v.cls(k) <= 1 && v.fin(k) > 5; }, 0.9f};
constexpr Rule A21{[](const View &v, int) { return v.all().runs == 1 && v.all().winRate == 100 && v.gap(0) == 0 && v.ti(0) >= v.base() && v.mg(0) < -9; }, 1.5f};
constexpr Rule A22{[](const View &v, int k) { return v.cls(k) < 1 && v.fin(k) != 1 && !v.onRaceSurface(k) && v.surf().top3Rate == 0; }, 0.9f};
constexpr Rule A23{[](const View &v, int k) { return v.c.raceSurface == 0 && v.cls(k) < 1 && v.ti(k) < v.base() && v.last3f(k) > 369; }, 0.9f};
constexpr Rule A24{[](const View &v, int) { return v.cls(0) >= 1 && v.fin(0) > 9 && v.pop(0) > 5 && v.mg(0) > 9; }, 0.95f};
constexpr Rule A25{[](const View &v, int) { return v.pop(0) > 9 && v.surf().runs > 4 && v.surf().winRate == 0; }, 0.9f};
constexpr Rule A26{[](const View &v, int) { return v.rest() > 89 && v.cls(0) <= 1 && v.tier() == 4 && v.pop(0) > 5 && v.onRaceSurface(0) && v.fin(0) > 3; }, 0.9f};
constexpr Rule A27{[](const View &v, int) { return v.surf().top3Rate < 20 && v.surf().runs > 19 && v.pop(0) > 5 && v.fin(0) > 3; }, 0.8f};
// A finish of 0 passes fin(0) <= 3 here, whereas the In(..., 1, 3) form used in other rules leaves
// 0 out. Keep the two forms apart when changing a limit.
constexpr Rule A28{[](const View &v, int) { return v.onRaceSurface(0) && v.onRaceSurface(1) && v.onRaceSurface(2) && v.ti(0) >= v.best() - 5 && v.ti(1) >= v.best() - 5 && v.ti(2) >= v.best() - 5 && v.fin(0) <= 3; }, 1.1f};
constexpr Rule A29{[](const View &v, int) { return v.rest() < 50 && v.cls(0) > 0 && In(v.fin(0), 1, 2) && In(v.pop(0), 1, 3) && v.weightGain() < 20; }, 1.1f};
constexpr Rule A30{[](const View &v, int) { return v.cls(0) == 1 && v.onRaceSurface(0) && v.pop(0) > 9 && v.mg(0) > 9; }, 0.9f};
constexpr Rule A31{[](const View &v, int) { return v.cls(0) == 0 && v.pop(0) > 5 && v.surf().top3Rate < 30; }, 0.8f};
constexpr Rule A32{[](const View &v, int) { return v.surf().top3Rate < 18 && v.fin(0) > 2 && v.pop(0) > 3; }, 0.95f};
constexpr Rule A33{[](const View &v, int) { return v.cls(0) == 0 && v.fin(0) != 1 && v.ti(0) < v.base(); }, 0.8f};
constexpr Rule A34{[](const View &v, int) { return Class1Runs(v, {0, 1, 2}) && v.pop(0) > 5 && v.pop(1) > 5 && v.pop(2) > 5 && v.mg(0) > 14 && v.mg(1) > 14 && v.mg(2) > 14; }, 0.8f};
constexpr Rule A35{[](const View &v, int) { return v.cls(0) == 1 && v.mg(0) > 9 && v.pop(0) > 9; }, 0.9f};
constexpr Rule A36{[](const View &v, int) { return v.cls(0) == 0 && v.rest() > 90 && v.ti(0) < v.base() && v.surf().top3Rate < 50; }, 0.9f};
constexpr Rule A37{[](const View &v, int) { return v.rest() > 89 && v.cls(0) == 1 && v.fin(0) > 3 && v.pop(0) > 9; }, 0.8f};
constexpr Rule A38{[](const View &v, int) { return v.cls(0) == 1 && v.onRaceSurface(0) && v.fin(0) > 7 && v.pop(0) > 9; }, 0.8f};
constexpr Rule A39{[](const View &v, int) { return v.cls(0) == -1 && !v.onRaceSurface(0); }, 0.9f};
constexpr Rule A40{[](const View &v, int) { return v.rest() > 89 && v.cls(0) == 1 && v.fin(0) > 9 && v.pop(0) > 3 && v.mg(0) > 9; }, 0.8f};
constexpr Rule A41{[](const View &v, int) { return v.rest() > 359 && v.tier() >= 3; }, 0.8f};
constexpr Rule A42{[](const View &v, int) { return v.cls(0) == 0 && v.all().runs > 7 && v.tier() == 4; }, 0.8f};
constexpr Rule A43{[](const View &v, int) { return v.cls(0) == 0 && v.fin(0) > 11 && v.pop(0) > 11 && v.mg(0) > 9; }, 0.5f};
constexpr Rule A44{[](const View &v, int) { return v.cls(0) == -1 && v.fin(0) > 5 && v.mg(0) > 9; }, 0.8f};
constexpr Rule A45a{[](const View &v, int) { return v.all().top2Rate == 100 && v.cls(0) > 0 && v.rest() > 49; }, 1.2f};
// A45a and A45b cannot hold together: a rest of 49 goes with 1.5 here, 50 with 1.2 above. Move
// both limits together, or a gap or an overlap opens.
constexpr Rule A45b{[](const View &v, int) { return v.all().top2Rate == 100 && v.cls(0) > 0 && v.rest() <= 49; }, 1.5f};
constexpr Rule A46{[](const View &v, int) { return v.rest() > 179 && v.c.raceMeetingGroup - v.runMg(0) > 2 && v.cls(0) <= 1 && v.pop(0) != 1; }, 0.8f};
constexpr Rule A47{[](const View &v, int) { return v.same(0) && v.same(1) && v.same(2) && Class1Runs(v, {0, 1, 2}) && v.mg(0) > 9 && v.mg(1) > 9 && v.mg(2) > 9; }, 0.8f};
// The test does not look at k, so where it holds it holds for every run the walk scores, each time
// with the factor 0.0. The same goes for A51, A52, A54 and A56.
constexpr Rule A48{[](const View &v, int) { return v.all().wins == 0 && v.fin(0) > 5 && (v.mg(0) > 9 || v.pop(0) > 9); }, 0.0f};
constexpr Rule A49{[](const View &v, int) { return v.dist(0) == 1000 && v.c.raceDistance >= 1200 && v.ti(0) < v.base() && v.runMg(0) < v.c.raceMeetingGroup && v.all().top3Rate < 50; }, 0.8f};
constexpr Rule A50{[](const View &v, int) { return v.r.age <= 4 && v.surf().wins > 1 && v.all().runs <= 10; }, 1.2f};
constexpr Rule A51{[](const View &v, int) { return v.rest() > 89 && v.cls(0) == 1 && v.fin(0) > 5 && v.pop(0) > 5 && v.all().runs > 19 && v.tier() == 4; }, 0.0f};
constexpr Rule A52{[](const View &v, int) { return v.cls(0) == 1 && v.fin(0) > 9 && v.pop(0) > 9 && v.mg(0) > 19; }, 0.0f};
constexpr Rule A53{[](const View &v, int) { return v.cls(0) == 1 && v.fin(0) > 9 && v.pop(0) > 3 && v.mg(0) > 19; }, 0.5f};
constexpr Rule A54{[](const View &v, int) { return v.surf().top3Rate == 0 && v.cls(0) == -1 && v.mg(0) > 9; }, 0.0f};
constexpr Rule A55{[](const View &v, int) { return Class1Runs(v, {0, 1, 2}) && v.fin(0) > 5 && v.fin(1) > 5 && v.fin(2) > 5 && v.pop(0) > 9 && v.pop(1) > 9 && v.pop(2) > 9; }, 0.5f};
constexpr Rule A56{[](const View &v, int) { return v.rest() > 89 && v.cls(0) == -1 && v.all().wins == 1; }, 0.0f};
constexpr Rule A57{[](const View &v, int) { return v.cls(0) == 0 && v.all().runs > 9 && v.ti(0) < v.base(); }, 0.5f};
constexpr Rule A58{[](const View &v, int) { return v.cls(0) == 0 && v.onRaceSurface(0) && v.rest() > 89 && v.ti(0) < v.base() - 10; }, 0.8f};
constexpr Rule A59{[](const View &v, int) { return v.cls(0) == 0 && v.fin(0) != 1 && v.c.raceMeetingGroup > 4; }, 0.5f};
constexpr Rule A60{[](const View &v, int) { return v.surf().top3Rate == 0 && v.fin(0) > 5 && v.pop(0) > 9 && v.cls(0) == 1 && v.same(0); }, 0.5f};
constexpr Rule A61{[](const View &v, int) { return v.all().top3Rate < 12; }, 0.8f};
constexpr Rule A62{[](const View &v, int) { return v.all().runs > 19 && v.rest() > 179 && v.cls(0) == 1 && v.tier() == 4; }, 0.9f};
constexpr Rule A63{[](const View &v, int) { return v.rest() < 50 && v.fin(0) == 1 && v.cls(0) == 1 && v.onRaceSurface(0) && v.gap(0) == 0 && v.mg(0) < -4 && v.weightGain() < 20; }, 1.5f};
constexpr Rule A64{[](const View &v, int) { return v.jraCount(0) == 0 && v.jraCount(1) == 0 && v.cls(0) == 1 && v.fin(0) > 5 && v.pop(0) > 5; }, 0.5f};
constexpr Rule A65{[](const View &v, int) { return v.rest() > 399 && v.all().wins <= 1; }, 0.8f};
constexpr Rule A66{[](const View &v, int) { return v.cls(0) == 1 && v.onRaceSurface(0) && v.mg(0) > 29 && v.tier() == 4; }, 0.8f};
constexpr Rule A67{[](const View &v, int) { return v.cls(0) <= 1 && v.weight(0) <= 490; }, 0.5f};
constexpr Rule A68{[](const View &v, int) { return v.runMg(0) < v.c.raceMeetingGroup && v.pop(0) > 7; }, 0.9f};
constexpr Rule A69{[](const View &v, int) { return v.tier() == 0 && v.r.lastJockeyTier == 0 && v.fin(0) == 1 && v.cls(0) == 0; }, 1.1f};
constexpr Rule A70{[](const View &v, int) { return v.rest() < 90 && v.runMg(0) >= v.c.raceMeetingGroup && v.same(0) && v.gap(0) == 0 && v.fin(0) == 1 && v.pop(0) == 1 && v.ti(0) >= v.base() && v.ti(1) >= v.base() && v.ti(2) >= v.base(); }, 1.2f};
constexpr Rule A71{[](const View &v, int) { return v.cls(0) == 0 && v.all().top3Rate < 25; }, 0.9f};
constexpr Rule A72{[](const View &v, int) { return v.jraCount(0) == 0 && v.jraCount(1) == 0 && v.jraCount(2) == 0 && v.cls(0) == -1; }, 0.5f};
constexpr Rule A73{[](const View &v, int) { return v.dist(0) > 2000 && v.c.raceDistance <= 1200; }, 0.9f};
constexpr Rule A74{[](const View &v, int) { return v.surf().wins == 0 && v.cls(0) == 1 && v.pop(0) > 7 && v.mg(0) > 9; }, 0.5f};
constexpr Rule A75{[](const View &v, int) { return v.cls(0) == 1 && v.pop(0) > 7 && v.apprentice0() > 2; }, 0.9f};
constexpr Rule A76{[](const View &v, int k) { return v.cls(0) == 1 && v.pop(0) > 7 && v.apprentice0() != 0 && v.todaysJockey(k) && v.weight(0) < v.r.carriedWeight; }, 0.9f};
constexpr Rule A77{[](const View &v, int) { return v.all().winRate >= 50 && v.surf().winRate >= 50 && v.cls(0) > 0 && v.pop(0) == 1; }, 1.5f};
constexpr Rule A78{[](const View &v, int) { return v.all().winRate >= 33 && v.surf().winRate == 100 && v.cls(0) > 0 && v.pop(0) == 1 && v.tier() <= 3; }, 1.5f};
constexpr Rule A79{[](const View &v, int) { return v.cls(0) == 1 && v.fin(0) > 9 && v.pop(0) > 9 && v.mg(0) > 9; }, 0.5f};
constexpr Rule A80{[](const View &v, int) { return v.rest() > 89 && v.cls(0) == 0 && v.pop(0) > 5 && v.ti(0) < v.base(); }, 0.5f};
constexpr Rule A81{[](const View &v, int) { return v.cls(0) == 1 && v.same(0) && v.pop(0) > 3 && v.fin(0) > 9 && v.gap(0) == 0 && v.c.raceMeetingGroup >= v.runMg(0); }, 0.9f};
constexpr Rule A82{[](const View &v, int) { return v.cls(0) == 1 && v.pop(0) > 7 && v.ti(0) < v.base() && v.all().top3Rate < 50; }, 0.5f};
constexpr Rule A83{[](const View &v, int) { return v.gcls(0) > 4 && v.pop(0) == 1; }, 1.1f};
constexpr Rule A84{[](const View &v, int) { return v.cls(0) == 1 && v.fin(0) > 9 && v.mg(0) > 9 && v.all().runs > 9; }, 0.9f};
constexpr Rule A85{[](const View &v, int) { return v.surf().wins == 2 && v.r.campaignRuns == 2 && v.same(0) && In(v.pop(0), 1, 2) && In(v.fin(0), 1, 5) && v.cls(1) == 2; }, 1.2f};
constexpr Rule A86{[](const View &v, int) { return v.all().runs > 9 && v.surf().wins < 2 && v.dist(0) <= 1200 && v.dist(1) <= 1200 && v.c.raceDistance >= 1500; }, 0.9f};
constexpr Rule A87{[](const View &v, int) { return v.weightGain() > 29 && v.cls(0) <= 1 && v.fin(0) > 5 && v.pop(0) > 5; }, 0.9f};
constexpr Rule A88{[](const View &v, int) { return v.all().wins > 2 && v.tier() <= 1; }, 1.8f};
constexpr Rule A89{[](const View &v, int) { return v.rest() < 50 && v.cls(0) == 2 && v.same(0) && In(v.fin(0), 1, 3) && In(v.pop(0), 1, 3) && v.gap(0) == 0; }, 1.1f};
constexpr Rule A90{[](const View &v, int) { return v.surf().top2Rate == 0 && v.surf().runs > 4; }, 0.9f};
constexpr Rule A91{[](const View &v, int) { return v.surf().top3Rate == 100 && v.all().top3Rate >= 80 && v.cls(0) > 1; }, 1.5f};
constexpr Rule A92{[](const View &v, int) { return v.rest() > 89 && v.all().wins == 1 && v.r.age > 5 && v.tier() == 4 && v.c.raceMeetingGroup > 4; }, 0.9f};
constexpr Rule A93{[](const View &v, int) { return v.all().wins > 1 && v.rest() < 50 && v.sameCourse() && v.same(0) && v.gap(0) == 0 && v.fin(0) == 2 && v.ti(0) >= v.best() - 5 && v.c.raceMeetingGroup < 4 && In(v.pop(0), 1, 3) && v.surf().top3Rate >= 50; }, 1.1f};
constexpr Rule A94{[](const View &v, int) { return v.rest() < 50 && v.fin(0) == 1 && v.cls(0) == 1 && v.same(0) && v.gap(0) == 0 && v.sameCourse() && v.weightGain() <= 10 && v.ti(0) >= v.base() + 10; }, 1.2f};
constexpr Rule A95{[](const View &v, int) { return v.rest() < 50 && v.surf().wins > 1 && In(v.fin(0), 1, 5) && v.same(0) && v.gap(0) == 0 && v.sameCourse() && v.ti(0) >= v.base() + 5; }, 1.1f};
constexpr Rule A96{[](const View &v, int) { return v.rest() > 49 && v.all().wins == 0 && v.all().runs > 4; }, 0.8f};
constexpr Rule A97{[](const View &v, int k) { return v.c.raceDistance <= 1600 && v.dist(k) >= 2000 && v.dist(0) >= 2000 && v.dist(1) >= 2000; }, 0.9f};
constexpr Rule A98{[](const View &v, int) { return v.rest() < 50 && v.c.raceMeetingGroup <= 3 && v.c.raceMeetingGroup < v.runMg(0) && In(v.fin(0), 1, 2) && In(v.pop(0), 1, 2) && v.ti(0) >= v.base(); }, 1.1f};
constexpr Rule A99{[](const View &v, int) {
    const auto second = [&](int d) { return v.cls(d) == 1 && v.same(d) && v.gap(d) == 0 && v.fin(d) == 2 && v.ti(d) >= v.base() && v.todaysJockey(d); };
    return v.rest() < 50 && v.c.raceMeetingGroup <= 3 && second(0) && second(1); }, 1.1f};
constexpr Rule A100{[](const View &v, int) { return v.surf().runs > 2 && v.surf().top3Rate == 0 && v.all().top3Rate < 30; }, 0.8f};
constexpr Rule A101{[](const View &v, int) { return v.cls(0) == 1 && v.same(0) && v.pop(0) > 5 && v.fin(0) > 7 && v.mg(0) > 9; }, 0.8f};
constexpr Rule A102{[](const View &v, int) { return v.rest() > 89 && v.cls(0) == 1 && v.same(0) && v.pop(0) > 1 && v.mg(0) > 29; }, 0.8f};
constexpr Rule A103{[](const View &v, int) { return v.all().top3Rate < 20 && v.all().runs > 19 && v.cls(0) == 1 && v.fin(0) > 5 && v.pop(0) > 5; }, 0.5f};
constexpr Rule A104{[](const View &v, int) { return v.rest() < 50 && v.surf().top3Rate >= 80 && Class1Runs(v, {0, 1}) && v.fin(0) == 2 && v.fin(1) == 2 && (v.runMg(0) >= v.c.raceMeetingGroup || v.runMg(1) >= v.c.raceMeetingGroup); }, 1.2f};
constexpr Rule A105{[](const View &v, int) { return v.rest() > 49 && v.surf().top3Rate == 0 && v.surf().runs > 0 && v.cls(0) == 1; }, 0.8f};
constexpr Rule A106{[](const View &v, int) { return v.surf().winRate == 0 && v.cls(0) == 1 && !v.same(0) && v.fin(0) > 5 && v.pop(0) > 5; }, 0.9f};

// The B rules are used by pass B alone. This one is A37 with a stricter finish: 4th or 5th meets
// A37 but not B21.
constexpr Rule B21{[](const View &v, int) { return v.rest() > 89 && v.cls(0) == 1 && v.fin(0) > 5 && v.pop(0) > 9; }, 0.8f};
// A58 with the margin widened from 10 to 15: at base 70, a ti of 57 is below 60 and meets A58, but
// is not below 55 and fails here.
constexpr Rule B27{[](const View &v, int) { return v.cls(0) == 0 && v.onRaceSurface(0) && v.rest() > 89 && v.ti(0) < v.base() - 15; }, 0.8f};
constexpr Rule B31{[](const View &v, int) { return v.runMg(0) < v.c.raceMeetingGroup && v.pop(0) > 9; }, 0.9f};
constexpr Rule B45{[](const View &v, int) { return v.rest() < 50 && v.surf().runs == 0 && v.c.raceMeetingGroup < 4 && In(v.pop(0), 1, 5); }, 1.1f};
constexpr Rule B46{[](const View &v, int) { return v.rest() > 399 && v.cls(0) == 1 && v.pop(0) > 5 && v.all().wins == 1; }, 0.9f};
constexpr Rule B49{[](const View &v, int) { return v.surf().runs > 2 && v.surf().top3Rate == 0 && v.all().top3Rate < 20; }, 0.8f};

// A rule has an effect only through the tables. This one holds the whole A series and no B rule.
// It is a template argument of rules::Apply, so it must stay a compile-time constant.
constexpr Rule kPassA[] = {
    A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, A15, A16, A17, A18, A19, A20,
    A21, A22, A23, A24, A25, A26, A27, A28, A29, A30, A31, A32, A33, A34, A35, A36, A37, A38, A39, A40,
    A41, A42, A43, A44, A45a, A45b, A46, A47, A48, A49, A50, A51, A52, A53, A54, A55, A56, A57, A58, A59, A60,
    A61, A62, A63, A64, A65, A66, A67, A68, A69, A70, A71, A72, A73, A74, A75, A76, A77, A78, A79, A80,
    A81, A82, A83, A84, A85, A86, A87, A88, A89, A90, A91, A92, A93, A94, A95, A96, A97, A98, A99, A100,
    A101, A102, A103, A104, A105, A106,
};

// Entries named A are the same rules as in pass A, so a new limit or factor in one of them changes
// both scores; to change pass B alone, give it a B rule of its own. B22-B24 covers four entries
// because A45a and A45b count as one.
constexpr Rule kPassB[] = {
    /* B1-B7 */ A1, A2, A4, A7, A8, A9, A10,
    /* B8-B12 */ A14, A15, A18, A19, A21,
    /* B13, B14 */ A23, A25,
    /* B15-B19 */ A28, A29, A30, A31, A35,
    /* B20 */ A36,
    B21,
    /* B22-B24 */ A45a, A45b, A46, A48,
    /* B25, B26 */ A52, A54,
    B27,
    /* B28, B29 */ A62, A63,
    /* B30 */ A67,
    B31,
    /* B32, B33 */ A69, A70,
    /* B34, B35 */ A72, A73,
    /* B36, B37 */ A77, A78,
    /* B38, B39 */ A85, A86,
    /* B40, B41 */ A89, A91,
    /* B42-B44 */ A93, A94, A95,
    B45, B46,
    /* B47, B48 */ A98, A99,
    B49,
    /* B50 */ A104,
};
// clang-format on

bool StopS1(const View &v, int k)
{
    // Looks at run k alone and needs all five tests: fin 8, pop 8 and mg 10 are the mildest values
    // that end the walk. The callers ask after the scoring step, so run k itself still counts.
    return v.fin(k) > 7 && v.pop(k) > 7 && v.mg(k) > 9 && v.onRaceSurface(k) && v.gap(k) == 0;
}

bool StopS3(const View &v, int k)
{
    // Runs 0 and 1 are tested whatever k is, so the k >= 1 test is what lets run 1 be scored
    // before the walk ends.
    return k >= 1 && Class1Runs(v, {0, 1}) && v.fin(0) > 7 && v.fin(1) > 7 && v.mg(0) > 19 && v.mg(1) > 19;
}

// x0.9 once at the first run beaten badly as an outsider, for a horse coming from a maiden race.
void BadOutsiderRun(const View &v, float &s)
{
    if (v.cls(0) < 1 && rules::AnyRun([&](int d) { return v.fin(d) > 9 && v.pop(d) > 5 && v.mg(d) > 29; }))
        s = s * 0.9f;
}

// The stricter walk: it has two more stop tests than PassB and a tighter condition for run 4, so
// it never reaches a higher run index than PassB does.
float PassA(const View &v)
{
    int score = 0;
    for (int k = 0; k < kFeatureRuns; ++k) {
        // Run 4 counts only when same(4) holds, and not when its class is 0 while run 0 is of
        // class 1 or more. This is asked before scoring, unlike the stops below, so a refused run
        // 4 leaves the score alone.
        if (k == 4 && ((v.cls(0) >= 1 && v.cls(4) == 0) || !v.same(4)))
            break;
        // The gate compares the bare ti, but the value stored has the finish taken off and the
        // rules applied, so the score can fall: with 48 held, a run with ti 55 and finish 9 starts
        // at 46 before the rules. What remains is the result of the last run let through, not the
        // highest.
        if (score < v.ti(k))
            score = rules::Apply<kPassA>(v, k, v.ti(k) - v.fin(k));
        if (StopS1(v, k))
            break;
        if (k >= 2 && Class1Runs(v, {0, 1, 2}) && v.fin(0) > 7 && v.fin(1) > 7 && v.fin(2) > 7 && v.pop(0) > 5
            && v.pop(1) > 5 && v.pop(2) > 5) // S2
            break;
        if (StopS3(v, k))
            break;
        if (k >= 1 && v.cls(k) <= 1 && v.pop(k) > 5 && v.mg(k) > 19) // S4
            break;
    }
    // 0 means that no run got through the gate or that the last one scored came out at 0. Example:
    // ti 60, finish 8 and pop 12 leave 40, halved to 20. The figure is negative when finish and
    // pop outweigh ti.
    if (score == 0)
        score = Times(v.ti(0) - v.fin(0) - v.pop(0), 0.5f);
    // Unless run 0 was of class 2 or higher, its finish comes off here, even if it was already
    // taken off in the walk: 55 with a 4th place becomes 51.
    float s = static_cast<float>(v.cls(0) > 1 ? score : score - v.fin(0));

    BadOutsiderRun(v, s);
    // A finish of 0 gets past fin(0) <= 2 but fails in the loop, which starts at run 0 too. A
    // single run that misses a test loses the bonus.
    if (v.rest() < 50 && v.fin(0) <= 2) {
        bool allGood = true;
        for (int d = 0; d < kFeatureRuns && allGood; ++d)
            allGood = !(v.fin(d) == 0 || v.fin(d) > 3 || v.cls(d) < 1 || !v.same(d) || v.ti(d) < v.base());
        if (allGood)
            s = s * 1.1f;
    }
    if (v.rest() < 50) {
        // Follows an unbroken series: the first run with a finish beyond 3rd, pop above 1 or
        // same(d) false ends the search, so a good run behind it earns nothing.
        for (int d = 0; d < kFeatureRuns; ++d) {
            if (v.fin(d) > 3 || v.pop(d) > 1 || !v.same(d))
                break;
            if (v.cls(d) == 2 && In(v.fin(d), 1, 3) && v.pop(d) == 1 && v.ti(d) >= v.base()
                && v.runMg(d) >= v.c.raceMeetingGroup) {
                s = s * 1.1f;
                break;
            }
        }
        if (v.c.raceMeetingGroup <= 3) {
            // A looser series, ended only by a finish beyond 3rd, but the group must be strictly
            // higher where the loop above accepts an equal one. One runner can earn all three
            // factors: 50 goes to 55, 60.5 and 72.6.
            for (int d = 0; d < kFeatureRuns; ++d) {
                if (v.fin(d) > 3)
                    break;
                if (v.cls(d) == 2 && v.same(d) && v.fin(d) == 2 && v.ti(d) >= v.base()
                    && v.runMg(d) > v.c.raceMeetingGroup) {
                    s = s * 1.2f;
                    break;
                }
            }
        }
    }

    // The limits come after every factor, so 50 is what such a runner ends with; set earlier, a
    // x1.1 step would turn it into 55.
    if (s < 50 && v.tier() <= 1)
        s = 50.0f;
    // A top weight of 58 kg or more is held at 70 unless the horse has won three times here.
    if (s >= 70 && v.r.carriedWeight > 579 && v.surf().wins < 3)
        s = 70.0f;
    if (s < 40 && v.pop(0) == 1 && v.cond(0) == 701)
        s = 40.0f;
    return s;
}

// The more open walk: only two stop tests, no finish taken off afterwards, and floors without a
// cap. One run's ti, scaled, may also replace the score outright.
float PassB(const View &v)
{
    int score = 0;
    for (int k = 0; k < kFeatureRuns; ++k) {
        if (k == 4 && !v.same(4))
            break;
        if (score < v.ti(k))
            score = rules::Apply<kPassB>(v, k, v.ti(k) - v.fin(k));
        if (StopS1(v, k) || StopS3(v, k))
            break;
    }
    if (score == 0)
        score = Times(v.ti(0) - v.fin(0) - v.pop(0), 0.4f);
    float s = static_cast<float>(score);

    BadOutsiderRun(v, s);
    // A poor run does not end this search: the first run that passes earns the factor, once,
    // wherever it stands.
    for (int d = 0; d < kFeatureRuns; ++d) {
        if (v.cls(d) > 1 && v.same(d) && In(v.fin(d), 1, 5) && v.ti(d) > v.base()) {
            s = s * 1.1f;
            break;
        }
    }
    if (v.cls(0) == 2 && v.tier() <= 3) {
        for (int d = 0; d < kFeatureRuns; ++d) {
            // Replaces the score rather than scaling it: with s at 60, a run with ti 40 gives 60
            // and is passed over, while ti 50 gives 75 and is taken. Later runs are then not
            // considered, even with a higher ti.
            const float lifted = static_cast<float>(v.ti(d)) * 1.5f;
            if (lifted > s && v.cls(d) == 2 && In(v.fin(d), 1, 2) && v.same(d) && v.runMg(d) >= v.c.raceMeetingGroup) {
                s = lifted;
                break;
            }
        }
    }
    if (v.rest() < 50 && v.c.raceMeetingGroup <= 3) {
        for (int d = 0; d < kFeatureRuns; ++d) {
            // The series holds through 4th and 5th places, but only a finish of 3 or less with ti
            // equal to best() earns the factor.
            if (v.cls(d) < 1 || !v.same(d) || v.fin(d) > 5 || v.mg(d) > 10)
                break;
            if (v.ti(d) == v.best() && v.fin(d) <= 3) {
                s = s * 1.1f;
                break;
            }
        }
    }

    // From here to the floor for cond 701 the steps only raise s, so the highest floor that
    // applies wins whatever their order: at tier 3, 35 goes to 40, then to 55 if run 0 has class
    // 2, same(0) and pop 1 to 5.
    if (!(s >= 50) && v.tier() == 0)
        s = 50.0f;
    if (!(s >= 40) && v.tier() <= 3)
        s = 40.0f;
    if (!(s >= 60) && v.cls(0) == 1 && v.surf().wins == 2 && v.same(0) && In(v.pop(0), 1, 3) && v.cls(1) == 1
        && In(v.pop(1), 1, 3))
        s = 60.0f;
    if (!(s >= 55) && v.cls(0) == 2 && v.same(0) && In(v.pop(0), 1, 5))
        s = 55.0f;
    if (!(s >= 60) && v.cls(0) > 1 && v.cls(4) > 1 && v.surf().wins == 2)
        s = 60.0f;
    if (!(s >= 50) && v.pop(0) == 1 && v.cond(0) == 701)
        s = 50.0f;

    // Comes after the floors, so the lifted value has to beat them too: against a floor of 60, ti
    // 70 gives 63 and is taken, ti 65 gives 58.5 and is not.
    if (v.r.age == 3 && v.surf().top3Rate >= 50) {
        for (int d = 0; d < kFeatureRuns; ++d) {
            const float lifted = static_cast<float>(v.ti(d)) * 0.9f;
            if (lifted > s && v.cls(d) == 1 && v.same(d) && In(v.fin(d), 1, 3) && v.gap(d) == 0
                && v.ti(d) >= v.base() + 5) {
                s = lifted;
                break;
            }
        }
    }
    // Added last so that no floor swallows it: a runner raised to exactly 60 above ends at 61.
    if (v.rest() < 50 && v.surf().wins > 1 && v.cls(0) == 1 && v.same(0) && v.mg(0) < 10)
        s = s + 1.0f;
    return s;
}

} // namespace

// Builds one View and hands it to both passes. Nothing is stored in the branch, so one call does
// not affect the next. The braces follow the field order of BranchScores, so PassA must stay
// first.
BranchScores ClassOneBranch::Score(const RaceConditions &race, const RunnerFeatures &runner) const
{
    const View v{{race, runner}};
    return {PassA(v), PassB(v)};
}

} // namespace kv::prediction
