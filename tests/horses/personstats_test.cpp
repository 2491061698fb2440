/*
 * Tests the statistics of a person's record: which yearly blocks belong to a chosen period, the
 * panel texts and condition rows made from them, the recent graded wins and the cell colours.
 * ResolvePeriods turns a period and the current year into a PeriodSet, which StatsPanelTexts and
 * StatisticsRows take together with the record. Some tests hand in a PeriodSet directly, so the
 * sums are checked apart from the choice of year.
 */
#include "horses/personstats.h"

#include <gtest/gtest.h>

#include "horses/personlines.h"
#include "platform/text/cp932.h"
#include "records/jv_ks.h"
#include "support/recordlines.h"

namespace {

using namespace kv::horses;
using kv::records::JV_KS;
using kv::testsupport::LocalLine;
using kv::text::sj;

// Written in 2024 and never rolled over: on a day of 2025 block 0 holds last year.
JV_KS StaleJockey(int qualification)
{
    // Block 1 is filled with threes so that a wrong choice of block shows in the sums: it would
    // give 18 flat rides where block 0 gives 56. Entry 4 of the course fields is 東京 in block 0.
    JV_KS r(LocalLine("KS", {{"jockeyCode", "01001"},
                             {"ridingQualification", qualification},
                             {"statsYear", 2024, 0},
                             {"statsYear", 2023, 1},
                             {"flatFinishes", Finishes({12, 8, 5, 0, 1, 30}), 0},
                             {"jumpFinishes", Finishes({1, 0, 0, 0, 0, 2}), 0},
                             {"flatPrize", 12345, 0},
                             {"flatAddedPrize", 678, 0},
                             {"flatFinishes", Finishes({3, 3, 3, 3, 3, 3}), 1},
                             {"turfFinishesByCourse", Finishes({4, 0, 0, 0, 0, 6}), 4},
                             {"dirtFinishesByCourse", Finishes({1, 0, 0, 0, 0, 0}), 4}}),
             true);
    EXPECT_TRUE(r.Valid);
    return r;
}

TEST(PersonStats, PeriodsOfAStaleRecord)
{
    const JV_KS r = StaleJockey(1);
    // Neither block is of 2025, so this year has zeros for counts and a message for the prize.
    // Taking both years together gives the same message.
    const PeriodSet thisYear = ResolvePeriods(r, PeriodOfYearItem(0), 2025, true);
    const StatsPanels none = StatsPanelTexts(r, thisYear, r.ridingQualification);
    EXPECT_EQ(none.flat, "    0-    0-    0-    0-    0-    0" + sj(" 計     0回"));
    EXPECT_EQ(none.prize, sj("本年データなし"));
    EXPECT_EQ(StatsPanelTexts(r, ResolvePeriods(r, PeriodOfYearItem(2), 2025, true), 1).prize, sj("本年データなし"));

    // Block 0 holds 2024 and so stands for last year, although it is the first block. Its flat
    // counts add up to 12 + 8 + 5 + 0 + 1 + 30 = 56.
    const StatsPanels last = StatsPanelTexts(r, ResolvePeriods(r, PeriodOfYearItem(1), 2025, true), r.ridingQualification);
    EXPECT_EQ(last.flat, "   12-    8-    5-    0-    1-   30" + sj(" 計    56回"));
    EXPECT_EQ(last.jump, "    1-    0-    0-    0-    0-    2" + sj(" 計     3回"));
    // The record has no jump prize, and the 障害 part is left out.
    EXPECT_EQ(last.prize, sj("平地  12345/   678万　"));
}

TEST(PersonStats, PrizesWiderThanTheirColumnKeepEveryDigit)
{
    // 124億5890万円 of main prize: seven digits in a column of six.
    const JV_KS r(LocalLine("KS", {{"jockeyCode", "01001"},
                                   {"ridingQualification", 1},
                                   {"statsYear", 2024, 0},
                                   {"flatPrize", 1245890, 0},
                                   {"flatAddedPrize", 24045, 0},
                                   {"jumpPrize", 9876543, 0},
                                   {"jumpAddedPrize", 12, 0}}),
                  true);
    ASSERT_TRUE(r.Valid);
    // The added prizes fit their six columns, 24045 with one blank and 12 with four. The main
    // prizes take seven and push the rest along.
    EXPECT_EQ(StatsPanelTexts(r, {true, false, false}, 1).prize,
              sj("平地 1245890/ 24045万　障害 9876543/    12万"));
}

TEST(PersonStats, RidingQualification)
{
    // Qualification 2 covers flat races and 3 jump races. The panel of the other kind shows the
    // message even though the record has counts for it.
    const JV_KS flatOnly = StaleJockey(2);
    const PeriodSet b0{true, false, false};
    const StatsPanels t = StatsPanelTexts(flatOnly, b0, flatOnly.ridingQualification);
    EXPECT_EQ(t.jump, sj("騎乗資格なし"));
    EXPECT_NE(t.flat, sj("騎乗資格なし"));
    // The qualification is an argument of its own, so one record serves for several values.
    EXPECT_EQ(StatsPanelTexts(flatOnly, b0, 3).flat, sj("騎乗資格なし"));
    // Trainers have no qualification: both rows count.
    EXPECT_NE(StatsPanelTexts(flatOnly, b0, std::nullopt).jump, sj("騎乗資格なし"));
}

TEST(PersonStats, ConditionRows)
{
    const JV_KS r = StaleJockey(1);
    const std::vector<StatsRow> rows = StatisticsRows(r, {true, false, false});
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0][0], sj("平地"));
    EXPECT_EQ(rows[0][7], "   56");
    // 12 of 56 rides are 21.43 percent, 12 + 8 are 35.71 and 12 + 8 + 5 are 44.64. Cells 11 and 12
    // hold the sums 20 and 25 themselves.
    EXPECT_EQ(rows[0][8], " 21.43");
    EXPECT_EQ(rows[0][9], " 35.71");
    EXPECT_EQ(rows[0][10], " 44.64");
    EXPECT_EQ(rows[0][11], "   20");
    EXPECT_EQ(rows[0][12], "   25");
    EXPECT_EQ(rows[2][0], sj("札幌競馬場"));
    EXPECT_EQ(rows[6][0], sj("東京競馬場"));
    // 4 turf wins and 1 dirt win; the rides are 10 + 1 = 11. 東京 belongs to the group in row 12, so
    // the same 5 wins return there and none appear in row 13.
    EXPECT_EQ(rows[6][1], "    5");  // turf and dirt together
    EXPECT_EQ(rows[6][7], "   11");
    EXPECT_EQ(rows[12][0], sj("東山京阪"));
    EXPECT_EQ(rows[12][1], "    5");
    EXPECT_EQ(rows[13][0], sj("函札福新中小"));
    EXPECT_EQ(rows[13][1], "    0");
    EXPECT_EQ(rows[19][0], sj("ダ2201以上"));
    // A condition without rides.
    EXPECT_EQ(rows[13][7], "    0");
    // There is nothing to divide by here, so the rate is a bare 0.
    EXPECT_EQ(rows[13][8], "     0");
    EXPECT_EQ(rows[13][12], "    0");
}

