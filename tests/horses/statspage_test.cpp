/*
 * Tests the result statistics of a horse as pages of labelled rows, and the bars drawn for a row.
 * BuildStatsPage takes a ResultStats and a tab number and gives rows with counts as text, plus the
 * largest run counts in graphMax. StatsBarsOf works from such a counts text and a largest count,
 * and returns texts, rectangles and colours without drawing. The tests start from Empty and fill
 * in just the entries they are about.
 */
#include "horses/statspage.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/resultstats.h"

namespace {

using kv::text::sj;

std::vector<std::string> Labels(const kv::horses::StatsPage &page)
{
    std::vector<std::string> labels;
    for (const auto &row : page.rows)
        labels.push_back(row.label);
    return labels;
}

kv::records::ResultStats Empty()
{
    kv::records::ResultStats stats;
    kv::records::ResetResultStats(stats);
    return stats;
}

TEST(StatsPage, AllResultsWithoutRuns)
{
    const auto page = kv::horses::BuildStatsPage(Empty(), 0);
    // Tab 0 keeps its rows even without runs; row 5 is a blank one between two sections.
    ASSERT_EQ(page.rows.size(), 26u);
    EXPECT_EQ(page.rows[0].label, sj("全"));
    EXPECT_EQ(page.rows[0].counts, "  0-  0-  0-  0");
    EXPECT_EQ(page.rows[5].label, "");
    EXPECT_EQ(page.rows[5].counts, "");
    EXPECT_EQ(page.rows[25].label, sj("ダ2201～"));
    EXPECT_EQ(page.graphMax, (std::array<int, 3>{0, 0, 0}));
    // Tabs 1 and 2 list only what has runs, so empty statistics leave them without rows.
    EXPECT_TRUE(kv::horses::BuildStatsPage(Empty(), 1).rows.empty());
    EXPECT_TRUE(kv::horses::BuildStatsPage(Empty(), 2).rows.empty());
}

TEST(StatsPage, AllResultsSectionsScaleOnTheirOwn)
{
    auto stats = Empty();
    stats.surface[0].counts = {2, 1, 0, 3};
    stats.surface[2].counts = {1, 0, 0, 0};
    stats.turfGoing[0].counts = {2, 0, 0, 1};
    stats.turfDistance[5].counts = {1, 1, 0, 0};
    stats.turfDistance[7].counts = {0, 0, 0, 2};
    const auto page = kv::horses::BuildStatsPage(stats, 0);
    // Jump runs in surface[2] bring in a row at index 5, and what follows moves down by one.
    ASSERT_EQ(page.rows.size(), 27u);
    EXPECT_EQ(page.rows[5].label, sj("障害"));
    EXPECT_EQ(page.rows[6].label, "");
    EXPECT_EQ(page.rows[0].counts, "  3-  1-  0-  3");
    // These are the largest run counts of the three sections: 3 + 1 + 0 + 3 = 7 for 全, 3 for 芝良
    // and 4 for 芝～2200. A row's scale is the index of its section here.
    EXPECT_EQ(page.graphMax, (std::array<int, 3>{7, 3, 4}));
    EXPECT_EQ(page.rows[12].label, sj("芝良"));
    EXPECT_EQ(page.rows[12].scale, 1);
    EXPECT_EQ(page.rows[22].label, sj("芝～2200"));
    // Distance entries 5 and 7 fall into the same band on this tab and are added up.
    EXPECT_EQ(page.rows[22].counts, "  1-  1-  0-  2");
    EXPECT_EQ(page.rows[22].scale, 2);
    EXPECT_EQ(page.rows[1].scale, 0);
}

TEST(StatsPage, ListsAndLabels)
{
    auto stats = Empty();
    stats.turfDistance[4].counts = {1, 0, 0, 0};
    stats.turfDistance[4].bestTime = 952;
    stats.dirtDistance[11].counts = {0, 0, 1, 0};
    stats.course[1][4].counts = {0, 1, 0, 0};
    stats.course[0][10].counts = {0, 0, 0, 2};
    const auto distances = kv::horses::BuildStatsPage(stats, 1);
    EXPECT_EQ(Labels(distances), (std::vector<std::string>{sj("芝1600m"), sj("ダ2500m～")}));
    // The best time is in tenths of a second: 952 is 95.2 seconds, or 1.35.2. The next row has no
    // best time and so no brackets.
    EXPECT_EQ(distances.rows[0].counts, "  1-  0-  0-  0 (1.35.2)");
    EXPECT_EQ(distances.rows[1].counts, "  0-  0-  1-  0");
    // The first index of course is 0 for turf and 1 for dirt, and turf is listed first, even with
    // the higher course index 10 against 4.
    EXPECT_EQ(Labels(kv::horses::BuildStatsPage(stats, 2)), (std::vector<std::string>{sj("  他芝"), sj("東京ﾀﾞｰﾄ")}));
    EXPECT_EQ(kv::horses::BuildStatsPage(stats, 2).graphMax[0], 2);

    struct Case {
        int tab;
        std::size_t rows;
        std::vector<std::pair<std::size_t, const char *>> labels;
    };
    // The chosen rows are ends of a list or places where the label changes its form, such as
    // full-width digits up to nine and half-width ones from 10.
    const Case cases[] = {
        {3, 17, {{0, "連闘"}, {1, "中１週"}, {5, "～２ヶ月"}, {12, "～９ヶ月"}, {13, "～10ヶ月"}, {16, "１年以上"}}},
        {4, 12, {{0, "１月"}, {9, "10月"}}},
        {5, 14, {{1, "1勝(500)"}, {13, "障害ＧⅠ"}}},
        {6, 18, {{0, "１番人気"}, {9, "10番人気"}, {17, "18番人～"}}},
        {7, 18, {{0, "先頭"}, {1, "２番手"}, {17, "18番手～"}}},
        {8, 18, {{16, "17番手"}}},
        {9, 9, {{0, "ハイＡ"}, {8, "スローＣ"}}},
        {10, 8, {{7, "８枠"}}},
        {11, 13, {{0, " 48ｷﾛ"}, {12, " 60ｷﾛ"}}},
    };
    for (const Case &c : cases) {
        const auto page = kv::horses::BuildStatsPage(Empty(), c.tab);
        ASSERT_EQ(page.rows.size(), c.rows) << c.tab;
        for (const auto &[row, label] : c.labels)
            EXPECT_EQ(page.rows[row].label, sj(label)) << c.tab << " " << row;
    }
}

TEST(StatsPage, BarsAndRates)
{
    // 2 wins, 1 second, 1 third in 8 runs; the page's largest row has 16 runs; the cell is 278
    // pixels wide, so a run is 17 pixels.
    const std::string counts = "  2-  1-  1-  4";
    struct Case {
        int rate;
        const char *text;
        int rateRight;
        kv::look::Rgb start;
    };
    // The rate number picks what counts as a hit: wins, the first two or the first three places.
    // Here that is 2, 3 and 4 of 8 runs, so the bar ends at 36, 53 and 70.
    for (const Case &c : {Case{0, " 25.00", 3 + 2 * 17 - 1, {208, 255, 224}}, Case{1, " 37.50", 3 + 3 * 17 - 1, {208, 255, 224}},
                          Case{2, " 50.00", 3 + 4 * 17 - 1, {255, 208, 224}}}) {
        const auto bars = kv::horses::StatsBarsOf(counts, 16, c.rate, 3, 0, 0, 278, 16);
        EXPECT_EQ(bars.total, 8);
        EXPECT_EQ(bars.rateText, c.text);
        EXPECT_TRUE(bars.rateBar);
        EXPECT_EQ(bars.rateRect, (kv::look::PixelRect{3, 2, c.rateRight, 14}));
        EXPECT_EQ(bars.rateStart, c.start);
        // The runs bar lies one pixel outside the rate bar and ends at 139. Even with a hit in all
        // 8 runs the rate bar would end at 138, still inside.
        EXPECT_EQ(bars.runs, (kv::look::PixelRect{2, 1, 2 + 8 * 17 + 1, 15}));
        EXPECT_EQ(bars.textLeft, 116);
    }
    // A row never draws past its cell, however the scale came out.
    EXPECT_EQ(kv::horses::StatsBarsOf("  9-  9-  9-  9", 16, 0, 0, 0, 0, 278, 16).runs.right, 275);
    // A largest count of 0 must not be divided by; the row gets no bars and a bare 0 as its rate.
    const auto none = kv::horses::StatsBarsOf("  0-  0-  0-  0", 0, 1, 1, 0, 0, 278, 16);
    EXPECT_FALSE(none.runsBar);
    EXPECT_FALSE(none.rateBar);
    EXPECT_EQ(none.rateText, "     0");
    EXPECT_EQ(none.textLeft, 64);
    const auto best = kv::horses::StatsBarsOf("  3-  0-  0-  1", 4, 2, 0, 0, 0, 278, 16);
    // 3 of 4 runs are 75 percent. The same rate at 50 percent started from {255, 208, 224}, so the
    // colour follows the value.
    EXPECT_EQ(best.rateStart, (kv::look::Rgb{208, 224, 255}));
}

} // namespace
