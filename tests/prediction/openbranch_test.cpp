#include "prediction/openbranch.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace kv::prediction {
namespace {

using test::RaceFixture;
using test::ScoreRunner;

// An open race (condition 999) for three-year-olds and up at Tokyo on 2015-06-13 over 1600 m of
// turf (baseline 76, meeting group 5, window 1200-2000).
RaceFixture OpenRace(const char *grade = "")
{
    RaceFixture f(6);
    f.race.condition[4] = 999;
    f.race.gradeCode = grade;
    return f;
}

// A run of runner 0 at Tokyo over 1600 m of turf at today's weight, open class unless told.
records::JV_KRS &AddRun(RaceFixture &f, const char *key, int finish, int popularity, const char *margin,
                        int timeIndex, int condition = 999)
{
    return test::AddConditionRun(f, key, finish, popularity, margin, timeIndex, condition);
}

constexpr const char *kKeys[] = {"2015051005020411", "2015041205020411", "2015031505020411"};

TEST(OpenBranch, NoRunAtAHigherGradeTakesAFifthOfTheFirstScore)
{
    // 3rd at popularity 3 with index 113, never placed first or second at a JRA course: 110 x0.5
    // = 55, a fifth of it 11.0 (55 x 0.2f rounds to 11 in single precision). An older graded
    // run (index 50, no new best) that finished in the first five or was among the first five
    // favourites keeps it; a later x0.9 for never finishing in the first two on the surface
    // makes the loop's 55 into 49.5, 50 to even, and a fifth of that is 10.0 when the graded run
    // was neither.
    struct Case {
        int gradedFinish, gradedPopularity;
        float first;
    };
    const Case cases[] = {{0, 0, 11.0f}, {8, 4, 50.0f}, {3, 8, 50.0f}, {8, 8, 10.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.gradedFinish) + "/" + std::to_string(c.gradedPopularity));
        RaceFixture f = OpenRace();
        AddRun(f, kKeys[0], 3, 3, "+005", 113);
        if (c.gradedFinish != 0)
            AddRun(f, kKeys[1], c.gradedFinish, c.gradedPopularity, "+012", 50).gradeCode = "C";
        EXPECT_EQ(ScoreRunner(f, 0, OpenBranch()).scores.firstScore, c.first);
    }
}

TEST(OpenBranch, JockeyRaisesEveryNewBestOnceInPassBAndByTierInPassA)
{
    // The horse above after 104 days' rest (no raise to its index). Pass A: tier 0 takes x1.1
    // twice (110 -> 121 -> 133, x0.5 = 66.5 -> 66, a fifth 13.2), tiers 1 and 2 once (121 ->
    // 60.5 -> 60, 12.0), tiers 3 and 4 none (55, 11.0). Pass B: x1.1 for every tier, 12.0.
    struct Case {
        int tier;
        float first;
    };
    const Case cases[] = {{0, 13.2f}, {1, 12.0f}, {2, 12.0f}, {3, 11.0f}, {4, 11.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tier);
        RaceFixture f = OpenRace();
        AddRun(f, "2015030105020411", 3, 3, "+005", 113);
        f.setTier(0, c.tier);
        const auto s = ScoreRunner(f, 0, OpenBranch());
        EXPECT_EQ(s.scores.firstScore, c.first);
        EXPECT_EQ(s.scores.secondScore, 12.0f);
    }
}

TEST(OpenBranch, GradeOneTableOnlyInGradeOneRaces)
{
    // A class-3 win at popularity 1 with index 70: 69. In a grade-one race a run below the open
    // class takes x0.8 when the win rate is exactly 100 (55) and x0.5 otherwise (34.5 -> 34);
    // a fifth of each: 11.0 and 6.8. A grade-two race runs no such table: 69, a fifth 13.8. The
    // rate on the surface is made 99.9 so that the raise to an unbeaten horse's index stays out.
    struct Case {
        const char *grade;
        float winRate;
        float first;
    };
    const Case cases[] = {{"A", 100.0f, 11.0f}, {"A", 99.9f, 6.8f}, {"B", 100.0f, 13.8f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.grade) + " " + std::to_string(c.winRate));
        RaceFixture f = OpenRace(c.grade);
        AddRun(f, kKeys[0], 1, 1, "-001", 70, 16);
        auto s = ScoreRunner(f, 0, OpenBranch());
        s.runner.all.winRate = c.winRate;
        s.runner.onSurface.winRate = 99.9f;
        EXPECT_EQ(OpenBranch().Score(s.race, s.runner).firstScore, c.first);
    }
}

