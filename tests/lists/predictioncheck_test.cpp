/*
 * Runs the prediction check over small record trees and looks at which races it picks, in what
 * order, and what it tallies. A callback stands in for the prediction: it is called for a race
 * that has passed the selection, fills in the bets and says by its return value whether there are
 * any. ReadCheckRange supplies the years, months, days and racecourses, and the condition lines
 * are passed along with it for the rest. The closing tests call the race conditions, the
 * categories and the labels directly, without a tree.
 */
#include "lists/predictioncheck.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lists/predictioncheckfixture.h"
#include "lists/racecheckcontext.h"
#include "lists/raceconditions.h"
#include "platform/text/cp932.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"

namespace kv::lists {
namespace {

using testing::AddCheckRace;
using testing::CheckRaceSpec;
using text::sj;

// The date line: years, months and days as "from～to".
std::string DateLine(const char *years, const char *months, const char *days)
{
    // The parts go in as given, so a test can also write reversed years or years before the first
    // one checked.
    return sj(std::string("日付、曜日 ") + years + "年　" + months + "月　" + days + "日 (土)(日)(他)");
}

// The racecourse line: eleven cells, a full-width blank for a racecourse not wanted, then every
// meeting, day and race number.
std::string CourseLine(const char *cells)
{
    // The cells are joined to the meeting numbers with no gap, so a string of exactly eleven
    // full-width characters, blanks included, keeps what follows in the same column from case to
    // case.
    return sj(std::string("開催　　　 ") + cells + "01～05回　01～12日目01～12Ｒ");
}

// Runs a check over the tree with a prediction that bets single 1 and pair 1-2 on every race it
// is asked about, and says which races it was asked about, in order.
struct CheckRun {
    testsupport::FixtureTree tree;
    records::RecordCache cache;
    // Built from the tree and the cache, so it must be declared after both.
    records::RecordReaders readers{tree.folders(), cache};
    std::vector<std::string> asked;
    // run() clears asked before each check but does not touch the tallies itself; a test that
    // reads them here runs the check once.
    CheckTallies tallies;

