/*
 * Calls PredictRace, directly or through the fixture's predict, and checks what it leaves in the
 * per-runner records and the bet block. The path runs from the gate through the choice of a branch
 * and its scores to odds and bets; a FixedScores object can take the branch's place so that a test
 * sets the scores itself. False comes back from a refused race, but also from a predicted one that
 * ends without bets, so the records have to be read as well. They are written over in place, and a
 * second call must not depend on what the first left.
 */
#include "prediction/predictrace.h"

#include <cstring>

#include <gtest/gtest.h>

#include "fixture.h"
#include "race/currentrace.h"

namespace kv::prediction {
namespace {

using test::FixedScores;
using test::RaceFixture;

// The state of a race that was not predicted: -1 for classes, percentages and corner values, 0 for
// scores, odds and shares. Every record is checked, also those past the last runner. Text, win
// odds, popularity and the reserved value are left out because the reset does not touch them.
void ExpectReset(const TYosouArray &yosou)
{
    for (const TYosou &y : yosou) {
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(y.firstCornerClass[k], -1);
            EXPECT_EQ(y.fourthCornerClass[k], -1);
            EXPECT_EQ(y.firstCornerPct[k], -1);
            EXPECT_EQ(y.fourthCornerPct[k], -1);
        }
        EXPECT_EQ(y.styleClass, -1);
        EXPECT_EQ(y.lateStyleClass, -1);
        EXPECT_EQ(y.bestFirstCornerValue, -1);
        EXPECT_EQ(y.bestFourthCornerValue, -1);
        EXPECT_EQ(y.firstScore, 0.0f);
        EXPECT_EQ(y.secondScore, 0.0f);
        EXPECT_EQ(y.fairOdds, 0.0f);
        EXPECT_EQ(y.firstShare, 0.0f);
        EXPECT_EQ(y.secondShare, 0.0f);
        EXPECT_FALSE(y.spare);
        EXPECT_FALSE(y.noUsablePastRun);
    }
}

TEST(PredictRace, GateRefusesRacesItCannotPredict)
{
    struct Case {
        const char *what;
        int runners;
        int track;
        int year;
    };
    // Each case breaks one condition only. The next test passes 5 and 18 runners and the year
    // 1998, so the counts and the year here sit just outside the limits.
    const Case cases[] = {
        {"4 runners", 4, 11, 2015},
        {"19 runners", 19, 11, 2015},
        {"jump race", 12, 51, 2015},
        {"1997", 12, 11, 1997},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RaceFixture f(c.runners);
        f.race.trackCode = static_cast<std::uint8_t>(c.track);
        f.race.year = static_cast<std::uint16_t>(c.year);
        f.addRun(0, "2015051005020411", 1, 80);
        // What a caller left in the records from another race.
        for (TYosou &y : f.yosou) {
            // Values unlike the reset ones, so that a field the reset skips can be told from one
            // it clears.
            y.text = "kept";
            y.winOdds10 = 35;
            y.popularity = 2;
            y.styleClass = 2;
            y.firstScore = 55.0f;
            y.spare = true;
            y.noUsablePastRun = true;
            y.reserved = 7;
        }
        f.bets.winPickCopy = 4;
        f.bets.pairs[3].first = 2;
        f.bets.paceCode = 5;

        EXPECT_FALSE(f.predict());
        ExpectReset(f.yosou);
        for (const TYosou &y : f.yosou) {
            EXPECT_EQ(y.text, "kept");
            EXPECT_EQ(y.winOdds10, 35);
            EXPECT_EQ(y.popularity, 2);
            EXPECT_EQ(y.reserved, 7);
        }
        // Every integer of the bet block, the pick's copy included, is empty.
        for (std::int32_t v : f.bets.Ints())
            EXPECT_EQ(v, -1);
    }
}

TEST(PredictRace, SmallestAndLargestFieldsPassTheGate)
{
    for (int runners : {5, 18}) {
        RaceFixture f(runners);
        FixedScores branch;
        for (int u = 0; u < runners; ++u) {
            f.addRun(u, "2015051005020411", u + 1, 70);
            branch.scores[u] = {static_cast<float>(20 + u), 40.0f};
        }
        f.race.year = 1998;
        EXPECT_TRUE(f.predict(&branch)) << runners;
    }
}

TEST(PredictRace, BranchTable)
{
    struct Case {
        int raceClass;
        int raceType;
        BranchKind kind;
    };
    // Class 0 is decided first: it is maiden even for race type 11, which gives Young at class 1.
    // Types 11 and 12 ignore the level of the class, types 13 and 14 choose by it, and class -1 or
    // another type ends in None.
    const Case cases[] = {
        {0, 11, BranchKind::Maiden},  {0, 13, BranchKind::Maiden},  {0, 0, BranchKind::Maiden},
        {1, 11, BranchKind::Young},   {4, 12, BranchKind::Young},   {-1, 11, BranchKind::None},
        {-1, 12, BranchKind::None},   {1, 13, BranchKind::Class1},  {2, 14, BranchKind::Class2},
        {3, 13, BranchKind::Class3},  {4, 14, BranchKind::Open},    {-1, 13, BranchKind::None},
        {1, 10, BranchKind::None},    {4, 0, BranchKind::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChooseBranch(c.raceClass, c.raceType), c.kind) << c.raceClass << " " << c.raceType;
}

TEST(PredictRace, NoneBranchLeavesBothScoresZero)
{
    // Condition 0 without a grade has no class level: nobody scores such a race.
    RaceFixture f(8);
    f.race.condition[4] = 0;
    // All runners have a finish and a time index, so the zero scores come from the branch and not
    // from empty histories.
    for (int u = 0; u < 8; ++u)
        f.addRun(u, "2015051005020411", u + 1, 60 + u);
    EXPECT_FALSE(f.predict());
    for (int u = 0; u < 8; ++u) {
        EXPECT_EQ(f.yosou[u].firstScore, 0.0f);
        EXPECT_EQ(f.yosou[u].secondScore, 0.0f);
    }
    EXPECT_EQ(f.bets.winPick, -1);
    EXPECT_EQ(f.bets.winPickCopy, -1);
}

TEST(PredictRace, MissingPastRunListReadsAsFiveEmptyRuns)
{
    // The two races differ only in runner 2: one has no list, the other a list of five copies of
    // the empty record.
    RaceFixture missing(6);
    RaceFixture empties(6);
    for (int k = 0; k < 5; ++k)
        empties.histories[2].emplace().clear();
    for (int k = 0; k < 5; ++k)
        empties.histories[2]->push_back(std::make_unique<records::JV_KRS>(empties.emptyRun));
    for (RaceFixture *f : {&missing, &empties}) {
        for (int u = 0; u < 6; ++u) {
            if (u != 2)
                f->addRun(u, "2015051005020411", u + 1, 60 + u);
        }
    }
    FixedScores branch;
    for (int u = 0; u < 6; ++u)
        branch.scores[u] = {30.0f + u, 35.0f};
    EXPECT_EQ(missing.predict(&branch), empties.predict(&branch));
    const TYosou &a = missing.yosou[2];
    const TYosou &b = empties.yosou[2];
    // Compares 31 four-byte values from winOdds10 on as raw bytes, so a field added, removed or
    // resized in that stretch needs this count changed too.
    EXPECT_EQ(std::memcmp(&a.winOdds10, &b.winOdds10, 31 * 4), 0);
    EXPECT_EQ(a.noUsablePastRun, b.noUsablePastRun);
    EXPECT_TRUE(a.noUsablePastRun);
    EXPECT_EQ(a.styleClass, -1);
    // 100, not the -1 of a refused race: this race went through the running-style step.
    EXPECT_EQ(a.bestFirstCornerValue, 100);
    EXPECT_EQ(missing.bets.Ints(), empties.bets.Ints());
}

TEST(PredictRace, CallingTwiceGivesIdenticalRecords)
{
    RaceFixture f(10);
    FixedScores branch;
    for (int u = 0; u < 10; ++u) {
        auto &run = f.addRun(u, "2015051005020411", u + 1, 58 + 3 * u);
        run.cornerPosition = {static_cast<std::int16_t>(u + 1), 0, static_cast<std::int16_t>(10 - u),
                              static_cast<std::int16_t>(u + 2)};
        run.popularity = static_cast<std::uint8_t>(10 - u);
        f.addRun(u, "2015041205010811", 3, 61);
        branch.scores[u] = {21.5f + u * 7.3f, 33.0f + u};
    }
    const bool first = f.predict(&branch);
    // Copies, because the second call writes into the same records and bet block.
    const TYosouArray before = f.yosou;
    const auto bets = f.bets.Ints();
    // A leftover score must not leak into the second result.
    for (TYosou &y : f.yosou)
        y.firstScore = 99.0f;
    EXPECT_EQ(f.predict(&branch), first);
    // All 18 records are compared, though the race has 10 runners.
    for (int u = 0; u < 18; ++u)
        EXPECT_EQ(std::memcmp(&before[u].winOdds10, &f.yosou[u].winOdds10, 31 * 4 + 4), 0) << u;
    EXPECT_EQ(f.bets.Ints(), bets);
}

TEST(PredictRace, ReadsTheRaceCache)
{
    RaceFixture f(6);
    race::CurrentRace cache;
    // The cache owns its copies, whereas the empty run, the tiers and the branch are lent by plain
    // pointer and have to outlive the call.
    cache.race = std::make_unique<records::JV_RA>(f.race);
    for (int u = 0; u < 6; ++u) {
        cache.runners[u] = std::make_unique<records::JV_SE>(*f.runners[u]);
        cache.horses[u] = std::make_unique<records::JV_UM>(*f.horses[u]);
        // A present but empty list, a third form of no past runs next to a missing list and a list
        // of empty records.
        cache.histories[u].emplace();
    }
    cache.emptyRun = &f.emptyRun;
    FixedScores branch;
    for (int u = 0; u < 6; ++u)
        branch.scores[u] = {40.0f, 40.0f};
    PredictionOptions options;
    options.tiers = &f.tiers;
    options.branch = &branch;
    TYosouArray yosou;
    BetSuggestion bets;
    // No runner has a usable past run: no bets, but the race was predicted.
    EXPECT_FALSE(PredictRace(cache, yosou, bets, false, options));
    // Ratings trunc(40 x 0.7 x 40) = 1120 each; pool 6720 less a fifth is 5376.
    EXPECT_EQ(yosou[0].fairOdds, 4.8f);

    race::CurrentRace none;
    // The records still hold the odds of the call before, so this shows that a cache without a
    // race also resets them.
    EXPECT_FALSE(PredictRace(none, yosou, bets, false, options));
    ExpectReset(yosou);
}

} // namespace
} // namespace kv::prediction