TEST(PersonStats, GradedWins)
{
    auto entry = [](const char *key, const char *shortName, char grade, const char *runners, const char *horse) {
        // A graded win is a block of 163 bytes with fields at fixed offsets. A replacement must be
        // as long as what it covers, or the fields behind it would move.
        std::string e(163, ' ');
        e.replace(0, 16, key);
        const std::string name = sj(shortName);
        e.replace(76, name.size(), name);
        e[114] = grade;
        e.replace(115, 2, runners);
        const std::string h = sj(horse);
        e.replace(127, h.size(), h);
        return e;
    };
    JV_KS r;
    r.recentGradedWins = {entry("2024052605020111", "東京優駿　　", 'A', "18", "ダービーウマ"), std::string(163, ' '),
                          entry("2023040209010211", "中山大障害", 'F', "09", "ハードルウマ")};
    // A year of 0000 marks an unused slot. It lies between two used ones, which shows that it is
    // skipped and does not end the list.
    r.recentGradedWins[1].replace(0, 4, "0000");
    const std::vector<GradedRow> rows = GradedWinRows(r);
    ASSERT_EQ(rows.size(), 2u);
    // The cell carries the race key right behind the date, and RaceKeyOfRow reads it back from
    // there.
    EXPECT_EQ(rows[0][0], sj("2024/ 5/26") + "2024052605020111");
    EXPECT_EQ(RaceKeyOfRow(rows[0][0]), "2024052605020111");
    EXPECT_EQ(rows[0][1], sj("東京11R"));
    // Full-width blanks at the end stay, as half-width ones, before the grade.
    EXPECT_EQ(rows[0][2], sj("東京優駿    (ＧⅠ)"));
    EXPECT_EQ(rows[0][3], sj("18頭"));
    EXPECT_EQ(rows[0][4], sj("ダービーウマ") + std::string(6, ' '));
    // The blanks behind this name are half-width ones from the block's filling, and those are
    // dropped before the grade.
    EXPECT_EQ(rows[1][2], sj("中山大障害(JGⅠ)"));
    EXPECT_EQ(rows[1][3], sj(" 9頭"));

    JV_KS none;
    const std::vector<GradedRow> empty = GradedWinRows(none);
    // Without a graded win there is still one row to hold the message, and its first cell yields
    // an empty key.
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0][4], sj("重賞勝利情報はありません"));
    EXPECT_EQ(RaceKeyOfRow(empty[0][0]), "");
}

TEST(PersonStats, CellColours)
{
    const std::string race = GradedHeaders()[2];
    // The level in the brackets picks the colour: blue for Ⅰ, red for Ⅱ, also as JGⅡ, and green
    // for Ⅲ. 重賞 names no level and stays black.
    EXPECT_EQ(StatsCellColour(race, sj("東京優駿(ＧⅠ)")), kRateBlue);
    EXPECT_EQ(StatsCellColour(race, sj("大阪杯(JGⅡ)")), kRateRed);
    EXPECT_EQ(StatsCellColour(race, sj("何か(ＧⅢ)")), kRateGreen);
    EXPECT_EQ(StatsCellColour(race, sj("何か(重賞)")), kv::look::kBlack);
    EXPECT_EQ(StatsCellColour(StatsHeaders()[8], " 13.00"), kRateBlue);
    EXPECT_EQ(StatsCellColour(StatsHeaders()[1], "   99"), kv::look::kBlack);
}

} // namespace
