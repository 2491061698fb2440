#include "prediction/classonebranch.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace kv::prediction {
namespace {

using test::RaceFixture;
using test::ScoreRunner;

// The fixture's race: class level 1 for three-year-olds and up, Tokyo, 1600 m of turf on
// 2015-06-13 (baseline 64, meeting group 5). Runner 0 is three years old.

// A class-1 run at Tokyo over 1600 m of turf, 0.5 s behind at popularity 4, at today's weight.
records::JV_KRS &AddRun(RaceFixture &f, const char *key, int finish, int timeIndex)
{
    records::JV_KRS &run = f.addRun(0, key, finish, timeIndex);
    run.condition = 5;
    run.popularity = 4;
    run.weightCarried = f.runners[0]->weightCarried;
    run.raceTypeCode = 13;
    return run;
}

constexpr const char *kRun0 = "2015051005020411"; // 34 days before the race
constexpr const char *kRun1 = "2015041205020411";

TEST(ClassOneBranch, NoPastRun)
{
    // No candidate: the fallbacks round (-1) x 0.5 and (-1) x 0.4 toward zero, 0 both. Only a
    // good jockey lifts them.
    struct Case {
        int tier;
        float first, second;
    };
    const Case cases[] = {{4, 0.0f, 0.0f}, {3, 0.0f, 40.0f}, {0, 50.0f, 50.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tier);
        RaceFixture f(6);
        f.setTier(0, c.tier);
        const auto s = ScoreRunner(f, 0, ClassOneBranch());
        EXPECT_EQ(s.scores.firstScore, c.first);
        EXPECT_EQ(s.scores.secondScore, c.second);
    }
}

TEST(ClassOneBranch, PlainThirdPlace)
{
    // 60 - 3 = 57 meets no rule; the first score takes the finish off, the second does not.
    RaceFixture f(6);
    AddRun(f, kRun0, 3, 60);
    const auto s = ScoreRunner(f, 0, ClassOneBranch());
    EXPECT_EQ(s.scores.firstScore, 54.0f);
    EXPECT_EQ(s.scores.secondScore, 57.0f);
}

TEST(ClassOneBranch, RulesOnTheRunUnderExaminationDifferByIteration)
{
    // The latest run (3rd, index 50) gives 47. The older run (6th, index 62) beats it: 56, and
    // only when that run was on dirt its rule takes x0.9 (50). First score less the latest finish.
    struct Case {
        int olderTrack;
        float first;
    };
    const Case cases[] = {{24, 47.0f}, {11, 53.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.olderTrack);
        RaceFixture f(6);
        AddRun(f, kRun0, 3, 50);
        records::JV_KRS &older = AddRun(f, kRun1, 6, 62);
        older.trackCode = static_cast<std::uint8_t>(c.olderTrack);
        older.surface = c.olderTrack > 22 ? 1 : 0;
        EXPECT_EQ(ScoreRunner(f, 0, ClassOneBranch()).scores.firstScore, c.first);
    }
}

TEST(ClassOneBranch, ZeroedScoreFallsBackToHalfTheLatestRun)
{
    // Never a winner, 8th and 1.2 s behind last time: every candidate is set to 0, so the score
    // becomes (60 - 8 - 6) x 0.5 = 23 and the first score 15.
    RaceFixture f(6);
    records::JV_KRS &run = AddRun(f, kRun0, 8, 60);
    run.popularity = 6;
    run.timeDiffText = "+012";
    AddRun(f, kRun1, 2, 40).popularity = 2;
    EXPECT_EQ(ScoreRunner(f, 0, ClassOneBranch()).scores.firstScore, 15.0f);
}

TEST(ClassOneBranch, TopWeightIsHeldAtSeventy)
{
    // An easy winner as favourite: 84 x1.1 x1.1 x1.1 x1.5 x1.5 x1.2 = 299 (92, 101, 111, 166 as
    // 166.5 goes to the even neighbour, 249, 299), first 298; at 58.0 kg it is held at 70.
    struct Case {
        const char *weight;
        float first;
    };
    const Case cases[] = {{"580", 70.0f}, {"570", 298.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.weight);
        RaceFixture f(6);
        f.runners[0]->weightCarried = c.weight;
        records::JV_KRS &run = AddRun(f, kRun0, 1, 85);
        run.popularity = 1;
        run.timeDiffText = "-003";
        EXPECT_EQ(ScoreRunner(f, 0, ClassOneBranch()).scores.firstScore, c.first);
    }
}

} // namespace
} // namespace kv::prediction

namespace kv::prediction {
namespace {

TEST(ClassOneBranch, WholeRace)
{
    // The top weight above (first 70, second 299) against four debut runners (0 and 0).
    // Ratings: trunc(70 x 0.9 x 299) = 18837 plus 170 twice for the same-class win as favourite,
    // and 36 each; the pool of 19321 less a fifth is 15456, so the others stand at 429.3 and no
    // pair is made; a first score of 70 gives the win pick.
    RaceFixture f(5);
    f.runners[0]->weightCarried = "580";
    records::JV_KRS &run = AddRun(f, kRun0, 1, 85);
    run.popularity = 1;
    run.timeDiffText = "-003";

    EXPECT_TRUE(f.predict());
    EXPECT_EQ(f.yosou[0].firstScore, 70.0f);
    EXPECT_EQ(f.yosou[0].secondScore, 299.0f);
    EXPECT_EQ(f.yosou[0].fairOdds, static_cast<float>(15456.0 / 19177));
    EXPECT_EQ(f.yosou[0].firstShare, 96.00001f);
    for (int u = 1; u < 5; ++u) {
        EXPECT_EQ(f.yosou[u].fairOdds, static_cast<float>(15456.0 / 36));
        EXPECT_TRUE(f.yosou[u].noUsablePastRun);
    }
    EXPECT_EQ(f.bets.winPick, 1);
    EXPECT_EQ(f.bets.winPickCopy, 1);
    const int pairs[3][2] = {{3, 4}, {3, 5}, {4, 5}};
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(f.bets.pairs[i].first, i < 3 ? pairs[i][0] : -1) << i;
        EXPECT_EQ(f.bets.pairs[i].second, i < 3 ? pairs[i][1] : -1) << i;
    }
}

} // namespace
} // namespace kv::prediction
