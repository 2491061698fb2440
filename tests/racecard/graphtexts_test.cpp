/*
 * Checks the short texts and colours of the run graph: weight axis, rest headlines, interval and
 * weight boxes, and the labels of a single run. Nearly all are plain functions fed from tables of
 * values around their limits. IndexHeadline alone reads a card, so its test builds a world and
 * activates it first.
 */
#include "racecard/graphtexts.h"

#include <gtest/gtest.h>

#include "cardworld.h"
#include "platform/text/cp932.h"

using namespace kv::racecard;
using kv::look::Rgb;
using kv::text::sj;

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRedRgb{255, 0, 0};
constexpr Rgb kBlueRgb{0, 0, 255};

TEST(GraphTexts, WeightAxis)
{
    // Bottom and top are in tens of kilos. A low ending in 0 or 2 gets one more ten below it (462
    // gives 45), one ending in 3 does not (473 gives 47). A high ending in 5 stops at the next ten
    // (475 gives 48), one ending in 6 goes one further (476 gives 49).
    const struct {
        int lo;
        int hi;
        int bottom;
        int top;
    } cases[] = {
        {470, 488, 46, 50},   // 460-500
        {462, 465, 45, 47},   // 450-470
        {480, 480, 47, 49},
        {473, 475, 47, 48},
        {470, 476, 46, 49},
    };
    for (const auto &c : cases) {
        const WeightAxis a = WeightAxisOf(c.lo, c.hi);
        EXPECT_EQ(a.bottom, c.bottom) << c.lo << "/" << c.hi;
        EXPECT_EQ(a.top, c.top) << c.lo << "/" << c.hi;
    }
}

TEST(GraphTexts, RestHeadlines)
{
    // Weeks are named as the full weeks less one: 84 days are 12 weeks and read 11. Single digits
    // are full width, two digits half width, so the texts keep their width.
    const struct {
        int days;
        const char *text;
        Rgb colour;
    } cases[] = {
        {8, "連闘", kRedRgb},     {11, "連闘", kRedRgb},     {12, "中１週", kBlack}, {14, "中１週", kBlack},
        {84, "中11週", kBlack},   {95, "３ヶ月", kBlueRgb},  {100, "３ヶ月半", kBlueRgb},
        {400, "13ヶ月", kBlueRgb},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RestHeadline(c.days), (GraphText{sj(c.text), c.colour})) << c.days;
}

TEST(GraphTexts, IndexHeadlinePassesOverCancelledAndExcludedRuns)
{
    test::CardWorld w;
    w.race(2);
    w.runner(0);
    w.runner(1);
    w.run(0, 0, "2015052405020811").set("abnormalCode", 1);
    w.run(0, 1, "2015051005020811").set("abnormalCode", 3);
    w.run(1, 0, "2015052405020811").set("abnormalCode", 2);
    w.run(1, 1, "2015030105020811");
    ASSERT_TRUE(w.activate());
    // Both runs are passed over, code 3 as well as 1, so the horse counts as one that has not run
    // yet.
    EXPECT_EQ(IndexHeadline(w.card, 0).text, sj("初出走"));
    // 13 June against 1 March: 104 days.
    EXPECT_EQ(IndexHeadline(w.card, 1), (GraphText{sj("３ヶ月半"), kBlueRgb}));
}

TEST(GraphTexts, IntervalBoxes)
{
    EXPECT_EQ(IntervalDaysText(90), (GraphText{sj(" 90日"), kRedRgb}));
    EXPECT_EQ(IntervalDaysText(89), (GraphText{sj(" 89日"), kBlack}));
    EXPECT_EQ(IntervalDaysText(0), (GraphText{sj("  0日"), kBlack}));
    // Capped at 999 to keep the three places.
    EXPECT_EQ(IntervalDaysText(1500).text, sj("999日"));

    // Colour starts at a change of 10 either way, red for a gain and blue for a loss; 9 is still
    // black.
    const struct {
        int change;
        const char *text;
        Rgb colour;
    } cases[] = {
        {0, "± 0", kBlack}, {-12, "－12", kBlueRgb}, {4, "＋ 4", kBlack},
        {-9, "－ 9", kBlack}, {10, "＋10", kRedRgb}, {-10, "－10", kBlueRgb},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WeightChangeText(c.change), (GraphText{sj(c.text), c.colour})) << c.change;
}