TEST(OpenBranch, HandicapRulesAwayFromTheMainMeetings)
{
    // A handicap at Fukushima in June (meeting group 3). The latest run an open win at popularity
    // 1 with index 80 under 58.0 kg (today 56.0), an older 4th. 79 x1.2 (a favourite's win at
    // the grade) x1.1 x1.1 (wins in the window) = 114; with less weight today x1.2 = 137, with
    // 2 kg or more less x1.1 = 151; a jockey of tier 3 or better x1.1 more (and x1.1 for a
    // placed favourite first): 182. A fifth of each: 30.2, 27.4 at 57.0 kg, 36.4; without a
    // handicap 114 x 0.2f = 22.800001.
    struct Case {
        int weightRule;
        const char *runWeight;
        int tier;
        float first;
    };
    const Case cases[] = {{1, "580", 4, 30.2f}, {0, "580", 4, 22.800001f}, {1, "570", 4, 27.4f}, {1, "580", 3, 36.4f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.weightRule) + " " + c.runWeight + " " + std::to_string(c.tier));
        RaceFixture f = OpenRace();
        f.race.courseCode = "03";
        f.race.weightRuleCode = static_cast<std::uint8_t>(c.weightRule);
        AddRun(f, kKeys[0], 1, 1, "-001", 80).weightCarried = c.runWeight;
        AddRun(f, kKeys[1], 4, 4, "+005", 60);
        std::vector<std::vector<std::string>> lists(4);
        if (c.tier < 4)
            lists[static_cast<std::size_t>(c.tier)].push_back(f.runners[0]->jockeyCode);
        f.tiers.setLists(1, lists);
        EXPECT_EQ(ScoreRunner(f, 0, OpenBranch()).scores.firstScore, c.first);
    }
}

TEST(OpenBranch, GradeOneDefeatAfterAGoodRunAtTheGradeSkipsTheRules)
{
    // Latest run 12th in a G1 with index 70 (under the baseline 76), before it 2nd at popularity
    // 2 in an open race with 85: both new bests keep their raw value, 58 and then 83, in both
    // passes; the rules would have zeroed them (no win, beaten last time).
    RaceFixture f = OpenRace();
    AddRun(f, kKeys[0], 12, 5, "+015", 70).gradeCode = "A";
    AddRun(f, kKeys[1], 2, 2, "+001", 85);
    const auto s = ScoreRunner(f, 0, OpenBranch());
    EXPECT_EQ(s.scores.firstScore, 83.0f);
    EXPECT_EQ(s.scores.secondScore, 83.0f);
}

TEST(OpenBranch, SecondPassSkipsTheRulesAfterABadGradeOneRunInAnOpenRace)
{
    // Latest run 12th in a G1, 1.5 s behind with index 60 (more than 10 under the baseline),
    // then an open 4th with 75. Pass B keeps the raw 48 and 71; pass A runs its rules, which
    // zero a horse without a win beaten last time, and nothing after the loop lifts it.
    RaceFixture f = OpenRace();
    AddRun(f, kKeys[0], 12, 5, "+015", 60).gradeCode = "A";
    AddRun(f, kKeys[1], 4, 4, "+005", 75);
    const auto s = ScoreRunner(f, 0, OpenBranch());
    EXPECT_EQ(s.scores.firstScore, 0.0f);
    EXPECT_EQ(s.scores.secondScore, 71.0f);
}

} // namespace
} // namespace kv::prediction

