/*
 * Pins down the small rules a race card is built on: class baselines, running style, pace
 * correction, and the texts and marks shown. Each test calls its rule directly with a few
 * hand-made values or records, without a CardWorld. CorrectIndexForPace differs from the rest in
 * changing the record it is given, so its tests work on fresh, copied or reset runs.
 */
#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "racecard/cardactivation.h"
#include "racecard/cardprediction.h"
#include "racecard/classbaseline.h"
#include "racecard/runningstyle.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"

using namespace kv::racecard;
using kv::records::JV_KRS;
using kv::records::JV_RA;
using kv::text::sj;

namespace {

// The condition goes into the fifth slot alone and the others keep their defaults, so the expected
// baselines must come from that slot.
JV_RA Race(int track, int raceType, const char *grade, int condition)
{
    JV_RA race;
    race.trackCode = static_cast<std::uint8_t>(track);
    race.raceTypeCode = static_cast<std::uint8_t>(raceType);
    race.gradeCode = grade;
    race.condition[4] = static_cast<std::int16_t>(condition);
    return race;
}

// A row reads track, race type, grade, condition, baseline: {11, 12, " ", 10, 66} is turf, and the
// same race on track 24 gives 68. A baseline of 0 means there is none.
TEST(ClassIndexBaselineTest, FollowsTheTablesOfEachSurface)
{
    struct Case {
        int track, raceType;
        const char *grade;
        int condition, baseline;
    } cases[] = {
        // Turf two-year-olds.
        {11, 11, "A", 999, 68}, {11, 11, "B", 999, 65}, {11, 11, "C", 999, 62}, {11, 11, " ", 999, 62},
        {11, 11, " ", 5, 60}, {11, 11, " ", 701, 54}, {11, 11, "D", 999, 62},
        // Turf three-year-olds; condition 0 without grade has no class (58), on dirt none (0).
        {11, 12, "A", 999, 74}, {11, 12, "B", 999, 72}, {11, 12, "C", 999, 69}, {11, 12, " ", 16, 68},
        {11, 12, " ", 999, 68}, {11, 12, " ", 10, 66}, {11, 12, " ", 5, 62}, {11, 12, " ", 703, 58},
        {11, 12, " ", 0, 58}, {24, 12, " ", 0, 0},
        // Turf older horses: grade D counts as graded (5) and has no baseline.
        {18, 13, "A", 999, 82}, {18, 13, "B", 999, 80}, {18, 13, "C", 999, 78}, {18, 13, "D", 999, 0},
        {18, 13, "L", 999, 76}, {18, 14, " ", 16, 74}, {18, 13, " ", 10, 70}, {18, 13, " ", 5, 64},
        {22, 13, " ", 703, 0},
        // Dirt: the young rows go by the class level alone.
        {23, 11, " ", 701, 48}, {23, 11, " ", 5, 56}, {23, 11, " ", 999, 64}, {24, 11, "A", 999, 64},
        {24, 12, "C", 999, 70}, {24, 12, " ", 999, 68}, {24, 12, " ", 10, 68}, {24, 12, " ", 5, 60},
        {24, 12, " ", 701, 54},
        {26, 13, "A", 999, 80}, {26, 13, "B", 999, 77}, {26, 13, "C", 999, 75}, {26, 13, " ", 999, 74},
        {26, 13, " ", 16, 72}, {26, 13, " ", 10, 68}, {26, 13, " ", 5, 62}, {26, 13, "D", 999, 0},
        {49, 13, " ", 703, 0},
        // Jump: maiden whatever its grade, then the jump grades.
        {51, 18, "H", 703, 62}, {51, 18, "H", 999, 74}, {52, 18, "G", 999, 77}, {53, 19, "F", 999, 80},
        {54, 18, " ", 5, 67}, {54, 18, " ", 999, 70}, {54, 18, " ", 10, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.track) + "/" + std::to_string(c.raceType) + "/" + c.grade + "/"
                     + std::to_string(c.condition));
        EXPECT_EQ(ClassIndexBaseline(Race(c.track, c.raceType, c.grade, c.condition)), c.baseline);
    }
}

// A corner of 0 stands for a missing position. The place defaults to 5 because a run without a
// final place gets style 0 whatever its corners say.
JV_KRS PastRun(int field, int c1, int c2, int c3, int c4, int place = 5)
{
    JV_KRS run;
    run.year = 2015;
    run.starterCount = static_cast<std::uint8_t>(field);
    run.cornerPosition = {static_cast<std::int16_t>(c1), static_cast<std::int16_t>(c2),
                          static_cast<std::int16_t>(c3), static_cast<std::int16_t>(c4)};
    run.finalPlace = static_cast<std::uint8_t>(place);
    return run;
}

