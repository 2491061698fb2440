/*
 * Scores one runner for one race twice, in two separate passes over the same read-only view of
 * race and runner features. Each pass walks the runs from index 0 upward, keeps a running score
 * made from ti less the finish and put through that pass's rule table, and stops early when the
 * runs no longer qualify. The numbered steps after the loop scale, raise, replace or cap that
 * score, so their order decides the result. Pass B takes many rules from pass A's table by
 * position, which ties the two tables together.
 */
#include "prediction/classtwobranch.h"

#include "prediction/scoringrules.h"

namespace kv::prediction {

namespace {

using rules::AllRuns;
using rules::AnyRun;
using rules::In;

// Adds methods but no data to RuleView, so it can be built from a braced race and runner pair and
// handed by const reference to the rules' captureless lambdas.
struct View : rules::RuleView {
    // Positive when the runner carries more now than in run 0: 570 now against 550 then gives 20,
    // which meets the rules asking for at least 20 but not those asking for 30 or 40.
    int weightGain() const { return r.carriedWeight - weight(0); }
    // Without a race record the answer is false, so rules that ask for the same course do not
    // match.
    bool atRaceCourse(int k) const { return c.race && r.run[k]->courseCode == c.race->courseCode; }
    int jra(int place) const { return r.tallies.jra[place]; }
    // A runner without an entry reads as code 0, the same as an entry whose code is 0, so tests
    // for 0 hold in both cases.
    int apprenticeAllowance() const { return r.entry ? r.entry->apprenticeCode : 0; }
    bool classTwo(int k) const { return cls(k) == 2; }
    // Runs of the race's direction and surface without a place in the first three, as the race's
    // track code picks them; false for a track code above 28.
    bool neverPlacedThisWay() const
    {
        const auto &t = r.tallies;
        const FinishTallies::Buckets *tally = nullptr;
        const int track = c.raceTrackCode;
        // The order of these tests matters: the last one takes whatever is left up to 28, so the
        // turf ranges and the odd dirt codes have to be picked out before it.
        if (track >= 11 && track <= 16)
            tally = &t.turfByDirection[1];
        else if (track >= 17 && track <= 22)
            tally = &t.turfByDirection[0];
        else if (track == 23 || track == 25 || track == 27)
            tally = &t.dirtByDirection[1];
        else if (track <= 28)
            tally = &t.dirtByDirection[0]; // 10 (straight turf), 24, 26 and 28 as well
        // The pointer is still null only for a code above 28, since each lower code matched one of
        // the branches.
        if (!tally)
            return false;
        // Buckets 0 to 2 must be empty and 3 to 5 must add up to at least five. Counts of
        // 0,0,0,1,2,2 give true; 0,0,0,1,1,2 add up to four and give false, so a horse with little
        // or no experience of this kind of track is not marked down.
        const auto &b = *tally;
        return b[0] + b[1] + b[2] == 0 && b[3] + b[4] + b[5] >= 5;
    }
};

using Rule = rules::Rule<View>;

// Takes a plain function pointer, so the test must be a lambda without captures; that is why the
// view is passed to it as an argument. It stops at the first of runs 0, 1 and 2 that fails.
bool Runs012(const View &v, bool (*test)(const View &, int))
{
    return test(v, 0) && test(v, 1) && test(v, 2);
}

// clang-format off
// Pass A, rules 2 to 87 (rule 1 skips the run and stands in the loop).
constexpr Rule kPassA[] = {
    /* 2 */ {[](const View &v, int) { return v.tier() == 0; }, 1.1f},
    /* 3 */ {[](const View &v, int) { return v.tier() <= 3; }, 1.1f},
    /* 4 */ {[](const View &v, int) { return v.cls(0) < 2 && v.runMg(0) < v.c.raceMeetingGroup && v.runType(0) == 12; }, 0.8f},
    /* 5 */ {[](const View &v, int) { return v.cls(0) == 2 && v.mg(0) >= 10 && v.pop(0) > 3; }, 0.9f},
    /* 6 */ {[](const View &v, int) { const int low = v.c.distanceWindowLow; return v.cls(0) < 2 && v.dist(0) < low && v.dist(1) < low && v.dist(2) < low; }, 0.8f},
    /* 7 */ {[](const View &v, int) { return v.rest() >= 50 && v.surf().top3Rate < 60 && v.r.age > 3; }, 0.9f},
    /* 8 */ {[](const View &v, int) { return v.rest() >= 46 && v.all().wins < 4 && v.all().top3Rate < 30; }, 0.9f},
    /* 9 */ {[](const View &v, int) { return v.all().top2Rate == 100 && v.onRaceSurface(0) && v.cls(0) >= 2 && In(v.fin(0), 1, 3) && v.ti(0) >= v.base(); }, 1.1f},
    /* 10 */ {[](const View &v, int) { return v.rest() >= 50 && v.cls(0) == 1 && v.pop(0) > 3; }, 0.8f},
    /* 11 */ {[](const View &v, int) { return v.fin(0) == 0 && v.pop(0) >= 6 && v.cls(0) <= 2; }, 0.9f},
    /* 12 */ {[](const View &v, int) { return v.surf().runs == 0 && v.pop(0) > 2; }, 0.9f},
    /* 13 */ {[](const View &v, int) { return v.all().top3Rate < 25 && v.pop(0) > 3; }, 0.9f},
    /* 14 */ {[](const View &v, int j) { return v.cls(j) < 2 && v.fin(j) != 1 && !v.onRaceSurface(j) && v.surf().top3Rate == 0; }, 0.9f},
    /* 15 */ {[](const View &v, int j) { return v.c.raceSurface == 0 && v.cls(j) < 2 && v.ti(j) < v.base() && v.last3f(j) >= 370; }, 0.9f},
    /* 16 */ {[](const View &v, int) { return v.cls(0) >= 2 && v.fin(0) >= 10 && v.pop(0) > 5 && v.mg(0) >= 10; }, 0.95f},
    /* 17 */ {[](const View &v, int) { return v.pop(0) >= 10 && v.surf().runs >= 5 && v.surf().winRate == 0; }, 0.9f},
    /* 18 */ {[](const View &v, int) { return v.rest() >= 90 && v.cls(0) <= 2 && v.tier() == 4 && v.pop(0) > 5 && v.onRaceSurface(0) && v.fin(0) > 3; }, 0.9f},
    /* 19 */ {[](const View &v, int) { return v.surf().top3Rate < 35 && v.surf().runs >= 10 && v.pop(0) > 5 && v.fin(0) > 3; }, 0.8f},
    /* 20 */ {[](const View &v, int) { return v.onRaceSurface(0) && v.onRaceSurface(1) && v.onRaceSurface(2) && v.same(3) && v.ti(0) >= v.best() - 5 && v.ti(1) >= v.best() - 5 && v.ti(2) >= v.best() - 5 && v.ti(3) >= v.best() - 5 && v.fin(0) <= 3; }, 1.1f},
    /* 21 */ {[](const View &v, int) { return v.rest() < 50 && v.cls(0) >= 2 && In(v.fin(0), 1, 3) && In(v.pop(0), 1, 5); }, 1.1f},
    /* 22 */ {[](const View &v, int) { return v.cls(0) == 2 && v.same(0) && v.pop(0) >= 10 && v.mg(0) >= 10; }, 0.9f},
    /* 23 */ {[](const View &v, int) { return v.cls(0) < 2 && v.pop(0) > 5; }, 0.9f},
    /* 24 */ {[](const View &v, int) { return v.cls(0) < 2 && v.pop(0) > 3 && v.surf().top3Rate < 30; }, 0.8f},
    /* 25 */ {[](const View &v, int) { return v.cls(0) <= 2 && v.cls(1) <= 2 && v.cls(2) <= 2 && v.mg(0) >= 10 && v.mg(1) >= 10 && v.mg(2) >= 10; }, 0.8f},
    /* 26 */ {[](const View &v, int) { return v.cls(0) == 2 && v.mg(0) >= 10 && v.pop(0) >= 8 && v.tier() > 1; }, 0.9f},
    /* 27 */ {[](const View &v, int) { return v.cls(0) < 2 && v.rest() > 50 && v.ti(0) < v.base() && v.surf().top3Rate < 50; }, 0.9f},
    /* 28 */ {[](const View &v, int) { return v.rest() >= 50 && v.cls(0) == 2 && v.fin(0) > 3 && v.pop(0) > 5; }, 0.9f},
    /* 29 */ {[](const View &v, int) { return v.cls(0) == 2 && v.same(0) && v.fin(0) >= 8 && v.pop(0) >= 10; }, 0.8f},
    /* 30 */ {[](const View &v, int) { return v.cls(0) == -1 && !v.onRaceSurface(0); }, 0.9f},
    /* 31 */ {[](const View &v, int) { return v.rest() >= 50 && v.cls(0) == 2 && v.fin(0) >= 10 && v.pop(0) > 3 && v.mg(0) >= 10; }, 0.8f},
    /* 32 */ {[](const View &v, int) { return v.cls(0) < 2 && v.all().runs >= 10 && v.tier() == 4; }, 0.8f},
    /* 33 */ {[](const View &v, int) { return v.cls(0) <= 2 && v.fin(0) >= 10 && v.pop(0) >= 10 && v.mg(0) >= 10; }, 0.5f},
    /* 34 */ {[](const View &v, int) { return v.cls(0) == -1 && v.fin(0) > 5 && v.mg(0) >= 10; }, 0.8f},
    /* 35 */ {[](const View &v, int) { return v.rest() >= 50 && v.c.raceMeetingGroup - v.runMg(0) >= 3 && v.cls(0) <= 2 && v.pop(0) > 3; }, 0.8f},
    /* 36 */ {[](const View &v, int) { return v.same(0) && v.same(1) && v.same(2) && Runs012(v, [](const View &x, int k) { return x.classTwo(k); }) && v.mg(0) >= 10 && v.mg(1) >= 10 && v.mg(2) >= 10; }, 0.8f},
    /* 37 */ {[](const View &v, int) { return v.all().wins == 0 && v.fin(0) > 3; }, 0.0f},
    /* 38 */ {[](const View &v, int) { return v.dist(0) == 1000 && v.c.raceDistance >= 1200 && v.tier() > 0; }, 0.8f},
    /* 39 */ {[](const View &v, int) { return v.r.age <= 4 && v.surf().wins >= 3 && v.all().runs <= 5; }, 1.2f},
    /* 40 */ {[](const View &v, int) { return v.pop(0) >= 10 && v.ti(0) < v.base() && v.tier() == 4; }, 0.9f},
    /* 41 */ {[](const View &v, int) { return v.rest() >= 50 && v.cls(0) == 2 && v.fin(0) > 5 && v.pop(0) > 5 && v.all().runs >= 10 && v.tier() == 4; }, 0.0f},
    /* 42 */ {[](const View &v, int) { return v.cls(0) == 2 && v.fin(0) >= 10 && v.pop(0) >= 10 && v.mg(0) >= 20; }, 0.0f},
    /* 43 */ {[](const View &v, int) { return v.cls(0) == 2 && v.fin(0) >= 10 && v.pop(0) > 3 && v.mg(0) >= 20; }, 0.5f},
    /* 44 */ {[](const View &v, int) { return v.surf().top3Rate == 0 && v.cls(0) == -1 && v.mg(0) >= 10; }, 0.0f},
    /* 45 */ {[](const View &v, int) { return v.cls(0) < 2 && v.all().runs >= 25 && v.ti(0) < v.base(); }, 0.5f},
    /* 46 */ {[](const View &v, int) { return v.surf().top3Rate == 0 && v.fin(0) > 5 && v.pop(0) >= 10 && v.cls(0) == 2 && v.same(0); }, 0.5f},
    /* 47 */ {[](const View &v, int) { return v.all().top3Rate < 25; }, 0.8f},
    /* 48 */ {[](const View &v, int) { return v.surf().runs >= 10 && v.surf().top3Rate < 20; }, 0.8f},
    /* 49 */ {[](const View &v, int) { return v.rest() < 50 && v.fin(0) == 1 && v.cls(0) == 2 && v.same(0) && v.inWindow(0) && v.mg(0) <= -5; }, 1.5f},
    /* 50 */ {[](const View &v, int) { return v.jra(0) == 0 && v.jra(1) == 0 && v.cls(0) == 2 && v.fin(0) > 5 && v.pop(0) > 5; }, 0.5f},
    /* 51 */ {[](const View &v, int) { return v.rest() >= 300 && v.all().wins <= 3; }, 0.8f},
    /* 52 */ {[](const View &v, int) { return v.cls(0) == 2 && v.onRaceSurface(0) && v.mg(0) >= 30 && v.tier() == 4; }, 0.8f},
    /* 53 */ {[](const View &v, int) { return v.runMg(0) < v.c.raceMeetingGroup && v.pop(0) >= 10; }, 0.9f},
    /* 54 */ {[](const View &v, int) { return v.rest() < 50 && v.runMg(0) >= v.c.raceMeetingGroup && v.same(0) && v.gap(0) == 0 && v.fin(0) == 1 && v.pop(0) == 1 && v.ti(0) >= v.base() && v.ti(1) >= v.base(); }, 1.2f},
    /* 55 */ {[](const View &v, int) { return v.cls(0) == 1 && v.all().top3Rate < 25; }, 0.9f},
    /* 56 */ {[](const View &v, int) { return v.jra(0) == 0 && v.jra(1) == 0 && v.jra(2) == 0 && v.cls(0) == -1; }, 0.5f},
    /* 57 */ {[](const View &v, int) { return v.surf().wins == 0 && v.cls(0) == 2 && v.pop(0) >= 8 && v.mg(0) >= 10; }, 0.5f},
    /* 58 */ {[](const View &v, int) { return v.cls(0) == 2 && v.fin(0) >= 10 && v.pop(0) >= 10 && v.mg(0) >= 10; }, 0.5f},
    /* 59 */ {[](const View &v, int) { return v.rest() >= 90 && v.cls(0) < 2 && v.pop(0) > 5 && v.ti(0) < v.base(); }, 0.5f},
    /* 60 */ {[](const View &v, int) { return v.cls(0) == 2 && v.same(0) && v.pop(0) > 3 && v.fin(0) >= 10 && v.runMg(0) <= v.c.raceMeetingGroup; }, 0.9f},
    /* 61 */ {[](const View &v, int) { return v.gcls(0) >= 4 && v.pop(0) == 1 && v.runType(0) >= 12; }, 1.1f},
    /* 62 */ {[](const View &v, int) { return v.cls(0) == 2 && v.fin(0) >= 10 && v.mg(0) >= 10; }, 0.9f},
    /* 63 */ {[](const View &v, int) { return v.surf().wins >= 2 && v.r.campaignRuns == 2 && v.same(0) && In(v.pop(0), 1, 2) && v.cls(1) == 3; }, 1.2f},
    /* 64 */ {[](const View &v, int) { return v.all().runs >= 5 && v.surf().wins < 4 && v.dist(0) <= 1200 && v.dist(1) <= 1200 && v.c.raceDistance >= 1500; }, 0.9f},
    /* 65 */ {[](const View &v, int) { return v.weightGain() >= 20 && v.cls(0) <= 2 && v.fin(0) > 5 && v.pop(0) > 5; }, 0.9f},
    /* 66 */ {[](const View &v, int) { return v.rest() < 50 && v.cls(0) == 3 && v.same(0) && In(v.fin(0), 1, 3) && v.inWindow(0); }, 1.1f},
    /* 67 */ {[](const View &v, int) { return v.surf().top2Rate == 0 && v.surf().runs >= 10; }, 0.9f},
    /* 68 */ {[](const View &v, int) { return v.rest() < 50 && v.fin(0) == 1 && v.same(0) && v.ti(0) >= v.base() + 5 && v.mg(0) <= -3 && v.surf().top2Rate == 100; }, 1.5f},
    /* 69 */ {[](const View &v, int) { return v.ti(0) < v.base() && v.weightGain() >= 40 && v.tier() > 0; }, 0.8f},
    /* 70 */ {[](const View &v, int) { return v.rest() < 50 && v.cls(0) == 2 && v.same(0) && In(v.fin(0), 1, 2) && In(v.pop(0), 1, 2) && v.tier() <= 1; }, 1.1f},
    /* 71 */ {[](const View &v, int) { return v.rest() < 50 && v.tier() <= 3 && v.surf().top2Rate >= 40 && v.mg(0) <= -5; }, 1.1f},
    /* 72 */ {[](const View &v, int) { return v.rest() < 50 && v.mg(0) <= -5 && v.same(0) && v.gap(0) == 0 && v.atRaceCourse(0) && (v.ti(0) >= v.base() || v.ti(1) >= v.base()); }, 1.5f},
    /* 73 */ {[](const View &v, int) { return v.cls(0) == 2 && v.fin(0) > 5 && v.pop(0) > 3 && v.mg(0) >= 15 && v.tier() > 1; }, 0.5f},
    /* 74 */ {[](const View &v, int) { return v.rest() < 50 && v.cls(0) == 2 && v.gap(0) == 0 && v.same(0) && v.atRaceCourse(0) && v.fin(0) == 2 && v.tier() <= 3 && v.tier() < v.r.lastJockeyTier && v.pop(0) < 10; }, 1.5f},
    /* 75 */ {[](const View &v, int) { return v.surf().wins == 0 && v.mg(0) > 5; }, 0.6f},
    /* 76 */ {[](const View &v, int) { return v.cls(0) == 1 && v.pop(0) > 1 && v.ti(0) < v.base() && v.gap(0) != 0 && v.c.raceDistance <= 1400; }, 0.9f},
    /* 77 */ {[](const View &v, int) { return v.weightGain() >= 30 && v.cls(0) <= 2 && v.fin(0) > 3 && v.pop(0) > 3; }, 0.8f},
    /* 78 */ {[](const View &v, int) { return v.cls(0) == 2 && v.fin(0) > 5 && v.pop(0) > 5 && v.mg(0) >= 8 && v.all().top3Rate < 35 && v.tier() > 1; }, 0.8f},
    /* 79 */ {[](const View &v, int) { return Runs012(v, [](const View &x, int k) { return x.classTwo(k) && x.same(k) && x.fin(k) == 2 && x.ti(k) >= x.base(); }) && v.surf().top3Rate >= 80; }, 1.2f},
    /* 80 */ {[](const View &v, int) { return v.cls(0) == 2 && v.same(0) && v.fin(0) == 2 && v.ti(0) >= v.base() && v.all().top2Rate >= 60; }, 1.2f},
    /* 81 */ {[](const View &v, int) { return v.rest() < 50 && v.cls(0) == 2 && v.same(0) && v.fin(0) == 2 && v.all().top2Rate >= 65; }, 1.5f},
    /* 82 */ {[](const View &v, int) { return v.gcls(0) > 4 && v.rest() < 90 && v.same(0) && v.mg(0) < 5 && v.runType(0) >= 12 && v.tier() <= 3; }, 1.5f},
    /* 83 */ {[](const View &v, int) { return v.r.lastJockeyTier == 0 && v.tier() > 0 && v.all().top3Rate < 50 && v.pop(0) > 1; }, 0.9f},
    /* 84 */ {[](const View &v, int) { return v.all().top3Rate < 40 && v.c.raceMeetingGroup >= 5 && v.neverPlacedThisWay(); }, 0.9f},
    /* 85 */ {[](const View &v, int) { return v.tier() == 0 && v.all().top2Rate == 100 && v.surf().wins >= 2; }, 1.5f},
    /* 86 */ {[](const View &v, int) { return v.c.raceMeetingGroup >= 6 && v.runMg(0) <= 3 && v.cls(0) == 2 && v.fin(0) > 5 && v.pop(0) > 5 && v.same(0); }, 0.8f},
    /* 87 */ {[](const View &v, int) { return v.rest() < 90 && v.cls(0) == 2 && v.same(0) && v.fin(0) == 1 && v.ti(0) >= v.base() && v.r.carriedWeight <= 570 && v.runMg(0) >= v.c.raceMeetingGroup; }, 1.2f},
};

// Pass B, rules 2 to 54.
constexpr Rule kPassB[] = {
    /* 2 */ {[](const View &v, int) { return v.tier() == 0; }, 1.1f},
    /* 3 */ {[](const View &v, int) { return v.tier() <= 3; }, 1.1f},
    /* 4 */ {[](const View &v, int) { return v.cls(0) == 2 && v.mg(0) >= 10 && v.pop(0) > 5; }, 0.9f},
    /* 5 */ {[](const View &v, int) { return v.rest() >= 50 && v.surf().top3Rate < 40; }, 0.9f},
    /* 6 */ {[](const View &v, int) { return v.rest() >= 46 && v.all().wins < 4 && v.all().top3Rate < 20; }, 0.9f},
    /* 7 */ kPassA[9 - 2],
    /* 8 */ {[](const View &v, int) { return v.rest() >= 50 && v.cls(0) == 1 && v.pop(0) > 7; }, 0.8f},
    /* 9 */ kPassA[11 - 2],
    /* 10 */ {[](const View &v, int) { return v.all().top3Rate < 10 && v.pop(0) > 5; }, 0.9f},
    /* 11 */ {[](const View &v, int j) { return v.c.raceSurface == 0 && v.cls(j) < 2 && v.ti(j) < v.base() && v.last3f(j) >= 360; }, 0.9f},
    /* 12 */ {[](const View &v, int) { return v.pop(0) >= 10 && v.surf().runs >= 8 && v.surf().winRate == 0; }, 0.9f},
    /* 13 */ {[](const View &v, int) { return v.surf().top3Rate < 18 && v.surf().runs >= 10 && v.pop(0) > 5 && v.fin(0) > 3; }, 0.8f},
    /* 14 */ kPassA[20 - 2],
    /* 15 */ kPassA[21 - 2],
    /* 16 */ kPassA[22 - 2],
    /* 17 */ {[](const View &v, int) { return v.cls(0) < 2 && v.pop(0) > 3 && v.surf().top3Rate < 25; }, 0.8f},
    /* 18 */ {[](const View &v, int) { return v.cls(0) < 2 && v.rest() > 50 && v.ti(0) < v.base() && v.surf().top3Rate < 20; }, 0.9f},
    /* 19 */ {[](const View &v, int) { return v.rest() >= 50 && v.cls(0) == 2 && v.fin(0) > 3 && v.pop(0) > 7; }, 0.9f},
    /* 20 */ {[](const View &v, int) { return v.cls(0) == 2 && v.same(0) && v.fin(0) >= 10 && v.pop(0) >= 10; }, 0.8f},
    /* 21 */ {[](const View &v, int) { return v.rest() >= 50 && v.cls(0) == 2 && v.fin(0) >= 10 && v.pop(0) > 5 && v.mg(0) >= 10; }, 0.8f},
    /* 22 */ kPassA[34 - 2],
    /* 23 */ {[](const View &v, int) { return v.rest() >= 50 && v.c.raceMeetingGroup - v.runMg(0) >= 3 && v.cls(0) <= 2 && v.pop(0) > 5; }, 0.8f},
    /* 24 */ kPassA[36 - 2],
    /* 25 */ kPassA[37 - 2],
    /* 26 */ kPassA[39 - 2],
    /* 27 */ kPassA[41 - 2],
    /* 28 */ kPassA[44 - 2],
    /* 29 */ kPassA[46 - 2],
    /* 30 */ {[](const View &v, int) { return v.all().top3Rate < 12; }, 0.8f},
    /* 31 */ {[](const View &v, int) { return v.surf().runs >= 10 && v.surf().top3Rate < 10; }, 0.8f},
    /* 32 */ kPassA[49 - 2],
    /* 33 */ kPassA[50 - 2],
    /* 34 */ kPassA[54 - 2],
    /* 35 */ kPassA[55 - 2],
    /* 36 */ kPassA[56 - 2],
    /* 37 */ {[](const View &v, int) { return v.rest() >= 90 && v.cls(0) < 2 && v.pop(0) > 7 && v.ti(0) < v.base(); }, 0.5f},
    /* 38 */ kPassA[61 - 2],
    /* 39 */ kPassA[63 - 2],
    /* 40 */ {[](const View &v, int) { return v.all().runs >= 10 && v.surf().wins < 4 && v.dist(0) <= 1200 && v.dist(1) <= 1200 && v.c.raceDistance >= 1500; }, 0.9f},
    /* 41 */ {[](const View &v, int) { return v.weightGain() >= 20 && v.cls(0) <= 2 && v.fin(0) > 7 && v.pop(0) > 7; }, 0.9f},
    /* 42 */ kPassA[66 - 2],
    /* 43 */ {[](const View &v, int) { return v.surf().top2Rate == 0 && v.surf().runs >= 20; }, 0.9f},
    /* 44 */ kPassA[68 - 2],
    /* 45 */ kPassA[70 - 2],
    /* 46 */ kPassA[71 - 2],
    /* 47 */ kPassA[72 - 2],
    /* 48 */ kPassA[74 - 2],
    /* 49 */ kPassA[76 - 2],
    /* 50 */ kPassA[79 - 2],
    /* 51 */ kPassA[80 - 2],
    /* 52 */ kPassA[81 - 2],
    /* 53 */ kPassA[82 - 2],
    /* 54 */ {[](const View &v, int) { return v.rest() < 50 && v.weight(0) >= 580 && v.r.carriedWeight <= 570 && v.apprenticeAllowance() == 0; }, 1.1f},
};
// clang-format on

bool FiveGoodRuns(const View &v)
{
    // A finish of 0 has to be ruled out by its own test, because it would pass the "at most 3"
    // test. One run that fails any of the five conditions makes the whole answer false.
    return AllRuns([&](int k) {
        return v.fin(k) != 0 && v.fin(k) <= 3 && v.cls(k) >= 2 && v.same(k) && v.ti(k) >= v.base();
    });
}

// A recent favourite's win or second at the race's grade, the horse placed in all its five runs.
bool ConsistentFavourite(const View &v)
{
    // Run 0 carries the strict conditions on grade, gap, popularity, index and weight, while the
    // other runs only need same() and a finish of 1 to 3. Because pop(0) must be 1, the later caps
    // at 80, which need pop(0) other than 1, cannot undo the factor this earns.
    return v.gcls(0) == v.rgc() && v.rest() < 50 && v.same(0) && In(v.gap(0), -200, 200) && In(v.fin(0), 1, 2)
           && v.pop(0) == 1 && v.runMg(0) >= v.c.raceMeetingGroup && v.ti(0) >= v.base() && v.tier() <= 3
           && v.weight(0) >= v.r.carriedWeight && v.all().top3Rate >= 70
           && AllRuns([&](int k) { return v.same(k) && v.fin(k) != 0 && v.fin(k) <= 3; });
}

// Tells whether the walk over the runs stops before run j is scored. A class below 2 ends it only
// from run 3 on, and only if run 0 was of class 2 or higher. A run failing same() ends it after
// index surfaceFrom: pass A gives 2 and so scores runs 0 to 2 regardless, while pass B gives 1 and
// can stop at run 2.
bool LoopEndsBefore(const View &v, int j, int surfaceFrom)
{
    return (v.cls(0) >= 2 && j > 2 && v.cls(j) < 2) || (j > surfaceFrom && !v.same(j));
}

// Works in int while it walks the runs and in float for the steps after them. Steps that find
// their run with a break use the first match counting from run 0, not the best one.
float PassA(const View &v)
{
    int score = 0;
    for (int j = 0; j < kFeatureRuns; ++j) {
        if (LoopEndsBefore(v, j, 2))
            break;
        // The raw ti(j) is compared with a score already reduced, so a run with a lower ti can
        // still take over. Leaving the rules aside, run 0 with ti 62 and finish 4 gives 58; run 1
        // with ti 60 and finish 1 beats 58 and gives 59. With finish 10 it would give 50, so a
        // takeover can also lower the score.
        if (v.ti(j) > score) {
            score = v.ti(j) - v.fin(j);
            // 1: a G1 run under the baseline after a placed class-2 run counts as it stands.
            if (v.ti(0) < v.base() && v.grade(0) == "A" && v.cls(1) == 2 && In(v.fin(1), 1, 3) && In(v.pop(0), 1, 3))
                continue;
            // The place of each rule in the table matters beyond this call: kPassB copies entries
            // as kPassA[n - 2], so its rule 14 is rule 20 here, at index 18. Inserting or removing
            // a rule in kPassA shifts what pass B picks up unless those indexes are changed too.
            score = rules::Apply<kPassA>(v, j, score);
        }
        // The stop tests come after the scoring, so the run that triggers a stop still counts and
        // only the later runs are dropped. This one needs runs 0 to 2 and therefore waits for j of
        // 2.
        const bool s1 = j >= 2 && v.r.campaignRuns >= 6 && v.cls(0) <= 2 && v.cls(1) <= 2
                        && v.fin(0) > 6 && v.fin(1) > 6 && v.fin(2) > 6 && v.ti(0) < v.base() && v.ti(1) < v.base()
                        && v.ti(2) < v.base();
        // Looks at run j alone, so a single run that is bad in all these respects ends the walk,
        // even at j of 0.
        const bool s2 = v.cls(j) <= 2 && v.fin(j) >= 8 && v.pop(j) >= 8 && v.mg(j) >= 10 && v.same(j) && v.gap(j) == 0;
        const bool s3 = j >= 2 && v.classTwo(0) && v.classTwo(1) && v.classTwo(2) && v.fin(0) >= 8 && v.fin(1) >= 8
                        && v.fin(2) >= 8 && v.pop(0) > 5 && v.pop(1) > 5 && v.pop(2) > 5;
        // Needs two runs only: two class 2 runs that both finish 9th with mg 12 end the walk at j
        // of 1, after run 1 has been scored and before run 2 is looked at.
        const bool s4 = j >= 1 && v.classTwo(0) && v.classTwo(1) && v.fin(0) >= 8 && v.fin(1) >= 8 && v.mg(0) >= 10
                        && v.mg(1) >= 10;
        const bool s5 = v.cls(j) <= 2 && v.pop(j) > 5 && v.mg(j) >= 20;
        if (s1 || s2 || s3 || s4 || s5)
            break;
    }

    // Exactly 0 is taken as having no score, whether no run beat the starting 0 or the rules
    // brought it down to 0. Run 0 then gives a weak substitute: ti 64, finish 8 and pop 10 leave
    // 46, of which half is 23.
    if (score == 0) // 1
        score = rules::Times(v.ti(0) - v.fin(0) - v.pop(0), 0.5f);
    float f = static_cast<float>(score); // 2
    // The class test is on run 0, but the poor run may be any of them; several such runs still
    // cost the 10 percent only once.
    if (v.cls(0) < 2 && AnyRun([&](int k) { return v.fin(k) >= 10 && v.pop(k) > 5 && v.mg(k) >= 20; })) // 3
        f = f * 0.9f;
    // The finish test alone would let 0 through; FiveGoodRuns refuses it, since it wants a nonzero
    // finish in each run.
    if (v.rest() < 50 && v.fin(0) <= 2 && FiveGoodRuns(v)) // 4
        f = f * 1.1f;
    // At most one bonus is given, from the first run that earns either. Within a run the stricter
    // test goes first: with f at 60, a base of 60 and ti(k) of 66, it adds 33 and gives 93, while
    // the second test would give 72.
    if (v.rest() < 180 && v.surf().wins >= 3) { // 5
        for (int k = 0; k < kFeatureRuns; ++k) {
            if (v.cls(k) == 3 && v.same(k) && v.gap(k) == 0 && In(v.fin(k), 1, 2) && v.ti(k) >= v.base() + 5
                && v.weight(k) >= v.r.carriedWeight) {
                f = f + static_cast<float>(v.ti(k)) * 0.5f;
                break;
            }
            if (v.cls(0) == 3 && In(v.pop(0), 1, 3) && v.cls(k) == 3 && v.same(k) && v.inWindow(k) && In(v.fin(k), 1, 2)
                && v.ti(k) >= v.base()) {
                f = f * 1.2f;
                break;
            }
        }
    }
    // A floor, not a bonus: it is tried only below 70, so it cannot lower a better score.
    if (v.rest() < 90 && f < 70) { // 6
        for (int k = 0; k < kFeatureRuns; ++k) {
            if (v.gcls(k) == 6 && v.same(k) && In(v.fin(k), 1, 3)) {
                f = 70.0f;
                break;
            }
        }
    }
    // There is no break here, so f climbs to the highest ti among the matching runs: from 62, runs
    // with 65 and then 68 leave 68.
    if (v.rest() < 50) { // 7
        for (int k = 0; k < kFeatureRuns; ++k) {
            if (v.cls(k) > 2 && v.same(k) && v.gap(k) == 0 && v.runMg(k) >= v.c.raceMeetingGroup && In(v.fin(k), 1, 2)
                && v.pop(k) == 1 && v.ti(k) >= v.base() && static_cast<float>(v.ti(k)) > f)
                f = static_cast<float>(v.ti(k));
        }
    }
    // Comes after the floor and the raise above, so it multiplies their result: a score lifted to
    // 70 becomes 105.
    if (ConsistentFavourite(v)) // 8
        f = f * 1.5f;
    if (v.same(0) && v.rest() < 50) { // 9: may lower the score as well
        // Replaces whatever the earlier steps built up. With f at 105 and a first matching run of
        // ti 60, the result is 90; a later match with a higher ti is not looked at.
        for (int k = 0; k < kFeatureRuns; ++k) {
            if (v.gcls(k) == 6 && v.same(k) && v.mg(k) < 10 && In(v.pop(k), 1, 3)) {
                f = static_cast<float>(v.ti(k)) * 1.5f;
                break;
            }
        }
    }
    // Caps a heavily weighted runner that was not favourite in run 0. It has to follow the factors
    // above, which could otherwise carry the score past 80 again.
    if (f > 80 && v.r.carriedWeight >= 580 && v.pop(0) != 1) // 10
        f = 80.0f;
    // Stands after the cap so that a strong run 0 can still exceed it: with f capped at 80, a
    // ti(0) of 84 and a base of 79 or less, the other conditions holding, the score becomes 84.
    if (static_cast<float>(v.ti(0)) > f && v.rest() < 360 && v.runType(0) >= 13 && v.same(0) && v.gcls(0) > 4
        && v.mg(0) < 10 && v.ti(0) >= v.base() + 5 && v.r.carriedWeight <= v.weight(0)) // 11
        f = static_cast<float>(v.ti(0));
    return f;
}

// Follows the same plan as pass A with its own table, looser limits in several rules and more
// steps after the loop. It has no stop tests after scoring a run, so only LoopEndsBefore ends the
// walk early.
float PassB(const View &v)
{
    int score = 0;
    float s = 0.0f;
    for (int j = 0; j < kFeatureRuns; ++j) {
        if (LoopEndsBefore(v, j, 1))
            break;
        if (v.ti(j) > score) {
            score = v.ti(j) - v.fin(j);
            // 1: a G1 run under the baseline changes the score but not the second score.
            if (v.ti(0) < v.base() && v.grade(0) == "A")
                continue;
            score = rules::Apply<kPassB>(v, j, score);
        }
        s = static_cast<float>(score);
    }

    // The half point survives here: ti 61, finish 4 and pop 6 leave 51, which gives 25.5.
    if (s == 0.0f) // 1, not rounded
        s = static_cast<float>(v.ti(0) - v.fin(0) - v.pop(0)) * 0.5f;
    if (v.cls(0) < 2 && AnyRun([&](int k) { return v.fin(k) >= 10 && v.pop(k) > 7 && v.mg(k) >= 20; })) // 2
        s = s * 0.9f;
    if (v.rest() < 50 && v.fin(0) <= 2 && FiveGoodRuns(v)) // 3
        s = s * 1.1f;
    // Asks for neither a short rest nor earlier wins, unlike the matching step of pass A. The
    // first run that meets either test settles it, so a class 3 run 0 that finished 4th can earn
    // 1.2 before a winning run 1 is seen.
    for (int k = 0; k < kFeatureRuns; ++k) { // 4
        if (v.cls(k) == 3 && v.same(k) && In(v.fin(k), 1, 2) && v.weight(k) >= v.r.carriedWeight) {
            s = s * 1.1f;
            break;
        }
        if (v.cls(0) == 3 && In(v.pop(0), 1, 3) && v.cls(k) == 3 && v.same(k) && v.inWindow(k) && In(v.fin(k), 1, 5)
            && v.ti(k) >= v.base()) {
            s = s * 1.2f;
            break;
        }
    }
    // Takes the first run that qualifies and stops, even if a later one is higher: with s at 60,
    // ti(1) of 63 and ti(3) of 67, both qualifying, the result is 63.
    for (int k = 0; k < kFeatureRuns; ++k) { // 5
        if (static_cast<float>(v.ti(k)) > s && v.gcls(k) > 4 && In(v.fin(k), 1, 3)) {
            s = static_cast<float>(v.ti(k));
            break;
        }
    }
    if (v.rest() < 90) { // 6
        for (int k = 0; k < kFeatureRuns; ++k) {
            // Any one of the three merits is enough beside gcls and same(), and the factor is
            // given once however many runs match.
            if (v.gcls(k) > 2 && v.same(k) && (v.ti(k) > v.base() || In(v.fin(k), 1, 5) || v.pop(k) == 1)) {
                s = s * 1.1f;
                break;
            }
        }
    }
    if (ConsistentFavourite(v)) // 7
        s = s * 1.5f;
    // The first test is a gate: the search goes back only through an unbroken row of acceptable
    // runs from run 0, so a good run behind a bad one does not count.
    if (v.c.raceMeetingGroup <= 3 && v.rest() < 50) { // 8
        for (int k = 0; k < kFeatureRuns; ++k) {
            if (v.mg(k) >= 10 || v.cls(k) < 2 || !v.same(k) || v.pop(k) > 5)
                break;
            if (In(v.fin(k), 1, 3) && v.runMg(k) > v.c.raceMeetingGroup && v.ti(k) >= v.base()) {
                s = s * 1.2f;
                break;
            }
        }
    }
    if (v.rest() < 50) { // 9
        for (int k = 0; k < kFeatureRuns; ++k) {
            // Works as a gate in the same way. A finish of 0 passes it but is no win, so the
            // search simply moves on. This factor can join the one from step 8: 50 becomes 60 and
            // then 72.
            if (v.cls(k) < 2 || !v.same(k) || v.fin(k) > 5 || v.pop(k) > 5)
                break;
            if (v.fin(k) == 1) {
                s = s * 1.2f;
                break;
            }
        }
    }
    // In this pass the floor comes after the factor for a consistent favourite, so the two do not
    // multiply: 40 becomes 60 and is then lifted to 70, where pass A's order would make it 70 and
    // then 105.
    if (v.rest() < 90 && s < 70) { // 10
        for (int k = 0; k < kFeatureRuns; ++k) {
            if (v.gcls(k) == 6 && v.same(k) && In(v.fin(k), 1, 3)) {
                s = 70.0f;
                break;
            }
        }
    }
    // Wants a runner that carried at least 580 in run 0 and now has 570 or less with apprentice
    // code 0. A missing entry also reads as 0 and passes.
    if (v.rest() < 50 && v.weight(0) >= 580 && v.r.carriedWeight <= 570 && v.apprenticeAllowance() == 0) { // 11
        for (int k = 0; k < kFeatureRuns; ++k) {
            if (static_cast<float>(v.ti(k)) > s && v.classTwo(k) && v.same(k) && v.gap(k) == 0 && In(v.fin(k), 1, 3)
                && v.runMg(k) >= v.c.raceMeetingGroup) {
                s = static_cast<float>(v.ti(k));
                break;
            }
        }
    }
    // Run 0 must have finished in the first three, but the ti taken may come from any class 3 run;
    // the first one above s is used.
    if (v.rest() < 50 && In(v.fin(0), 1, 3)) { // 12
        for (int k = 0; k < kFeatureRuns; ++k) {
            if (static_cast<float>(v.ti(k)) > s && v.cls(k) == 3 && v.same(k) && In(v.fin(k), 1, 2) && v.gap(k) == 0) {
                s = static_cast<float>(v.ti(k));
                break;
            }
        }
    }
    // Steps 15 and 16 come after this cap on purpose of order: moved before it, a ti(0) above 80
    // would be cut back to 80.
    if (s > 80 && v.r.carriedWeight >= 580 && v.pop(0) != 1) // 13
        s = 80.0f;
    // 14: the bound tested is 60 - tier, the value set 55 - tier.
    if (s < static_cast<float>(60 - v.tier()) && v.tier() <= 2)
        s = static_cast<float>(55 - v.tier());
    // Softer than the last step of pass A: ti(0) has to reach the base only, not the base plus 5.
    if (static_cast<float>(v.ti(0)) > s && v.rest() < 360 && v.runType(0) >= 13 && v.same(0) && v.gcls(0) > 4
        && v.mg(0) < 10 && v.ti(0) >= v.base() && v.r.carriedWeight <= v.weight(0)) // 15
        s = static_cast<float>(v.ti(0));
    // Needs neither same() nor a weight condition, so a favourite's first or second place in a
    // class 2 run 0 is enough to bring s up to ti(0).
    if (static_cast<float>(v.ti(0)) > s && v.rest() < 50 && v.classTwo(0) && In(v.fin(0), 1, 2) && v.pop(0) == 1) // 16
        s = static_cast<float>(v.ti(0));
    return s;
}

} // namespace

// The inner braces fill the RuleView base of the view. Both passes get it as const, so neither
// affects the other; the result holds pass A first and pass B second.
BranchScores ClassTwoBranch::Score(const RaceConditions &race, const RunnerFeatures &runner) const
{
    const View v{{race, runner}};
    return {PassA(v), PassB(v)};
}

} // namespace kv::prediction