    std::vector<std::string> run(const std::vector<std::string> &lines, int currentYear = 2026)
    {
        asked.clear();
        PredictionCheck check{readers, cache, tree.folders().dataFolder, ReadCheckRange(lines, currentYear), lines,
                              [this](const RaceCheckContext &context, prediction::TYosouArray &,
                                     std::array<std::int32_t, 38> &bets) {
                                  // Noting the key here, in the callback, records the order of
                                  // checking. A race refused by the selection leaves no entry.
                                  asked.push_back(context.race->raceKey);
                                  bets[30] = bets[36] = 1;
                                  bets[0] = 1;
                                  bets[1] = 2;
                                  // True means the race has bets and counts in the tallies. The
                                  // refresh test below returns false for its first two races, and
                                  // winRaces() stays at 0 for them.
                                  return true;
                              },
                              {}, {}, {}};
        RunPredictionCheck(check, tallies);
        return asked;
    }
};

TEST(PredictionCheckRange, DateAndRacecourseLines)
{
    const std::string course = CourseLine("札函福新東中京　阪小　");
    // In the second case the to-year 2020 lies below 2024 and is raised to it; the two are not
    // swapped, as ReadRaceRange would do. In the third, 1980 is raised to 1986. The last case
    // shows that a racecourse line leaves the dates at their widest.
    struct Case {
        std::vector<std::string> lines;
        int fromYear, toYear, fromMonth, toMonth, fromDay, toDay;
    } cases[] = {
        {{}, 1986, 2026, 1, 12, 1, 31},
        {{DateLine("2024～2020", "03～05", "01～10")}, 2024, 2024, 3, 5, 1, 10},
        {{DateLine("1980～1990", "01～12", "01～31")}, 1986, 1990, 1, 12, 1, 31},
        {{course}, 1986, 2026, 1, 12, 1, 31},
    };
    for (const Case &c : cases) {
        const RaceRange r = ReadCheckRange(c.lines, 2026);
        EXPECT_EQ(r.fromYear, c.fromYear);
        EXPECT_EQ(r.toYear, c.toYear);
        EXPECT_EQ(r.fromMonth, c.fromMonth);
        EXPECT_EQ(r.toMonth, c.toMonth);
        EXPECT_EQ(r.fromDay, c.fromDay);
        EXPECT_EQ(r.toDay, c.toDay);
        // The eleventh racecourse stays off in each case, even when there are no lines at all.
        EXPECT_FALSE(r.courses[10]);
    }
    const RaceRange r = ReadCheckRange({course}, 2026);
    // The blank is the eighth cell of the line, hence index 7; the other nine of the first ten are
    // wanted.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(r.courses[static_cast<std::size_t>(k)], k != 7) << k;
}

TEST(PredictionCheckSelection, NewestYearFirstAndMonthsInOrder)
{
    CheckRun w;
    for (const char *key : {"1986011205010101", "2024010605010101", "2024120105050101", "2025030205010101"})
        AddCheckRace(w.tree, {key});
    w.tree.write();
    // Years run downwards, 2025, 2024, 1986, but inside 2024 January comes before December.
    EXPECT_EQ(w.run({}), (std::vector<std::string>{"2025030205010101", "2024010605010101", "2024120105050101",
                                                   "1986011205010101"}));
    // A to-year below the from-year checks the from-year only.
    EXPECT_EQ(w.run({DateLine("2024～2020", "01～12", "01～31")}),
              (std::vector<std::string>{"2024010605010101", "2024120105050101"}));
}

TEST(PredictionCheckSelection, MonthAndDayRangesHoldInEveryYear)
{
    CheckRun w;
    for (const char *key : {"2023030505010101", "2023031505010101", "2023061005010101", "2024051005010101",
                            "2024021005010101", "2024041105010101"})
        AddCheckRace(w.tree, {key});
    w.tree.write();
    // The months and days are tested apart from the year, not as one span from March 2020 to May
    // 2024. 15 March 2023 and 11 April 2024 fail on the day, 10 June 2023 and 10 February 2024 on
    // the month, though all four lie inside that span.
    EXPECT_EQ(w.run({DateLine("2020～2024", "03～05", "01～10")}),
              (std::vector<std::string>{"2024051005010101", "2023030505010101"}));
}

TEST(PredictionCheckSelection, RacesThatAreNeverChecked)
{
    CheckRun w;
    AddCheckRace(w.tree, {"2024010605010101"});
    AddCheckRace(w.tree, {"2024010606010101"});                       // 中山: its cell is blank
    AddCheckRace(w.tree, {"2024010605010102", 28});                   // 28 runners
    AddCheckRace(w.tree, {"2024010605010103", 10, 9});                // a runner line missing
    w.tree.write();
    const std::string course = CourseLine("札函福新東　京都阪小　");
    // The blank sixth cell takes out the race at 中山, which returns in the next check without the
    // line. The other two races stay out both times, so it is not the line that excludes them.
    EXPECT_EQ(w.run({course}), (std::vector<std::string>{"2024010605010101"}));
    EXPECT_EQ(w.run({}), (std::vector<std::string>{"2024010605010101", "2024010606010101"}));
}

TEST(PredictionCheckSelection, PayoutLines)
{
    CheckRun w;
    // The spec is filled by position, so the fields before trio have to be written out; they
    // repeat their defaults, and only the trio differs from the race below.
    AddCheckRace(w.tree, {"2024010605010101", 10, -1, 11, 1600, 13, 999, " ", 3, 1, 3, 1230, 1000000});
    AddCheckRace(w.tree, {"2024010605010102"});
    w.tree.write();
    // No upper bound for the trio: the million-yen trio passes, the 4,560-yen one does not.
    EXPECT_EQ(w.run({sj("３連複配当 010000～999900円")}), (std::vector<std::string>{"2024010605010101"}));
    // Here 999800 is a real upper limit, so the trio of 1,000,000 yen is too high, while 4,560 yen
    // is still below the lower limit of 10,000.
    EXPECT_TRUE(w.run({sj("３連複配当 010000～999800円")}).empty());
    // The empty win slots are no payouts of 0 yen: a race paying 250 fails a line of 0 to 100.
    EXPECT_TRUE(w.run({sj("単勝配当　 000000～000100円")}).empty());
    // Both races pay 250 yen for the win, from the fixture's fixed payouts.
    EXPECT_EQ(w.run({sj("単勝配当　 000200～000300円")}).size(), 2u);
    // The trifecta is not among the check's lines.
    EXPECT_EQ(w.run({sj("３連単配当 900000～999900円")}).size(), 2u);
}

TEST(PredictionCheckSelection, TwentyRunnersGetNoPrediction)
{
    CheckRun w;
    // A line is written for each of the twenty runners, so it is their number and not a missing
    // line that keeps the race out.
    AddCheckRace(w.tree, {"2024010605010101", 20});
    w.tree.write();
    EXPECT_TRUE(w.run({}).empty());
    // Each tally must still equal a fresh one, so a race without a prediction leaves no trace in
    // any category or bet row.
    for (int c = 0; c < kCheckCategories; ++c)
        for (int r = 0; r < kCheckBetRows; ++r)
            EXPECT_EQ(w.tallies.tally(c, r), CheckTally{}) << c << " " << r;
}

TEST(PredictionCheckSelection, RefreshAtEveryMultipleOfFiveAlsoWithoutBets)
{
    CheckRun w;
    for (int r = 1; r <= 7; ++r)
        AddCheckRace(w.tree, {"20240106050101" + std::string(r < 10 ? "0" : "") + std::to_string(r)});
    w.tree.write();
    std::vector<int> refreshed;
    int race = 0;
    PredictionCheck check{w.readers, w.cache, w.tree.folders().dataFolder, ReadCheckRange({}, 2026), {},
                          [&race](const RaceCheckContext &, prediction::TYosouArray &, std::array<std::int32_t, 38> &bets) {
                              // The first two races get no bets.
                              if (++race <= 2)
                                  return false;
                              bets[30] = bets[36] = 1;
                              return true;
                          },
                          {}, {}, [&](const CheckTallies &t) { refreshed.push_back(t.winRaces()); }};
    RunPredictionCheck(check, w.tallies);
    // After the seven races winRaces() stands at 0, 0, 1, 2, 3, 4 and 5. The refresh comes where
    // that number is a multiple of five, zero included, which is after the first, second and
    // seventh race.
    EXPECT_EQ(refreshed, (std::vector<int>{0, 0, 5}));
}

TEST(PredictionCheckSelection, CancelKeepsTheRacesSoFar)
{
    CheckRun w;
    AddCheckRace(w.tree, {"2024010605010101"});
    AddCheckRace(w.tree, {"2023010605010101"});
    w.tree.write();
    PredictionCheck check{w.readers, w.cache, w.tree.folders().dataFolder, ReadCheckRange({}, 2026), {},
                          [](const RaceCheckContext &, prediction::TYosouArray &, std::array<std::int32_t, 38> &bets) {
                              bets[30] = bets[36] = 1;
                              return true;
                          },
                          [](int step, int, int, int) { return step != 2; }, {}, {}};
    RunPredictionCheck(check, w.tallies);
    EXPECT_EQ(w.tallies.winRaces(), 1);
    // One win payout of 250 yen; with both races counted it would be 500.
    EXPECT_EQ(w.tallies.tally(0, 0).returned, 250);
}

// The check's race test: where it differs from the race result list's, and what it shares.
TEST(PredictionCheckConditions, SexWordsAndIgnoredLines)
{
    records::JV_RA race;
    race.Valid = true;
    race.raceKey = "2024010605010101";
    race.raceSymbolCode = "000";
    race.trackCode = 51;
    // The two goings differ on purpose: were the dirt value read for track 51, the last case would
    // see 3 instead of 1 and fail.
    race.turfGoing = 1;
    race.dirtGoing = 3;
    race.runnerCount = 10;
    const records::RaceHorseList runners;
    // Each line is judged twice on the same race, under the check's rules and under the race
    // result list's. Symbol 020 passes both with 牝馬 in the line and fails both without it. The
    // lap, index and pace lines are ignored by the check, while the list refuses this race, which
    // has no runners to judge them by.
    struct Case {
        const char *line;
        const char *symbol;
        bool check, list;
    } cases[] = {
        {"出走条件　 ", "000", false, true},                   // no sex word: the check refuses
        {"出走条件　 (父)", "B00", false, true},
        {"出走条件　 牡 牝 ｾﾝ", "000", true, false},            // no sex restriction
        {"出走条件　 牡 牝 ｾﾝ 牝馬", "020", true, true},
        {"出走条件　 牡 牝 ｾﾝ", "020", false, false},
        {"ﾗｯﾌﾟﾀｲﾑ 　前半 0001～0003F 0.30.0～0.40.0", "000", true, false},
        {"勝馬指数　 090～120", "000", true, false},
        {"ペース　　 HA ", "000", true, false},
        // Track code 51 is run on turf: its turf going is good.
        {"馬場状態　 良   　　 　　 　　 ", "000", true, true},
    };
    for (const Case &c : cases) {
        // The race is shared between the cases, so its symbol is set anew for each.
        race.raceSymbolCode = c.symbol;
        EXPECT_EQ(RaceMeetsConditions({sj(c.line)}, race, nullptr, runners, {}, PredictionCheckRules()), c.check)
            << c.line;
        EXPECT_EQ(RaceMeetsConditions({sj(c.line)}, race, nullptr, runners, {}), c.list) << c.line;
    }
}

TEST(PredictionCheckCategories, EachGroupOfARace)
{
    // The expected values hold one category per group, with -1 for none. Racecourse 05 gives 25
    // throughout. Weight rules 1 to 4 give 49 to 52, and rule 0 gives -1. The going is read for
    // the surface of the track: turf going 2 on track 11 gives 60, dirt going 4 on track 23 gives
    // 66. Fields of 8 and 9 runners fall in 53 and 54, while 17 and 18 share 58.
    struct Case {
        int type, condition;
        const char *grade;
        int track, distance, runners, weight, turfGoing, dirtGoing;
        CheckConditionCategories expected;
    } cases[] = {
        // 3-year-olds and up at class level 0: in no class category, in every other group.
        {13, 703, " ", 11, 1400, 8, 3, 2, 1, {-1, 25, 39, 51, 53, 60}},
        {11, 703, " ", 23, 1200, 9, 2, 1, 4, {1, 25, 33, 50, 54, 66}},
        {12, 999, "A", 11, 2400, 18, 3, 3, 1, {9, 25, 36, 51, 58, 61}},
        {14, 999, "A", 11, 2000, 17, 4, 4, 1, {15, 25, 45, 52, 58, 62}},
        {12, 14, " ", 24, 1800, 12, 1, 1, 2, {-1, 25, 38, 49, 55, 64}},
        {14, 10, " ", 11, 2600, 16, 0, 0, 1, {17, 25, 46, -1, 57, -1}},
    };
    for (const Case &c : cases) {
        records::JV_RA race;
        race.raceTypeCode = static_cast<std::uint8_t>(c.type);
        race.condition[4] = static_cast<std::int16_t>(c.condition);
        race.gradeCode = c.grade;
        race.courseCode = "05";
        race.trackCode = static_cast<std::uint8_t>(c.track);
        race.distance = static_cast<std::uint16_t>(c.distance);
        race.runnerCount = static_cast<std::uint16_t>(c.runners);
        race.weightRuleCode = static_cast<std::uint8_t>(c.weight);
        race.turfGoing = static_cast<std::uint8_t>(c.turfGoing);
        race.dirtGoing = static_cast<std::uint8_t>(c.dirtGoing);
        EXPECT_EQ(CheckCategoriesOf(race), c.expected) << c.type << " " << c.condition;
    }
}

TEST(PredictionCheckCategories, Labels)
{
    EXPECT_EQ(CheckRowLabel(1), sj("全レース　単勝"));
    EXPECT_EQ(CheckRowLabel(6), sj("全レース　３連"));
    // A row is 1 plus six times the category plus the bet row, both counted from 0. Tokyo is
    // category 25, so its win row is 151; 馬齢 is category 51, and its wide, bet row 3, is row 310.
    EXPECT_EQ(CheckRowLabel(1 + 25 * 6), sj("東京      単勝"));
    EXPECT_EQ(CheckRowLabel(1 + 51 * 6 + 3), sj("馬齢      ﾜｲﾄﾞ"));
    EXPECT_EQ(CheckRowLabel(1 + 68 * 6 + 4), sj("２点目　　馬単"));
    // Ten bytes are five full-width characters in CP932, blanks included, so the bet names that
    // follow start in one column.
    for (int c = 0; c < kCheckCategories; ++c)
        EXPECT_EQ(CheckCategoryLabel(c).size(), 10u) << c;
}

} // namespace
} // namespace kv::lists