// The rows follow the order of the rules, as a run can fit several and the first one decides. Rule
// 3, for example, sees 9 at the second corner and 4 at the last, five places gained. Style 0 means
// none and a leader has 1, unlike the engine's styleClass, where 0 already reads 逃.
TEST(RunningStyleTest, TakesTheFirstRuleThatApplies)
{
    struct Case {
        const char *rule;
        JV_KRS run;
        int style;
    } cases[] = {
        {"no final place", PastRun(16, 1, 1, 1, 1, 0), 0},
        {"no corner at all", PastRun(16, 0, 0, 0, 0), 0},
        {"1: no fourth corner", PastRun(16, 3, 3, 3, 0), 0},
        {"2: from far back to near the front", PastRun(10, 0, 0, 8, 3), 3},
        {"3: gained five places, close up", PastRun(16, 0, 9, 7, 4), 3},
        {"4: led at two corners", PastRun(16, 1, 1, 1, 1), 1},
        {"4: led at two from second", PastRun(16, 2, 1, 1, 2), 1},
        {"5: up front in a big field", PastRun(16, 0, 0, 2, 2), 1},
        {"6: among the leaders", PastRun(16, 4, 4, 5, 5), 2},
        {"7: mid-field", PastRun(16, 9, 9, 9, 10), 3},
        {"8: at the back throughout", PastRun(12, 10, 11, 11, 11), 4},
        {"9: back early, closed to mid-field", PastRun(10, 8, 8, 8, 7), 3},
        {"10: otherwise", PastRun(18, 12, 12, 12, 11), 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(RunningStyleOfRun(c.run), c.style);
    }
}

// The defaults describe a run that can earn a correction at pace class 8. It starts from an index
// of 70, so an expected 80 means ten points gained.
JV_KRS PacedRun(int paceClass, int last3, const char *course = "05", int track = 11)
{
    JV_KRS run;
    run.year = 2015;
    run.trackCode = static_cast<std::uint8_t>(track);
    run.raceTypeCode = 12;
    run.distance = 1800;
    run.condition = 16;
    run.courseCode = course;
    run.lastThreeF = static_cast<std::uint16_t>(last3);
    run.timeIndex = 70;
    run.paceClass = static_cast<std::int16_t>(paceClass);
    return run;
}

TEST(PaceCorrectionTest, RewardsTheBestFinishAgainstASlowPace)
{
    // Best last 3F 34.5 and 5 tenths ahead of the second best: 10 points.
    JV_KRS run = PacedRun(8, 345);
    // The pace text holds the class, the best and the second best last 3F: "8345350" is 8, 34.5
    // and 35.0. The run's own 345 equals the best, so it earns the points.
    CorrectIndexForPace(run, "8345350");
    EXPECT_EQ(run.timeIndex, 80);
    EXPECT_EQ(run.indexCorrection, 1);

    // Below 34.0 seconds it counts twice: 20 points, but not at racecourse 04.
    run = PacedRun(8, 335);
    CorrectIndexForPace(run, "8335340");
    EXPECT_EQ(run.timeIndex, 90);
    run = PacedRun(8, 335, "04");
    CorrectIndexForPace(run, "8335340");
    EXPECT_EQ(run.timeIndex, 80);

    struct NoChange {
        const char *why;
        JV_KRS run;
        const char *pace;
    } none[] = {
        {"not the best time", PacedRun(8, 346), "8345350"},
        {"no second best", PacedRun(8, 345), "8345   "},
        {"no pace record", PacedRun(8, 345), ""},
        {"older horses", [] { JV_KRS r = PacedRun(8, 345); r.raceTypeCode = 13; return r; }(), "8345350"},
        {"straight course", PacedRun(8, 345, "05", 10), "8345350"},
        {"no index", [] { JV_KRS r = PacedRun(8, 345); r.timeIndex = -1; return r; }(), "8345350"},
        {"turf time too slow", PacedRun(8, 360), "8360365"},
        {"slow pace but not a newcomer race", PacedRun(6, 345), "6345365"},
    };
    for (const NoChange &c : none) {
        SCOPED_TRACE(c.why);
        // The correction writes into its argument, so it gets a copy and c.run keeps the old
        // index, which is -1 in one row.
        JV_KRS r = c.run;
        CorrectIndexForPace(r, c.pace);
        EXPECT_EQ(r.timeIndex, c.run.timeIndex);
        EXPECT_EQ(r.indexCorrection, 0);
    }

    // A newcomer race on turf up to 1600 m after a slowish pace: half the gap once it is a second.
    JV_KRS newcomer = PacedRun(5, 345);
    newcomer.condition = 701;
    newcomer.distance = 1400;
    CorrectIndexForPace(newcomer, "5345355");
    EXPECT_EQ(newcomer.timeIndex, 75);   // d = 10 / 2 = 5, once (34.5 is not below 34.0)
    newcomer.timeIndex = 70;
    newcomer.indexCorrection = 0;
    // 35.4 less 34.5 is 9 tenths, one short of the full second, so nothing is added.
    CorrectIndexForPace(newcomer, "5345354");
    EXPECT_EQ(newcomer.timeIndex, 70);
}

// Leading zeros turn into blanks, so "+012" gives "(+ 12)", and a blank-padded "-  4" works as
// well. Zero gets ±; a false second argument or the amount 999 gives an empty text.
TEST(WeightChangeTextTest, ShowsSignAndAmount)
{
    EXPECT_EQ(WeightChangeText("+012", true), "(+ 12)");
    EXPECT_EQ(WeightChangeText("-  4", true), "(-  4)");
    EXPECT_EQ(WeightChangeText(" 000", true), sj("(± 0)"));
    EXPECT_EQ(WeightChangeText("+012", false), "");
    EXPECT_EQ(WeightChangeText(" 999", true), "");
}

// Kind 0 turns into 1 with 8 runners but stays with 9, and kind 2 falls back to 0 in 2003 but
// stays in 2010. Kind 4 is left alone even in 2003 with 8.
TEST(DefaultOddsKindTest, SmallFieldsOpenOnTheBetThatExists)
{
    EXPECT_EQ(DefaultOddsKind(0, 2010, 8), 1);
    EXPECT_EQ(DefaultOddsKind(1, 2003, 8), 0);
    EXPECT_EQ(DefaultOddsKind(2, 2003, 8), 0);
    EXPECT_EQ(DefaultOddsKind(2, 2010, 8), 2);
    EXPECT_EQ(DefaultOddsKind(0, 2010, 9), 0);
    EXPECT_EQ(DefaultOddsKind(4, 2003, 8), 4);
}

TEST(SuggestedBetsTextTest, ListsAtMostSixSinglesAndSixPairs)
{
    std::array<std::int32_t, kBetBlockSize> bets;
    bets.fill(-1);
    EXPECT_EQ(SuggestedBetsText(bets), "");
    // Ten pairs, 1-2 to 1-11, and seven singles, 3 to 9, are more than is listed: the text stops
    // at pair 1-7 and at single 8.
    for (int p = 0; p < 10; ++p) {
        bets[static_cast<std::size_t>(3 * p)] = 1;
        bets[static_cast<std::size_t>(3 * p + 1)] = p + 2;
    }
    for (int k = 0; k < 7; ++k)
        bets[static_cast<std::size_t>(30 + k)] = k + 3;
    EXPECT_EQ(SuggestedBetsText(bets),
              sj("単勝 ３ ４ ５ ６ ７ ８ 馬連 １－２　１－３　１－４　１－５　１－６　１－７　"));
    // A first single or pair missing drops the label; a horse number above 9 stays half-width.
    bets.fill(-1);
    // Slots 30 and 0 stay empty, and the labels 単勝 and 馬連 hang on just those two, so both vanish
    // while the later bets are still listed.
    bets[31] = 12;
    bets[3] = 2;
    bets[4] = 11;
    EXPECT_EQ(SuggestedBetsText(bets), sj("12 ２－11　"));
}

// The second argument is the number of marks, not of runners. With six, ranks 4 and 5 share △ and
// rank 6 gets ×; with four, the marks end at rank 4.
TEST(MarkOfRankTest, GivesSixMarksOrFour)
{
    const char *six[] = {"◎", "○", "▲", "△", "△", "×", "…"};
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(MarkOfRank(r, 6), sj(six[r - 1])) << r;
    EXPECT_EQ(MarkOfRank(4, 4), sj("△"));
    EXPECT_EQ(MarkOfRank(5, 4), sj("…"));
}

} // namespace