TEST(GraphTexts, HeadlineOfThePlacedWeights)
{
    EXPECT_EQ(PlacedWeightHeadline(470, 486), sj("複勝時470～486キロ"));
    EXPECT_EQ(PlacedWeightHeadline(480, 480), sj("複勝時480～480キロ"));
    // A low above the high is no range and gives an empty text.
    EXPECT_EQ(PlacedWeightHeadline(999, 0), "");
}

TEST(GraphTexts, RunBoxContents)
{
    // The number is the distance in hundreds of metres, padded to two places.
    EXPECT_EQ(DistanceCode(17, 1600), (GraphText{"T16", {0x00, 0x70, 0x00}}));
    EXPECT_EQ(DistanceCode(24, 800), (GraphText{"D 8", kBlack}));
    EXPECT_EQ(DistanceCode(54, 3000), (GraphText{"J30", {0x80, 0x00, 0x80}}));

    // A grade wins over the condition: A with 999 reads G1, while 999 without a grade reads OP.
    const struct {
        const char *grade;
        int condition;
        const char *text;
    } classes[] = {{"A", 999, "G1"}, {"B", 0, "G2"}, {"C", 16, "G3"}, {" ", 0, "  "}, {" ", 701, "新"},
                   {" ", 702, "出"}, {" ", 703, "未"}, {" ", 999, "OP"}, {" ", 5, " 5"}, {" ", 16, "16"}};
    for (const auto &c : classes)
        EXPECT_EQ(ClassText(c.grade, c.condition), sj(c.text)) << c.grade << c.condition;

    EXPECT_EQ(FinishLabel(1, 0), sj("消"));
    EXPECT_EQ(FinishLabel(2, 0), sj("除"));
    EXPECT_EQ(FinishLabel(3, 0), sj("除"));
    EXPECT_EQ(FinishLabel(4, 0), sj("止"));
    // The abnormal code comes first: with code 5 the finish of 3 is not shown.
    EXPECT_EQ(FinishLabel(5, 3), sj("失"));
    EXPECT_EQ(FinishLabel(0, 3), sj("３"));
    EXPECT_EQ(FinishLabel(0, 12), "12");
    EXPECT_EQ(FinishSquareColour(1), (Rgb{0x45, 0x6D, 0x43}));
    EXPECT_EQ(FinishSquareColour(5), (Rgb{0xCE, 0x00, 0x77}));
    EXPECT_EQ(FinishSquareColour(6), (Rgb{0x80, 0x80, 0x80}));

    // The capped value is compared with the best: 104 shows as 99 in red against 105.
    EXPECT_EQ(GraphIndexText(104, 105.0f), (GraphText{"99", kRedRgb}));
    // Once capped to 99, the inputs 104, 101 and 100 cannot be told apart and give one result.
    EXPECT_EQ(GraphIndexText(101, 105.0f), (GraphText{"99", kRedRgb}));
    EXPECT_EQ(GraphIndexText(100, 105.0f), (GraphText{"99", kRedRgb}));
    EXPECT_EQ(GraphIndexText(85, 88.0f), (GraphText{"85", kBlueRgb}));
    EXPECT_EQ(GraphIndexText(7, 88.0f), (GraphText{" 7", kBlack}));
    EXPECT_EQ(GraphIndexText(-1, 88.0f).text, "");
    EXPECT_EQ(PopularityText(3), sj("3人気"));
    EXPECT_EQ(PopularityText(0), "");
}

} // namespace
