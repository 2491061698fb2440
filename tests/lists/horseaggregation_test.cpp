/*
 * Feeds hand-built run lines of one test horse to AggregateHorseRuns and checks what the tabs, the
 * graded-run cells and the bar geometry make of them. A run goes from PastRun through localLine
 * into the aggregation; the stats then go to BuildAggregateTable and the graded list to
 * GradeRowCells, whose cells feed the link and look functions. RateBarsAndMarks skips that path
 * and hands AggregateBarsOf a row written by hand. The tests share only the constant horse, so
 * they can run in any order.
 */
#include "lists/horseaggregation.h"

#include <gtest/gtest.h>

#include "lists/aggregatetabs.h"
#include "platform/text/cp932.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "support/fixturetree.h"
#include "support/racelines.h"

namespace {

using kv::lists::AggregateTab;
using kv::lists::BuildAggregateTable;
using kv::lists::HorseAggregation;
using kv::lists::ListedHorse;
using kv::records::RecordBuilder;
using kv::text::sj;

// The name, the sex and age text and the id come back in cells 9 and 10 of a graded row, so
// changing them here changes the expected texts below.
const ListedHorse kHorse{sj("テストウマ"), sj(" 5牡"), "2019100001"};

// Gives a plain turf run over 1600 m that a test then bends: the builder is returned by value, and
// a later set of the same field replaces the value given here, as trackCode 12 and 23 do below.
RecordBuilder PastRun(const char *raceKey, int place)
{
    RecordBuilder b = kv::testsupport::RunBuilder(kHorse.horseId, raceKey, place);
    b.set("trackCode", 11).set("distance", 1600).set("going", 1).set("popularity", 2).set("weightCarried", "550");
    return b;
}

// The result points into the table, which must outlive it. A missing caption fails the test but
// still returns an empty static row, so the caller's substr(0, 27) on its text stays valid and the
// remaining checks run.
const kv::lists::AggregateRow &RowCalled(const kv::lists::AggregateTable &table, const char *caption)
{
    for (const auto &row : table.rows)
        if (row.caption == sj(caption))
            return row;
    static const kv::lists::AggregateRow none;
    ADD_FAILURE() << "no row " << caption;
    return none;
}

TEST(HorseAggregation, NoRunsGiveEmptyBucketsAndNoGradedRuns)
{
    HorseAggregation a;
    kv::lists::AggregateHorseRuns(kHorse, {}, a);
    EXPECT_TRUE(a.graded.empty());
    const auto all = BuildAggregateTable(a.stats, AggregateTab::All);
    ASSERT_EQ(all.rows.size(), 13u); // 全 芝 ﾀﾞｰﾄ 障害, a blank row, eight distance groups
    EXPECT_TRUE(all.rows[4].caption.empty());
    for (const auto &row : all.rows)
        EXPECT_EQ(row.total, 0);
    // Four counts of six characters joined by "-" make the first 27 characters; two average fields
    // of three characters follow. Other tests cut at 27 to compare the counts alone.
    EXPECT_EQ(all.rows[0].text, "     0-     0-     0-     0  0  0");
    // The distance tab has rows only for distances that were run, while the interval tab keeps its
    // 18 rows even without a run.
    EXPECT_TRUE(BuildAggregateTable(a.stats, AggregateTab::Distance).rows.empty());
    EXPECT_EQ(BuildAggregateTable(a.stats, AggregateTab::Interval).rows.size(), 18u);
}

TEST(HorseAggregation, IntervalsFromTheRunBefore)
{
    HorseAggregation a;
    // Given newest first: the order of the lines must not matter.
    kv::lists::AggregateHorseRuns(kHorse,
                                  {PastRun("2024041005010201", 1).localLine(), PastRun("2024040105010101", 3).localLine()}, a);
    const auto intervals = BuildAggregateTable(a.stats, AggregateTab::Interval);
    // The run of 1 April has none before it, so its third place goes to 初出走. The one of 10 April
    // follows nine days later, which is 中１週 and not 連闘.
    EXPECT_EQ(RowCalled(intervals, "初出走").text.substr(0, 27), "     0-     0-     1-     0");
    EXPECT_EQ(RowCalled(intervals, "中１週").text.substr(0, 27), "     1-     0-     0-     0");
    EXPECT_EQ(RowCalled(intervals, "連闘").total, 0);
    const auto all = BuildAggregateTable(a.stats, AggregateTab::All);
    EXPECT_EQ(RowCalled(all, "全").total, 2);
    EXPECT_EQ(all.barScale, 2);
    EXPECT_EQ(RowCalled(all, "芝～1700").total, 2);
    EXPECT_EQ(all.groupScale, 2);
}

TEST(HorseAggregation, GradedRunsAndTheirCells)
{
    HorseAggregation a;
    // One scratched grade A run, one grade C run on dirt and one win with code E. Only A and C
    // reach the graded list, and only the C and E runs reach the totals.
    kv::lists::AggregateHorseRuns(
        kHorse,
        {PastRun("2024052605010811", 0).set("gradeCode", "A").set("abnormalCode", 1).set("trackCode", 12).localLine(),
         PastRun("2024021805010811", 2).set("gradeCode", "C").set("trackCode", 23).set("distance", 1800)
             .set("bracket", 3).set("horseNumber", 5).set("starterCount", 16).set("jockeyCode", "01234")
             .set("jockeyShortName", sj("騎手名")).set("timeText", "1512").set("shortName3", sj("重賞名")).localLine(),
         PastRun("2024010605010101", 1).set("gradeCode", "E").localLine()},
        a);
    // The scratched run counts nowhere but is still a graded run.
    EXPECT_EQ(BuildAggregateTable(a.stats, AggregateTab::All).rows[0].total, 2);
    ASSERT_EQ(a.graded.size(), 2u);
    // Picks the two runs by race key, so the test does not depend on the order of the graded list.
    // The size check before it must stay an ASSERT, since both elements are read here.
    const auto &scratched = a.graded[0].raceKey == "2024052605010811" ? a.graded[0] : a.graded[1];
    const auto &dirt = a.graded[0].raceKey == "2024052605010811" ? a.graded[1] : a.graded[0];

    const kv::lists::GradeRow s = kv::lists::GradeRowCells(scratched);
    EXPECT_EQ(s[12], sj("消"));
    EXPECT_EQ(s[3], sj("芝1600(外)"));
    EXPECT_EQ(s[4], sj("ＧⅠ"));

    const kv::lists::GradeRow d = kv::lists::GradeRowCells(dirt);
    // Some cells carry a key behind the visible text: cell 0 ends in the race key, 9 in the horse
    // id, 13 in the jockey code. Cell 1 is read from the race key, where 05 01 08 11 gives 東京, １,
    // ８ and 11R.
    struct Cell {
        int col;
        const char *text;
    } cells[] = {
        {0, "2024/ 2/182024021805010811"}, {1, "東京１８ 11R"}, {2, "重賞名"}, {3, "ダ1800"}, {4, "ＧⅢ"},
        {5, "16"}, {6, "良"}, {7, "３"}, {8, " 5"}, {9, "テストウマ        　2019100001"}, {10, " 5牡"},
        {11, " 2"}, {12, " 2"}, {13, "騎手名  01234"}, {14, "55.0"}, {15, "1.51.2"},
    };
    for (const Cell &c : cells)
        EXPECT_EQ(d[static_cast<std::size_t>(c.col)], sj(c.text)) << c.col;

    // The link function gets only the row and a column, so the keys it returns must come out of
    // the cells themselves.
    const kv::lists::GradeLink race = kv::lists::GradeCellLink(d, 2);
    EXPECT_EQ(race.kind, "RA");
    EXPECT_EQ(race.key, "2024021805010811");
    EXPECT_EQ(race.horseId, "2019100001");
    EXPECT_EQ(kv::lists::GradeCellLink(d, 13).key, "01234");
    EXPECT_EQ(kv::lists::GradeCellLink(d, 9).kind, "UM");

    // Looks: the grade and bracket blocks, the place colour.
    EXPECT_EQ(kv::lists::GradeCellLookOf(4, d).background, (kv::look::Rgb{0, 128, 0}));
    EXPECT_EQ(kv::lists::GradeCellLookOf(7, d).background, (kv::look::Rgb{255, 0, 0}));
    EXPECT_EQ(kv::lists::GradeCellLookOf(12, d).background, (kv::look::Rgb{255, 255, 216}));
    EXPECT_EQ(kv::lists::GradeCellLookOf(3, d).text, (kv::look::Rgb{0, 0, 255}));
}

TEST(AggregateTabs, RateBarsAndMarks)
{
    kv::lists::AggregateRow row;
    row.text = "     3-     2-     1-     4  0  0";
    row.caption = sj("芝");
    // The rates add up places from the left over ten runs: 3 wins give 30%, 3+2 give 50% and 3+2+1
    // give 60%. The wins can only come from the row's text, as no counts are set apart from it.
    struct Case {
        int rate;
        const char *text;
        kv::look::Rgb start;
    } cases[] = {
        {0, " 30.00%", {208, 224, 255}}, // 30 against 10/20: high
        {1, " 50.00%", {208, 224, 255}},
        {2, " 60.00%", {208, 224, 255}},
    };
    for (const Case &c : cases) {
        const auto bars = kv::lists::AggregateBarsOf(row, 10, c.rate, AggregateTab::All, 0, 0, 406, 18);
        EXPECT_EQ(bars.rateText, c.text);
        EXPECT_EQ(bars.rateStart, c.start);
        EXPECT_TRUE(bars.runsBar);
        // The average fields are not drawn.
        EXPECT_EQ(bars.countsText, "     3-     2-     1-     4");
    }
    // 1 win in 10 on 勝率 is the middle band, 1 in 20 the low one.
    row.text = "     1-     0-     0-     9  0  0";
    EXPECT_EQ(kv::lists::AggregateBarsOf(row, 10, 0, AggregateTab::All, 0, 0, 406, 18).rateStart,
              (kv::look::Rgb{255, 208, 224}));
    row.text = "     1-     0-     0-    19  0  0";
    EXPECT_EQ(kv::lists::AggregateBarsOf(row, 20, 0, AggregateTab::All, 0, 0, 406, 18).rateStart,
              (kv::look::Rgb{208, 255, 224}));
    // Bars: 10 of 10 runs fill the cell to its right margin; 3 wins a third of that.
    row.text = "     3-     2-     1-     4  0  0";
    const auto bars = kv::lists::AggregateBarsOf(row, 10, 0, AggregateTab::All, 0, 0, 406, 18);
    EXPECT_EQ(bars.runs, (kv::look::PixelRect{2, 1, 403, 17}));
    // The runs bar spans 2 to 403, which is 401 pixels. Three tenths of that, cut to 120, added to
    // 2 gives the 122 expected here.
    EXPECT_EQ(bars.rateRect, (kv::look::PixelRect{3, 2, 122, 16}));
}

TEST(AggregateTabs, DistanceRowsShowOnlyRunBandsWithBestTimes)
{
    HorseAggregation a;
    kv::lists::AggregateHorseRuns(kHorse,
                                  {PastRun("2024040105010101", 1).set("trackCode", 23).set("distance", 1800)
                                       .set("timeText", "1512").localLine()},
                                  a);
    const auto distances = BuildAggregateTable(a.stats, AggregateTab::Distance);
    ASSERT_EQ(distances.rows.size(), 1u);
    EXPECT_EQ(distances.rows[0].caption, sj("ダ1800m"));
    // On this tab the best time stands between the counts and the averages, so the text is longer
    // than on the other tabs tested here.
    EXPECT_EQ(distances.rows[0].text, "     1-     0-     0-     0 (1.51.2)  0  0");
}

} // namespace