namespace kv::prediction {
namespace {

// Every row of the branch table reached through PredictRace itself: the scores it writes are
// those of the expected branch, and this field tells that branch from every other one.
TEST(PredictRace, EveryRowOfTheBranchTableScoresWithItsBranch)
{
    struct Row {
        int condition;
        int raceType;
        BranchKind kind;
    };
    // The class comes from the condition here: 703 is maiden, 5, 10 and 16 are classes 1 to 3, 999
    // is open and 0 has no class.
    const Row rows[] = {
        // Newcomer races (701, 702) are maiden races too, but their bets clear every score.
        {703, 13, BranchKind::Maiden}, {703, 11, BranchKind::Maiden}, {703, 0, BranchKind::Maiden},
        {5, 11, BranchKind::Young},    {999, 12, BranchKind::Young},  {0, 11, BranchKind::None},
        {0, 12, BranchKind::None},     {5, 13, BranchKind::Class1},   {10, 14, BranchKind::Class2},
        {16, 13, BranchKind::Class3},  {999, 14, BranchKind::Open},   {0, 13, BranchKind::None},
        {5, 10, BranchKind::None},     {999, 0, BranchKind::None},
    };
    const BranchKind kinds[] = {BranchKind::None,   BranchKind::Maiden, BranchKind::Young, BranchKind::Class1,
                                BranchKind::Class2, BranchKind::Class3, BranchKind::Open};
    const int conditions[] = {701, 5, 10, 16, 999};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.condition << " " << row.raceType);
        RaceFixture f(8);
        f.race.condition[4] = static_cast<std::uint16_t>(row.condition);
        f.race.raceTypeCode = static_cast<std::uint8_t>(row.raceType);
        for (int u = 0; u < 8; ++u) {
            f.setTier(u, u % 5);
            for (int k = 0; k < 4; ++k) {
                const char *keys[] = {"2015052405020411", "2015050305020411", "2015041205020411",
                                      "2015031505020411"};
                // Spreads finishes over 1 to 12 and indices over 55 to 94 without randomness, so a
                // failure repeats. Runner 2's run 3 has finish 1 + 21 % 12 = 10 and index 55 + 47
                // % 40 = 62.
                records::JV_KRS &run = f.addRun(u, keys[k], 1 + (u * 3 + k * 5) % 12, 55 + (u * 7 + k * 11) % 40);
                run.condition = static_cast<std::uint16_t>(conditions[(u + k) % 5]);
                run.popularity = static_cast<std::uint8_t>(1 + (u * 5 + k) % 14);
                run.raceTypeCode = 13;
                run.weightCarried = "560";
                run.jockeyCode = f.runners[static_cast<std::size_t>(u)]->jockeyCode;
            }
        }
        (void)f.predict();

