/*
 * Runs one horse's past races through the steps that turn them into running-style values and
 * per-run features, and checks the numbers that come out. Apart from two direct checks of helper
 * functions, the tests add runs newest first to a fixture race and pass it to Scan, which calls
 * the steps in a fixed order. Features land in RunnerFeatures and style values in TYosou, where -1
 * marks a corner slot without a value. Many expected values depend on fractions being cut at each
 * step.
 */
#include "prediction/pastruns.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace kv::prediction {
namespace {

using test::RaceFixture;

struct Scanned {
    RunnerFeatures runner;
    TYosou yosou;
};

// Runner 0 of the fixture through the past-run steps, with its TYosou reset as the entry does.
Scanned Scan(RaceFixture &f)
{
    Scanned s;
    s.runner.entry = f.runners[0].get();
    s.runner.horse = f.horses[0].get();
    // Slots without usable positions are expected to read -1 afterwards, so the arrays need this
    // value before the steps run.
    s.yosou.firstCornerPct.fill(-1);
    s.yosou.fourthCornerPct.fill(-1);
    s.yosou.firstCornerClass.fill(-1);
    s.yosou.fourthCornerClass.fill(-1);
    const RaceConditions race = MakeRaceConditions(f.race);
    const records::HistoryList *history = f.histories[0] ? &*f.histories[0] : nullptr;
    // WriteRunningStyle gets no history of its own, so the latest runs have to be read into the
    // runner first.
    ReadLatestRuns(s.runner, history, f.emptyRun, f.race);
    WriteRunningStyle(s.runner, race, s.yosou);
    ScanRunner(s.runner, history, race);
    return s;
}

void SetCorners(records::JV_KRS &run, int c1, int c2, int c3, int c4)
{
    run.cornerPosition = {static_cast<std::int16_t>(c1), static_cast<std::int16_t>(c2),
                          static_cast<std::int16_t>(c3), static_cast<std::int16_t>(c4)};
}

// Addresses are compared, so the result has to be the stored run itself or the shared empty
// record, not a copy of either. A null item, an index past the end or below zero and a null list
// all give the empty record.
TEST(PastRuns, ItemOrEmptyRecord)
{
    RaceFixture f(5);
    const records::JV_KRS &run = f.addRun(0, "2015051005020411", 2, 70);
    f.histories[0]->push_back(nullptr);
    const records::HistoryList *list = &*f.histories[0];
    EXPECT_EQ(&ItemOrEmptyRecord(list, 0, f.emptyRun), &run);
    EXPECT_EQ(&ItemOrEmptyRecord(list, 1, f.emptyRun), &f.emptyRun);
    EXPECT_EQ(&ItemOrEmptyRecord(list, 2, f.emptyRun), &f.emptyRun);
    EXPECT_EQ(&ItemOrEmptyRecord(list, -1, f.emptyRun), &f.emptyRun);
    EXPECT_EQ(&ItemOrEmptyRecord(nullptr, 0, f.emptyRun), &f.emptyRun);
}

TEST(PastRuns, RestDaysAndCampaign)
{
    // The race is on 2015-06-13.
    struct Case {
        const char *what;
        int abnormal0;
        int arrival0;
        const char *run0;
        int restDays;
        int campaign;
    };
    // The campaign count starts at 1, as the horse without runs further down shows. In the first
    // case the gaps of 34 and 28 days add one each, giving 3.
    const Case cases[] = {
        // 34 days, 28 days, then a gap of 113 days ends the campaign.
        {"three runs", 0, 3, "2015051005020411", 34, 3},
        // A scratched latest run does not count: rest from the run before, campaign stops at once.
        {"scratched latest", 1, 0, "2015051005020411", 62, 1},
        // More than 59 days since the latest run starts a new campaign.
        {"long rest", 0, 3, "2015040405020411", 70, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RaceFixture f(5);
        records::JV_KRS &run0 = f.addRun(0, c.run0, c.arrival0, 70);
        run0.abnormalCode = static_cast<std::uint8_t>(c.abnormal0);
        // The long-rest case has its latest run on 2015-04-04, so its second run must be older
        // than the 2015-04-12 used by the others.
        f.addRun(0, std::string(c.run0) == "2015040405020411" ? "2015030805020411" : "2015041205020411", 2, 68);
        f.addRun(0, "2014122005020411", 1, 66);
        const Scanned s = Scan(f);
        EXPECT_EQ(s.runner.restDays, c.restDays);
        EXPECT_EQ(s.runner.longRest, c.restDays > 89);
        EXPECT_EQ(s.runner.campaignRuns, c.campaign);
    }

    // No real run among the five: the rest is the gap before the first later run with an order.
    RaceFixture f(5);
    f.addRun(0, "2015051005020411", 0, -1).abnormalCode = 3;
    f.addRun(0, "2015041205020411", 12, -1).abnormalCode = 3;
    const Scanned s = Scan(f);
    // From 2015-04-12 to 2015-05-10 is 28 days; the date of today's race does not enter.
    EXPECT_EQ(s.runner.restDays, 28);
    EXPECT_EQ(s.runner.campaignRuns, 1);

    RaceFixture none(5);
    const Scanned n = Scan(none);
    EXPECT_EQ(n.runner.restDays, 0);
    EXPECT_EQ(n.runner.campaignRuns, 1);
    EXPECT_EQ(n.runner.latestRealRun, -1);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(n.runner.runClass[k], -1);
        EXPECT_EQ(n.runner.timeIndex[k], -1);
        EXPECT_FALSE(n.runner.sameSurface[k]);
        EXPECT_EQ(n.runner.runSurface[k], 0);
    }
    EXPECT_EQ(n.runner.all.runs, 0);
    // With no runs the rate is 0, where dividing 0 by 0 in floating point would give NaN.
    EXPECT_EQ(n.runner.all.top3Rate, 0.0f);
    EXPECT_EQ(n.runner.turf.winRate, 0.0f);
}

TEST(PastRuns, CornerClassThresholds)
{
    struct Case {
        int pct, position, threshold, expected;
    };
    // A percentage of 0 gives no class, and one above 70 gives class 3. Class 0 needs at most 20
    // percent and a place no worse than 2nd: 20 with 2nd is 0, 20 with 3rd is 1. In between, the
    // threshold itself still counts as class 1, but a place behind 6th makes it class 2: 30
    // percent in 7th is 2, in 6th it is 1.
    const Case cases[] = {
        {0, 5, 45, -1}, {71, 12, 45, 3}, {70, 12, 45, 2}, {20, 2, 45, 0}, {20, 3, 45, 1},
        {21, 1, 45, 1}, {45, 5, 45, 1}, {46, 5, 45, 2}, {40, 5, 40, 1}, {41, 5, 40, 2},
        {30, 7, 45, 2}, {30, 6, 45, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CornerClass(c.pct, c.position, c.threshold), c.expected) << c.pct << " " << c.position;
}

TEST(PastRuns, PositionsAndStyleOfOneRun)
{
    struct Case {
        const char *what;
        int c1, c4, field;
        int firstPct, fourthPct, firstClass, fourthClass;
        int bestFirst, bestFourth, style, lateStyle;
    };
    // Percentages are cut, not rounded: 7 of 16 is 43.75 and gives 43. The late style need not
    // repeat the run's own class: 42 percent in 6th is class 2 at the fourth corner, yet the late
    // style is 1, as CornerClass gives with a threshold of 45. In the last row 7th place makes
    // class 2 under either threshold, and the value gains 10.
    const Case cases[] = {
        // 6th of 14 is 42 %: under the first corner's 45 but over the fourth corner's 40.
        {"42 percent", 6, 6, 14, 42, 42, 1, 2, 42, 42, 1, 1},
        {"led", 1, 1, 16, 6, 6, 0, 0, 6, 6, 0, 0},
        {"back", 12, 10, 16, 75, 62, 3, 2, 75, 62, 3, 2},
        // Class 2 below 50 gains 10.
        {"class 2 gains", 5, 7, 16, 31, 43, 1, 2, 31, 53, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RaceFixture f(5);
        records::JV_KRS &run = f.addRun(0, "2015051005020411", 3, 70);
        SetCorners(run, c.c1, 0, 0, c.c4);
        run.starterCount = static_cast<std::uint8_t>(c.field);
        const Scanned s = Scan(f);
        EXPECT_EQ(s.yosou.firstCornerPct[0], c.firstPct);
        EXPECT_EQ(s.yosou.fourthCornerPct[0], c.fourthPct);
        EXPECT_EQ(s.yosou.firstCornerClass[0], c.firstClass);
        EXPECT_EQ(s.yosou.fourthCornerClass[0], c.fourthClass);
        EXPECT_EQ(s.yosou.firstCornerPct[1], -1);
        EXPECT_EQ(s.yosou.bestFirstCornerValue, c.bestFirst);
        EXPECT_EQ(s.yosou.bestFourthCornerValue, c.bestFourth);
        EXPECT_EQ(s.yosou.styleClass, c.style);
        EXPECT_EQ(s.yosou.lateStyleClass, c.lateStyle);
        EXPECT_EQ(s.runner.styleClass, c.style);
    }
}

TEST(PastRuns, RunWithoutFinalPositionHasNoPositions)
{
    RaceFixture f(5);
    records::JV_KRS &run = f.addRun(0, "2015051005020411", 3, 70);
    SetCorners(run, 4, 4, 4, 4);
    // Corner places are present, but without a final place they are not used.
    run.finalPlace = 0;
    const Scanned s = Scan(f);
    EXPECT_EQ(s.yosou.firstCornerPct[0], -1);
    EXPECT_EQ(s.yosou.styleClass, -1);
    EXPECT_EQ(s.yosou.lateStyleClass, -1);
    // The best values become 100 when no run has positions, while the style classes stay at -1.
    EXPECT_EQ(s.yosou.bestFirstCornerValue, 100);
    EXPECT_EQ(s.yosou.bestFourthCornerValue, 100);
}

TEST(PastRuns, BestRunOfFourWithPositions)
{
    // Turf 1600 m runs into a turf 1600 m race: relevance 8, +1 for a good finish; the latest was a
    // beaten favourite far back (-5).
    RaceFixture f(5);
    records::JV_KRS &r0 = f.addRun(0, "2015051005020411", 12, 70);
    SetCorners(r0, 8, 0, 0, 8);
    r0.popularity = 1;
    r0.timeDiff = 15;
    records::JV_KRS &r1 = f.addRun(0, "2015041205020411", 9, 70);
    SetCorners(r1, 6, 0, 0, 6);
    r1.timeDiff = 25;
    records::JV_KRS &r2 = f.addRun(0, "2015031505020411", 1, 70);
    SetCorners(r2, 1, 0, 0, 1);
    r2.timeDiff = -3;
    records::JV_KRS &r3 = f.addRun(0, "2015021505020411", 5, 70);
    SetCorners(r3, 4, 0, 0, 4);
    r3.timeDiff = 8;
    // Relevance 3, 8, 9, 9: run 1 becomes the best; runs 2 and 3 come after two runs were seen
    // and can only be the second. (2 x 37 + 6) / 3 = 26.
    const Scanned s = Scan(f);
    // 6th of 16 gives 37 and 1st gives 6, and 80 / 3 is cut to 26. Each run has the same place at
    // both corners, so both values agree.
    EXPECT_EQ(s.yosou.bestFirstCornerValue, 26);
    EXPECT_EQ(s.yosou.bestFourthCornerValue, 26);
    EXPECT_EQ(s.yosou.styleClass, 1);
    EXPECT_EQ(s.yosou.lateStyleClass, 1);
}

TEST(PastRuns, BestValueAdjustments)
{
    struct Case {
        const char *what;
        const char *runKey;
        int raceDistance;
        int condition;
        int runTrack;
        int c1, c4;
        int bestFirst, bestFourth, style, lateStyle;
    };
    // Cutting after each factor matters: 18 x 1.2 = 21.6 becomes 21, and 21 x 1.5 = 31.5 becomes
    // 31, then 41. A single factor of 1.8 would give 32 and so 42. The other rows start from 18
    // (3rd of 16) and 25 (4th of 16) and reach 72 and 75, both above 70 and so class 3.
    const Case cases[] = {
        // 120 days off: x1.2 (12, 18 -> 14, 21), x1.5 (21, 31), then +10 with a floor of 30.
        {"long rest", "2015021305020411", 1600, 5, 11, 2, 3, 31, 41, 1, 1},
        // No sprint run for a 1200 m race: x4.
        {"no sprint run", "2015051005020411", 1200, 5, 11, 3, 3, 72, 72, 3, 3},
        // A class-3 turf race after dirt runs only: at least 20, then x3.
        {"new surface", "2015051005020411", 1600, 16, 23, 4, 4, 75, 75, 3, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RaceFixture f(5);
        f.race.distance = static_cast<std::uint16_t>(c.raceDistance);
        f.race.condition[4] = static_cast<std::int16_t>(c.condition);
        records::JV_KRS &run = f.addRun(0, c.runKey, 3, 70);
        SetCorners(run, c.c1, 0, 0, c.c4);
        run.trackCode = static_cast<std::uint8_t>(c.runTrack);
        run.condition = 5;
        const Scanned s = Scan(f);
        EXPECT_EQ(s.yosou.bestFirstCornerValue, c.bestFirst);
        EXPECT_EQ(s.yosou.bestFourthCornerValue, c.bestFourth);
        EXPECT_EQ(s.yosou.styleClass, c.style);
        EXPECT_EQ(s.yosou.lateStyleClass, c.lateStyle);
    }
}

TEST(PastRuns, PerRunValuesAndTallies)
{
    RaceFixture f(5);
    // The id starts with the birth year: 2011 against a race in 2015 makes the age 4.
    f.horses[0]->horseId = "2011104321";
    records::JV_KRS &won = f.addRun(0, "2015051005020411", 1, 72);
    won.timeDiffText = "-003";
    won.popularity = 2;
    won.condition = 5;
    won.lastThreeF = 345;
    won.weightCarried = "550";
    won.surface = 0;
    won.direction = 1;
    // This run keeps its slot, so the run after it is read at index 2, but it stays out of the
    // tallies.
    records::JV_KRS &abroad = f.addRun(0, "2015040100000011", 0, -1);
    abroad.finalPlace = 0;
    abroad.trackCode = 24;
    abroad.distance = 2000;
    records::JV_KRS &third = f.addRun(0, "2015031501020411", 3, 65);
    third.timeDiffText = "+012";
    third.trackCode = 24;
    third.surface = 1;
    third.direction = 0;
    third.distance = 1700;
    third.gradeCode = "A";
    third.condition = 999;

    const Scanned s = Scan(f);
    const RunnerFeatures &r = s.runner;
    EXPECT_EQ(r.age, 4);
    EXPECT_EQ(r.carriedWeight, 560);
    EXPECT_EQ(r.latestRealRun, 0);
    EXPECT_EQ(r.finish[0], 1);
    EXPECT_EQ(r.margin[0], -3);
    EXPECT_EQ(r.finish[1], -1); // abroad without an order
    EXPECT_EQ(r.margin[2], 12);
    EXPECT_EQ(r.runClass[0], 1);
    EXPECT_EQ(r.runClass[2], 4);
    EXPECT_EQ(r.runGradeClass[2], 6);
    EXPECT_EQ(r.runClass[3], -1);
    EXPECT_EQ(r.runSurface[2], 1);
    EXPECT_FALSE(r.sameSurface[2]);
    EXPECT_TRUE(r.sameSurface[0]);
    // Race distance less run distance: 1600 - 1700. An empty slot gives 0, the same as a run over
    // today's distance.
    EXPECT_EQ(r.distanceGap[2], -100);
    EXPECT_EQ(r.distanceGap[3], 0);
    EXPECT_FALSE(r.runOffMainCourse[0]);
    EXPECT_TRUE(r.runOffMainCourse[2]);
    EXPECT_EQ(r.runMeetingGroup[0], 5);
    EXPECT_EQ(r.runMeetingGroup[1], 0);
    EXPECT_EQ(r.runMeetingGroup[2], 4);
    EXPECT_EQ(r.runLast3F[0], 345);
    EXPECT_EQ(r.runWeight[0], 550);
    EXPECT_EQ(r.runCourse[2], 1);
    // The abroad run has no final position and is not counted.
    EXPECT_EQ(r.all.runs, 2);
    EXPECT_EQ(r.all.wins, 1);
    EXPECT_EQ(r.all.winRate, 50.0f);
    EXPECT_EQ(r.all.top3Rate, 100.0f);
    EXPECT_EQ(r.turf.runs, 1);
    EXPECT_EQ(r.dirt.runs, 1);
    EXPECT_EQ(r.dirt.top2Rate, 0.0f);
    EXPECT_EQ(r.dirt.top3Rate, 100.0f);
    EXPECT_EQ(r.onSurface.wins, 1);
    // The first index is the direction, the second the finish less one: the win is [1][0] and the
    // 3rd place [0][2].
    EXPECT_EQ(r.tallies.turfByDirection[1][0], 1);
    EXPECT_EQ(r.tallies.dirtByDirection[0][2], 1);
    EXPECT_EQ(r.tallies.dirtByDistance[1][2], 1);
    EXPECT_EQ(r.jra.runs, 2);
}

} // namespace
} // namespace kv::prediction
