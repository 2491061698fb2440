/*
 * Scores a runner in two passes built from tables of conditional factors and a chain of float
 * adjustments. RunLoop finds the best recent run and sends each new best through the table of its
 * pass, then through a second table when the race is grade one. PassA and PassB take that integer
 * and run the C steps on it, each in its own order, because a step can overwrite, cap or scale
 * what earlier steps left. A View carries the inputs and the flag that tells shared steps which
 * pass is running. No state survives a call, and neither pass sees the other's result.
 */
#include "prediction/openbranch.h"

#include <algorithm>
#include <string_view>

#include "prediction/scoringrules.h"

namespace kv::prediction {

namespace {

using rules::AllRuns;
using rules::AnyRun;
using rules::In;
using rules::Times;

// The symbol digit of a race symbol code: its second character.
char SymbolDigit(std::string_view code) { return code.size() > 1 ? code[1] : '\0'; }

// The argument of every rule and step: the inputs and accessors inherited from RuleView, plus
// helpers used only here. It is an aggregate, built as {{race, runner}, flag}, so adding a
// constructor or reordering the members breaks that form. An index k or m names a past run, 0
// being the latest.
struct View : rules::RuleView {
    // Read by RunLoop and by C5, C8, C14, C28 and FromFirstIndex. The rule tables do not look at
    // it; their differences between the passes are separate rows.
    bool second; // pass B

