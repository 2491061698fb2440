/*
 * Checks how a horse's past runs before a reference date add up to prize totals and class
 * earnings, kept apart for flat and jump races. History() turns short PastRun rows into parsed KRS
 * records, and Earned() passes them to ComputeEarnedPrize with a birth year and date. The run's
 * date selects the rules for its class earnings, while the reference date decides which runs count
 * and whether the total from before the re-grading is halved.
 */
#include "race/prizemoney.h"

#include <gtest/gtest.h>

#include "platform/system/clock.h"
#include "platform/text/cp932.h"
#include "records/jv_krs.h"
#include "support/racelines.h"

using namespace kv::race;
using namespace kv::records;
using kv::testsupport::RunBuilder;
using kv::text::sj;

namespace {

constexpr const char *kHorse = "2008104321";

// One run of a horse born in 2008; prize in units of 10,000 yen.
struct PastRun {
    // The cases fill these fields by position, so their order is part of every row below; a new
    // field belongs at the end, with a default.
    const char *raceKey;
    int place;
    int prize;
    int condition = 5;   // a 1-win class race
    const char *grade = " ";
    int raceType = 13;
    int trackCode = 11;
    const char *symbol = "000";
    const char *shortName = "　　　";
    int affiliation = 1;
    int addedPrize = 0;
};

HistoryList History(std::initializer_list<PastRun> runs)
{
    HistoryList history;
    for (const PastRun &r : runs) {
        // Prizes are given in units of 10,000 yen, but the record holds hundreds of yen, hence the
        // factor: 500 is written as 50000.
        std::string line = RunBuilder(kHorse, r.raceKey, r.place)
                               .set("prize", r.prize * 100LL).set("addedPrize", r.addedPrize * 100LL)
                               .set("condition", r.condition).set("gradeCode", r.grade)
                               .set("raceTypeCode", r.raceType).set("trackCode", r.trackCode)
                               .set("raceSymbolCode", r.symbol).set("shortName3", sj(r.shortName))
                               .set("affiliationCode", r.affiliation).localLine();
        history.push_back(std::make_unique<JV_KRS>(line, true));
    }
    return history;
}

EarnedPrize Earned(const HistoryList &history, const char *reference, int birthYear = 2008)
{
    // Filled with stray values on purpose: ComputeEarnedPrize must overwrite all six fields and
    // not add to what the block already holds.
    EarnedPrize block{1, 2, 3, 4, 5, 6};
    ComputeEarnedPrize(history, birthYear, block, reference);
    return block;
}

// The date falls in the year of birth plus four, so 2010 gives 2014, but not before 17 June 2006:
// a horse born in 1995 gets that date too.
TEST(PrizeMoneyTest, ReGradingDateOfTheFourYearOldSeason)
{
    EXPECT_EQ(ReGradingDate(2010), "20140607");
    EXPECT_EQ(ReGradingDate(2002), "20060617");
    EXPECT_EQ(ReGradingDate(1995), "20060617");
    EXPECT_EQ(ReGradingDate(2003), "20070616");
    EXPECT_EQ(ReGradingDate(2008), "20120602");
    EXPECT_EQ(ReGradingDate(2019), "20230603");
    EXPECT_EQ(ReGradingDate(2020), "20240601");
    // The rounding differs by amount: half of 2150 is 1075 and becomes 1070, while half of 1215 is
    // cut to 607 and not to a full ten.
    EXPECT_EQ(HalfPrize(2150), 1070);
    EXPECT_EQ(HalfPrize(2100), 1050);
    EXPECT_EQ(HalfPrize(1215), 607);
}

TEST(PrizeMoneyTest, EarningsBeforeTheReGradingAreHalvedUntilMay2019)
{
    HistoryList win = History({{"2010010106010101", 1, 500, 5, " ", 13, 11, "000", "　　　", 1, 30}});
    // The main prize of 500 and the added prize of 30 stay whole; just the class earnings in the
    // fifth field are halved.
    EXPECT_EQ(Earned(win, "20150101"), (EarnedPrize{500, 0, 30, 0, 250, 0}));
    EXPECT_EQ(Earned(win, "20120601").flatClassMoney, 500);   // not yet re-graded
    // The re-grading date itself already counts as re-graded; one day earlier the full 500 still
    // stands.
    EXPECT_EQ(Earned(win, "20120602").flatClassMoney, 250);
    EXPECT_EQ(Earned(win, "20190601").flatClassMoney, 500);   // the halving ended
    // A run on the reference date itself does not count.
    EXPECT_EQ(Earned(win, "20100101"), EarnedPrize{});
    EXPECT_EQ(Earned(HistoryList{}, "20150101"), EarnedPrize{});
}

// A win normally adds class earnings, but without a main prize it adds none. The added prize of 45
// is still summed.
TEST(PrizeMoneyTest, NoMainPrizeEarnsNothingButTheAddedPrizeCounts)
{
    HistoryList run = History({{"2010010106010101", 1, 0, 5, " ", 13, 11, "000", "　　　", 1, 45}});
    EXPECT_EQ(Earned(run, "20150101"), (EarnedPrize{0, 0, 45, 0, 0, 0}));
}

TEST(PrizeMoneyTest, JumpRunsHaveTheirOwnFields)
{
    // The prize total takes in all three runs, 1500 + 3000 + 1000 = 5500, including the second
    // place that earns nothing towards the class. The flat fields stay at zero.
    HistoryList run = History({{"2013010106010101", 1, 1500, 703, " ", 18, 54},
                               {"2013030106010101", 1, 3000, 999, "G", 18, 54},
                               {"2013040106010101", 2, 1000, 999, " ", 18, 54}});
    // Maiden win 400, graded win half of 3000; second in an ungraded open race nothing.
    EXPECT_EQ(Earned(run, "20200101"), (EarnedPrize{0, 5500, 0, 0, 0, 400 + 1500}));
}

TEST(PrizeMoneyTest, ClassEarningsOfOneRunByTheRulesOfItsDate)
{
    // Each row is one run, and its year selects the rules. For example, second in a graded race
    // for two-year-olds in 2019 earns 600, but in a grade A race half of the prize: 2600 gives
    // 1300.
    struct Case {
        const char *what;
        PastRun run;
        int expected;
    } cases[] = {
        {"2019 graded win, two-year-olds", {"2019100105030411", 1, 3500, 999, "C", 11}, 1600},
        {"2019 graded second, two-year-olds", {"2019100105030411", 2, 1400, 999, "C", 11}, 600},
        {"2019 G1 second, two-year-olds", {"2019120105030411", 2, 2600, 999, "A", 11}, 1300},
        {"2019 listed win, two-year-olds", {"2019100105030411", 1, 2000, 999, "L", 11}, 800},
        {"2019 open win, two-year-olds, Kyushu-bred", {"2019100105030411", 1, 1800, 999, " ", 11, 17, "M00"}, 500},
        {"2019 open win, two-year-olds", {"2019100105030411", 1, 1800, 999, " ", 11}, 600},
        {"2019 open win, three-year-olds", {"2020040105030411", 1, 2000, 999, " ", 12}, 1000},
        {"2019 listed win, older", {"2020040105030411", 1, 2200, 999, "L", 13}, 1400},
        {"2019 open second", {"2020040105030411", 2, 800, 999, " ", 13}, 0},
        {"2019 3-win class win", {"2020040105030411", 1, 1820, 16, " ", 13}, 900},
        {"2019 maiden win", {"2020040105030411", 1, 520, 703, " ", 12}, 400},
        {"2019 2-win class second", {"2020040105030411", 2, 400, 10, " ", 13}, 0},
        {"2010 open win", {"2010040105030411", 1, 2150, 999, " ", 13}, 1070},
        {"2010 graded second", {"2010040105030411", 2, 3000, 999, "B", 13}, 1500},
        {"2010 open third", {"2010040105030411", 3, 1000, 999, " ", 13}, 0},
        {"2000 win, big prize", {"2000040105030411", 1, 1300, 16, " ", 13}, 650},
        {"2000 win, small prize", {"2000040105030411", 1, 300, 5, " ", 13}, 300},
        {"2000 graded second", {"2000040105030411", 2, 500, 999, "C", 13}, 250},
        {"2000 graded second, small", {"2000040105030411", 2, 200, 999, "C", 13}, 160},
        {"2003 win without a short name", {"2003040105030411", 1, 1300, 16, " ", 13}, 0},
        {"2003 win", {"2003040105030411", 1, 1300, 16, " ", 13, 11, "000", "安田記"}, 600},
        {"2003 win, big prize", {"2003040105030411", 1, 1600, 16, " ", 13, 11, "000", "安田記"}, 800},
        {"2003 third", {"2003040105030411", 3, 1100, 16, " ", 13}, 600},
        {"2003 fifth", {"2003040105030411", 5, 300, 16, " ", 13}, 300},
        {"no class, win, east/west", {"2010040105030411", 1, 1000, 0, " ", 13, 11, "000", "　　　", 1}, 400},
        {"no class, win, invited", {"2010040105030411", 1, 1000, 0, " ", 13, 11, "000", "　　　", 3}, 400},
        {"no class, win, invited, big", {"2010040105030411", 1, 2150, 0, " ", 13, 11, "000", "　　　", 3}, 1070},
        {"no class, second", {"2010040105030411", 2, 1000, 0, " ", 13}, 0},
        {"no place", {"2010040105030411", 0, 1000, 5, " ", 13}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The far reference date lies after every run and after the halving ended, so the expected
        // figure is the run's own class earnings.
        EXPECT_EQ(Earned(History({c.run}), "20991231").flatClassMoney, c.expected);
    }
    // Without a class, a win of a four-year-old before 17 June 2006 earns 500, of a three-year-old 400.
    HistoryList early = History({{"2005040105030411", 1, 1000, 0, " ", 13, 11, "000", "　　　", 2}});
    // The age at the run comes from the birth year passed in, not from the horse id: 2005 - 2001 =
    // 4 gives 500, 2005 - 2002 = 3 gives 400.
    EXPECT_EQ(Earned(early, "20991231", 2001).flatClassMoney, 500);
    EXPECT_EQ(Earned(early, "20991231", 2002).flatClassMoney, 400);
}

TEST(PrizeMoneyTest, AnEmptyReferenceDateMeansToday)
{
    HistoryList win = History({{"2010010106010101", 1, 500}});
    // A fixed clock keeps the result independent of the day the test runs. This date lies after
    // the re-grading of 2 June 2012 and before the halving ended, so 500 becomes 250.
    kv::FixedClock clock({2015, 1, 1});
    EarnedPrize block;
    ComputeEarnedPrize(win, 2008, block, "", &clock);
    EXPECT_EQ(block.flatClassMoney, 250);
    // Now today is the day of the run, which therefore does not count. The block is reused, so
    // this also shows that the earlier 250 is cleared.
    clock.set({2010, 1, 1});
    ComputeEarnedPrize(win, 2008, block, "", &clock);
    EXPECT_EQ(block, EarnedPrize{});
}

} // namespace
