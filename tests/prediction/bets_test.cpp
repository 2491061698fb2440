/*
 * Checks the arithmetic from ratings to bets with hand-worked numbers. Rating turns two scores and
 * a few features into a whole number; SuggestBets turns a field's ratings and scores into fair
 * odds, shares, one win pick and up to ten pairs. The earlier tests call these directly with given
 * values; the later ones go through predict() with fixed scores, so that excluded and blocking
 * runners are met on the full path. Floats are compared exactly, which also pins the rounding.
 * Runners are counted from 0, the numbers in the bets from 1.
 */
#include "prediction/bets.h"
#include "prediction/rating.h"

#include <vector>

#include <gtest/gtest.h>

#include "fixture.h"

namespace kv::prediction {
namespace {

using test::FixedScores;
using test::RaceFixture;

TEST(Rating, FromTheTwoScores)
{
    RaceFixture f(5);
    const RaceConditions race = MakeRaceConditions(f.race); // class level 1, turf 1600 m
    struct Case {
        const char *what;
        float first, second;
        int popularity0, finish0, runClass0, tier;
        int rating;
    };
    // The rating is cut to a whole number: 85 x 0.95 x 50 is 4037.5 and gives 4037. A runClass0 of
    // -1 differs from the race's class 1, so those rows get no same-class amount.
    const Case cases[] = {
        {"85 x 0.95 x 50", 85.0f, 50.0f, 7, 5, -1, 4, 4037},
        {"band of 20", 20.0f, 10.0f, 0, 0, -1, 4, 80},
        {"band of 90", 90.0f, 2.5f, 0, 0, -1, 4, 225},
        {"weak first, second counts ten times", 10.0f, 3.5f, 7, 5, -1, 4, 35},
        {"weak first, no second: from the latest run", 10.0f, 0.0f, 7, 5, -1, 4, 24},
        // 10 x 15.1999998 is 151.999998: 151, where a single-precision product rounds to 152.
        {"weak first, second just below 15.2", 10.0f, 15.1999998f, 7, 5, -1, 4, 151},
        // Latest run 1st in the same class at popularity 1, tier 1: 30 x 17 twice.
        {"same-class winner", 85.0f, 50.0f, 1, 1, 1, 1, 4037 + 1020},
        {"same-class winner, tier 4", 85.0f, 50.0f, 1, 1, 1, 4, 4037 + 340},
        {"6th in the same class at popularity 4", 85.0f, 50.0f, 4, 6, 1, 0, 4037},
        {"3rd at popularity 3", 0.0f, 0.0f, 3, 3, 1, 3, 30 + 450 + 450},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RunnerFeatures r;
        r.popularity[0] = c.popularity0;
        r.finish[0] = c.finish0;
        r.runClass[0] = c.runClass0;
        r.runDistance[0] = 1600;
        r.jockeyTier = c.tier;
        EXPECT_EQ(Rating(r, race, c.first, c.second), c.rating);
    }
}

TEST(Rating, DirtDebutAfterOneRunAtAnotherDistance)
{
    RaceFixture f(5);
    f.race.trackCode = 24; // dirt 1600 m: window 1200-2000
    const RaceConditions race = MakeRaceConditions(f.race);
    RunnerFeatures r;
    r.runClass[0] = 3;
    r.runDistance[0] = 2400;
    r.all.runs = 1;
    // Outside the window and never on dirt, the second score counts a hundred times: 1.5 gives
    // 150. At 2000, which the window still includes, or with one dirt run behind it, it counts ten
    // times: 15.
    EXPECT_EQ(Rating(r, race, 0.0f, 1.5f), 150);
    r.runDistance[0] = 2000;
    EXPECT_EQ(Rating(r, race, 0.0f, 1.5f), 15);
    r.runDistance[0] = 2400;
    r.dirt.runs = 1;
    EXPECT_EQ(Rating(r, race, 0.0f, 1.5f), 15);
}

// The race tail over a small field, ratings and scores given.
struct Tail {
    RaceFixture fixture;
    RaceConditions race;
    std::vector<TYosou> yosou;
    std::vector<int> rating;
    std::vector<int> tiers;
    BetSuggestion bets;

    explicit Tail(int n) : fixture(n), yosou(n), rating(n, 100), tiers(n, 4)
    {
        // This reads the fixture once. A test that changes fixture.race afterwards must build race
        // again, or SuggestBets sees the old conditions.
        race = MakeRaceConditions(fixture.race);
    }

