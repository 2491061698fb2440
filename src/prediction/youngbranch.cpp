/*
 * Scores one runner for one race twice, as pass A and pass B, and returns both results. Each pass
 * walks the past runs from the latest back, starts a new score whenever a run beats the one held,
 * and sends it through rule tables that mostly scale it. What is left then goes through a second
 * chain, in float, of floors, caps and replacements. Both passes share the tables and differ
 * through one flag, and no state is kept between calls. The rules feed each other in a fixed
 * order, so moving one can change the result.
 */
#include "prediction/youngbranch.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "prediction/scoringrules.h"

namespace kv::prediction {

namespace {

using rules::AllRuns;
using rules::AnyRun;
using rules::In;
using rules::Times;

// Compared with cond(); the tables test the neighbouring codes 701 and 702 as bare numbers.
constexpr int kMaiden = 703;

// The empty check comes first because front() on an empty string_view is undefined; an empty code
// counts as not beginning with M.
bool BeginsWithM(std::string_view code) { return !code.empty() && code.front() == 'M'; }

// One pass over one runner. It stays an aggregate so that Score can fill the RuleView base and
// then the flag with nested braces; a user-written constructor would break that.
struct Young : rules::RuleView {
    // Besides switching whole rules on or off, the flag picks other thresholds or factors inside
    // shared rules, so a change to a shared line affects both passes unless it tests this.
    bool b; // pass B

    // Graded races from August, where a missing best is not made up from the latest run.
    bool fallbackAllowed() const { return rgc() < 5 || c.raceMonth < 8 || (rgc() == 6 && c.raceType == 11); }

