#include "prediction/classtwobranch.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace kv::prediction {
namespace {

using test::RaceFixture;
using test::ScoreRunner;

// A class-2 race for three-year-olds and up at Tokyo on 2015-06-13 over 1600 m of turf
// (baseline 70, meeting group 5).
RaceFixture ClassTwoRace(int runners = 6)
{
    RaceFixture f(runners);
    f.race.condition[4] = 10;
    return f;
}

// A class-2 run at Tokyo over 1600 m of turf, 0.5 s behind at popularity 6, at today's weight.
records::JV_KRS &AddRun(RaceFixture &f, const char *key, int finish, int timeIndex)
{
    records::JV_KRS &run = f.addRun(0, key, finish, timeIndex);
    run.condition = 10;
    run.popularity = 6;
    run.weightCarried = f.runners[0]->weightCarried;
    run.raceTypeCode = 13;
    return run;
}

constexpr const char *kKeys[] = {"2015051005020411", "2015041205020411", "2015031505020411", "2015021505020411",
                                 "2015011805020411", "2014122005020411"};

TEST(ClassTwoBranch, NoPastRun)
{
    // First: (-1) x 0.5 rounded toward zero, 0. Second: (-1) x 0.5 unrounded, -0.5, which a
    // jockey of tier 0 lifts to 55.
    RaceFixture f = ClassTwoRace();
    auto s = ScoreRunner(f, 0, ClassTwoBranch());
    EXPECT_EQ(s.scores.firstScore, 0.0f);
    EXPECT_EQ(s.scores.secondScore, -0.5f);
    f.setTier(0, 0);
    EXPECT_EQ(ScoreRunner(f, 0, ClassTwoBranch()).scores.secondScore, 55.0f);
}

TEST(ClassTwoBranch, SecondScoreOfAWeakJockeyIsSetFromSixtyMinusTier)
{
    // 3rd at its class at popularity 6: 47, x1.1 for tier 0 and x1.1 for tier 3 or better.
    // Tier 0: 57 or 40 are below 60 and become 55; tier 3: 52 stays.
    struct Case {
        int tier, timeIndex;
        float second;
    };
    const Case cases[] = {{0, 50, 55.0f}, {0, 36, 55.0f}, {3, 50, 52.0f}, {4, 50, 47.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tier);
        RaceFixture f = ClassTwoRace();
        AddRun(f, kKeys[0], 3, c.timeIndex);
        f.setTier(0, c.tier);
        EXPECT_EQ(ScoreRunner(f, 0, ClassTwoBranch()).scores.secondScore, c.second);
    }
}

TEST(ClassTwoBranch, PassBStopsAtTheThirdRunOnAnotherSurface)
{
    // Runs 0 and 1 give 47; run 2 (index 70) would give 66 on turf; on dirt pass B stops there.
    struct Case {
        int track;
        float second;
    };
    const Case cases[] = {{24, 47.0f}, {11, 66.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.track);
        RaceFixture f = ClassTwoRace();
        AddRun(f, kKeys[0], 3, 50);
        AddRun(f, kKeys[1], 3, 45);
        records::JV_KRS &third = AddRun(f, kKeys[2], 4, 70);
        third.trackCode = static_cast<std::uint8_t>(c.track);
        third.surface = c.track > 22 ? 1 : 0;
        EXPECT_EQ(ScoreRunner(f, 0, ClassTwoBranch()).scores.secondScore, c.second);
    }
}

TEST(ClassTwoBranch, OnlyAStrictlyHigherIndexReplacesTheScore)
{
    // The latest run gives 47; an older 2nd place with index 47 leaves it, one with 48 gives 46.
    struct Case {
        int olderIndex;
        float second;
    };
    const Case cases[] = {{47, 47.0f}, {48, 46.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.olderIndex);
        RaceFixture f = ClassTwoRace();
        AddRun(f, kKeys[0], 3, 50);
        AddRun(f, kKeys[1], 2, c.olderIndex);
        EXPECT_EQ(ScoreRunner(f, 0, ClassTwoBranch()).scores.secondScore, c.second);
    }
}

TEST(ClassTwoBranch, RunAbroadWithoutAPositionAddsOne)
{
    // Finish -1: the candidate is 60 + 1; with no counted run the record's top-three rate below
    // 12 takes x0.8: 49.
    RaceFixture f = ClassTwoRace();
    AddRun(f, "2015051000020411", 0, 60).popularity = 0;
    EXPECT_EQ(ScoreRunner(f, 0, ClassTwoBranch()).scores.secondScore, 49.0f);
}

TEST(ClassTwoBranch, GradeOneRuleSkipsTheRunsRulesStopsAndSecondScore)
{
    // Latest run 12th in a G1 under the baseline after a class-2 3rd: every candidate counts as
    // it stands, also past the stop a 2.0 s defeat at popularity 6 would make: 75 - 2 = 73. Pass B
    // writes no second score in the loop, so it comes from the latest run: (65 - 12 - 2) x 0.5.
    RaceFixture f = ClassTwoRace();
    records::JV_KRS &g1 = AddRun(f, kKeys[0], 12, 65);
    g1.gradeCode = "A";
    g1.condition = 999;
    g1.popularity = 2;
    g1.timeDiffText = "+025";
    AddRun(f, kKeys[1], 3, 66).timeDiffText = "+020";
    records::JV_KRS &older = AddRun(f, kKeys[2], 2, 75);
    older.popularity = 3;
    older.timeDiffText = "+001";
    const auto s = ScoreRunner(f, 0, ClassTwoBranch());
    EXPECT_EQ(s.scores.firstScore, 73.0f);
    EXPECT_EQ(s.scores.secondScore, 25.5f);
}

TEST(ClassTwoBranch, DirectionTallyOfTheRaceTrack)
{
    // Five right-handed dirt runs 7th, an older left-handed dirt win: the rule for a horse never
    // placed this way (x0.9) decides 13 against 14 on dirt and 9 against 10 on turf. Track 10
    // (straight turf) reads the right-handed dirt tally; track 29 none.
    struct Case {
        int track;
        float first;
    };
    const Case cases[] = {{24, 13.0f}, {23, 14.0f}, {29, 14.0f}, {10, 9.0f}, {17, 10.0f}, {11, 10.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.track);
        RaceFixture f = ClassTwoRace();
        f.race.trackCode = static_cast<std::uint8_t>(c.track);
        for (int k = 0; k < 6; ++k) {
            records::JV_KRS &run = AddRun(f, kKeys[k], k < 5 ? 7 : 1, 50);
            run.popularity = 7;
            run.timeDiffText = k < 5 ? "+012" : "-002";
            run.trackCode = 24;
            run.surface = 1;
            run.direction = k < 5 ? 0 : 1;
        }
        EXPECT_EQ(ScoreRunner(f, 0, ClassTwoBranch()).scores.firstScore, c.first);
    }
}

TEST(ClassTwoBranch, GradeOneRunSetsTheFirstScoreAndTheTopWeightCap)
{
    // 3rd in a G1 at popularity 3, 0.5 s behind: the loop gives index - 3 x1.1, then 70 for a
    // placed G1 run, then 1.5 x its index: 60 (below the 70), or 90, which 58.0 kg caps at 80.
    struct Case {
        int timeIndex;
        const char *weight;
        float first;
    };
    const Case cases[] = {{40, "580", 60.0f}, {60, "580", 80.0f}, {60, "570", 90.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.timeIndex);
        RaceFixture f = ClassTwoRace();
        f.runners[0]->weightCarried = c.weight;
        records::JV_KRS &g1 = AddRun(f, kKeys[0], 3, c.timeIndex);
        g1.gradeCode = "A";
        g1.condition = 999;
        g1.popularity = 3;
        EXPECT_EQ(ScoreRunner(f, 0, ClassTwoBranch()).scores.firstScore, c.first);
    }
}

TEST(ClassTwoBranch, WholeRace)
{
    // The G1 third above (first 90; second 57 from the loop, 60 from the run's index, x1.1, then
    // 70) against four debut runners (0 and -0.5). Ratings 90 x 70 = 6300 and 36 each; the pool
    // of 6444 less a fifth is 5155. Class 2 of five runners: the pick and four pairs.
    RaceFixture f = ClassTwoRace(5);
    f.runners[0]->weightCarried = "570";
    records::JV_KRS &g1 = AddRun(f, kKeys[0], 3, 60);
    g1.gradeCode = "A";
    g1.condition = 999;
    g1.popularity = 3;

    EXPECT_TRUE(f.predict());
    EXPECT_EQ(f.yosou[0].firstScore, 90.0f);
    EXPECT_EQ(f.yosou[0].secondScore, 70.0f);
    EXPECT_EQ(f.yosou[0].fairOdds, static_cast<float>(5155.0 / 6300));
    for (int u = 1; u < 5; ++u) {
        EXPECT_EQ(f.yosou[u].secondScore, 0.0f);
        EXPECT_EQ(f.yosou[u].fairOdds, static_cast<float>(5155.0 / 36));
    }
    EXPECT_EQ(f.bets.winPick, 1);
    const int pairs[4][2] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.bets.pairs[i].first, pairs[i][0]);
        EXPECT_EQ(f.bets.pairs[i].second, pairs[i][1]);
    }
    EXPECT_EQ(f.bets.pairs[4].first, -1);
}

} // namespace
} // namespace kv::prediction