    // The result tells whether the race reached the bet stage, not whether a bet was found: it can
    // be true while winPick stays -1.
    bool run(int blocking = 0)
    {
        race.runnerCount = static_cast<int>(yosou.size());
        return SuggestBets(race, yosou, rating, tiers, blocking, bets);
    }
};

TEST(Bets, FairOdds)
{
    Tail t(3);
    t.rating = {100, 0, 300};
    t.run();
    // Pool 400 less a fifth: 320.
    EXPECT_EQ(t.yosou[0].fairOdds, 3.2f);
    EXPECT_EQ(t.yosou[1].fairOdds, 999.9f);
    EXPECT_EQ(t.yosou[2].fairOdds, 1.0666667f);

    Tail zero(3);
    // A pool of 0 before the fifth comes off counts as no pool: the odds stay 0, unlike the 999.9
    // of a zero rating within a real pool.
    zero.rating = {0, 0, 0};
    zero.run();
    for (const TYosou &y : zero.yosou)
        EXPECT_EQ(y.fairOdds, 0.0f);

    // Odds above 999.9 are held there.
    Tail longShot(2);
    longShot.rating = {100000, 1};
    longShot.run();
    EXPECT_EQ(longShot.yosou[1].fairOdds, 999.9f);
}

TEST(Bets, EveryRatingJoinsThePool)
{
    Tail t(3);
    t.rating = {50, -10, 20};
    t.run();
    // Pool 60 less a fifth: 48; a negative rating has no odds of its own.
    EXPECT_EQ(t.yosou[0].fairOdds, 0.96f);
    EXPECT_EQ(t.yosou[1].fairOdds, 999.9f);
    EXPECT_EQ(t.yosou[2].fairOdds, 2.4f);

    // A field without a positive rating has a pool, so no runner keeps 0.
    Tail none(3);
    none.rating = {-5, 0, -3};
    none.run();
    for (const TYosou &y : none.yosou)
        EXPECT_EQ(y.fairOdds, 999.9f);

    // A pool that the fifth takes to 0 gives no odds either.
    Tail tiny(2);
    // 0.8 is cut to the whole number 0. The pool was 1 before that, so the runner gets 999.9 and
    // not the 0 of an empty pool.
    tiny.rating = {1, 0};
    tiny.run();
    EXPECT_EQ(tiny.yosou[0].fairOdds, 999.9f);
}

TEST(Bets, APoolBelowZeroGivesNoOddsAndNoBet)
{
    // Pool -40, -32 after the fifth: -32 / 50 is no price, so the top runner is not bet on.
    Tail t(3);
    t.rating = {50, -100, 10};
    // 90 is above the 60 that class 1 asks for, so only the missing price keeps the pick at -1.
    t.yosou[0].firstScore = 90.0f;
    t.yosou[0].secondScore = 90.0f;
    t.yosou[2].firstScore = t.yosou[2].secondScore = 40.0f;
    EXPECT_TRUE(t.run());
    for (const TYosou &y : t.yosou)
        EXPECT_EQ(y.fairOdds, 999.9f);
    EXPECT_EQ(t.bets.winPick, -1);
    for (const auto &p : t.bets.pairs)
        EXPECT_EQ(p.first, -1);
}

TEST(Bets, Shares)
{
    Tail one(10);
    // A first score of 10 or more must be in the field, or the no-bet stage would clear the
    // scores. With ten runners, 90 is shared out by score and 1 goes to each: the sole scorer gets
    // 12 / 12 x 90 + 1.
    one.yosou[4].firstScore = 12.0f;
    one.yosou[4].secondScore = 30.0f;
    one.yosou[7].secondScore = 10.0f;
    one.run();
    for (int u = 0; u < 10; ++u)
        EXPECT_EQ(one.yosou[u].firstShare, u == 4 ? 91.00001f : 1.0f) << u;
    // 30 and 10 of 40, times 90.
    EXPECT_EQ(one.yosou[4].secondShare, 68.50001f);
    EXPECT_EQ(one.yosou[7].secondShare, 23.50001f);
    EXPECT_EQ(one.yosou[0].secondShare, 1.0f);

    // Excluded runners do not count in the field.
    Tail scratched(10);
    scratched.yosou[0].firstScore = 15.0f;
    // Eight runners are left, so 92 is shared out: 92 + 1 for the only score.
    scratched.yosou[8].excluded = true;
    scratched.yosou[9].excluded = true;
    scratched.run();
    EXPECT_EQ(scratched.yosou[0].firstShare, 93.00001f);
    EXPECT_EQ(scratched.yosou[9].firstShare, 1.0f);
}

TEST(Bets, WinPick)
{
    struct Case {
        const char *what;
        int condition, raceType, month, day;
        const char *grade;
        int runners;
        float top;
        int topTier;
        int pick;
    };
    // Several rows sit on the two sides of a limit: in class 1 a top score of 60 is picked and
    // 59.9 is not; in class 2 a field of 16 is bet on and one of 17 is not, even at 80.
    const Case cases[] = {
        {"class 1 at 60", 5, 13, 6, 13, "", 12, 60.0f, 4, 3},
        {"class 1 below 60", 5, 13, 6, 13, "", 12, 59.9f, 4, -1},
        {"class 2 of 16", 10, 13, 6, 13, "", 16, 20.0f, 4, 3},
        {"class 2 of 17", 10, 13, 6, 13, "", 17, 80.0f, 4, -1},
        {"class 3", 16, 14, 6, 13, "", 18, 10.0f, 4, 3},
        {"open", 999, 13, 6, 13, "", 18, 10.0f, 4, 3},
        {"two-year-olds of 17", 5, 11, 10, 1, "", 17, 50.0f, 4, -1},
        {"two-year-old graded race of 17 in October", 999, 11, 10, 1, "C", 17, 50.0f, 4, 3},
        {"two-year-old graded race before September 10", 999, 11, 9, 9, "C", 12, 69.0f, 4, -1},
        {"the same at 70", 999, 11, 9, 9, "C", 12, 70.0f, 4, 3},
        {"the same on September 10", 999, 11, 9, 10, "C", 12, 50.0f, 4, 3},
        {"three-year-olds in spring", 5, 12, 4, 1, "", 16, 30.0f, 4, 3},
        {"three-year-olds in spring, 17", 5, 12, 4, 1, "", 17, 30.0f, 4, -1},
        {"three-year-old G1 in spring, 18", 999, 12, 4, 1, "A", 18, 30.0f, 4, 3},
        {"three-year-olds in August, 18", 5, 12, 8, 1, "", 18, 30.0f, 4, 3},
        {"maiden at 35", 703, 13, 6, 13, "", 16, 35.0f, 3, 3},
        {"maiden of 17", 703, 13, 6, 13, "", 17, 60.0f, 3, -1},
        {"maiden, tier 4 below 40", 703, 12, 6, 13, "", 16, 39.0f, 4, -1},
        {"maiden, tier 4 at 40", 703, 12, 6, 13, "", 16, 40.0f, 4, 3},
        {"race type below 11", 5, 0, 6, 13, "", 12, 80.0f, 4, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Tail t(c.runners);
        t.fixture.race.condition[4] = static_cast<std::int16_t>(c.condition);
        t.fixture.race.raceTypeCode = static_cast<std::uint8_t>(c.raceType);
        t.fixture.race.month = static_cast<std::uint8_t>(c.month);
        t.fixture.race.day = static_cast<std::uint8_t>(c.day);
        t.fixture.race.gradeCode = c.grade;
        t.race = MakeRaceConditions(t.fixture.race);
        // Runner 2 has the top score, so a pick reads 3. Its rival at 9 stays below every top
        // score in the table.
        t.yosou[2].firstScore = c.top;
        t.yosou[5].firstScore = 9.0f;
        t.tiers[2] = c.topTier;
        EXPECT_TRUE(t.run());
        EXPECT_EQ(t.bets.winPick, c.pick);
        EXPECT_EQ(t.bets.winPickCopy, c.pick);
        for (int i = 31; i <= 35; ++i)
            EXPECT_EQ(t.bets.Ints()[i], -1);
    }
}

TEST(Bets, PairsBySecondScore)
{
    Tail t(8);
    t.fixture.race.condition[4] = 16; // class 3
    t.race = MakeRaceConditions(t.fixture.race);
    const float first[8] = {20, 80, 30, 10, 40, 5, 15, 25};
    const float second[8] = {50, 70, 20, 65, 60, 40, 30, 10};
    for (int u = 0; u < 8; ++u) {
        t.yosou[u].firstScore = first[u];
        t.yosou[u].secondScore = second[u];
    }
    // Pool 701 less a fifth is 560, so rating 1 means odds of 560 and rating 100 odds of 5.6.
    t.rating = {100, 100, 100, 100, 1, 100, 100, 100}; // runner 4 at odds 300 or more
    EXPECT_TRUE(t.run());
    EXPECT_EQ(t.bets.winPick, 2);
    // By second score: 1 (the pick), 3, 4 (odds), 0, 5, 6, 2, 7: six pairs, the lower number first.
    const int expected[6][2] = {{2, 4}, {1, 2}, {2, 6}, {2, 7}, {2, 3}, {2, 8}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(t.bets.pairs[i].first, expected[i][0]) << i;
        EXPECT_EQ(t.bets.pairs[i].second, expected[i][1]) << i;
        EXPECT_EQ(t.bets.pairs[i].third, -1);
    }
    for (int i = 6; i < 10; ++i)
        EXPECT_EQ(t.bets.pairs[i].first, -1);
}

TEST(Bets, GradedRacesStopAtAWeakSecondScore)
{
    Tail t(8);
    t.fixture.race.condition[4] = 999;
    t.fixture.race.gradeCode = "B";
    t.race = MakeRaceConditions(t.fixture.race);
    // Runner 6 at 30 still makes a pair and runner 2 at 29 ends the walk, so runner 7 at 10 is not
    // reached. Equal ratings put each runner at 6.4, so the odds keep nobody out.
    const float second[8] = {50, 70, 29, 65, 60, 40, 30, 10};
    for (int u = 0; u < 8; ++u) {
        t.yosou[u].firstScore = u == 1 ? 80.0f : 20.0f;
        t.yosou[u].secondScore = second[u];
    }
    EXPECT_TRUE(t.run());
    // 1 (pick), 3, 4, 0, 5, 6, then 2 at 29 stops the walk.
    const int expected[5][2] = {{2, 4}, {2, 5}, {1, 2}, {2, 6}, {2, 7}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t.bets.pairs[i].first, expected[i][0]) << i;
        EXPECT_EQ(t.bets.pairs[i].second, expected[i][1]) << i;
    }
    EXPECT_EQ(t.bets.pairs[5].first, -1);
}

TEST(Bets, ClassOneFillsUpWithEveryRunnerButTheScratched)
{
    // First scores 70, 50, 40, 0, 30, 0: by first score 0, 1, 2, 4, 3, 5; positions 2-4 hold
    // runners 2, 4 and 3. Long odds and a first score of 0 do not keep a runner out.
    struct Case {
        const char *what;
        bool scratched3;
        int rating4;
        std::vector<std::pair<int, int>> pairs;
    };
    const Case cases[] = {
        {"runner 3 scratched", true, 100, {{1, 2}, {3, 5}}},
        {"runner 4 at odds 300 or more", true, 1, {{1, 2}, {3, 5}}},
        {"all three run", false, 1, {{1, 2}, {3, 5}, {3, 4}, {4, 5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Tail t(6);
        // Runners 3 and 5 tie at 0 and the lower number goes first. A scratched runner 3 keeps its
        // position, so runner 5 does not move up into the pairs. The pick is paired only with
        // runner 1, whose second score is 45; the others have 20 or less.
        const float first[6] = {70, 50, 40, 0, 30, 0};
        const float second[6] = {60, 45, 20, 0, 20, 20};
        for (int u = 0; u < 6; ++u) {
            t.yosou[u].firstScore = first[u];
            t.yosou[u].secondScore = second[u];
        }
        t.yosou[3].excluded = c.scratched3;
        // With runner 3 at 0 and runner 4 at 1 the pool is 401, 320 after the fifth; with runner 3
        // in, it is 501 and 400. Runner 4 is thus over 300 both times and still gets its pair.
        t.rating = {100, 100, 100, c.scratched3 ? 0 : 100, c.rating4, 100};
        EXPECT_TRUE(t.run());
        EXPECT_EQ(t.bets.winPick, 1);
        for (std::size_t i = 0; i < 10; ++i) {
            const bool set = i < c.pairs.size();
            EXPECT_EQ(t.bets.pairs[i].first, set ? c.pairs[i].first : -1) << i;
            EXPECT_EQ(t.bets.pairs[i].second, set ? c.pairs[i].second : -1) << i;
        }
    }
}

TEST(Bets, NoBetStage)
{
    // A top score below 10 marks every runner as unknown and clears all scores.
    Tail weak(6);
    weak.yosou[0].firstScore = 9.5f;
    weak.yosou[1].secondScore = 40.0f;
    weak.bets.winPickCopy = -1;
    EXPECT_FALSE(weak.run());
    for (const TYosou &y : weak.yosou) {
        EXPECT_TRUE(y.noUsablePastRun);
        EXPECT_EQ(y.firstScore, 0.0f);
        EXPECT_EQ(y.secondScore, 0.0f);
        EXPECT_EQ(y.firstShare, 0.0f);
        EXPECT_EQ(y.secondShare, 0.0f);
    }
    EXPECT_EQ(weak.bets.winPick, -1);

    // A blocking runner clears only the runners without a usable run.
    Tail blocked(6);
    blocked.yosou[0].firstScore = 90.0f;
    blocked.yosou[1].firstScore = 50.0f;
    blocked.yosou[1].noUsablePastRun = true;
    EXPECT_FALSE(blocked.run(1));
    EXPECT_EQ(blocked.yosou[0].firstScore, 90.0f);
    EXPECT_FALSE(blocked.yosou[0].noUsablePastRun);
    EXPECT_EQ(blocked.yosou[1].firstScore, 0.0f);
    EXPECT_EQ(blocked.bets.winPick, -1);
}

// Through the engine with scores given per runner.
struct EngineRace {
    RaceFixture f;
    FixedScores branch;

    explicit EngineRace(int runners) : f(runners)
    {
        for (int u = 0; u < runners; ++u) {
            // Every runner gets a past run, since one without can block the race.
            f.addRun(u, "2015051005020411", 1 + u % 9, 60 + u);
            // Scores rise with the number: in a field of ten, runner 9 leads with 29 and 49 unless
            // a test sets a higher pair.
            branch.scores[u] = {20.0f + u, 40.0f + u};
        }
    }
    bool predict() { return f.predict(&branch); }
};

TEST(Bets, NewcomerRaceHasNoBets)
{
    EngineRace r(10);
    r.f.race.condition[4] = 701;
    // An older pick must be overwritten, so the test starts from a value that is not -1.
    r.f.bets.winPickCopy = 7;
    EXPECT_FALSE(r.predict());
    for (int u = 0; u < 10; ++u) {
        EXPECT_TRUE(r.f.yosou[u].noUsablePastRun);
        EXPECT_EQ(r.f.yosou[u].firstScore, 0.0f);
        EXPECT_EQ(r.f.yosou[u].secondShare, 0.0f);
    }
    EXPECT_EQ(r.f.bets.winPickCopy, -1);
}

TEST(Bets, BlockingRunnerKeepsTheRaceOutOfTheBets)
{
    // Runner 3 has no past run; its jockey is of tier 1.
    for (bool excluded : {false, true}) {
        SCOPED_TRACE(excluded ? "scratched" : "running");
        EngineRace r(10);
        r.f.histories[3].reset();
        r.f.tiers.setLists(0, {{}, {"10004"}});
        // 90 clears the 60 of class 1. With the default top of 29 winPick would read -1 in both
        // passes and could not tell them apart.
        r.branch.scores[0] = {90.0f, 80.0f};
        r.f.yosou[3].excluded = excluded;
        // A scratched horse cannot stop the bets of a race.
        EXPECT_EQ(r.predict(), excluded);
        EXPECT_TRUE(r.f.yosou[3].noUsablePastRun);
        EXPECT_EQ(r.f.bets.winPick, excluded ? 1 : -1);
        EXPECT_EQ(r.f.bets.winPickCopy, excluded ? 1 : -1);
    }
}

TEST(Bets, ExcludedRunnerIsNotScored)
{
    EngineRace r(10);
    r.f.yosou[5].excluded = true;
    r.branch.scores[0] = {90.0f, 80.0f};
    EXPECT_TRUE(r.predict());
    // The branch holds 25 and 45 for runner 5; the zeros show that they were not used.
    EXPECT_EQ(r.f.yosou[5].firstScore, 0.0f);
    EXPECT_EQ(r.f.yosou[5].secondScore, 0.0f);
    EXPECT_EQ(r.f.yosou[5].fairOdds, 999.9f);
    EXPECT_TRUE(r.f.yosou[5].excluded);
    // Guards against a field in which everyone stands at 999.9, where the check on runner 5 would
    // prove nothing.
    EXPECT_NE(r.f.yosou[4].fairOdds, 999.9f);
}

TEST(Bets, ClassTwoOfSeventeenEntersTheBetStageWithoutBets)
{
    EngineRace r(17);
    r.f.race.condition[4] = 10;
    r.branch.scores[0] = {90.0f, 80.0f};
    // True although no bet follows: the top score of 90 takes the race past the no-bet stage, and
    // the limit of 16 runners in class 2 then stops pick and pairs.
    EXPECT_TRUE(r.predict());
    EXPECT_EQ(r.f.bets.winPick, -1);
    EXPECT_EQ(r.f.bets.winPickCopy, -1);
    for (const auto &p : r.f.bets.pairs)
        EXPECT_EQ(p.first, -1);
}

} // namespace
} // namespace kv::prediction