    bool stopsLoop(int j) const;
    int newBest(int j, int score) const;
    // A table takes the score so far and returns the new one. j is the run the score came from,
    // while index 0 in a rule means the latest run whatever j is. In tables B to F, a rule without
    // a tag runs only in pass B.
    int tableA(int j, int score) const;
    int tableB(int j, int score) const;
    int tableC(int j, int score) const;
    int tableD(int j, int score) const;
    int tableE(int j, int score) const;
    int tableF(int j, int score) const;
    int ruleC2(int score) const;
    int ruleC8(int score) const;
    int runLoop() const;
    int graded11(int score) const;
    int latestOrBetterRun() const;
    float afterLoopA(int score) const;
    float afterLoopB(int score) const;
    // Table G rules the second pass shares.
    void g1(float &s) const;
    void g2(float &s) const;
    void g3(float &s) const;
    void g7(float &s) const;
    void g8(float &s) const;
    void g9(float &s) const;
    void g10(float &s) const;
    void g13(float &s) const;
    void g14(float &s, int top) const;
    void g16(float &s) const;
    void g17g18g19(float &s) const;
};

bool Young::stopsLoop(int j) const
{
    // One match among these four ends the search, so older and perhaps better runs are not looked
    // at. The third is looser on fin than the first but also asks for pop and gap: fin 8, pop 9,
    // mg 12 and gap 0 stop there, though the first test fails because fin is below 10.
    return (gcls(j) == rgc() && onRaceSurface(j) && fin(j) >= 10 && mg(j) >= 10)
           || (c.raceGrade == "A" && onRaceSurface(j) && mg(j) >= 10 && fin(j) > 5)
           || (gcls(j) == rgc() && fin(j) >= 8 && pop(j) >= 8 && mg(j) >= 10 && onRaceSurface(j) && gap(j) == 0)
           || (rc() < 4 && cls(j) == rc() && fin(j) >= 10 && pop(j) > 3 && mg(j) >= 20);
}

int Young::tableA(int j, int score) const
{
    // At most one of A1 to A3 applies, and only while j is the latest run. They subtract mg(0), so
    // a negative value raises the score: under A1 an mg(0) of -6 adds 6, and adds 6 more if
    // all().runs is 1, ti(0) reaches base() and it lies no more than 10 below best().
    if (j == 0 && tier() <= 3 && cls(0) < rc() && cond(0) == 701 && onRaceSurface(0) && In(pop(0), 1, 3)) { // A1
        score -= mg(0);
        if (mg(0) < -4 && ti(0) >= base() && all().runs == 1 && ti(0) >= best() - 10)
            score -= mg(0);
    } else if (j == 0 && cls(0) < rc() && cond(0) == 701 && onRaceSurface(0) && mg(0) < -9) { // A2
        // Reached when A1 fails, for instance with pop(0) of 4. Half of mg(0) comes off, so -12
        // adds 6.
        score -= Times(mg(0), 0.5f);
    } else if (j == 0 && cls(0) == 0 && onRaceSurface(0) && mg(0) < -9 && gap(0) == 0 && ti(0) >= base()) { // A3
        score -= Times(mg(0), 0.3f);
    }
    // The last3f range starts at 1 so that a 0 does not pass as a fast value. The tighter last3f
    // limits, 339 and 345, go with a niigata() exclusion here and in C9, G7 and G14; the wider
    // limit of 359 does not.
    if (rgc() <= 4 && rest() < 90 && !niigata(j) && j == 0 && cls(0) == 0 && fin(0) == 1 && dist(0) >= 1600
        && In(last3f(0), 1, 339)) // A4
        score = Times(score, 1.5f);
    // The negated form is not quite the same as "below 50": if the rate is a floating-point NaN,
    // this test holds and the plain comparison would not. Keep the form when editing, here and in
    // the later tables.
    if (!b && rc() == 4 && cls(j) == 0 && !(surf().top3Rate >= 50)) // A5
        score = Times(score, 0.9f);
    // Pass A is stricter. It acts from 1500 up and for a fin other than 1, pass B from 1600 up and
    // only for a fin above 3, so a fin of 2 at 1200 costs a tenth in pass A alone.
    if (rc() == 4 && c.raceType == 11 && c.raceDistance >= (b ? 1600 : 1500) && dist(j) <= 1200
        && (b ? fin(j) > 3 : fin(j) != 1)) // A6
        score = Times(score, 0.9f);
    return score;
}

int Young::ruleC2(int score) const
{
    // Pass A applies this between C1 and C3, pass B only after C11. Each product goes back into an
    // int, so the position can change the rounding.
    if (gcls(0) < 5 && same(0) && gap(0) == 0 && r.runMeetingGroup[0] < c.raceMeetingGroup && fin(0) > 5 && pop(0) > 2
        && mg(0) > 9)
        score = Times(score, 0.8f);
    return score;
}

int Young::ruleC8(int score) const
{
    // Pass A applies this inside table C, pass B straight after table A and so ahead of table B.
    if (tier() <= 3 && rc() == 1 && cls(0) == 0 && fin(0) == 1 && mg(0) < -4 && same(0) && all().winRate == 100
        && In(odds(0), 10, 14))
        score = Times(score, 1.5f);
    return score;
}

int Young::tableB(int j, int score) const
{
    // Reached only for rgc() of 5 or more. Apart from B8, this table does not look at run j, so
    // its factors are the same whichever run gave the score. Overlapping rules stack: cls(0) 0,
    // ti(0) below base(), a 1200 race, rest() 100 and tier() 4 meet B1, B2 and B14, which alone
    // take 100 to 50, 25 and 20.
    if (cls(0) == 0 && ti(0) < base() && c.raceDistance <= (b ? 1200 : 1400)) // B1
        score = Times(score, 0.5f);
    if (cls(0) == 0 && rest() > 89 && tier() > 2) // B2
        score = Times(score, 0.5f);
    if (surf().wins > 1 && all().top3Rate == 100 && gcls(0) > 4 && all().runs > 2 && mg(0) < 10) // B3
        score = Times(score, 1.2f);
    if (!b && cond(0) == kMaiden && all().runs > 2 && pop(0) != 1) // B4
        score = Times(score, 0.8f);
    if (c.raceGrade != "A" && cls(0) != 0 && all().winRate == 100 && surf().winRate == 100 && rest() < 60
        && ti(0) >= base() && In(pop(0), 1, 3)) // B5
        score = Times(score, 1.1f);
    if (surf().top3Rate == 0 && surf().runs > 1) // B6
        score = Times(score, 0.9f);
    if (!b && c.raceGrade == "A" && cls(0) < rc() && surf().top2Rate != 100) // B7
        score = Times(score, 0.95f);
    if (dist(j) <= 1200 && c.raceDistance >= 1600) // B8
        score = Times(score, 0.95f);
    if (c.raceType == 12 && cls(0) < rc() && pop(0) > 5) // B9
        score = Times(score, 0.9f);
    if (rest() > 179 && rgc() >= gcls(0) && fin(0) != 1) // B10
        score = Times(score, 0.8f);
    if (gcls(0) == 4 && fin(0) > 7 && pop(0) > 3 && onRaceSurface(0) && mg(0) > 9) // B11
        score = Times(score, 0.9f);
    if (cls(0) == 4 && fin(0) > 7 && pop(0) > 7 && onRaceSurface(0) && mg(0) > 9) // B12
        score = Times(score, 0.9f);
    if (b) {
        if (cls(0) == 0 && r.lastJockeyTier < tier() && tier() > 3)
            score = Times(score, 0.9f);
        // With cls(0) of 0 in a 1200 race this comes on top of B1 and leaves a quarter: 80 to 40
        // to 20.
        if (cls(0) < 4 && ti(0) < base() && c.raceDistance <= 1400 && !(surf().top3Rate >= 50))
            score = Times(score, 0.5f);
    }
    if (!(all().top2Rate >= 15) && fin(0) != 1) // B13
        score = Times(score, 0.5f);
    if (b && rest() < 50 && all().top2Rate == 100 && cls(0) == rc() && same(0) && In(fin(0), 1, 2) && gap(0) == 0
        && ti(0) >= base() && tier() <= 3)
        score = Times(score, 1.5f);
    if (rest() > 89 && cls(0) == 0 && ti(0) < base() && tier() > 3) // B14
        score = Times(score, 0.8f);
    if (b && all().winRate == 100 && surf().winRate == 100 && fin(0) == 1 && gcls(0) > 4)
        score = Times(score, 1.1f);
    if (cls(0) == 0 && ti(0) < base() && ti(0) < best() - 10 && all().top3Rate != 100 && rest() > 46) // B15
        score = Times(score, 0.8f);
    if (cls(0) == 0 && mg(0) >= -3 && ti(0) < base() && (b || dist(0) <= 1200)) // B16
        score = Times(score, 0.9f);
    if (cls(0) == 0 && mg(0) >= -1 && pop(0) > 3 && tier() > 3) // B17
        score = Times(score, 0.5f);
    if (b) {
        if (c.raceType == 11 && cls(0) == 0 && mg(0) < -9 && gap(0) == 0)
            score = Times(score, 1.5f);
        if (cls(0) < rc() && !same(0) && ti(0) < best() - 20 && surf().wins == 0)
            score = Times(score, 0.5f);
    }
    if (fin(0) > 5 && pop(0) > 7 && mg(0) > 9 && ti(0) < best() - 20) // B18
        score = Times(score, 0.5f);
    if (all().top3Rate != 100 && surf().top3Rate == 0 && surf().runs > 1) // B19
        score = Times(score, 0.9f);
    if (!b && surf().winRate == 0 && !(all().top3Rate >= 50)) // B20
        score = Times(score, 0.9f);
    if (b && cls(0) == 0 && !(all().top3Rate >= 35))
        score = Times(score, 0.6f);
    if (cond(0) == kMaiden && pop(0) > 5) // B21
        score = Times(score, 0.5f);
    if (dist(0) == 1000 && c.raceDistance >= 1200 && ti(0) < base() && all().winRate != 100 && mg(0) >= -4) // B22
        score = Times(score, 0.5f);
    // Slot 4 is read directly, so kFeatureRuns must not drop below five. B24 repeats the test with
    // !same(0), so both can apply, about 0.76 together.
    if (cls(0) == 1 && cls(4) == 1) // B23
        score = Times(score, 0.95f);
    if (cls(0) == 1 && cls(4) == 1 && !same(0)) // B24
        score = Times(score, 0.8f);
    if (fin(0) > 3 && cls(0) < rc() && surf().wins == 0) // B25
        score = Times(score, 0.8f);
    // A difference of exactly one group is not enough here, whereas D6 and D20 accept any lower
    // group.
    if (c.raceMeetingGroup - r.runMeetingGroup[0] > 1 && fin(0) > 9 && mg(0) > 9) // B26
        score = Times(score, 0.9f);
    if (gcls(0) < 5 && fin(0) > 5 && pop(0) > 1 && all().wins < 2) // B27
        score = Times(score, 0.8f);
    return score;
}

int Young::tableC(int j, int score) const
{
    if (!b && rc() == 1 && gcls(0) == 6 && same(0) && mg(0) < 10 && ti(0) >= base() + 5 && rest() < 50) // C1
        score = Times(score, 1.5f);
    if (!b) // C2
        score = ruleC2(score);
    if (rest() < 50 && c.raceSurface == 1 && surf().wins > 3 && fin(0) == 1 && r.tallies.jra[0] > 1
        && surf().top3Rate >= 80) // C3
        score = Times(score, 1.3f);
    if (cls(0) < rc() && fin(0) > 5 && pop(0) > 9) // C4
        score = Times(score, 0.5f);
    // The "else if" below pairs with this outer test, so it is a pass B rule and not the
    // alternative to a failed C5.
    if (!b) {
        if (rgc() >= 5 && rest() < 90 && tier() == 0 && cls(0) == 4 && same(0) && fin(0) == 1 && ti(0) >= base()
            && gap(0) == 0) // C5
            score = Times(score, 1.1f);
    } else if (cls(0) == 0 && all().winRate == 100 && same(0) && mg(0) < -4 && In(gap(0), -200, 200) && dist(0) > 1000
               && In(last3f(0), 300, 359)) {
        score = Times(score, 1.2f);
    }
    if (!b) {
        if (rgc() == 4 && gcls(j) == 4 && same(0) && In(fin(0), 1, 2) && pop(0) == 1) // C6
            score = Times(score, 1.2f);
        if (rest() > 49 && pop(0) > 9 && fin(0) > 2) // C7
            score = Times(score, 0.8f);
        score = ruleC8(score); // C8
    }
    if (rest() < 90 && rc() == 1 && all().winRate == 100 && same(0) && c.raceDistance >= 1800 && dist(0) >= 1800
        && In(last3f(0), 300, 345) && !niigata(0)) // C9
        score = Times(score, 1.5f);
    if (rest() < 90 && rc() == 1 && gcls(0) > 4 && same(0) && In(fin(0), 1, 5) && In(pop(0), 1, 5)) // C10
        score = Times(score, 1.1f);
    // Needs a step down in both measures: cls(0) above rc() and the latest run's meeting group
    // above this race's. The fin and pop ranges start at 1, so a 0 does not count as a good
    // placing.
    if (rest() < 90 && rc() < cls(0) && c.raceMeetingGroup < r.runMeetingGroup[0] && same(0) && gap(0) == 0
        && In(fin(0), 1, 3) && In(pop(0), 1, 3) && ti(0) >= base()) // C11
        score = Times(score, 1.5f);
    if (b) {
        score = ruleC2(score);
        if (cls(0) == 1 && fin(0) > 9 && pop(0) > 9)
            score = Times(score, 0.8f);
        // When ti(0) is also below base(), the last rule of table F applies as well, and 100 goes
        // to 80 and then to about 56.
        if (rgc() == 6 && gcls(0) < 6 && rest() > 89 && r.runWeight[0] < r.carriedWeight)
            score = Times(score, 0.8f);
    }
    return score;
}

int Young::tableD(int j, int score) const
{
    if (rc() == 1) {
        if (tier() < (b ? 4 : 2)) // D1
            score = Times(score, 1.1f);
        // D2 and D3 overlap. With base() 80, pass A applies only D2 at ti(0) 75 and both at 70,
        // about 0.81 together; pass B applies only D3 at 75 and both from 74 down.
        if (cond(0) == kMaiden && onRaceSurface(0) && gap(0) == 0 && ti(0) < base() - (b ? 5 : 0)) // D2
            score = Times(score, 0.9f);
        if (cond(0) == kMaiden && onRaceSurface(0) && ti(0) <= base() - (b ? 5 : 10)) // D3
            score = Times(score, 0.9f);
        if (rest() < 90 && cls(0) < rc() && onRaceSurface(0) && mg(0) < (b ? -4 : -9) && ti(0) >= base()) // D4
            score = Times(score, 1.1f);
        if (rest() < 90 && cls(0) > rc() && onRaceSurface(0) && In(fin(0), 1, b ? 5 : 3) && ti(0) >= base()
            && (b || pop(0) < 10)) // D5
            score = Times(score, 1.2f);
        if (cls(0) < rc() && r.runMeetingGroup[0] < c.raceMeetingGroup && runType(0) == 12) // D6
            score = Times(score, 0.8f);
        if (cls(0) == rc() && mg(0) > 9 && pop(0) > 3) // D7
            score = Times(score, 0.9f);
        // Mixes two runs: cls is that of the latest run, but ti must reach base() in the run that
        // gave the score.
        if (rest() < 90 && cls(0) > 0 && all().top2Rate == 100 && surf().wins > 0 && ti(j) >= base()) // D8
            score = Times(score, 1.1f);
        if (!b && rest() > 119 && gcls(0) < 5 && ti(0) < base() && mg(0) > 9) // D9
            score = Times(score, 0.9f);
        if (rest() < 90 && cls(j) > rc() && runType(j) == 12 && onRaceSurface(j) && In(fin(j), 1, 2)
            && ti(j) >= base()) // D10
            score = Times(score, 1.1f);
        if (cls(0) == 0 && r.runWeight[0] <= 500) // D11
            score = Times(score, 0.9f);
    }
    if (rgc() >= 5 && gcls(j) == 4 && pop(j) > 7) // D12
        score = Times(score, 0.9f);
    // One run with a fin of 5 or less defeats this, and a fin of 0 counts as such.
    if (AllRuns([&](int k) { return fin(k) > 5; })) // D13
        score = Times(score, 0.9f);
    if (rest() < 90 && cls(0) > rc() && In(fin(0), 1, 5) && In(pop(0), 1, 3) && onRaceSurface(0)
        && (b || ti(0) >= base() + 5)) // D14
        score = Times(score, 1.2f);
    // The run count guards the reads of slots 0 to 2; without it, a slot holding a distance of 0
    // would pass as a short run.
    if (cls(0) < rc() && all().runs > 2 && dist(0) < c.distanceWindowLow && dist(1) < c.distanceWindowLow
        && dist(2) < c.distanceWindowLow) // D15
        score = Times(score, 0.8f);
    if (!b && rest() < 90 && cls(j) == rc() && fin(j) == 1 && onRaceSurface(j) && inWindow(j) && ti(j) >= best() - 5
        && mg(j) < -4) // D16
        score = Times(score, 1.1f);
    if (rest() > 199 && !(surf().top3Rate >= 50)) // D17
        score = Times(score, 0.9f);
    if (cls(0) == 0 && ti(0) < base() - 10) // D18
        score = Times(score, 0.9f);
    if (rest() < 90 && rgc() >= 5 && all().top3Rate == 100 && tier() == 0 && fin(0) == 1 && cond(0) != kMaiden
        && surf().wins > 0) // D19
        score = Times(score, 1.5f);
    if (cls(0) < rc() && r.runMeetingGroup[0] < c.raceMeetingGroup && ti(0) < best() - 10) // D20
        score = Times(score, 0.8f);
    if (grade(0) != "A" && mg(0) > 19 && fin(0) > 9 && pop(0) > 9) // D21
        score = Times(score, 0.8f);
    // A win may fall short of base() as long as it is near best(). With base() 80 and best() 85, a
    // fin of 1 qualifies from ti(0) 75 up, a fin of 2 or 3 only from 80.
    if (all().top2Rate == 100 && onRaceSurface(0) && cls(0) == rc()
        && ((In(fin(0), 1, 3) && ti(0) >= base()) || (fin(0) == 1 && ti(0) >= best() - 10))) // D22
        score = Times(score, 1.1f);
    if (rest() < 90 && all().winRate == 100 && surf().winRate == 100 && mg(0) < -9 && ti(0) >= best() - 10) // D23
        score = Times(score, 1.05f);
    if (rest() < 90 && mg(0) < -9 && ti(0) >= best() - 10 && all().top3Rate == 100 && tier() == 0) // D24
        score = Times(score, 1.1f);
    if (cond(0) == kMaiden && (rest() > 179 || (rest() > 89 && pop(0) > 5))) // D25
        score = Times(score, 0.8f);
    // Table D runs only for raceType 12, where runLoop skips 1000 runs for races over 1200. A run
    // of exactly 1000 therefore gets here only when the race is 1200.
    if (rc() == 4 && dist(j) <= 1000 && c.raceDistance >= 1200) // D26
        score = Times(score, 0.9f);
    if (!b && rgc() >= 5 && cls(0) == 1 && ti(0) < base() && ti(0) < best() - 10) // D27
        score = Times(score, 0.9f);
    if (rgc() >= 5 && mg(0) > 19) // D28
        score = Times(score, 0.9f);
    if (rgc() >= 5 && !(surf().top3Rate >= 40) && cls(0) < rc()) // D29
        score = Times(score, 0.9f);
    return score;
}

int Young::tableE(int j, int score) const
{
    if (!b) {
        // Pass B makes the same test with the same factor, but at the very end of table F.
        if (rgc() == 6 && gcls(0) < 6 && rest() > 89 && ti(0) < base() && r.runWeight[0] < r.carriedWeight) // E1
            score = Times(score, 0.7f);
    } else {
        if (c.raceType == 11 && all().top2Rate == 100 && surf().wins > 1 && all().runs > 2)
            score = Times(score, 1.1f);
        if (c.raceType == 11 && pop(0) > 9 && mg(0) > 14)
            score = Times(score, 0.8f);
        if (cond(0) == kMaiden && c.raceDistance >= 1200 && dist(0) == 1000)
            score = Times(score, 0.9f);
        // With the next rule as well, 100 goes to 10 and then to 1. Both look at the overall
        // record or the latest run and not at j, so an older run that replaces the score is cut in
        // the same way.
        if (all().top3Rate == 0)
            score = Times(score, 0.1f);
        if (cls(0) < rc() && fin(0) > 5 && mg(0) > 9)
            score = Times(score, 0.1f);
        if (cls(0) < rc() && pop(0) > 5 && ti(0) < base())
            score = Times(score, 0.9f);
        if (cond(0) == kMaiden && ti(0) < base() - 15 && ti(0) < best() - 20)
            score = Times(score, 0.9f);
        if (cond(0) == kMaiden && ti(0) < base() - 8 && ti(0) < best() - 15 && onRaceSurface(0))
            score = Times(score, 0.9f);
    }
    // Acts only when the latest run's symbol begins with M and this race's does not. Pass B has
    // its counterpart in J4, after the loop and only for rgc() of 5 or more.
    if (!b && !BeginsWithM(c.raceSymbolCode) && BeginsWithM(symbol(0))) // E2
        score = Times(score, 0.5f);
    if (rgc() >= 5 && !(all().top3Rate >= 30)) // E3
        score = Times(score, 0.9f);
    if (!b && rgc() >= 5 && cond(0) == 702 && ti(0) < base()) // E4
        score = Times(score, 0.8f);
    if (rgc() >= 5 && gcls(j) == 4 && pop(j) > 9 && ti(j) < base()) // E5
        score = Times(score, 0.9f);
    if (fin(0) == 0 && pop(0) > 9) // E6
        score = Times(score, 0.9f);
    if (!b && r.carriedWeight - r.runWeight[0] > 29) // E7
        score = Times(score, 0.9f);
    if (!b && cls(0) == 0 && tier() > 0 && r.lastJockeyTier == 0) // E8
        score = Times(score, 0.9f);
    if (surf().runs == 0 && pop(0) > 7) // E9
        score = Times(score, 0.9f);
    if (!(all().top3Rate >= (b ? 30 : 20)) && pop(0) > 5) // E10
        score = Times(score, 0.9f);
    if (rgc() < 5 && tier() <= 3 && all().winRate == 100 && surf().wins > 1 && pop(0) == 1 && pop(1) == 1) // E11
        score = Times(score, 1.2f);
    if (!b && !onRaceSurface(j) && cls(j) <= rc() && fin(j) > 5) // E12
        score = Times(score, 0.9f);
    if (rgc() < 5 && grade(0) == "A" && runType(0) == 12 && In(fin(0), 1, 5)) // E13
        score = Times(score, 1.2f);
    if (!b && rest() > 89 && cls(0) < rc() && ti(0) < base() - 10) // E14
        score = Times(score, 0.9f);
    if (rest() > 179 && cls(0) < rc() && ti(0) < base()) // E15
        score = Times(score, 0.9f);
    if (!b && rest() < 90 && rc() < 4 && cls(j) >= rc() && onRaceSurface(j) && gap(j) == 0 && fin(j) == 2
        && ti(j) >= base() + 5 && pop(0) < 10) // E16
        score = Times(score, 1.1f);
    if (all().runs == 1 && all().winRate == 100 && gap(0) == 0 && ti(0) >= base() && mg(0) < -9) // E17
        score = Times(score, 1.5f);
    if (!b) {
        if (pop(j) > 8 && cls(j) < rc() && all().winRate != 100) // E18
            score = Times(score, 0.8f);
        if (cls(j) < rc() && fin(j) != 1 && !onRaceSurface(j) && surf().top3Rate == 0) // E19
            score = Times(score, 0.9f);
        if (c.raceSurface == 0 && cls(j) < rc() && ti(j) < base() && last3f(j) > 369) // E20
            score = Times(score, 0.9f);
    }
    if (rest() < 90 && j == 0 && gcls(0) > 4 && rc() == 1 && onRaceSurface(0) && ti(0) >= best() - 10
        && In(fin(0), 1, 5) && pop(0) < 10) // E21
        score = Times(score, 1.5f);
    if (cls(j) < rc() && ti(j) < base() - 10) // E22
        score = Times(score, 0.9f);
    if (!b && cls(0) == 0 && ti(0) < base() - 15 && onRaceSurface(0)) // E23
        score = Times(score, 0.8f);
    if (c.raceType == 11 && cls(0) == 0 && surf().runs > 4) // E24
        score = Times(score, 0.9f);
    if (!b && fin(0) > 9 && pop(0) > 5 && mg(0) > 9) // E25
        score = Times(score, 0.95f);
    if (cond(j) == kMaiden && BeginsWithM(symbol(j))) // E26
        score = Times(score, 0.95f);
    if (rc() == 4 && c.raceSurface == 1 && r.runSurface[j] == 0 && cls(j) < rc()) // E27
        score = Times(score, 0.95f);
    if (rest() < 90 && pop(0) == 1 && gcls(j) > 3 && onRaceSurface(j) && inWindow(j) && mg(j) < -4
        && all().winRate == 100) // E28
        score = Times(score, 1.5f);
    if (rest() < 90 && gcls(0) < rgc() && onRaceSurface(0) && inWindow(0) && mg(0) < -9 && ti(0) >= base() + 10) // E29
        score = Times(score, 1.1f);
    if (rest() < 90 && gcls(0) > 4 && rgc() < 4 && In(fin(0), 1, 3) && inWindow(0)) // E30
        score = Times(score, 1.2f);
    if (rest() < 90 && cls(0) > rc() && gap(0) == 0 && In(fin(0), 1, 2) && ti(0) >= base() && onRaceSurface(0)
        && pop(0) < 10) // E31
        score = Times(score, 1.5f);
    if (rest() < 90 && cls(0) == 0 && gap(0) == 0 && onRaceSurface(0) && all().winRate == 100
        && ti(0) >= base() + 5) // E32
        score = Times(score, 1.2f);
    if (all().runs > 1 && dist(j) <= 1200 && c.raceDistance >= 1800) // E33
        score = Times(score, 0.9f);
    if (rgc() >= 5 && cls(0) == 0 && all().top3Rate != 100 && pop(0) > 3) // E34
        score = Times(score, 0.9f);
    if (rgc() >= 5 && cls(0) == 0 && pop(0) > 3 && ti(0) < base()) // E35
        score = Times(score, 0.9f);
    if (rest() < 90 && c.raceGrade != "A" && gcls(0) > 4 && In(fin(0), 1, 2) && pop(0) == 1 && ti(0) >= base()
        && onRaceSurface(0)) // E36
        score = Times(score, 1.2f);
    if (rgc() >= 5 && all().runs > 2 && cls(0) == 0) // E37
        score = Times(score, 0.9f);
    if (!b) {
        if (rgc() >= 5 && cls(0) == 0 && ti(0) < base() - 5 && pop(0) > 2) // E38
            score = Times(score, 0.9f);
        if (pop(0) > 9 && surf().runs > 4 && surf().winRate == 0) // E39
            score = Times(score, 0.9f);
    } else {
        if (!(all().top3Rate >= 25) && cls(0) == rc() && fin(0) > 5 && pop(0) > 3 && mg(0) > 9 && tier() > 1)
            score = Times(score, 0.9f);
        if (rc() == 1 && all().winRate == 100 && same(0) && ti(0) >= base() && tier() <= 3)
            score = Times(score, 1.2f);
    }
    // Can act only when raceType is not 12, because runLoop has already skipped 1000 runs for such
    // races. From 1800 up it joins E33 if there is more than one run, about 0.45 together.
    if (dist(j) == 1000 && c.raceDistance >= 1600 && fin(j) != 1) // E40
        score = Times(score, 0.5f);
    if (b) {
        if (rc() == 4 && r.runCourse[0] > 10 && fin(0) > 3 && mg(0) > 9)
            score = Times(score, 0.8f);
        if (c.raceGrade == "A" && c.raceDistance >= 1600 && dist(0) <= 1200
            && r.runMeetingGroup[0] < c.raceMeetingGroup && all().top2Rate != 100)
            score = Times(score, 0.8f);
    }
    if (cls(0) == 0 && !same(0) && dist(0) == 1000 && c.raceDistance >= 1200
        && r.runMeetingGroup[0] < c.raceMeetingGroup) // E41
        score = Times(score, 0.8f);
    if (cond(0) == kMaiden && ti(0) < best() - 20 && (!b || tier() > 1)) // E42
        score = Times(score, 0.8f);
    if (!b) {
        if (cls(0) == 1 && fin(0) > 9 && pop(0) > 9) // E43
            score = Times(score, 0.8f);
        if (cls(0) == 1 && same(0) && fin(0) > 7 && pop(0) > 5) // E44
            score = Times(score, 0.8f);
    } else {
        if (rest() < 50 && cls(0) >= rc() && mg(0) < 10 && tier() <= 2 && In(pop(0), 1, 8))
            score = Times(score, 1.1f);
        if (dist(0) <= 1600 && gap(0) > 699)
            score = Times(score, 0.8f);
        if (rest() < 50 && fin(0) == 1 && gap(0) == 0 && same(0) && ti(0) >= base() && ti(0) >= best() - 5
            && mg(0) < -4)
            score = Times(score, 1.5f);
        if (surf().top2Rate == 100 && surf().wins > 2 && fin(0) == 1 && tier() <= 3)
            score = Times(score, 1.2f);
        if (rgc() == 6 && cls(0) == 1 && fin(0) > 1 && pop(0) > 3)
            score = Times(score, 0.5f);
    }
    return score;
}

int Young::tableF(int, int score) const
{
    // The index parameter only matches the shape of the other tables; the rules here read slots 0
    // and 1. The gate lets rgc() of 5 in only from August, and rgc() of 6 before August only when
    // raceType is 12, which is why some rules inside test the month again.
    if ((rgc() >= 5 && c.raceMonth > 7) || (rgc() == 6 && c.raceType == 12)) {
        if (gcls(0) < 6 && fin(0) > 2 && pop(0) > 3 && ti(0) < base() - 30) // F1
            score = Times(score, 0.8f);
        if (fin(0) > 1 && pop(0) > 5 && ti(0) < best() - 15) // F2
            score = Times(score, b ? 0.9f : 0.5f);
        // F3 and F4 overlap: gcls(0) 3, fin(0) 4, pop(0) 6 and a top3Rate below 50 take 100 to 60
        // and then 36, before the later rules add their own cuts.
        if (gcls(0) < 5 && pop(0) > 1 && fin(0) > 1 && !(all().top3Rate >= 50)) // F3
            score = Times(score, 0.6f);
        if (gcls(0) < 5 && pop(0) > 5 && fin(0) > 2) // F4
            score = Times(score, 0.6f);
        if (rest() > (b ? 89 : 49) && cls(0) < rc() && pop(0) > 5 && tier() > 3) // F5
            score = Times(score, 0.5f);
        if (!b && c.raceMonth > 7 && cls(0) <= 1 && !(all().top3Rate >= 75)) // F6
            score = Times(score, 0.9f);
        if (cls(0) < 4 && fin(0) > 5 && pop(0) > 1) // F7
            score = Times(score, 0.8f);
        if (gcls(0) == 6 && same(0) && pop(0) == 1 && tier() <= 3) // F8
            score = Times(score, 1.2f);
        if (rest() > 89 && cls(0) < 4 && fin(0) > 2 && pop(0) > 2) // F9
            score = Times(score, 0.6f);
        if (!b) {
            if (gcls(0) < 4 && r.runWeight[0] <= 520 && fin(0) > 0) // F10
                score = Times(score, 0.8f);
            if (cls(0) <= 1 && tier() > 3 && !(all().top3Rate >= 100)) // F11
                score = Times(score, 0.8f);
            if (cls(0) <= 1 && mg(0) > 2) // F12
                score = Times(score, 0.8f);
        }
        if (gcls(0) <= rgc() && pop(0) > 5 && ti(0) < base() && tier() > 3) // F13
            score = Times(score, 0.8f);
        if (gcls(0) <= rgc() && fin(0) > 5 && pop(0) > 1 && gcls(1) <= rgc() && fin(1) > 5 && pop(1) > 1) // F14
            score = Times(score, 0.8f);
        if (rgc() < 6 && rest() < 90 && all().winRate == 100 && all().wins > 2 && surf().winRate == 100 && mg(0) < -4
            && mg(1) < -4) // F15
            score = Times(score, 1.5f);
        if (pop(0) > 9 && gcls(0) < rgc()) // F16
            score = Times(score, 0.9f);
        // A zero survives the later factors, and as the test reads only the latest run, an older
        // run that replaces the score is zeroed too. It need not be final: the after-loop step
        // builds a fallback from 0 when fallbackAllowed(), which inside this gate means before
        // August, or rgc() of 6 with raceType 11.
        if (cls(0) < 4 && fin(0) > 5 && mg(0) > 9) // F17
            score = 0;
        if (!b && c.raceMonth > 7 && cls(0) < 4 && fin(0) > 2 && pop(0) > 2) // F18
            score = Times(score, 0.6f);
        if (rgc() == 6) {
            if (gcls(0) < 6 && pop(0) > 1 && fin(0) > (b ? 2 : 1) && tier() > 3) // F19
                score = Times(score, 0.8f);
            if (c.raceMonth < 8 && gcls(0) < 6 && pop(0) > 2 && fin(0) > 2) // F20
                score = Times(score, 0.8f);
            if (c.raceMonth < 8 && gcls(0) < 5 && pop(0) > 1 && fin(0) > 1) // F21
                score = Times(score, 0.8f);
            if (c.raceMonth < 8 && all().wins <= 2 && fin(0) > 1 && pop(0) > 3) // F22
                score = Times(score, 0.9f);
            if (!(all().top3Rate >= 50) && pop(0) > 3) // F23
                score = Times(score, 0.8f);
            if (c.raceMonth < 8 && gcls(0) < 6 && fin(0) > 1 && all().wins == 1) // F24
                score = Times(score, 0.9f);
            if (tier() > 3 && r.lastJockeyTier <= 3) // F25
                score = Times(score, 0.6f);
            if (c.raceMonth < 8 && gcls(0) < 5 && pop(0) > 3) // F26
                score = Times(score, 0.9f);
        }
        if (rgc() == 6 && c.raceMonth > 7) {
            if (cls(0) < 4 && (fin(0) > 3 || pop(0) > 3 || ti(0) < base()) && (!b || tier() > 3)) // F27
                score = Times(score, 0.5f);
            // The bracket is a negated list. The cut is spared only if same(0) holds, fin(0) and
            // pop(0) are at most 1, gcls(0) is at least 5 and tier() is at most 3.
            if (surf().top2Rate == 0
                && (!same(0) || fin(0) > 1 || pop(0) > 1 || gcls(0) < 5 || tier() > 3)) // F28
                score = Times(score, 0.1f);
            if (fin(0) > 3 && pop(0) > 2 && fin(1) > 3 && pop(1) > 2) // F29
                score = Times(score, 0.9f);
            if (!b && cls(0) <= 1 && ti(0) < base() && all().runs > 4) // F30
                score = 0;
        }
    }
    // Stands outside the gate above, so it also reaches rgc() of 6 before August with raceType 11.
    if (b && rgc() == 6 && gcls(0) < 6 && ti(0) < base() && rest() > 89 && r.runWeight[0] < r.carriedWeight)
        score = Times(score, 0.7f);
    return score;
}

int Young::newBest(int j, int score) const
{
    // The order is A, B, C, D, E, F, with B only for rgc() of 5 or more and D only for raceType
    // 12. Pass B puts two steps after A: a milder form of C7, asking for a fin above 3 instead of
    // 2 and taking a tenth instead of a fifth, and then C8.
    score = tableA(j, score);
    if (b) {
        if (rest() > 49 && pop(0) > 9 && fin(0) > 3)
            score = Times(score, 0.9f);
        score = ruleC8(score);
    }
    if (rgc() >= 5)
        score = tableB(j, score);
    score = tableC(j, score);
    if (c.raceType == 12)
        score = tableD(j, score);
    score = tableE(j, score);
    return tableF(j, score);
}

int Young::runLoop() const
{
    // Holds the score after the tables, and the next run's raw ti(j) is compared with that. A
    // replacement can therefore be lower than what it replaces: with 50 held, a run with ti 52 and
    // fin 8 gets in and starts at 44. Beginning at 0 also skips runs whose ti is 0 or less.
    int score = 0;
    for (int j = 0; j < kFeatureRuns; ++j) {
        // Cannot stop at the latest run, since cls(0) would have to be zero and non-zero at once.
        // An older run with cls 0 ends the search unless all().winRate is 100.
        if (rgc() >= 5 && cls(0) != 0 && cls(j) == 0 && all().winRate != 100)
            break;
        const bool skipped = (dist(j) == 1000 && c.raceDistance > 1200 && c.raceType == 12)
                             || ((gap(j) <= -800 || gap(j) >= 800) && c.raceType == 12) || ti(j) <= score;
        if (!skipped) {
            // This fresh start drops the factors put on the previous score, so rules about the
            // latest run do not compound from run to run.
            score = ti(j) - fin(j);
            // Pass B keeps the plain best of a horse coming from a G1 into a lesser race.
            if (b && grade(0) == "A" && c.raceGrade != "A")
                continue;
            // The "continue" above also passes over stopsLoop, so in that case only a skipped run
            // can end the loop through it.
            score = newBest(j, score);
        }
        // Tested for skipped runs too: a run that gave no score can still shut out the older ones.
        if (stopsLoop(j))
            break;
    }
    return score;
}

int Young::graded11(int score) const
{
    // Returns at the first run that qualifies, so several of them still give a single lift, for
    // example 80 to 88.
    if (rc() == 1 && rest() < 90) {
        for (int j = 0; j < kFeatureRuns; ++j) {
            if (gcls(j) > 4 && onRaceSurface(j) && gap(j) == 0 && In(fin(j), 1, 3) && ti(j) >= base() + 5)
                return Times(score, 1.1f);
        }
    }
    return score;
}

// The run whose finish is taken off the score: the one before the latest when it was better.
int Young::latestOrBetterRun() const
{
    // After a grade A run, slot 1 is used only if it also had a lower fin and held its own on cls
    // and ti. The lower number costs less: with fin(0) 9 and fin(1) 2, the score ends 7 higher.
    if (grade(0) == "A" && c.raceGrade != "A")
        return cls(1) >= rc() && fin(1) < fin(0) && ti(1) >= base() ? 1 : 0;
    return c.raceType == 12 && rc() == 1 && cls(0) > rc() && fin(1) < fin(0) ? 1 : 0;
}

void Young::g1(float &s) const
{
    // One run on surface 0 with last3f in this range is enough to spare the runner the cut.
    const bool fastTurfFinish = AnyRun([&](int k) { return r.runSurface[k] == 0 && In(last3f(k), 300, 359); });
    if (c.raceSurface == 0 && cls(0) == 0 && surf().runs > 0 && c.raceDistance >= 1600 && !fastTurfFinish)
        s = s * 0.9f;
}

void Young::g2(float &s) const
{
    // Among the three latest runs, the first with mg of 10 or more ends the search, so a good
    // grade A run behind it earns nothing. The return below keeps the factor to one use.
    for (int j = 0; j < 3 && mg(j) < 10; ++j) {
        if (grade(j) == "A" && onRaceSurface(j) && ti(j) >= base()
            && ((fin(j) == 1 && In(pop(j), 1, 5)) || (fin(j) == 2 && In(pop(j), 1, 2)))) {
            s = s * 1.5f;
            return;
        }
    }
}

void Young::g3(float &s) const
{
    if (cls(0) == 0 && all().winRate == 100 && surf().winRate == 100 && pop(0) == 1)
        s = s + 1.0f;
}

void Young::g7(float &s) const
{
    // Assigns 100 rather than raising to it, so 120 also comes down. G13 can still bite, as rest()
    // of 46 to 49 passes both tests: with 48 days, 100 becomes 90.4.
    if (c.raceSurface == 0 && rc() == 1 && cls(0) == 0 && rest() < 50 && all().top2Rate == 100 && ti(0) >= base() - 5
        && AnyRun([&](int k) { return !niigata(k) && In(last3f(k), 300, 339); }))
        s = 100.0f;
}

void Young::g8(float &s) const
{
    if (rc() == 1 && rest() < 50 && all().top2Rate == 100 && surf().top2Rate == 100 && fin(0) == 1) {
        for (int j = 0; j < kFeatureRuns; ++j) {
            // Takes the first qualifying run that beats s, not the highest. With s at 60, a ti of
            // 70 in slot 1 and 90 in slot 2 give 70.
            if (static_cast<float>(ti(j)) > s && r.runMeetingGroup[j] >= c.raceMeetingGroup && same(j)
                && ti(j) >= base() && inWindow(j)) {
                s = static_cast<float>(ti(j));
                return;
            }
        }
    }
}

void Young::g9(float &s) const
{
    // A ti(0) of 70 becomes 105. It replaces s only when higher, and the steps for scores of 100
    // or more run later in both passes and can pull it down again.
    const float lifted = static_cast<float>(ti(0)) * 1.5f;
    if (rc() == 1 && rest() < 50 && gcls(0) > 4 && same(0) && lifted > s && In(pop(0), 1, 5) && ti(0) >= base() + 5
        && inWindow(0))
        s = lifted;
}

void Young::g10(float &s) const
{
    // Looks past a poor latest run and takes ti(1) as it stands, without the table factors.
    if (static_cast<float>(ti(1)) > s && rest() < 50 && rc() == 1 && gcls(0) > 4 && fin(0) > 5 && mg(0) > 9 && same(1)
        && cls(1) > 0 && In(fin(1), 1, 3))
        s = static_cast<float>(ti(1));
}

void Young::g13(float &s) const
{
    // Acts only from 100 up, so it can reverse an order: 100 with rest() 60 becomes 88, while 99
    // stays 99.
    if (rest() > 45 && s >= 100)
        s = s - static_cast<float>(rest()) * 0.2f;
}

void Young::g14(float &s, int top) const
{
    // The ceiling drops by pop(0): a top of 65 with pop(0) 2 offers 63, which counts only if it
    // beats s.
    const int lifted = top - pop(0);
    if (static_cast<float>(lifted) > s && c.raceType == 11 && rest() < 50 && cls(0) == 0 && fin(0) == 1
        && dist(0) >= 1600 && !niigata(0) && In(last3f(0), 300, 339))
        s = static_cast<float>(lifted);
}

void Young::g16(float &s) const
{
    if (static_cast<float>(ti(0)) > s && rest() < 90 && all().top3Rate == 100 && gcls(0) == rgc() && same(0)
        && In(fin(0), 1, 3) && In(pop(0), 1, 2) && ti(0) >= base())
        s = static_cast<float>(ti(0));
}

void Young::g17g18g19(float &s) const
{
    // For a tier() of 0 or more, G17 leaves at most 99, so G18 no longer acts. G19 comes last and
    // can pass the cap: tier() 0 and pop(0) 4 give 100 under G18, then about 110.
    if (s >= 100 && rgc() == 6 && fin(0) > 1 && pop(0) > 1) // G17
        s = static_cast<float>(99 - 2 * tier());
    if (s >= 100 && pop(0) > 3) // G18
        s = static_cast<float>(100 - tier());
    if (tier() == 0 && rest() < 50 && rc() == 1 && all().winRate == 100 && same(0) && gap(0) == 0) // G19
        s = s * 1.1f;
}

float Young::afterLoopA(int score) const
{
    // A score of 0 means that no run got in or that the rules brought it down to 0; both cases are
    // treated alike.
    if (score == 0 && fallbackAllowed()) {
        // Here ti(0) counts only half. A ti(0) of 61 with fin(0) 2 and pop(0) 3 gives 30.5 - 6 - 9
        // = 15.5, cut to 15, where the other branch gives 46.
        if (cls(0) < rc() && rgc() >= 5 && ti(0) < base())
            score = static_cast<int>(std::trunc(ti(0) * 0.5 - 3 * fin(0) - 3 * pop(0)));
        else
            score = ti(0) - 3 * fin(0) - 3 * pop(0);
    }
    score = graded11(score);
    // A fin comes off a second time, after the one runLoop took from the scoring run: ti(0) 70 and
    // fin(0) 3 give 67 in the loop and 64 here if no rule acts. From this point s is a float and
    // keeps its fractions.
    float s = static_cast<float>(score - fin(latestOrBetterRun()));

    g1(s);                                                                                   // G1
    g2(s);                                                                                   // G2
    g3(s);                                                                                   // G3
    if (cls(0) < rc() && AnyRun([&](int k) { return fin(k) > 9 && pop(k) > 5 && mg(k) > 29; })) // G4
        s = s * 0.9f;
    // One of the three latest runs with same() and ti at base() is enough as support, but the
    // value taken is ti(0) in each case.
    if (rgc() < 6 && static_cast<float>(ti(0)) > s && gcls(0) == 6 && same(0) && runType(0) == 12 && mg(0) < 10
        && surf().wins > 0 && ((ti(0) >= base() && same(0)) || (ti(1) >= base() && same(1)) || (ti(2) >= base() && same(2)))) // G5
        s = static_cast<float>(ti(0));
    const bool placedOverTwoThousand = AnyRun([&](int k) { return dist(k) >= 2000 && In(fin(k), 1, 5); });
    const char symbol2 = c.raceSymbolCode.size() > 1 ? c.raceSymbolCode[1] : '\0';
    if (gcls(0) == 6 && c.raceDistance > 2000 && symbol2 != '2' && !placedOverTwoThousand) // G6
        s = s * 0.7f;
    g7(s);  // G7
    g8(s);  // G8
    g9(s);  // G9
    g10(s); // G10
    // This floor comes before G12, which can halve it again, so 45 may end as 22.5.
    if (!(s >= 45) && tier() == 0) // G11
        s = 45.0f;
    if (surf().top3Rate == 0 && surf().runs > 2 && cls(0) < rc()) // G12
        s = s * 0.5f;
    g13(s);     // G13
    g14(s, 65); // G14
    // Uses the same gate as the fallback, so for rgc() of 5 this lift ends from August on.
    if (rest() < 90 && fallbackAllowed() && static_cast<float>(ti(0)) > s && gcls(0) > 4 && same(0) && fin(0) == 1
        && In(pop(0), 1, 3) && tier() <= 3 && inWindow(0)) // G15
        s = static_cast<float>(ti(0));
    g16(s);        // G16
    g17g18g19(s);  // G17, G18, G19
    return s;
}

float Young::afterLoopB(int score) const
{
    // There is no halved variant as in pass A: ti(0) 61, fin(0) 2 and pop(0) 3 give 46 here
    // whatever cls(0) is.
    if (score == 0 && fallbackAllowed())
        score = ti(0) - 3 * fin(0) - 3 * pop(0);
    score = graded11(score);
    float s = static_cast<float>(score - fin(latestOrBetterRun()));
    // The shared rules run in another order than in pass A. g8 and g9 wait until table H has set
    // its floors, so they must beat the raised value.
    g1(s);
    g2(s);
    g7(s);
    g10(s);
    g3(s);

    // Table H.
    if (!(s >= 65) && tier() == 0) // H1
        s = static_cast<float>(65 - fin(0));
    if (!(s >= 50) && rest() < 50 && rc() == 1 && cls(0) == 1 && pop(0) == 1 && tier() <= 3) // H2
        s = 50.0f;
    // Sets 30 without comparing, so a higher s falls. The rules below may lift it again: H5 takes
    // it to 60 if surf().runs is 0 and tier() is at most 3.
    if (rc() == 1 && c.raceSurface == 1 && std::all_of(r.tallies.jra.begin(), r.tallies.jra.end(), [](int n) { return n == 0; }) && fin(0) == 1 && pop(0) == 1) // H3
        s = 30.0f;
    if (!(s >= 60) && c.raceType == 11 && rgc() < 5 && cls(0) > 0 && pop(0) == 1 && same(0)
        && ti(0) >= base() - 10) // H4
        s = 60.0f;
    if (!(s >= 60) && rc() == 1 && surf().runs == 0 && tier() <= 3 && In(pop(0), 1, 5)) // H5
        s = 60.0f;
    // Checks the three latest runs for pop 1. The "at least rc()" form includes the stricter one,
    // so a run above rc() passes H6 at 30 and then H7 at 40.
    const auto favouriteAtClass = [&](bool above) {
        for (int k = 0; k < 3; ++k) {
            if (same(k) && (above ? cls(k) > rc() : cls(k) >= rc()) && pop(k) == 1)
                return true;
        }
        return false;
    };
    if (!(s >= 30) && favouriteAtClass(false)) // H6
        s = 30.0f;
    if (!(s >= 40) && favouriteAtClass(true)) // H7
        s = 40.0f;
    if (!(s >= 70) && c.raceGrade != "A" && rest() < 50) { // H8
        // A qualifying run is tested before the stop. A grade A run that fails does not end the
        // walk, but another run with fin or pop above 3 does.
        for (int j = 0; j < kFeatureRuns; ++j) {
            if (gcls(j) > 4 && same(j) && In(fin(j), 1, 2) && ti(j) >= base() && inWindow(j)) {
                s = 70.0f;
                break;
            }
            if (grade(j) != "A" && (fin(j) > 3 || pop(j) > 3))
                break;
        }
    }

    g8(s);
    g9(s);

    // Table J.
    if (!(s >= 30) && rest() < 50 && same(0) && gap(0) == 0 && ti(0) >= base() && ti(0) >= best() - 5) // J1
        s = 30.0f;
    // Shared by J2 and J3. With best() 80, J2 needs a ti(0) of at least 70, while J3 accepts 60
    // but also wants a top2Rate of 100.
    const bool recentWin = rest() < 50 && gap(0) == 0 && tier() <= 3 && same(0) && fin(0) == 1;
    if (!(s >= 60) && recentWin && cls(0) == 1 && ti(0) >= best() - 10) // J2
        s = 60.0f;
    else if (!(s >= 60) && recentWin && cls(0) == 0 && ti(0) >= best() - 20 && all().top2Rate == 100) // J3
        s = 60.0f;
    // J4 and J5 halve s after the floors, and J6 and J7 can then lift it again: 60 halved to 30
    // returns to 50 under J6.
    if (rgc() >= 5 && BeginsWithM(symbol(0)) && !BeginsWithM(c.raceSymbolCode)) // J4
        s = s * 0.5f;
    if (surf().top3Rate == 0 && surf().runs > 2 && rgc() >= 5) // J5
        s = s * 0.5f;
    if (!(s >= 50) && same(0) && all().top2Rate == 100 && all().wins > 2 && mg(0) < -4) // J6
        s = 50.0f;
    if (static_cast<float>(60 - pop(0)) > s && c.raceGrade != "A" && rest() < 50 && gcls(0) > 4 && same(0)
        && In(odds(0), 10, 99) && tier() <= 3) // J7
        s = static_cast<float>(60 - pop(0));

    // These close the pass as they do in pass A, so the caps of G17 and G18 also cover values set
    // by tables H and J.
    g13(s);
    g14(s, 70);
    g16(s);
    g17g18g19(s);
    return s;
}

} // namespace

BranchScores YoungBranch::Score(const RaceConditions &race, const RunnerFeatures &runner) const
{
    // Both views get the same inputs and differ only in the flag, so neither pass influences the
    // other.
    const Young a{{race, runner}, false};
    const Young b{{race, runner}, true};
    // Each pass needs its own runLoop, because the flag changes the table results and with them
    // which run is kept. Pass A goes into the first field of the result.
    return {a.afterLoopA(a.runLoop()), b.afterLoopB(b.runLoop())};
}

} // namespace kv::prediction
