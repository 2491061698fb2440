#include "prediction/classthreebranch.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace kv::prediction {
namespace {

using test::RaceFixture;
using test::ScoreRunner;

// A class-3 race for three-year-olds and up at Tokyo on 2015-06-13 over 1600 m of turf
// (baseline 74, meeting group 5, window 1200-2000).
RaceFixture ClassThreeRace(int runners = 6)
{
    RaceFixture f(runners);
    f.race.condition[4] = 16;
    return f;
}

// A run of runner 0 at Tokyo over 1600 m of turf at today's weight, class 3 unless told.
records::JV_KRS &AddRun(RaceFixture &f, const char *key, int finish, int popularity, const char *margin,
                        int timeIndex, int condition = 16)
{
    return test::AddConditionRun(f, key, finish, popularity, margin, timeIndex, condition);
}

constexpr const char *kKeys[] = {"2015051005020411", "2015041205020411", "2015031505020411", "2015021505020411",
                                 "2015011805020411", "2014122005020411", "2014112305020411", "2014102605020411"};

TEST(ClassThreeBranch, NoUsableRunScoresZero)
{
    // Without runs, and with runs that have no time index, both passes keep 0.
    RaceFixture none = ClassThreeRace();
    auto s = ScoreRunner(none, 0, ClassThreeBranch());
    EXPECT_EQ(s.scores.firstScore, 0.0f);
    EXPECT_EQ(s.scores.secondScore, 0.0f);

    RaceFixture unindexed = ClassThreeRace();
    AddRun(unindexed, kKeys[0], 1, 1, "-003", -1);
    AddRun(unindexed, kKeys[1], 2, 1, "+001", -1);
    s = ScoreRunner(unindexed, 0, ClassThreeBranch());
    EXPECT_EQ(s.scores.firstScore, 0.0f);
    EXPECT_EQ(s.scores.secondScore, 0.0f);
}

TEST(ClassThreeBranch, BeatenOutsiderAtTheClassScoresZeroAndEndsTheLoop)
{
    // Latest run 3rd at popularity 6 with index 80, an older class-3 win with index 90.
    // At class 3, 2.0 s behind: zero (and the loop ends). 1.9 s: 77, then the older win 89.
    // At class 2, 2.0 s behind: 77 x0.9 for a class-2 outsider under a weak jockey, 69, and the
    // loop ends there; 1.9 s: the older win too, 89 x0.9 = 80.
    struct Case {
        int condition;
        const char *margin;
        float first;
    };
    const Case cases[] = {{16, "+020", 0.0f}, {16, "+019", 89.0f}, {10, "+020", 69.0f}, {10, "+019", 80.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.condition) + c.margin);
        RaceFixture f = ClassThreeRace();
        AddRun(f, kKeys[0], 3, 6, c.margin, 80, c.condition);
        AddRun(f, kKeys[1], 1, 1, "-002", 90);
        EXPECT_EQ(ScoreRunner(f, 0, ClassThreeBranch()).scores.firstScore, c.first);
    }
}

TEST(ClassThreeBranch, HorseWithoutAWinBeatenLastTimeScoresZero)
{
    // Index 95 at class 3, popularity 3, never won: 3rd gives 92 x0.9 (never in the first two on
    // the surface) = 83; 4th gives 0 whatever follows.
    struct Case {
        int finish;
        float first;
    };
    for (const Case &c : {Case{3, 83.0f}, Case{4, 0.0f}}) {
        SCOPED_TRACE(c.finish);
        RaceFixture f = ClassThreeRace();
        AddRun(f, kKeys[0], c.finish, 3, "+005", 95);
        EXPECT_EQ(ScoreRunner(f, 0, ClassThreeBranch()).scores.firstScore, c.first);
    }
}

TEST(ClassThreeBranch, SecondScoreOfABeatenOutsiderZeroUnderAWeakJockey)
{
    // 3rd at popularity 8, 2.0 s behind, index 80; an older win with 90 that the stop keeps out.
    // Tier 3 or 4: zero. Tier 2: 77 x1.1 = 85, x0.9 (class-3 outsider) = 76.49999797 in double,
    // 76.5 as a float, 76 to even.
    struct Case {
        int tier;
        float second;
    };
    for (const Case &c : {Case{4, 0.0f}, Case{3, 0.0f}, Case{2, 76.0f}}) {
        SCOPED_TRACE(c.tier);
        RaceFixture f = ClassThreeRace();
        AddRun(f, kKeys[0], 3, 8, "+020", 80);
        AddRun(f, kKeys[1], 1, 1, "-002", 90);
        f.setTier(0, c.tier);
        EXPECT_EQ(ScoreRunner(f, 0, ClassThreeBranch()).scores.secondScore, c.second);
    }
}