    // The place is an index counted from 0: A33 asks for 0 and 1 to be empty, A36 for 0 to 2.
    int jra(int place) const { return r.tallies.jra[place]; }
    // Measured against the latest run alone. After 550, a weight of 570 today is a gain of 20 and
    // a relief of -20, so tests such as gain() > 19 and relief() > 19 cannot both hold.
    int gain() const { return r.carriedWeight - weight(0); }
    int relief() const { return weight(0) - r.carriedWeight; }
    // The race record may be absent; the race then counts as no handicap, and the test in front
    // keeps the pointer from being followed.
    bool handicap() const { return c.race && c.race->weightRuleCode == 1; }
    // Follows run[k] directly, so run k has to be present. The same holds for finalPlace and, once
    // an entry exists, for run 0 in sameJockey.
    int weightType(int k) const { return r.run[k]->weightRuleCode; }
    // Separate from fin(k), which the other rules read; A86 is the one rule that asks for this
    // value.
    int finalPlace(int k) const { return r.run[k]->finalPlace; }
    // A grade-one run counts against a race below grade one only in a grade-one race.
    bool notG1Below() const { return rgc() == 6 || gcls(0) != 6; }
    // Covers the three latest runs only, where AllRuns is used for conditions on the whole run
    // history.
    bool same012() const { return same(0) && same(1) && same(2); }
    // Takes a plain function pointer, so the test must be a lambda without captures; that is why
    // the view is handed to it as a parameter. It stops at the first run that fails.
    bool all012(bool (*test)(const View &, int)) const { return test(*this, 0) && test(*this, 1) && test(*this, 2); }
    // The race's symbol marks what the latest run's did not, or both alike.
    bool symbolFits() const { return SymbolDigit(c.raceSymbolCode) == '2' || SymbolDigit(symbol(0)) != '2'; }
    // Without an entry the answer is false, so B2 gives no bonus when today's jockey is unknown.
    bool sameJockey() const { return r.entry && r.entry->jockeyCode == r.run[0]->jockeyCode; }
    // Stays a float from the product on, unlike the integer scores inside the run loop, so the
    // later steps compare it with the score without rounding.
    float ti1f(int k, float factor) const { return static_cast<float>(ti(k)) * factor; }
};

using Rule = rules::Rule<View>;

// clang-format off
// Pass A, the rules of a new best j (conditions on runs 0, 1 and 2 read those runs whatever j is).
constexpr Rule kPassA[] = {
    /* A1 */ {[](const View &v, int) { return v.tier() == 0; }, 1.1f},
    /* A2 */ {[](const View &v, int) { return v.tier() <= 2; }, 1.1f},
    /* A3 */ {[](const View &v, int) { return v.rest() > 49 && !(v.surf().top3Rate >= 35); }, 0.9f},
    /* A4 */ {[](const View &v, int) { return v.rest() > 45 && !(v.all().top3Rate >= 30); }, 0.9f},
    /* A5 */ {[](const View &v, int) { return v.rest() > 49 && v.cls(0) == 3 && v.pop(0) > 5; }, 0.8f},
    /* A6 */ {[](const View &v, int) { return v.surf().runs == 0 && v.pop(0) > 1 && v.tier() > 1 && v.rgc() >= v.gcls(0); }, 0.9f},
    /* A7 */ {[](const View &v, int j) { return v.cls(j) < 4 && v.fin(j) != 1 && !v.onRaceSurface(j) && v.surf().top3Rate == 0; }, 0.9f},
    /* A8 */ {[](const View &v, int j) { return v.c.raceSurface == 0 && v.cls(j) < 4 && v.ti(j) < v.base() && v.last3f(j) > 359; }, 0.9f},
    /* A9 */ {[](const View &v, int) { return v.pop(0) > 9 && v.surf().winRate == 0; }, 0.9f},
    /* A10 */ {[](const View &v, int) { return v.rgc() >= v.gcls(0) && !(v.surf().top3Rate >= 30) && v.pop(0) > 5 && v.fin(0) > 3; }, 0.7f},
    /* A11 */ {[](const View &v, int) { return v.rest() < 90 && v.gcls(0) >= v.rgc() && In(v.fin(0), 1, 3) && In(v.pop(0), 1, 2) && v.tier() <= 3; }, 1.1f},
    /* A12 */ {[](const View &v, int) { return (v.rgc() != 6 || v.gcls(0) != 6) && v.same(0) && v.pop(0) > 9 && v.mg(0) > 9; }, 0.9f},
    /* A13 */ {[](const View &v, int) { return v.cls(0) < 4 && v.pop(0) > 3 && !(v.surf().top3Rate >= 75) && v.tier() == 4; }, 0.8f},
    /* A14 */ {[](const View &v, int) { return v.mg(0) > 9 && v.mg(1) > 9 && v.mg(2) > 9; }, 0.8f},
    /* A15 */ {[](const View &v, int) { return v.cls(0) == 4 && v.notG1Below() && v.mg(0) > 9 && v.pop(0) > 7 && v.tier() == 4; }, 0.9f},
    /* A16 */ {[](const View &v, int) { return v.cls(0) < 4 && v.rest() > 50 && v.ti(0) < v.base() && !(v.surf().top3Rate >= 70); }, 0.9f},
    /* A17 */ {[](const View &v, int) { return v.cls(0) == 4 && v.notG1Below() && v.same(0) && v.fin(0) > 7 && v.pop(0) > 5 && v.tier() > 2; }, 0.8f},
    /* A18 */ {[](const View &v, int) { return v.cls(0) == -1 && !v.onRaceSurface(0); }, 0.9f},
    /* A19 */ {[](const View &v, int) { return v.rest() > 49 && v.cls(0) == 4 && v.notG1Below() && v.fin(0) > 5 && v.pop(0) > 3 && v.mg(0) > 9; }, 0.8f},
    /* A20 */ {[](const View &v, int) { return v.rest() > 359 && v.tier() > 1; }, 0.8f},
    /* A21 */ {[](const View &v, int) { return v.rest() > 179 && v.tier() > 2 && (v.gcls(0) != 6 || v.pop(0) > 3 || v.fin(0) > 3); }, 0.8f},
    /* A22 */ {[](const View &v, int) { return v.same(0) && v.pop(0) > 9 && !(v.all().top3Rate >= 35); }, 0.8f},
    /* A23 */ {[](const View &v, int) { return v.notG1Below() && v.fin(0) > 9 && v.pop(0) > 9 && v.mg(0) > 9; }, 0.5f},
    /* A24 */ {[](const View &v, int) { return v.cls(0) == -1 && v.fin(0) > 5 && v.mg(0) > 9; }, 0.8f},
    /* A25 */ {[](const View &v, int) { return v.rest() > 49 && v.c.raceMeetingGroup - v.runMg(0) > 1 && v.notG1Below() && v.pop(0) > 3; }, 0.8f},
    /* A26 */ {[](const View &v, int) { return v.same012() && v.all012([](const View &x, int k) { return x.cls(k) == 4 && x.mg(k) > 9; }); }, 0.8f},
    /* A27 */ {[](const View &v, int) { return v.all().wins == 0 && v.fin(0) > 3; }, 0.0f},
    /* A28 */ {[](const View &v, int) { return v.pop(0) > 9 && v.ti(0) < v.base() && v.tier() == 4; }, 0.9f},
    /* A29 */ {[](const View &v, int) { return v.cls(0) < 4 && v.all().runs > 29 && v.ti(0) < v.base(); }, 0.5f},
    /* A30 */ {[](const View &v, int) { return !(v.surf().top3Rate >= 30) && v.fin(0) > 5 && v.pop(0) > 5 && v.cls(0) == 4 && v.notG1Below() && v.same(0) && v.tier() == 4; }, 0.8f},
    /* A31 */ {[](const View &v, int) { return !(v.all().top3Rate >= 30); }, 0.9f},
    /* A32 */ {[](const View &v, int) { return !(v.surf().top3Rate >= 20) && v.surf().runs > 1; }, 0.8f},
    /* A33 */ {[](const View &v, int) { return v.jra(0) == 0 && v.jra(1) == 0 && v.fin(0) > 2 && v.pop(0) > 2; }, 0.5f},
    /* A34 */ {[](const View &v, int j) { return v.runMg(j) < v.c.raceMeetingGroup && !v.same(j) && v.pop(j) > 3 && v.tier() == 4; }, 0.9f},
    /* A35 */ {[](const View &v, int) { return v.rest() < 50 && v.rgc() == v.gcls(0) && v.runMg(0) >= v.c.raceMeetingGroup && v.same(0) && v.gap(0) == 0 && v.fin(0) == 1 && v.pop(0) == 1 && v.ti(0) >= v.base(); }, 1.2f},
    /* A36 */ {[](const View &v, int) { return v.jra(0) == 0 && v.jra(1) == 0 && v.jra(2) == 0 && v.cls(0) == -1; }, 0.5f},
    /* A37 */ {[](const View &v, int) { return v.surf().wins == 0 && v.cls(0) == 4 && v.notG1Below() && v.pop(0) > 7 && v.mg(0) > 9; }, 0.5f},
    /* A38 */ {[](const View &v, int) { return v.cls(0) == 4 && v.notG1Below() && v.fin(0) > 9 && v.pop(0) > 9 && v.mg(0) > 9; }, 0.5f},
    /* A39 */ {[](const View &v, int) { return v.rest() > 89 && v.cls(0) < 4 && v.pop(0) > 1 && v.ti(0) < v.base(); }, 0.8f},
    /* A40 */ {[](const View &v, int) { return v.gain() > 19 && v.rgc() >= v.gcls(0) && v.fin(0) > 5 && v.pop(0) > 5; }, 0.9f},
    /* A41 */ {[](const View &v, int) { return v.rest() < 50 && v.gcls(0) >= v.rgc() && v.same(0) && In(v.fin(0), 1, 2) && In(v.pop(0), 1, 2) && v.ti(0) >= v.base() && v.inWindow(0); }, 1.1f},
    /* A42 */ {[](const View &v, int) { return v.rest() < 50 && v.gcls(0) >= v.rgc() && v.same(0) && v.fin(0) == 1 && In(v.pop(0), 1, 5) && v.ti(0) >= v.base() && v.inWindow(0); }, 1.1f},
    /* A43 */ {[](const View &v, int) { return v.gcls(0) < v.rgc() && v.same(0) && v.fin(0) > 9 && v.mg(0) > 9; }, 0.9f},
    /* A44 */ {[](const View &v, int) { return v.surf().top2Rate == 0 && v.surf().runs > 1; }, 0.9f},
    /* A45 */ {[](const View &v, int) { return v.cls(0) < 4 && v.pop(0) > 1 && v.ti(0) < v.base() && v.gap(0) != 0 && v.c.raceDistance <= 1400; }, 0.9f},
    /* A46 */ {[](const View &v, int) { return v.gain() > 29 && v.rgc() >= v.gcls(0) && v.fin(0) > 3 && v.pop(0) > 3; }, 0.8f},
    /* A47 */ {[](const View &v, int) { return v.cls(0) < 4 && v.mg(0) > 19; }, 0.0f},
    /* A48 */ {[](const View &v, int) { return v.rgc() >= v.gcls(0) && v.fin(0) > 5 && v.pop(0) > 5 && v.mg(0) > 7 && !(v.all().top3Rate >= 35) && v.tier() > 1; }, 0.8f},
    /* A49 */ {[](const View &v, int) { return v.rgc() >= v.gcls(0) && v.same(0) && v.fin(0) > 5 && v.pop(0) > 5 && v.mg(0) > 9 && v.ti(0) < v.base() && v.tier() == 4; }, 0.5f},
    /* A50 */ {[](const View &v, int) { return v.rest() > 89 && v.all().runs > 19 && v.rgc() >= v.gcls(0) && v.tier() > 1; }, 0.9f},
    /* A51 */ {[](const View &v, int) { return v.cls(1) <= 3 && v.cls(0) == 4 && v.fin(0) > 5 && v.pop(0) > 5 && v.ti(0) < v.base() && v.tier() == 4; }, 0.9f},
    /* A52 */ {[](const View &v, int) { return v.cls(0) == 4 && v.same(0) && v.gap(0) == 0 && v.fin(0) > 9 && v.mg(0) > 9 && v.all().runs > 19; }, 0.9f},
    /* A53 */ {[](const View &v, int) { return v.rest() < 90 && v.rgc() < v.gcls(0) && v.same(0) && In(v.pop(0), 1, 2) && In(v.fin(0), 1, 5) && v.tier() <= 3 && v.inWindow(0); }, 1.5f},
    /* A54 */ {[](const View &v, int) { return v.gain() > 39 && v.tier() == 4; }, 0.9f},
    /* A55 */ {[](const View &v, int) { return v.rgc() >= v.gcls(0) && v.pop(0) > 9 && v.fin(0) > 5 && v.weight(0) <= 530; }, 0.5f},
    /* A56 */ {[](const View &v, int) { return v.rgc() == 4 && v.gcls(0) == 6 && v.same(0) && v.rest() < 50 && v.ti(0) >= v.base() - 5 && v.all().wins > 2; }, 1.5f},
    /* A57 */ {[](const View &v, int) { return v.rest() > 49 && v.r.age > 6; }, 0.8f},
    /* A58 */ {[](const View &v, int) { return v.fin(0) == 1 && v.fin(1) == 1 && v.fin(2) == 1 && (v.rgc() != 6 || v.rest() < 90) && v.cls(0) == 4 && v.same012() && v.tier() <= 3; }, 1.1f},
    /* A59 */ {[](const View &v, int) { return v.rest() > 499; }, 0.9f},
    /* A60 */ {[](const View &v, int) { return v.rgc() >= v.gcls(0) && v.fin(0) > 5 && v.pop(0) > 5 && v.mg(0) > 9 && v.rgc() >= v.gcls(1) && v.fin(1) > 5 && v.pop(1) > 5 && v.mg(1) > 9; }, 0.8f},
    /* A61 */ {[](const View &v, int) { return v.rgc() < v.gcls(0) && v.rest() < 50 && v.same(0) && In(v.fin(0), 1, 5) && In(v.pop(0), 1, 5) && v.ti(0) >= v.base() && v.tier() <= 3; }, 1.1f},
    /* A62 */ {[](const View &v, int) { return v.rgc() == 4 && v.rest() < 90 && v.cls(0) == 3 && v.same(0) && v.gap(0) == 0 && v.fin(0) == 1 && v.ti(0) >= v.base() && v.ti(0) >= v.best() - 5 && v.gain() <= 10; }, 1.5f},
    /* A63 */ {[](const View &v, int) { return v.rgc() == 4 && v.rest() < 90 && v.gcls(0) > 4 && v.same(0) && In(v.fin(0), 1, 2) && v.pop(0) == 1; }, 1.5f},
    /* A64 */ {[](const View &v, int) { return v.gcls(0) < 6 && v.gcls(1) < 6 && v.mg(0) > 9 && v.mg(1) > 9 && v.ti(0) < v.base() - 10 && v.ti(1) < v.base() - 10 && v.tier() > 1; }, 0.6f},
    /* A65 */ {[](const View &v, int) { return v.rgc() >= v.gcls(0) && v.runMg(0) < v.c.raceMeetingGroup && v.fin(0) > 9 && v.mg(0) > 9; }, 0.6f},
    /* A66 */ {[](const View &v, int) { return v.r.lastJockeyTier <= 1 && v.tier() == 4 && v.rgc() > 4; }, 0.9f},
    /* A67 */ {[](const View &v, int) { return v.rest() > 89 && v.cls(0) < 4 && v.fin(0) > 3; }, 0.5f},
    /* A68 */ {[](const View &v, int) { return v.rgc() > 4 && v.gcls(0) < 4 && v.fin(0) > 2 && v.pop(0) > 1 && v.tier() > 1; }, 0.5f},
    /* A69 */ {[](const View &v, int) { return v.rgc() > 4 && v.gcls(0) < 3 && v.fin(0) > 1 && v.pop(0) > 1; }, 0.0f},
    /* A70 */ {[](const View &v, int) { return v.rgc() > 4 && v.gcls(0) < 5 && v.fin(0) > 2 && v.pop(0) > 2 && v.ti(0) < v.base() && v.ti(0) < v.best() - 15; }, 0.8f},
    /* A71 */ {[](const View &v, int) { return v.rgc() > 4 && v.gcls(0) < 5 && v.fin(0) > 5 && v.pop(0) > 2 && v.r.campaignRuns == 2; }, 0.8f},
    /* A72 */ {[](const View &v, int) { return v.c.raceMeetingGroup < 5 && v.handicap() && v.rest() < 50 && v.fin(0) == 1 && v.pop(0) == 1 && v.same(0) && v.gap(0) == 0 && v.ti(0) >= v.best() - 10 && v.r.carriedWeight < v.weight(0); }, 1.2f},
    /* A73 */ {[](const View &v, int) { return v.c.raceMeetingGroup < 5 && v.handicap() && v.rest() < 50 && In(v.fin(0), 1, 2) && In(v.pop(0), 1, 3) && v.same(0) && v.gap(0) == 0 && v.ti(0) >= v.best() - 5 && v.ti(0) >= v.base() && v.relief() > 19; }, 1.1f},
    /* A74 */ {[](const View &v, int) { return v.c.raceMeetingGroup < 5 && v.handicap() && v.rest() < 50 && v.fin(0) == 1 && v.same(0) && v.gap(0) == 0 && v.ti(0) >= v.best() - 10 && v.relief() > 19 && v.tier() <= 3; }, 1.1f},
    /* A75 */ {[](const View &v, int) { return v.rgc() < 6 && v.rest() < 90 && v.same(0) && v.fin(0) == 1 && v.cls(0) == 3 && v.ti(0) >= v.base() && In(v.gap(0), -200, 200) && v.mg(0) < -4; }, 1.1f},
    /* A76 */ {[](const View &v, int) { return v.gcls(0) < v.rgc() && v.fin(0) > 5 && v.pop(0) > 5 && v.mg(0) > 9; }, 0.8f},
    /* A77 */ {[](const View &v, int) { return v.rgc() >= v.gcls(0) && v.rgc() > 4 && v.same(0) && v.fin(0) > 9 && v.pop(0) > 3 && v.mg(0) > 9; }, 0.5f},
    /* A78 */ {[](const View &v, int) { return v.rgc() >= v.gcls(0) && v.same(0) && v.fin(0) > 9 && v.pop(0) > 3 && v.mg(0) > 9 && v.r.lastJockeyTier < v.tier(); }, 0.9f},
    /* A79 */ {[](const View &v, int) { return v.rgc() >= v.gcls(0) && v.same(0) && v.fin(0) > 9 && v.pop(0) > 3 && v.mg(0) > 24; }, 0.5f},
    /* A80 */ {[](const View &v, int) { return v.same(0) && v.pop(0) > 7 && v.mg(0) > 39; }, 0.5f},
    /* A81 */ {[](const View &v, int) { return v.surf().top3Rate == 0 && v.surf().runs > 0 && v.r.age > 4; }, 0.8f},
    /* A82 */ {[](const View &v, int) { return v.all().runs > 29 && v.rgc() > 4 && v.gcls(0) < 5 && v.fin(0) > 2 && v.pop(0) > 5; }, 0.6f},
    /* A83 */ {[](const View &v, int) { return v.cls(0) != -1 && v.cls(0) < 3 && v.fin(0) > 2; }, 0.0f},
    /* A84 */ {[](const View &v, int) { return v.rest() < 50 && v.rgc() == 4 && v.all().top3Rate >= 70 && v.surf().top3Rate >= 70 && v.all().winRate >= 50 && v.tier() <= 3 && In(v.fin(0), 1, 5) && v.cls(0) == 4 && In(v.pop(0), 1, 3); }, 1.2f},
    /* A85 */ {[](const View &v, int) { return v.fin(0) == 0 && v.pop(1) > 7 && v.rgc() >= v.gcls(1); }, 0.6f},
    /* A86 */ {[](const View &v, int) { return v.rest() < 90 && v.same(0) && v.finalPlace(0) == 1 && v.gcls(0) > 4 && v.all().top3Rate > 90; }, 1.1f},
    /* A87 */ {[](const View &v, int) { return v.c.raceDistance > 1799 && v.dist(0) <= 1200 && v.dist(1) <= 1200; }, 0.8f},
    /* A88 */ {[](const View &v, int) { return v.surf().runs == 0 && v.pop(0) > 3 && v.fin(0) > 3 && v.gcls(0) == 4; }, 0.9f},
    /* A89 */ {[](const View &v, int) { return v.rgc() == 4 && v.rest() < 50 && v.fin(0) == 1 && v.same(0) && v.gap(0) == 0 && v.ti(0) >= v.base() && v.mg(0) < -4 && v.runMg(0) >= v.c.raceMeetingGroup; }, 1.1f},
    /* A90 */ {[](const View &v, int) { return v.rgc() == 4 && v.rest() < 50 && v.gcls(0) > 4 && v.same(0) && v.gap(0) == 0 && In(v.fin(0), 1, 2) && In(v.pop(0), 1, 3) && v.tier() <= 3 && v.runMg(0) >= v.c.raceMeetingGroup; }, 1.5f},
    /* A91 */ {[](const View &v, int) { return v.rgc() == 4 && v.ti(0) >= v.base() && v.rest() < 90 && v.gcls(0) == 6 && v.same(0) && In(v.fin(0), 1, 3) && v.r.carriedWeight <= 580; }, 1.5f},
};

// Looks up a rule by its number in the comments, counted from 1. The rows of kPassA must therefore
// stay complete and in order: inserting one in the middle silently changes what each later A(n) in
// pass B means. An index outside the table does not compile, as these calls initialise a constexpr
// array.
constexpr const Rule &A(int n) { return kPassA[n - 1]; }

// Pass B, the rules of a new best: pass A's with its own thresholds, some left out, two added.
constexpr Rule kPassBA[] = {
    /* A1, A2 */ {[](const View &, int) { return true; }, 1.1f},
    /* A3 */ {[](const View &v, int) { return v.rest() > 49 && !(v.surf().top3Rate >= 20); }, 0.9f},
    A(4), A(5), A(6), A(7),
    /* A8 */ {[](const View &v, int j) { return v.c.raceSurface == 0 && v.cls(j) < 4 && v.ti(j) < v.base() && v.last3f(j) > 379; }, 0.9f},
    A(9),
    /* A10 */ {[](const View &v, int) { return v.rgc() >= v.gcls(0) && !(v.surf().top3Rate >= 20) && v.pop(0) > 5 && v.fin(0) > 5; }, 0.7f},
    A(11), A(12),
    /* A14 */ {[](const View &v, int) { return v.all012([](const View &x, int k) { return x.rgc() >= x.gcls(k) && x.mg(k) > 9; }); }, 0.8f},
    A(15),
    /* A16 */ {[](const View &v, int) { return v.cls(0) < 4 && v.rest() > 50 && v.ti(0) < v.base() && !(v.surf().top3Rate >= 50); }, 0.9f},
    A(20),
    /* A22 */ {[](const View &v, int) { return v.same(0) && v.pop(0) > 9 && !(v.all().top3Rate >= 25); }, 0.8f},
    A(25), A(26), A(27), A(29),
    /* A30 */ {[](const View &v, int) { return !(v.surf().top3Rate >= 25) && v.fin(0) > 5 && v.pop(0) > 5 && v.rgc() >= v.gcls(0) && v.same(0) && v.tier() == 4; }, 0.8f},
    /* A31 */ {[](const View &v, int) { return !(v.all().top3Rate >= 20); }, 0.9f},
    A(32), A(33), A(35), A(36), A(37),
    /* A39 */ {[](const View &v, int) { return v.rest() > 89 && v.cls(0) < 4 && v.pop(0) > 5 && v.ti(0) < v.base(); }, 0.8f},
    /* A40 */ {[](const View &v, int) { return v.gain() > 29 && v.rgc() >= v.gcls(0) && v.fin(0) > 5 && v.pop(0) > 5; }, 0.9f},
    A(41), A(42), A(44), A(47),
    /* A48 */ {[](const View &v, int) { return v.rgc() >= v.gcls(0) && v.fin(0) > 5 && v.pop(0) > 5 && v.mg(0) > 7 && !(v.all().top3Rate >= 30) && v.tier() == 4; }, 0.8f},
    A(51), A(52), A(53), A(54),
    /* A55 */ {[](const View &v, int) { return v.rgc() >= v.gcls(0) && v.pop(0) > 9 && v.fin(0) > 5 && v.weight(0) <= 520; }, 0.5f},
    A(56), A(57), A(58),
    /* A59 */ {A(59).when, 0.5f},
    A(60), A(61), A(62), A(63), A(66), A(67), A(68), A(69), A(72), A(73), A(74), A(75),
    /* A78 */ {[](const View &v, int) { return v.rgc() >= v.gcls(0) && v.same(0) && v.fin(0) > 9 && v.pop(0) > 5 && v.mg(0) > 9 && v.r.lastJockeyTier < v.tier(); }, 0.9f},
    A(79), A(80), A(81),
    /* A82 */ {[](const View &v, int) { return v.all().runs > 29 && v.rgc() > 4 && v.gcls(0) < 5 && v.fin(0) > 3 && v.pop(0) > 5; }, 0.6f},
    A(84), A(85), A(86),
    /* after A86 */ {[](const View &v, int) { return v.rest() > 89 && v.runType(0) <= 12 && v.pop(0) > 5 && v.mg(0) > 9 && v.tier() == 4; }, 0.8f},
    A(87), A(89),
    /* after A89 */ {[](const View &v, int) { return v.gcls(0) == 4 && v.same(0) && v.fin(0) > 5 && v.pop(0) > 5 && v.mg(0) > 14; }, 0.5f},
    A(90), A(91),
};

// Grade-one races, after the rules of a new best.
constexpr Rule kGradeOneA[] = {
    /* B1 */ {[](const View &v, int) { return v.gcls(0) < 6 && v.pop(0) > 3 && v.fin(0) > 3; }, 0.6f},
    /* B2 */ {[](const View &v, int) { return v.gcls(0) == 6 && v.rest() < 90 && v.same(0) && v.ti(0) >= v.best() - 10 && v.symbolFits() && v.fin(0) == 1 && In(v.pop(0), 1, 2) && v.sameJockey(); }, 1.2f},
    /* B3 */ {[](const View &v, int) { return v.all().runs > 29 && v.pop(0) > 3 && v.gcls(0) < 6 && v.tier() > 1; }, 0.8f},
    /* B4 */ {[](const View &v, int) { return v.cls(0) < 4 && v.fin(0) != 1; }, 0.0f},
    /* B5 */ {[](const View &v, int) { return v.cls(0) < 4 && v.all().winRate != 100; }, 0.5f},
    /* B5 */ {[](const View &v, int) { return v.cls(0) < 4 && v.all().winRate == 100; }, 0.8f},
    /* B6 */ {[](const View &v, int) { return v.gcls(0) < 6 && v.fin(0) > 3 && v.pop(0) > 2; }, 0.5f},
    /* B7 */ {[](const View &v, int) { return v.r.campaignRuns > 3 && v.gcls(0) < 6 && v.pop(0) != 1 && v.fin(0) > 3; }, 0.9f},
    /* B8 */ {[](const View &v, int) { return v.weight(0) <= 540 && v.weight(0) < v.r.carriedWeight; }, 0.9f},
    /* B9 */ {[](const View &v, int) { return v.gcls(0) < 6 && v.fin(0) > 3; }, 0.8f},
    /* B10 */ {[](const View &v, int) { return (v.fin(0) > 2 || v.gcls(0) != 6) && v.all012([](const View &x, int k) { return !In(x.gap(k), -799, 799); }); }, 0.8f},
    /* B11 */ {[](const View &v, int) { return v.runType(0) < 13 && v.fin(0) > 2 && v.pop(0) > 2; }, 0.8f},
    /* B12 */ {[](const View &v, int) { return !(v.surf().top3Rate >= 50) && v.fin(0) > 2 && v.pop(0) > 2; }, 0.9f},
    /* B13 */ {[](const View &v, int) { return v.gcls(0) < 6 && v.fin(0) > 2 && v.pop(0) > 5; }, 0.8f},
    /* B14 */ {[](const View &v, int) { return v.gcls(0) < 6 && v.fin(0) > 2 && v.pop(0) > 7; }, 0.5f},
    /* B15 */ {[](const View &v, int) { return v.surf().top3Rate == 0 && v.surf().runs > 0; }, 0.8f},
    /* B16 */ {[](const View &v, int) { return v.all012([](const View &x, int k) { return x.pop(k) > 3 && x.gcls(k) < 6 && x.fin(k) > 1; }); }, 0.8f},
    /* B17 */ {[](const View &v, int) { return v.c.raceDistance > 1999 && AllRuns([&](int k) { return v.gap(k) > 399; }); }, 0.8f},
    /* B18 */ {[](const View &v, int) { return AllRuns([&](int k) { return v.fin(k) > 1; }) && v.gcls(0) < 6 && v.gcls(1) < 6 && v.gcls(2) < 6; }, 0.8f},
    /* B19 */ {[](const View &v, int) { return !(v.all().top3Rate >= 50) && v.gcls(0) < 6 && v.pop(0) > 5 && v.fin(0) > 1; }, 0.8f},
    /* B20 */ {[](const View &v, int) { return v.runMg(0) <= 3 && v.fin(0) > 1 && v.pop(0) > 1; }, 0.8f},
    /* B21 */ {[](const View &v, int) { return v.runType(0) <= 12 && v.pop(0) > 3 && v.gcls(0) < 6; }, 0.8f},
    /* B22 */ {[](const View &v, int) { return v.runType(0) <= 12 && !AnyRun([&](int m) { return v.gcls(m) == 6 && v.same(m) && In(v.fin(m), 1, 3); }); }, 0.5f},
    /* B23 */ {[](const View &v, int) { return v.weightType(0) == 1 && v.pop(0) > 1 && v.gain() > 19; }, 0.8f},
    /* B24 */ {[](const View &v, int) { return v.same(0) && v.pop(0) > 9 && v.fin(0) > 3; }, 0.9f},
    /* B25 */ {[](const View &v, int) { return v.gcls(0) < 6 && v.pop(0) > 7 && v.pop(1) > 7; }, 0.8f},
};

// Rows up to the first B5 sit at n - 1, and from B6 on the second B5 row moves them up by one:
// B(4) is row 3, B(6) is row 6. B(5) gives only the first of the two, so the table below names
// rows 4 and 5 directly.
constexpr const Rule &B(int n) { return kGradeOneA[n <= 5 ? n - 1 : n]; } // B5 holds two rows

// The grade-one rules of pass B. B6, B7, B10, B16 and B17 are left out. Rows taken from kGradeOneA
// follow any change made there; rows written out have their own condition but the same factor as
// their namesake, so a new factor must be set in both places.
constexpr Rule kGradeOneB[] = {
    /* B1 */ {[](const View &v, int) { return v.gcls(0) < 6 && v.pop(0) > 5 && v.fin(0) > 5 && v.tier() == 4; }, 0.6f},
    B(2),
    /* B3 */ {[](const View &v, int) { return v.all().runs > 29 && v.pop(0) > 3 && v.gcls(0) < 6 && v.tier() == 4; }, 0.8f},
    B(4), kGradeOneA[4], kGradeOneA[5], B(8),
    /* B9 */ {[](const View &v, int) { return v.gcls(0) < 6 && v.fin(0) > 3 && v.gcls(1) < 6 && v.fin(1) > 3; }, 0.8f},
    /* B11 */ {[](const View &v, int) { return v.runType(0) < 13 && v.fin(0) > 2 && v.pop(0) > 2 && v.tier() > 1; }, 0.8f},
    /* B12 */ {[](const View &v, int) { return !(v.surf().top3Rate >= 40) && v.fin(0) > 3 && v.pop(0) > 3; }, 0.9f},
    /* B13 */ {[](const View &v, int) { return v.gcls(0) < 6 && v.fin(0) > 5 && v.pop(0) > 3 && v.tier() == 4; }, 0.8f},
    /* B14 */ {[](const View &v, int) { return v.gcls(0) < 6 && v.fin(0) > 2 && v.pop(0) > 7 && v.tier() > 1; }, 0.5f},
    B(15),
    /* B18 */ {[](const View &v, int) { return AllRuns([&](int k) { return v.fin(k) > 3; }) && v.gcls(0) < 6 && v.gcls(1) < 6 && v.gcls(2) < 6; }, 0.8f},
    /* B19 */ {[](const View &v, int) { return !(v.all().top3Rate >= 40) && v.gcls(0) < 6 && v.pop(0) > 5 && v.fin(0) > 1; }, 0.8f},
    /* B20 */ {[](const View &v, int) { return v.runMg(0) <= 3 && v.fin(0) > 1 && v.pop(0) > 2; }, 0.8f},
    B(21), B(22), B(23), B(24), B(25),
};
// clang-format on

// The run loop of both passes.
int RunLoop(const View &v)
{
    // Starting from 0 means that a run needs a positive time index to count at all. If no run has
    // one, the result is 0, which C9 and C10 look for later.
    int score = 0;
    for (int j = 0; j < kFeatureRuns; ++j) {
        // After a latest run of class 4, older runs of a lower class no longer count: pass A stops
        // at the first of them from run 2 on, pass B from run 3 on. The runs before that limit are
        // looked at whatever their class.
        if (v.cls(0) == 4 && j >= (v.second ? 3 : 2) && v.cls(j) < 4)
            break;
        // The raw index is compared with the adjusted score, so a heavily reduced best is easily
        // replaced by an older run, even by one with a lower index. Each new best starts afresh
        // from its own index minus finish, for example 90 - 4 = 86, so the factors of the previous
        // best do not pile up on it. The rules that read run 0 do apply again, whichever run j is
        // the best.
        if (v.ti(j) > score) {
            score = v.ti(j) - v.fin(j);
            // A grade-one defeat under the baseline after a good run at the grade: the run counts
            // as it stands, without its rules or the stops.
            if (v.rgc() != 6 && v.gcls(0) == 6 && v.ti(0) < v.base() && v.gcls(1) >= v.rgc() && v.same(1)
                && (In(v.pop(1), 1, 2) || (v.gcls(1) == 6 && v.ti(1) >= v.base())))
                continue;
            // For a class 4 race pass B also spares a runner after a grade-one run far below the
            // baseline: with a baseline of 90, an index of 79 and a margin of 10 qualify, an index
            // of 80 does not. As above, the run keeps index minus finish, and the stops are
            // skipped along with the rules.
            if (v.second && v.rgc() == 4 && v.gcls(0) == 6 && v.ti(0) < v.base() - 10 && v.mg(0) > 9)
                continue;
            // The table is a template argument, so it is fixed at compile time and the flag picks
            // between two calls. j goes along because a few rows judge the new best itself and not
            // the latest run.
            score = v.second ? rules::Apply<kPassBA>(v, j, score) : rules::Apply<kPassA>(v, j, score);
            // The grade-one rules work on the result of the first table, so both sets of factors
            // combine. A runner can be marked down twice for the same poor latest run.
            if (v.rgc() == 6)
                score = v.second ? rules::Apply<kGradeOneB>(v, j, score) : rules::Apply<kGradeOneA>(v, j, score);
        }
        // Checked after each run, new best or not, unless a continue above skipped it. The test
        // reads runs 0 to 2 and not j, so where it holds the loop normally ends with the latest
        // run and older, better runs are never tried.
        if (v.second) {
            if (v.all012([](const View &x, int k) { return x.rgc() >= x.gcls(k) && x.fin(k) >= 8 && x.pop(k) >= 6; }))
                break;
        } else if (v.all012([](const View &x, int k) { return x.rgc() >= x.gcls(k) && x.fin(k) > 5 && x.pop(k) > 5; })
                   || (v.cls(0) == 4 && v.cls(1) == 4 && v.fin(0) > 7 && v.fin(1) > 7 && v.mg(0) > 9 && v.mg(1) > 9)
                   || (v.cls(j) < 4 && j > 2)) {
            // Pass A stops on three grounds. The first two also ignore j: three poor runs at no
            // higher class than this race, or two heavy defeats in class 4. The third ends the
            // loop at a run of lower class from run 3 on, after that run has been scored.
            break;
        }
    }
    return score;
}

// The rules on the float score after the loop, by their names in the first pass; the second pass
// runs them in its own order with its own differences.
void C1(const View &v, float &s)
{
    // One poor run anywhere in the history is enough, and further ones do not repeat the factor.
    if (v.cls(0) < 4 && v.tier() > 1 && AnyRun([&](int m) { return v.fin(m) > 9 && v.pop(m) > 7; }))
        s = s * 0.9f;
}

void C2(const View &v, float &s)
{
    // Both guards must hold before a single run is looked at: this one describes the latest run,
    // the next one the whole history. One run on another surface or with a finish beyond 3 is
    // enough to rule the step out.
    if (!(v.rest() < 90 && v.same(0) && v.grade(0) == "B" && v.weightType(0) != 1 && v.fin(0) == 1))
        return;
    if (!AllRuns([&](int n) { return v.same(n) && v.fin(n) <= 3 && v.gcls(n) >= 4; }))
        return;
    // Takes the highest value among the qualifying runs and never lowers the score. The result can
    // pass 100, as an index of 80 gives 120; C23 deals with that later.
    for (int m = 0; m < kFeatureRuns; ++m) {
        if (v.gcls(m) == 6 && v.same(m) && v.runType(m) > 12 && SymbolDigit(v.symbol(m)) != '2' && In(v.fin(m), 1, 2))
            s = std::max(s, v.ti1f(m, 1.5f));
    }
}

void C3(const View &v, float &s)
{
    if (!(v.rgc() < 6 && v.tier() <= 3))
        return;
    // The first matching grade-one run gives the factor and ends the step, so several good runs do
    // not multiply it. A favourite needs an index at the baseline; with runType 12 a finish and
    // popularity in the first two are enough without it.
    for (int m = 0; m < kFeatureRuns; ++m) {
        if (v.gcls(m) == 6 && v.same(m)
            && ((v.pop(m) == 1 && In(v.fin(m), 1, 3) && v.ti(m) >= v.base())
                || (In(v.pop(m), 1, 2) && In(v.fin(m), 1, 2) && v.runType(m) == 12))) {
            s = s * 1.5f;
            return;
        }
    }
}

// Read as: no run at a higher graded class that finished in the first five or was one of the
// first five favourites.
void C4(const View &v, float &s)
{
    // One such run is enough to escape the cut, which turns 90 into 18. Both passes do this before
    // the steps that set the score from a time index, so a runner cut here can still be lifted by
    // them. Moved behind them, it would cut those values as well.
    if (!AnyRun([&](int m) { return v.gcls(m) > v.rgc() && (In(v.fin(m), 1, 5) || In(v.pop(m), 1, 5)); }))
        s = s * 0.2f;
}

void C5(const View &v, float &s)
{
    // Restricted to class 4 races on surface 0 after a short rest. The loop below looks for a
    // grade-one run placed first or second under at least today's weight.
    if (!(v.rgc() == 4 && v.rest() < 50 && v.c.raceSurface == 0))
        return;
    for (int m = 0; m < kFeatureRuns; ++m) {
        if (v.same(m) && v.gcls(m) == 6 && In(v.fin(m), 1, 2) && v.weight(m) >= v.r.carriedWeight) {
            // Pass B scales the score once, at the first such run, without looking at its time
            // index.
            if (v.second) {
                s = s * 1.2f;
                return;
            }
            // Pass A raises the score to the run's index instead. A matching run whose index is
            // not higher does not end the search, so an older one can still do so.
            if (static_cast<float>(v.ti(m)) > s) {
                s = static_cast<float>(v.ti(m));
                return;
            }
        }
    }
}

void C6(const View &v, float &s)
{
    // A floor of 70 for a winner from class 3 moving into a race of class 5 or lower at the same
    // gap and surface. A score of 70 or more is left alone.
    if (!(s >= 70) && v.rest() < 50 && v.cls(0) == 3 && v.rgc() <= 5 && v.gap(0) == 0 && v.same(0) && v.fin(0) == 1
        && v.mg(0) < -2)
        s = 70.0f;
}

void C7(const View &v, float &s)
{
    // Concerns a runner with no run on the race surface, where that surface is 1. A good latest
    // finish, a good popularity or an age of 3 is enough; one of the three must hold.
    if (!(v.rest() < 50 && v.surf().runs == 0 && v.c.raceSurface == 1
          && (In(v.fin(0), 1, 3) || In(v.pop(0), 1, 3) || v.r.age == 3)))
        return;
    // No return after a hit: the score rises as the loop goes on, so it ends at 0.9 times the
    // highest index among runs at the race's class or above. An index of 90 gives 81.
    for (int m = 0; m < kFeatureRuns; ++m) {
        if (v.ti1f(m, 0.9f) > s && v.gcls(m) >= v.rgc())
            s = v.ti1f(m, 0.9f);
    }
}

void C8(const View &v, float &s)
{
    // For a grade-one winner last time out. Pass A also asks for a rest under 90 and an index at
    // the baseline; pass B drops both conditions but keeps the surface, window and symbol tests.
    if ((v.second || v.rest() < 90) && v.gcls(0) == 6 && v.fin(0) == 1 && v.same(0) && v.ti1f(0, 1.1f) > s
        && v.inWindow(0) && (v.second || v.ti(0) >= v.base()) && v.symbolFits() && v.runType(0) > 12)
        s = v.ti1f(0, 1.1f);
}

// C9 and C10: a runner without a score of its own placed at the grade; the first time index, or
// a value by the jockey.
void FromFirstIndex(const View &v, float &s, float factor)
{
    // Takes the most recent run that has an index, not the best one. It overwrites the score
    // without comparing, so it can also lower it; the callers must make sure that this is wanted.
    for (int n = 0; n < kFeatureRuns; ++n) {
        if (v.ti(n) > 0) {
            s = v.ti1f(n, factor);
            return;
        }
    }
    // Reached only when no run has a positive index. Tier 2 gives 85 - 6 = 79 in pass A and 74 in
    // pass B.
    s = static_cast<float>((v.second ? 80 : 85) - 3 * v.tier());
}

bool PlacedAtTheGrade(const View &v)
{
    // Counts a first or second place on the same surface, in any recorded run, at the race's class
    // or a higher one.
    return AnyRun([&](int m) { return v.gcls(m) >= v.rgc() && v.same(m) && In(v.fin(m), 1, 2); });
}

void C9(const View &v, float &s)
{
    // A score of 0 also arises from the rules with factor 0, so a runner wiped out by the tables
    // can come back here. With cls(0) equal to -1 even a positive score is replaced. The surface
    // test keeps C9 and C10 apart: at most one of them acts.
    if (v.c.raceSurface == 1 && (v.cls(0) == -1 || !(s > 0)) && v.rest() < 90 && In(v.fin(0), 1, 2)
        && In(v.pop(0), 1, 2) && v.tier() <= 3 && PlacedAtTheGrade(v))
        FromFirstIndex(v, s, 1.1f);
}

void C10(const View &v, float &s)
{
    // The counterpart for surface 0. It asks nothing of the latest run's finish or popularity nor
    // of the jockey, and in return uses the plain index without the factor of 1.1.
    if (v.c.raceSurface == 0 && (v.cls(0) == -1 || !(s > 0)) && v.rest() < 90 && PlacedAtTheGrade(v))
        FromFirstIndex(v, s, 1.0f);
}

void C11(const View &v, float &s)
{
    // A past grade-one win sets a floor between 81 for tier 4 and 85 for tier 0, provided that the
    // latest run still reached the baseline. The win itself may be any recorded run on the same
    // surface at a runCourse up to 10.
    if (static_cast<float>(85 - v.tier()) > s && v.ti(0) >= v.base()
        && AnyRun([&](int m) { return v.r.runCourse[m] <= 10 && v.same(m) && v.fin(m) == 1 && v.gcls(m) == 6; }))
        s = static_cast<float>(85 - v.tier());
}

void C12(const View &v, float &s)
{
    // Leaves early when the step could not raise the score, so the searches through the history
    // run only when they matter.
    if (!(v.rest() < 50 && v.ti1f(0, 1.1f) > s))
        return;
    const bool placedInGradeOne =
        AnyRun([&](int m) { return v.same(m) && v.gcls(m) == 6 && In(v.fin(m), 1, 2) && In(v.pop(m), 1, 3); });
    // One placing in grade one is not enough: every run must be on the same surface with finish
    // and popularity no worse than 5. A single failure in the history rules the raise out.
    if (placedInGradeOne && AllRuns([&](int n) { return v.same(n) && v.fin(n) <= 5 && v.pop(n) <= 5; }))
        s = v.ti1f(0, 1.1f);
}

void C13(const View &v, float &s)
{
    if (!(v.rest() <= 180))
        return;
    // Goes back in time until a grade-one win with a gap of 0 turns up, and raises the score to
    // that run's index. Only the first such win is used.
    for (int m = 0; m < kFeatureRuns; ++m) {
        if (v.same(m) && v.gcls(m) == 6 && v.fin(m) == 1 && v.gap(m) == 0) {
            s = std::max(s, static_cast<float>(v.ti(m)));
            return;
        }
        // Decides whether the search may go past run m. A grade-one defeat with a gap of, say, 200
        // is passed over; a second place with a gap of 0 ends the search, and so does a defeat
        // below grade one at any gap. An older win therefore counts only if no such defeat came
        // after it.
        if (!(v.same(m) && (v.gap(m) != 0 || (v.fin(m) <= 1 && v.pop(m) <= 1)) && (v.gcls(m) == 6 || v.fin(m) <= 1)))
            return;
    }
}

void C14(const View &v, float &s)
{
    // Pass A also wants a top3Rate of at least 70 on the surface; pass B takes the runner without
    // it.
    if (!(v.rgc() == 4 && v.rest() < 50 && v.cls(0) == 4 && In(v.fin(0), 1, 5)
          && (v.second || v.surf().top3Rate >= 70)))
        return;
    for (int m = 0; m < kFeatureRuns; ++m) {
        // A class 4 run with a finish beyond 5 ends the search, so an older placing at a higher
        // class counts only when no such failure is more recent.
        if (v.gcls(m) == 4 && v.fin(m) > 5)
            return;
        // Stops at the first run that raises the score, which need not be the one with the highest
        // index. Pass A accepts only runs with popularity 1.
        if (static_cast<float>(v.ti(m)) > s && v.gcls(m) > 4 && v.same(m) && In(v.fin(m), 1, 2)
            && (v.second || v.pop(m) == 1) && v.ti(m) >= v.base()) {
            s = static_cast<float>(v.ti(m));
            return;
        }
    }
}

void D1(const View &v, float &s)
{
    // Called from pass B only. The latest run at a higher class may replace the score with its own
    // index, but only from 5 above the baseline: with a baseline of 90 it takes 95.
    if (static_cast<float>(v.ti(0)) > s && v.rgc() == 4 && v.rest() < 50 && v.gcls(0) > 4 && v.same(0) && v.mg(0) < 5
        && v.ti(0) >= v.base() + 5)
        s = static_cast<float>(v.ti(0));
}

void C15ToC25(const View &v, float &s)
{
    // The steps below compare with the latest index again and again. Their order is part of the
    // result: the factors and most of the raises come before the cap of C23, while C24 stands
    // after it on purpose of sequence and can go above 100.
    const float t0 = static_cast<float>(v.ti(0));
    if (v.rest() < 90 && v.gcls(0) == 6 && v.fin(0) == 1 && v.surf().top3Rate == 100 && v.runType(0) > 12) // C15
        s = s * 1.5f;
    // The race's symbol digit is '2' and the latest run was at a higher class. It can follow C15,
    // and both together multiply the score by 2.25.
    if (SymbolDigit(v.c.raceSymbolCode) == '2' && v.rest() < 150 && v.same(0) && v.rgc() < v.gcls(0)
        && In(v.fin(0), 1, 3)) // C16
        s = s * 1.5f;
    // A near miss of the baseline, up to 5 under it, still lets 0.9 times a grade-one index stand
    // in for a lower score.
    if (v.ti1f(0, 0.9f) > s && v.rgc() == 4 && v.gcls(0) == 6 && v.same(0) && v.rest() < 50
        && v.ti(0) >= v.base() - 5) // C17
        s = v.ti1f(0, 0.9f);
    if (t0 > s && v.rest() < 150 && v.gcls(0) == 6 && v.same(0) && v.inWindow(0) && In(v.fin(0), 1, 2)
        && v.tier() <= 3) // C18
        s = t0;
    if (t0 > s && v.fin(0) == 1 && v.fin(1) == 1 && v.fin(2) == 1 && (v.rgc() != 6 || v.rest() < 90) && v.cls(0) == 4
        && v.same012() && v.tier() <= 3) // C19
        s = t0;
    // Uses the grade letter and not the class number, and allows a rest of almost a year, against
    // a discount of 5 percent on the index.
    if (v.ti1f(0, 0.95f) > s && v.rgc() < 6 && v.rest() < 360 && v.grade(0) == "A" && v.same(0) && v.fin(0) == 1) // C20
        s = v.ti1f(0, 0.95f);
    if (t0 > s && v.tier() == 0 && v.gcls(0) >= v.rgc() && v.rest() < 90 && v.same(0) && In(v.fin(0), 1, 5)) // C21
        s = t0;
    // Both rates must be 100, so a single defeat anywhere in the record ends this.
    if (t0 > s && v.all().winRate == 100 && v.surf().winRate == 100) // C22
        s = t0;
    // Brings whatever the factors built up back to between 96 and 100 and lets the tier decide
    // between runners who reached the cap.
    if (s >= 100) // C23
        s = static_cast<float>(100 - v.tier());
    // Placed after the cap, so a winner with an index of 104 leaves with 104 even though C23 had
    // cut the score to 100 or less.
    if (t0 > s && v.rest() < 50 && v.same(0) && v.gcls(0) >= v.rgc() && v.fin(0) == 1 && v.ti(0) >= v.base()
        && v.mg(0) < -4 && v.inWindow(0)) // C24
        s = t0;
    // After C23 only tier 0 still stands at 100, and C24 needs a rest under 50, so this touches
    // just those capped tier 0 runners after a long break. A rest of 200 gives 100 - 10 = 90.
    if (s >= 100 && v.rest() > 89) // C25
        s = static_cast<float>(100 - Times(v.rest(), 0.05f));
}

void C26(const View &v, float &s)
{
    // Can only meet a tier 0 runner left at exactly 100 by C23: a higher value comes from C24,
    // which needs a win in the latest run. The score then becomes 90.
    if (s >= 100 && v.fin(0) > 3 && v.fin(1) > 3 && v.fin(2) > 3 && v.ti(0) < v.base())
        s = s * 0.9f;
}

void C27C28(const View &v, float &s)
{
    // This one lowers: the latest index replaces the score when it is not above it. It pulls a
    // runner from a class below 4 down to what the latest run showed.
    if (!(static_cast<float>(v.ti(0)) > s) && v.cls(0) < 4 && v.rgc() > 4 && v.pop(0) > 3 && v.ti(0) < v.base()
        && v.c.raceMeetingGroup > 2) // C27
        s = static_cast<float>(v.ti(0));
    // Pass A applies the cut to each jockey tier, pass B to tier 4 alone.
    if (v.rgc() > 4 && v.rgc() >= v.gcls(0) && v.same(0) && v.fin(0) > 5 && v.pop(0) > 5 && v.mg(0) > 9
        && (!v.second || v.tier() == 4)) // C28
        s = s * 0.6f;
}

void C29(const View &v, float &s)
{
    // Used in pass A only. All three latest runs must lie 1000 or more away from the race in gap,
    // and none may be grade one.
    if (v.rgc() == 6 && v.gcls(0) != 6 && v.gcls(1) != 6 && v.gcls(2) != 6
        && v.all012([](const View &x, int k) { return !In(x.gap(k), -999, 999); }))
        s = s * 0.9f;
}

void C30(const View &v, float &s)
{
    // A cap for heavily weighted runners in handicaps: the score may not exceed the latest index
    // unless the top3Rate reaches 50.
    if (static_cast<float>(v.ti(0)) < s && v.handicap() && v.r.carriedWeight > 580 && !(v.all().top3Rate >= 50))
        s = static_cast<float>(v.ti(0));
}

void C31ToC35(const View &v, float &s)
{
    // Runs after every cap, so the result may pass 100: an index of 90 gives 108. It asks for a
    // class 4 race and C32 to C35 for grade one, so it never meets them.
    if (v.ti1f(0, 1.2f) > s && v.gcls(0) == 6 && v.rgc() == 4 && v.rest() < 360 && v.same(0) && v.gap(0) == 0
        && In(v.fin(0), 1, 2) && v.ti(0) >= v.base() && v.tier() <= 3) // C31
        s = v.ti1f(0, 1.2f);
    // The opposite case to C16: the latest run carried the symbol digit '2' and today's race does
    // not.
    const bool markedBefore = SymbolDigit(v.c.raceSymbolCode) != '2' && SymbolDigit(v.symbol(0)) == '2';
    if (v.rgc() == 6 && markedBefore) // C32
        s = s * 0.9f;
    // Comes on top of C32, so a marked runner that did not win last time keeps 0.9 * 0.8 = 0.72 of
    // the score.
    if (v.rgc() == 6 && markedBefore && v.fin(0) > 1) // C33
        s = s * 0.8f;
    if (v.rgc() == 6 && v.fin(0) > 5 && v.pop(0) > 2 && v.mg(0) > 9 && v.same(0)) // C34
        s = s * 0.9f;
    // Independent of C34; a runner with poor recent runs can collect the factors of both.
    if (v.rgc() == 6 && v.all012([](const View &x, int k) { return x.fin(k) > 2 && x.pop(k) > 3; })) // C35
        s = s * 0.8f;
}

float PassA(const View &v)
{
    // The loop works in integers and the steps in floats, so fractions count from here on. C2 runs
    // before C3 and C4 here, which means that its raised value can still be multiplied by 1.5 or
    // cut to a fifth.
    float f = static_cast<float>(RunLoop(v));
    C1(v, f);
    C2(v, f);
    C3(v, f);
    C4(v, f);
    C5(v, f);
    C6(v, f);
    C7(v, f);
    C8(v, f);
    C9(v, f);
    C10(v, f);
    C11(v, f);
    C12(v, f);
    C13(v, f);
    C14(v, f);
    C15ToC25(v, f);
    C26(v, f);
    C27C28(v, f);
    C29(v, f);
    C30(v, f);
    C31ToC35(v, f);
    return f;
}

float PassB(const View &v)
{
    // Pass B has neither C1 nor C29 and adds D1. A step changed for pass A changes here too,
    // unless it branches on the flag.
    float s = static_cast<float>(RunLoop(v));
    C3(v, s);
    C4(v, s);
    C6(v, s);
    C7(v, s);
    C8(v, s);
    C9(v, s);
    C10(v, s);
    C11(v, s);
    C12(v, s);
    C13(v, s);
    // Placed behind C3 and C4, so the value that C2 sets escapes their factors, unlike in pass A.
    // C5 follows it and can add its factor of 1.2 to that value.
    C2(v, s);
    C5(v, s);
    C14(v, s);
    // Must stay ahead of C15ToC25 for the cap of C23 to cover the index it sets.
    D1(v, s);
    C15ToC25(v, s);
    C27C28(v, s);
    C30(v, s);
    // Comes after C27, C28 and C30 here, so a score that they have taken below 100 no longer gets
    // this cut.
    C26(v, s);
    C31ToC35(v, s);
    return s;
}

} // namespace

BranchScores OpenBranch::Score(const RaceConditions &race, const RunnerFeatures &runner) const
{
    // Each pass gets its own view of the same inputs, differing only in the flag. The flag also
    // selects the tables, so a view made for one pass must not be handed to the other.
    return {PassA(View{{race, runner}, false}), PassB(View{{race, runner}, true})};
}

} // namespace kv::prediction
