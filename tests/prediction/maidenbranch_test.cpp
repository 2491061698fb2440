#include "prediction/maidenbranch.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace kv::prediction {
namespace {

using test::RaceFixture;
using test::ScoreRunner;

// A maiden race for three-year-olds at Tokyo on 2015-06-13 over 1600 m of turf (baseline 58,
// window 1200-2000 m, meeting group 5).
RaceFixture MaidenRace(int track = 11)
{
    RaceFixture f(6);
    f.race.condition[4] = 703;
    f.race.raceTypeCode = 12;
    f.race.trackCode = static_cast<std::uint8_t>(track);
    return f;
}

TEST(MaidenBranch, DebutRunner)
{
    struct Case {
        const char *what;
        int track, tier;
        float first, second;
    };
    const Case cases[] = {
        {"dirt", 24, 4, 30.0f, 30.0f},   // raised for a first dirt start
        {"dirt, tier 0", 24, 0, 30.0f, 30.0f},
        {"turf", 11, 4, 0.0f, 30.0f},    // nothing on turf ...
        {"turf, tier 0", 11, 0, 30.0f, 30.0f}, // ... unless the jockey is of tier 0
    };
    const MaidenBranch branch;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RaceFixture f = MaidenRace(c.track);
        f.setTier(0, c.tier);
        const auto s = ScoreRunner(f, 0, branch);
        EXPECT_EQ(s.scores.firstScore, c.first);
        EXPECT_EQ(s.scores.secondScore, c.second);
    }
}

TEST(MaidenBranch, SecondInANewcomerRace)
{
    // Latest run 34 days ago: 2nd in a newcomer race on turf over 1600 m at popularity 3, time
    // index 45 (43 after the finish). Pass B: tier 0 x1.1 (47) and x1.3 for a single run (61),
    // then raised to 70 - tier; tier 3 takes x1.3 only (56, then 67); tier 4 neither (43, 66).
    struct Case {
        int tier;
        float second;
    };
    const Case cases[] = {{0, 70.0f}, {3, 67.0f}, {4, 66.0f}};
    const MaidenBranch branch;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tier);
        RaceFixture f = MaidenRace();
        records::JV_KRS &run = f.addRun(0, "2015051005020411", 2, 45);
        run.condition = 701;
        run.popularity = 3;
        run.timeDiffText = "+002";
        run.lastThreeF = 355;
        f.setTier(0, c.tier);
        EXPECT_EQ(ScoreRunner(f, 0, branch).scores.secondScore, c.second);
    }
}

TEST(MaidenBranch, ThirteenTimesOnTheSinglePrecisionPath)
{
    // 97 - 2 = 95, x1.3: 95 x 1.29999995 = 123.4999954 is stored as 123.4999924 and gives 123
    // (the decimal 123.5 would give 124).
    RaceFixture f = MaidenRace();
    records::JV_KRS &run = f.addRun(0, "2015051005020411", 2, 97);
    run.condition = 701;
    run.popularity = 3;
    run.timeDiffText = "+002";
    run.lastThreeF = 355;
    f.setTier(0, 3);
    EXPECT_EQ(ScoreRunner(f, 0, MaidenBranch()).scores.secondScore, 123.0f);
}

TEST(MaidenBranch, ThousandMetreRunsOnlyInPassB)
{
    // One run: 3rd over 1000 m at Niigata at popularity 5, time index 60. In a 1400 m race for
    // three-year-olds pass A skips it and falls back to 60 - 3 = 57, first 54; for two-year-olds
    // pass A scores it: 57 less 4 for the popularity, first 50. Pass B scores it either way: 57.
    struct Case {
        int raceType;
        float first, second;
    };
    const Case cases[] = {{12, 54.0f, 57.0f}, {11, 50.0f, 57.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.raceType);
        RaceFixture f = MaidenRace();
        f.race.raceTypeCode = static_cast<std::uint8_t>(c.raceType);
        f.race.distance = 1400;
        records::JV_KRS &run = f.addRun(0, "2015051004020411", 3, 60);
        run.distance = 1000;
        run.condition = 703;
        run.popularity = 5;
        run.timeDiffText = "+003";
        const auto s = ScoreRunner(f, 0, MaidenBranch());
        EXPECT_EQ(s.scores.firstScore, c.first);
        EXPECT_EQ(s.scores.secondScore, c.second);
    }
}