TEST(ClassThreeBranch, TwoBadRunsStopPassAAfterTheSecondAndPassBAfterTheThird)
{
    // 8th and 9th at class 3, 1.0 s behind, indices 70 and 75, then a class-3 win with 85.
    // Pass A: 62, then 66 from run 1, where it stops. Pass B: 62, 66, then 84 from run 2.
    RaceFixture f = ClassThreeRace();
    AddRun(f, kKeys[0], 8, 5, "+010", 70);
    AddRun(f, kKeys[1], 9, 5, "+010", 75);
    AddRun(f, kKeys[2], 1, 1, "-003", 85);
    const auto s = ScoreRunner(f, 0, ClassThreeBranch());
    EXPECT_EQ(s.scores.firstScore, 66.0f);
    EXPECT_EQ(s.scores.secondScore, 84.0f);
}

TEST(ClassThreeBranch, LongRestUnderAWeakJockeyInPassB)
{
    // One class-3 win at popularity 1 with index 80: 79. After 104 days under a tier-4 jockey
    // x0.8 = 63, then x1.1 for the placed favourite = 69; after 89 days only x1.1 = 87; a tier-3
    // jockey gets x1.1 twice: 87, 96.
    struct Case {
        const char *key;
        int tier;
        float second;
    };
    const Case cases[] = {{"2015030105020411", 4, 69.0f}, {"2015031605020411", 4, 87.0f}, {"2015030105020411", 3, 96.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.tier));
        RaceFixture f = ClassThreeRace();
        AddRun(f, c.key, 1, 1, "-003", 80);
        f.setTier(0, c.tier);
        EXPECT_EQ(ScoreRunner(f, 0, ClassThreeBranch()).scores.secondScore, c.second);
    }
}

TEST(ClassThreeBranch, SecondScoreRaisedFromAWinOfTheClassWithMoreThanFourWins)
{
    // Latest run zeroes pass B (class-3 outsider 2.0 s behind under tier 4) and stops it; the
    // class-3 win before it with index 88 raises the second score to 88 x 0.8 = 70.4 in single
    // precision when the horse has five wins, not with four.
    struct Case {
        int olderWins;
        float second;
    };
    for (const Case &c : {Case{4, 70.4f}, Case{3, 0.0f}}) {
        SCOPED_TRACE(c.olderWins);
        RaceFixture f = ClassThreeRace();
        AddRun(f, kKeys[0], 4, 8, "+020", 80);
        AddRun(f, kKeys[1], 1, 1, "-003", 88);
        for (int k = 0; k < c.olderWins; ++k)
            AddRun(f, kKeys[2 + k], 1, 1, "-001", 60, 10);
        EXPECT_EQ(ScoreRunner(f, 0, ClassThreeBranch()).scores.secondScore, c.second);
    }
}

TEST(ClassThreeBranch, PassBCutsABeatenLongShotOnlyAbovePopularityFive)
{
    // Latest run 10th at class 3 after 62 days under a tier-4 jockey, an old win before it. Pass B's rule for a run
    // beaten by more than 0.9 s asks for a popularity above 5 (pass A's above 3): at popularity
    // 4 or 5 the margin changes nothing, at 6 it does.
    struct Case {
        int popularity;
        bool marginCounts;
    };
    for (const Case &c : {Case{4, false}, Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE(c.popularity);
        float second[2] = {};
        for (int beaten = 0; beaten < 2; ++beaten) {
            RaceFixture f = ClassThreeRace();
            AddRun(f, kKeys[1], 10, c.popularity, beaten ? "+010" : "+009", 80);
            AddRun(f, kKeys[2], 1, 1, "-003", 30); // a win, so that the beaten run keeps a score
            f.setTier(0, 4);
            second[beaten] = ScoreRunner(f, 0, ClassThreeBranch()).scores.secondScore;
        }
        EXPECT_GT(second[0], 0.0f);
        EXPECT_EQ(second[0] != second[1], c.marginCounts) << second[0] << " " << second[1];
    }
}

} // namespace
} // namespace kv::prediction
