#include "prediction/youngbranch.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace kv::prediction {
namespace {

using test::RaceFixture;
using test::ScoreRunner;

// A class-1 race for three-year-olds at Tokyo on 2015-06-13 over 1600 m of turf: baseline 62,
// window 1200-2000 m, meeting group 5.
RaceFixture YoungRace(int raceType = 12)
{
    RaceFixture f(6);
    f.race.raceTypeCode = static_cast<std::uint8_t>(raceType);
    return f;
}

// A class-1 run on turf over 1600 m at Tokyo, 0.5 s behind at popularity 4, carrying today's
// weight.
records::JV_KRS &AddRun(RaceFixture &f, const char *key, int finish, int timeIndex)
{
    records::JV_KRS &run = f.addRun(0, key, finish, timeIndex);
    run.condition = 5;
    run.popularity = 4;
    run.weightCarried = "560";
    run.raceTypeCode = 12;
    return run;
}

constexpr const char *kRun0 = "2015051005020411"; // 34 days before the race
constexpr const char *kRun1 = "2015041205020411";

TEST(YoungBranch, PlainThirdPlace)
{
    // 60 - 3 = 57 meets no rule; the first and second scores take the finish off: 54.
    RaceFixture f = YoungRace();
    AddRun(f, kRun0, 3, 60);
    const auto s = ScoreRunner(f, 0, YoungBranch());
    EXPECT_EQ(s.scores.firstScore, 54.0f);
    EXPECT_EQ(s.scores.secondScore, 54.0f);
}

TEST(YoungBranch, FarDistancesAreSkippedForThreeYearOldsOnly)
{
    // An older run with time index 70 (67 after its finish) beats the latest run's 57 when it
    // is scored; 800 m longer than today's race it is not, for three-year-olds.
    struct Case {
        const char *what;
        int raceType, distance;
        float first;
    };
    const Case cases[] = {
        {"three-year-olds, 2400 m", 12, 2400, 54.0f},
        {"three-year-olds, 2300 m", 12, 2300, 64.0f},
        {"two-year-olds, 2400 m", 11, 2400, 64.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RaceFixture f = YoungRace(c.raceType);
        AddRun(f, kRun0, 3, 60);
        AddRun(f, kRun1, 3, 70).distance = static_cast<std::uint16_t>(c.distance);
        EXPECT_EQ(ScoreRunner(f, 0, YoungBranch()).scores.firstScore, c.first);
    }
}

TEST(YoungBranch, LaterRunReplacesOnlyTheAdjustedScore)
{
    // The latest run 1.2 s behind at its class: 57 x0.9 = 51. An older run with time index 55
    // beats 51 and starts again from 52, which the same latest-run rule takes to 47 (first 44);
    // one with 51 does not beat it (first 48).
    struct Case {
        int olderIndex;
        float first;
    };
    const Case cases[] = {{55, 44.0f}, {51, 48.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.olderIndex);
        RaceFixture f = YoungRace();
        AddRun(f, kRun0, 3, 60).timeDiffText = "+012";
        AddRun(f, kRun1, 3, c.olderIndex);
        EXPECT_EQ(ScoreRunner(f, 0, YoungBranch()).scores.firstScore, c.first);
    }
}

TEST(YoungBranch, BadRunAtTheRaceClassEndsTheLoop)
{
    // Latest run 11th at popularity 6 in its class: 50 - 11 = 39, x0.9, x0.95, x0.8 = 26. Beaten
    // 1.5 s it ends the loop (first 26 - 11 = 15); beaten 0.9 s the older run counts (43).
    struct Case {
        const char *margin;
        float first;
    };
    const Case cases[] = {{"+015", 15.0f}, {"+009", 43.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.margin);
        RaceFixture f = YoungRace();
        records::JV_KRS &latest = AddRun(f, kRun0, 11, 50);
        latest.popularity = 6;
        latest.timeDiffText = c.margin;
        AddRun(f, kRun1, 3, 70);
        EXPECT_EQ(ScoreRunner(f, 0, YoungBranch()).scores.firstScore, c.first);
    }
}

TEST(YoungBranch, FallbackAndGradedRacesFromAugust)
{
    // The only run, over 1000 m, is never scored in a 1600 m race for three-year-olds. In a G3
    // in July the fallback halves its index: 50 x 0.5 - 15 - 18 = -8, first -8 - 5 = -13. From
    // August the score stays 0 and the first score is minus the finish: -5.
    struct Case {
        const char *race, *run;
        int month, day;
        float first;
    };
    const Case cases[] = {
        {"2015071906030411", "2015061405020411", 7, 19, -13.0f},
        {"2015092006040511", "2015081604020411", 9, 20, -5.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.race);
        RaceFixture f = YoungRace();
        f.race.raceKey = c.race;
        f.race.courseCode = "06";
        f.race.month = static_cast<std::uint8_t>(c.month);
        f.race.day = static_cast<std::uint8_t>(c.day);
        f.race.gradeCode = "C";
        f.race.condition[4] = 999;
        records::JV_KRS &run = AddRun(f, c.run, 5, 50);
        run.distance = 1000;
        run.condition = 16;
        run.popularity = 6;
        run.timeDiffText = "+008";
        EXPECT_EQ(ScoreRunner(f, 0, YoungBranch()).scores.firstScore, c.first);
    }
}

TEST(YoungBranch, PassBTakesTheBareBestAfterAGradeOneRun)
{
    // 10th in a G1 at popularity 8, time index 65: pass B keeps 65 - 10 = 55 without a rule (the
    // rule for a horse never placed would take it to a tenth), second 45.
    RaceFixture f = YoungRace();
    records::JV_KRS &run = AddRun(f, kRun0, 10, 65);
    run.gradeCode = "A";
    run.condition = 999;
    run.popularity = 8;
    run.timeDiffText = "+012";
    EXPECT_EQ(ScoreRunner(f, 0, YoungBranch()).scores.secondScore, 45.0f);
}

TEST(YoungBranch, WinnerWithoutJraRunsGetsThirtyOnDirt)
{
    // A dirt class-1 race; the latest run won as favourite, time index 55: 54, x1.1 = 59, second
    // 58. Run at a local racecourse the runner has no JRA finish and H3 sets 30.
    struct Case {
        const char *key;
        float second;
    };
    const Case cases[] = {{"2015051042020411", 30.0f}, {"2015051005020411", 58.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        RaceFixture f = YoungRace();
        f.race.trackCode = 24; // baseline 60
        records::JV_KRS &run = AddRun(f, c.key, 1, 55);
        run.trackCode = 24;
        run.surface = 1;
        run.popularity = 1;
        run.timeDiffText = "-003";
        EXPECT_EQ(ScoreRunner(f, 0, YoungBranch()).scores.secondScore, c.second);
    }
}

TEST(YoungBranch, ScoresOfAHundredAreCapped)
{
    // A maiden winner with a fast finish over turf: first score 100, which a latest popularity
    // above 3 brings to 100 - tier.
    struct Case {
        int popularity;
        float first;
    };
    const Case cases[] = {{4, 96.0f}, {3, 100.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.popularity);
        RaceFixture f = YoungRace();
        records::JV_KRS &run = AddRun(f, kRun0, 1, 60);
        run.condition = 703;
        run.popularity = static_cast<std::uint8_t>(c.popularity);
        run.lastThreeF = 330;
        run.timeDiffText = "-002";
        EXPECT_EQ(ScoreRunner(f, 0, YoungBranch()).scores.firstScore, c.first);
    }

    // 2nd in a G1 at popularity 2 with time index 110, in a G1: 99 - 2 x tier.
    for (int tier : {4, 1}) {
        SCOPED_TRACE(tier);
        RaceFixture f = YoungRace();
        f.race.gradeCode = "A";
        f.race.condition[4] = 999;
        f.setTier(0, tier);
        records::JV_KRS &run = AddRun(f, kRun0, 2, 110);
        run.gradeCode = "A";
        run.condition = 999;
        run.popularity = 2;
        run.weightCarried = "570";
        run.timeDiffText = "+001";
        EXPECT_EQ(ScoreRunner(f, 0, YoungBranch()).scores.firstScore, static_cast<float>(99 - 2 * tier));
    }
}

} // namespace
} // namespace kv::prediction

namespace kv::prediction {
namespace {

TEST(YoungBranch, WholeRace)
{
    // Runner 0 is the plain third (54 and 54); four debut runners score -1 twice. Ratings:
    // trunc(54 x 0.8 x 54) = 2332 plus 150, and 36 each; the pool of 2626 less a fifth is 2100.
    // Class 1 fills up with pairs among the runners in places 2 to 4 by first score, debut
    // runners too.
    RaceFixture f = YoungRace();
    f.race.runnerCount = 5;
    AddRun(f, kRun0, 3, 60);

    EXPECT_TRUE(f.predict());
    EXPECT_EQ(f.yosou[0].firstScore, 54.0f);
    EXPECT_EQ(f.yosou[0].secondScore, 54.0f);
    EXPECT_EQ(f.yosou[0].fairOdds, static_cast<float>(2100.0 / 2482));
    EXPECT_EQ(f.yosou[0].firstShare, 96.00001f);
    for (int u = 1; u < 5; ++u) {
        EXPECT_EQ(f.yosou[u].firstScore, 0.0f);
        EXPECT_EQ(f.yosou[u].fairOdds, static_cast<float>(2100.0 / 36));
        EXPECT_EQ(f.yosou[u].secondShare, 1.0f);
    }
    EXPECT_EQ(f.bets.winPick, 1);
    const int pairs[6][2] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {3, 4}, {3, 5}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(f.bets.pairs[i].first, pairs[i][0]);
        EXPECT_EQ(f.bets.pairs[i].second, pairs[i][1]);
    }
    EXPECT_EQ(f.bets.pairs[6].first, -1);
}

} // namespace
} // namespace kv::prediction