TEST(MaidenBranch, SecondScoreFloorAndPenalties)
{
    // Five runs 12th at popularity 12 (or 14 the latest), 2.5 s behind, time index 20: pass B
    // scores 8, the floor raises it to 30, the five bad runs take it to 6, a latest run at
    // popularity 14 once more to 1.2.
    struct Case {
        int latestPopularity;
        float second;
    };
    const Case cases[] = {{12, 6.0f}, {14, 1.2f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.latestPopularity);
        RaceFixture f = MaidenRace();
        const char *keys[] = {"2015051005020411", "2015041205020411", "2015031505020411", "2015021505020411",
                              "2015011805020411"};
        for (int k = 0; k < 5; ++k) {
            records::JV_KRS &run = f.addRun(0, keys[k], 12, 20);
            run.condition = 703;
            run.popularity = static_cast<std::uint8_t>(k == 0 ? c.latestPopularity : 12);
            run.timeDiffText = "+025";
        }
        EXPECT_EQ(ScoreRunner(f, 0, MaidenBranch()).scores.secondScore, c.second);
    }
}

} // namespace
} // namespace kv::prediction

namespace kv::prediction {
namespace {

TEST(MaidenBranch, WholeRace)
{
    // Runner 0 is the 1000 m runner above (54 and 57); four debut runners score 0 and 30 and are
    // cleared at the end. Ratings: trunc(54 x 0.8 x 57) = 2462 plus 150 for a 3rd place in the
    // class, and 10 x 30 = 300 each; the pool of 3812 less a fifth is 3049.
    RaceFixture f = MaidenRace();
    f.race.distance = 1400;
    f.race.runnerCount = 5;
    records::JV_KRS &run = f.addRun(0, "2015051004020411", 3, 60);
    run.distance = 1000;
    run.condition = 703;
    run.popularity = 5;
    run.timeDiffText = "+003";
    f.bets.winPickCopy = 9;

    EXPECT_TRUE(f.predict());
    EXPECT_EQ(f.yosou[0].firstScore, 54.0f);
    EXPECT_EQ(f.yosou[0].secondScore, 57.0f);
    EXPECT_EQ(f.yosou[0].fairOdds, static_cast<float>(3049.0 / 2612));
    EXPECT_EQ(f.yosou[0].firstShare, 96.00001f);
    EXPECT_EQ(f.yosou[0].secondShare, 96.00001f);
    EXPECT_FALSE(f.yosou[0].noUsablePastRun);
    for (int u = 1; u < 5; ++u) {
        EXPECT_TRUE(f.yosou[u].noUsablePastRun);
        EXPECT_EQ(f.yosou[u].firstScore, 0.0f);
        EXPECT_EQ(f.yosou[u].secondScore, 0.0f);
        EXPECT_EQ(f.yosou[u].fairOdds, static_cast<float>(3049.0 / 300));
        EXPECT_EQ(f.yosou[u].firstShare, 1.0f);
    }
    EXPECT_EQ(f.bets.winPick, 1);
    EXPECT_EQ(f.bets.winPickCopy, 1);
    const int pairs[4][2] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.bets.pairs[i].first, pairs[i][0]);
        EXPECT_EQ(f.bets.pairs[i].second, pairs[i][1]);
    }
    EXPECT_EQ(f.bets.pairs[4].first, -1);
    EXPECT_EQ(f.bets.paceCode, -1); // no runner has running positions
}

} // namespace
} // namespace kv::prediction