namespace kv::prediction {
namespace {

TEST(OpenBranch, CapAtAHundredByTierBeforeTheLongRestCut)
{
    // A graded win at index 150 keeps the loop's high score (no fifth); the cap makes it 100 less
    // the jockey's tier, and only a score still at 100 is then cut for a rest of 90 days or more:
    // 104 days take round(5.2) = 5 off. A tier-1 jockey's 99 is no longer cut.
    struct Case {
        int tier;
        const char *key;
        float first;
    };
    const Case cases[] = {
        {0, "2015030105020411", 95.0f},  // 104 days
        {1, "2015030105020411", 99.0f},
        {0, "2015041405020411", 100.0f}, // 60 days
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.tier) + " " + c.key);
        RaceFixture f = OpenRace();
        AddRun(f, c.key, 1, 1, "-003", 150).gradeCode = "C";
        f.setTier(0, c.tier);
        EXPECT_EQ(ScoreRunner(f, 0, OpenBranch()).scores.firstScore, c.first);
    }
}

TEST(OpenBranch, GradeOneRaceMarkedUnlikeTheLatestRun)
{
    // In a grade "A" race a latest run whose symbol's second character is "2" where the race's
    // is not costs x0.9, and x0.8 more when that run was not won; a race marked "2" as well, or
    // a latest run without the mark, costs nothing.
    struct Case {
        const char *raceSymbol;
        const char *runSymbol;
        int finish;
        float factor1, factor2;
    };
    const Case cases[] = {
        {"A20", "A20", 3, 1.0f, 1.0f},
        {"A00", "A20", 3, 0.9f, 0.8f},
        {"A00", "A20", 1, 0.9f, 1.0f},
        {"A00", "A00", 3, 1.0f, 1.0f},
    };
    float unmarked = -1.0f;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.raceSymbol) + " " + c.runSymbol + " " + std::to_string(c.finish));
        RaceFixture f = OpenRace("A");
        f.race.raceSymbolCode = c.raceSymbol;
        records::JV_KRS &run = AddRun(f, kKeys[0], c.finish, 4, "+002", 90);
        run.raceSymbolCode = c.runSymbol;
        run.gradeCode = "B";
        // The same runner in a race marked like the run: none of the two cuts.
        RaceFixture same = OpenRace("A");
        same.race.raceSymbolCode = c.runSymbol;
        AddRun(same, kKeys[0], c.finish, 4, "+002", 90).gradeCode = "B";
        same.histories[0]->back()->raceSymbolCode = c.runSymbol;
        const float base = ScoreRunner(same, 0, OpenBranch()).scores.firstScore;
        EXPECT_EQ(ScoreRunner(f, 0, OpenBranch()).scores.firstScore, base * c.factor1 * c.factor2);
        if (c.factor1 != 1.0f)
            unmarked = base;
    }
    EXPECT_GT(unmarked, 0.0f);
}

TEST(OpenBranch, SecondPassStopsOnlyAfterThreeBadRunsAtTheClass)
{
    // Runs 0-2 at the race's class, 8th or worse at popularity 6 or worse, stop pass B before the
    // fourth run counts: its index no longer matters. With a 7th place among them the loop goes
    // on and the fourth run's index is the score. (Another runner holds the field's best index.)
    const auto second = [](int thirdFinish, int fourthIndex) {
        RaceFixture f = OpenRace();
        AddRun(f, "2015052405020411", 9, 8, "+012", 60);
        AddRun(f, "2015050305020411", 10, 9, "+015", 58);
        AddRun(f, "2015041205020411", thirdFinish, 7, "+011", 57);
        AddRun(f, "2015031505020411", 1, 1, "-002", fourthIndex);
        f.addRun(1, "2015052405020411", 1, 120);
        return ScoreRunner(f, 0, OpenBranch()).scores.secondScore;
    };
    EXPECT_EQ(second(8, 95), second(8, 99));
    EXPECT_NE(second(7, 95), second(7, 99));
}

} // namespace
} // namespace kv::prediction