        // Equal scores prove little if another branch would give the same ones. Each other kind
        // therefore needs at least one runner whose scores differ from the expected branch's.
        bool toldApart[std::size(kinds)] = {};
        for (int u = 0; u < 8; ++u) {
            // Scores the runner directly with the expected branch, bypassing the choice
            // PredictRace makes.
            const BranchScores expected = test::ScoreRunner(f, u, BranchFor(row.kind)).scores;
            EXPECT_EQ(f.yosou[u].firstScore, expected.firstScore) << "runner " << u;
            EXPECT_EQ(f.yosou[u].secondScore, expected.secondScore) << "runner " << u;
            for (std::size_t i = 0; i < std::size(kinds); ++i) {
                const BranchScores other = test::ScoreRunner(f, u, BranchFor(kinds[i])).scores;
                toldApart[i] = toldApart[i] || other.firstScore != expected.firstScore
                               || other.secondScore != expected.secondScore;
            }
        }
        for (std::size_t i = 0; i < std::size(kinds); ++i) {
            // The expected branch is left out, since it cannot differ from itself.
            if (kinds[i] != row.kind) {
                EXPECT_TRUE(toldApart[i]) << "the field does not tell branch " << static_cast<int>(kinds[i])
                                          << " from the expected one";
            }
        }
    }
}

} // namespace
} // namespace kv::prediction
