/*
 * Pins down the rules that turn a card cell's content into colours, marks, bars and captions. The
 * functions are called directly with literal values, without a card or a race. Many cases sit in
 * pairs on either side of a threshold, so moving a limit by one step fails a test. Others fix
 * which rule wins when several apply, and what blank or out-of-range input gives.
 */
#include "racecard/celllook.h"

#include <gtest/gtest.h>

#include "platform/look/placecolours.h"
#include "platform/text/cp932.h"

using namespace kv::racecard;
using kv::look::Rgb;
using kv::text::sj;

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhiteRgb{255, 255, 255};

// Brackets 0 and 9 lie outside 1 to 8 and fall back to white, but unlike the white of bracket 1
// they do not count as plain.
TEST(CellLook, BracketColours)
{
    const struct {
        int bracket;
        Rgb colour;
        bool plain;
    } cases[] = {
        {1, kWhiteRgb, true},      {2, kBlack, false},          {3, {255, 0, 0}, false},
        {4, {0, 0, 255}, false},   {5, {255, 255, 0}, true},    {6, {0, 128, 0}, false},
        {7, {255, 128, 64}, false}, {8, {255, 102, 204}, false}, {0, kWhiteRgb, false},
        {9, kWhiteRgb, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(BracketColour(c.bracket), c.colour) << c.bracket;
        EXPECT_EQ(BracketDigitPlain(c.bracket), c.plain) << c.bracket;
    }
}

TEST(CellLook, TextColoursByContent)
{
    // The leading style character decides and the text after it is ignored. Blank text and a dash
    // both give grey.
    EXPECT_EQ(RunningStyleColour(sj("逃 2 123◎")), (Rgb{0, 0, 255}));
    EXPECT_EQ(RunningStyleColour(sj("先")), (Rgb{255, 0, 0}));
    EXPECT_EQ(RunningStyleColour(sj("差")), (Rgb{0, 128, 0}));
    EXPECT_EQ(RunningStyleColour(sj("追")), (Rgb{128, 0, 128}));
    EXPECT_EQ(RunningStyleColour(sj("－")), (Rgb{128, 128, 128}));
    EXPECT_EQ(RunningStyleColour(""), (Rgb{128, 128, 128}));

    EXPECT_EQ(SmallCardPlaceColour(sj("１")), (Rgb{0, 112, 224}));
    EXPECT_EQ(SmallCardPlaceColour(sj("２")), (Rgb{174, 158, 87}));
    EXPECT_EQ(SmallCardPlaceColour(sj("３")), (Rgb{0, 174, 71}));
    // Places 4 and 5 share a colour; from 6 on, and for text that is no placing, it is grey.
    EXPECT_EQ(SmallCardPlaceColour(sj("４")), (Rgb{206, 0, 119}));
    EXPECT_EQ(SmallCardPlaceColour(sj("５")), (Rgb{206, 0, 119}));
    EXPECT_EQ(SmallCardPlaceColour(sj("６")), (Rgb{128, 128, 128}));
    EXPECT_EQ(SmallCardPlaceColour(sj("除")), (Rgb{128, 128, 128}));

    EXPECT_EQ(PaceClassColour("HA"), (Rgb{0, 0, 255}));
    EXPECT_EQ(PaceClassColour("MC"), (Rgb{255, 0, 0}));
    EXPECT_EQ(PaceClassColour("SB"), (Rgb{0, 128, 0}));
    EXPECT_EQ(PaceClassColour(" ?"), (Rgb{128, 128, 128}));

    EXPECT_EQ(IntervalColour(sj(" 連　闘 ")), (Rgb{255, 0, 0}));
    EXPECT_EQ(IntervalColour(sj("３ヶ月半")), (Rgb{0, 0, 255}));
    EXPECT_EQ(IntervalColour(sj(" 中２週 ")), kBlack);

    EXPECT_EQ(SurfaceColour('T'), (Rgb{0, 112, 0}));
    EXPECT_EQ(SurfaceColour('D'), kBlack);
    EXPECT_EQ(SurfaceColour('J'), (Rgb{128, 0, 128}));
    EXPECT_EQ(DaysColour(89), (Rgb{0, 0, 255}));
    EXPECT_EQ(DaysColour(90), (Rgb{255, 0, 0}));

    // Style characters colour a memo as they do a style cell, but other text gives black here, not
    // grey.
    EXPECT_EQ(MemoTextColour(sj("逃げたい")), (Rgb{0, 0, 255}));
    EXPECT_EQ(MemoTextColour(sj("追込")), (Rgb{128, 0, 128}));
    EXPECT_EQ(MemoTextColour(sj("馬場")), kBlack);
}

TEST(CellLook, TimeIndexAgainstTheBest)
{
    // The capped value is compared: 104 shown as 99 against a best of 105 is red, not blue.
    const struct {
        int index;
        float best;
        Rgb colour;
    } cases[] = {
        {100, 105.0f, {0, 0, 255}}, {99, 105.0f, {255, 0, 0}},  {95, 105.0f, {255, 0, 0}},
        {94, 105.0f, {0, 112, 0}},  {85, 105.0f, {0, 112, 0}},  {84, 105.0f, kBlack},
        {81, 85.5f, {0, 0, 255}},   {80, 85.5f, {255, 0, 0}},   {80, 85.0f, {0, 0, 255}},   {-1, 10.0f, {0, 112, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TimeIndexColour(c.index, c.best, {0, 112, 0}), c.colour) << c.index << " " << c.best;
    EXPECT_EQ(IndexOfText(" 85"), 85);
    // Text without a number reads as 0, not as an error.
    EXPECT_EQ(IndexOfText("   ?"), 0);
}

TEST(CellLook, OddsColours)
{
    // Odds are in tenths here, so 49 is 4.9 and the limits are 5.0, 10.0 and 30.0.
    EXPECT_EQ(WinOddsColour(49), (Rgb{0, 0, 255}));
    EXPECT_EQ(WinOddsColour(50), (Rgb{0, 128, 0}));
    EXPECT_EQ(WinOddsColour(99), (Rgb{0, 128, 0}));
    EXPECT_EQ(WinOddsColour(100), (Rgb{255, 0, 0}));
    EXPECT_EQ(WinOddsColour(299), (Rgb{255, 0, 0}));
    EXPECT_EQ(WinOddsColour(300), kBlack);

    // Here the odds come as text and the limits depend on the column: 5.0, 10 and 30 for columns 3
    // and 6, but 2.0 and 5.0 for column 7. Column 4 stays black even at 1.0. Red and green are the
    // other way round from WinOddsColour, where 5.0 is green and 10.0 red.
    const struct {
        int col;
        const char *text;
        Rgb colour;
    } cases[] = {
        {3, "  4.9", {0, 0, 255}}, {3, "  5.0", {255, 0, 0}}, {3, " 10.2", {0, 128, 0}}, {6, " 29.9", {0, 128, 0}},
        {6, " 30.0", kBlack},       {7, "  1.5", {0, 0, 255}}, {7, "  2.0", {255, 0, 0}}, {7, "  4.9", {0, 128, 0}},
        {7, "  5.0", kBlack},       {4, "  1.0", kBlack},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OddsTabColour(c.col, c.text), c.colour) << c.col << " " << c.text;
}

// The values fit (15, 209, 120) scaled by (15 - rank) / 15 and cut to whole numbers: rank 1 gives
// green 209 * 14 / 15 = 195, rank 14 gives 13. Later ranks keep the shade of 14, since the factor
// would reach zero at 15.
TEST(CellLook, RankShades)
{
    EXPECT_EQ(RankShade(1), (Rgb{14, 195, 112}));
    EXPECT_EQ(RankShade(14), (Rgb{1, 13, 8}));
    EXPECT_EQ(RankShade(18), (Rgb{1, 13, 8}));
    EXPECT_EQ(RankShade(0), (Rgb{15, 209, 120}));
}

TEST(CellLook, MarkTilesInOrderAtMostThree)
{
    // One code can stand for several marks. Their order is fixed: invited, sire, local or foreign,
    // then market. Codes 0 and 31 give no tile.
    const struct {
        int code;
        std::vector<int> tiles;
    } cases[] = {
        {0, {}},
        {1, {MarkLottery}},
        {2, {MarkLotteryBracket}},
        {12, {MarkSire, MarkLocal, MarkMarket}},
        {19, {MarkInvited, MarkSire, MarkMarket}},   // (招)(父)(市)
        {16, {MarkInvited, MarkForeign}},
        {23, {MarkSire, MarkLocalBracket}},
        {25, {MarkSire, MarkLocalBracket, MarkMarket}},
        {27, {MarkSire, MarkForeignBracket}},
        {20, {MarkSire, MarkForeign}},
        {31, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MarkTilesOf(c.code), c.tiles) << c.code;
}

TEST(CellLook, PastRunCellRules)
{
    // Scratched outranks masked, and masked outranks the placing; the placing colours the cell
    // only when both are false.
    EXPECT_EQ(PastRunBackground(true, true, 1), kScratchedGrey);
    EXPECT_EQ(PastRunBackground(false, true, 1), kMaskedGrey);
    EXPECT_EQ(PastRunBackground(false, false, 1), kv::look::kPlaceColours[0]);
    EXPECT_EQ(PastRunBackground(false, false, 2), (Rgb{0xFF, 0xFF, 0xD8}));
    EXPECT_EQ(PastRunBackground(false, false, 3), (Rgb{0xD8, 0xFF, 0xD8}));
    EXPECT_EQ(PastRunBackground(false, false, 5), (Rgb{0xFF, 0xE8, 0xE8}));
    EXPECT_EQ(PastRunBackground(false, false, 6), kWhiteRgb);
    EXPECT_EQ(PastRunBackground(false, false, 0), kWhiteRgb);

    // Codes 1 to 4 hide the placing, while 5 and 7 show it in a colour of their own.
    for (int code : {1, 2, 3, 4})
        EXPECT_FALSE(PastPlaceShown(code)) << code;
    for (int code : {0, 5, 6, 7})
        EXPECT_TRUE(PastPlaceShown(code)) << code;
    EXPECT_EQ(PastPlaceColour(5), (Rgb{128, 0, 128}));
    EXPECT_EQ(PastPlaceColour(7), (Rgb{128, 0, 128}));
    EXPECT_EQ(PastPlaceColour(0), (Rgb{221, 72, 0}));

    EXPECT_TRUE(LongRest(" 90", false));
    EXPECT_FALSE(LongRest(" 89", false));
    // The second argument suppresses the mark however long the rest; without it, 90 days is the
    // first value that counts.
    EXPECT_FALSE(LongRest("120", true));
    EXPECT_FALSE(LongRest("", false));

    // The limit depends on distance: under 34.0 at 1600, under 35.0 at 2000 and 2400. The last
    // argument switches the mark off, even for 33.0.
    EXPECT_TRUE(FastLastThreeF("33.9", 1600, false));
    EXPECT_FALSE(FastLastThreeF("34.0", 1600, false));
    EXPECT_TRUE(FastLastThreeF("34.8", 2000, false));
    EXPECT_FALSE(FastLastThreeF("35.0", 2400, false));
    EXPECT_FALSE(FastLastThreeF("33.0", 3000, true));
    // Blank text must not be read as 0.0, which would pass as the fastest time.
    EXPECT_FALSE(FastLastThreeF("    ", 1600, false));
}

TEST(CellLook, ConditionBarsByRateChoice)
{
    // The four counts add up to 2 + 1 + 1 + 4 = 8 runs. Rate 0 takes the first count as hits, rate
    // 1 the first two and rate 2 the first three, so rate 1 gives 3 of 8 = 37.5, cut to 37. The
    // text after the counts does not change the result.
    const std::string counts = "  2-  1-  1-  4";
    const struct {
        int rate;
        int hits;
        int percent;
    } cases[] = {{0, 2, 25}, {1, 3, 37}, {2, 4, 50}};
    for (const auto &c : cases) {
        const ConditionBar bar = ConditionBarOf(counts + " (1.33.4)  0  0", c.rate);
        EXPECT_EQ(bar.runs, 8);
        EXPECT_EQ(bar.hits, c.hits) << c.rate;
        EXPECT_EQ(bar.percent, c.percent) << c.rate;
    }
    // With no runs there is nothing to divide by, so the percentage is set to 0.
    const ConditionBar none = ConditionBarOf("  0-  0-  0-  0  0  0", 2);
    EXPECT_EQ(none.runs, 0);
    EXPECT_EQ(none.percent, 0);
    EXPECT_EQ(ConditionBarOf("", 1).runs, 0);

    // The gradient changes at 50 and again at 75.
    EXPECT_EQ(ConditionBarGradient(49).first, (Rgb{144, 207, 176}));
    EXPECT_EQ(ConditionBarGradient(50).first, (Rgb{207, 144, 176}));
    EXPECT_EQ(ConditionBarGradient(74).second, (Rgb{255, 208, 224}));
    EXPECT_EQ(ConditionBarGradient(75).second, (Rgb{208, 224, 255}));
}

TEST(CellLook, HeaderCaptions)
{
    const struct {
        int tab;
        int col;
        const char *caption;
    } cases[] = {
        {1, 0, "枠"},     {1, 2, "馬名"},     {1, 3, "性齢"},     {1, 6, "調教師"},   {1, 7, "前走"},
        {1, 8, "２走前"}, {1, 16, "10走前"},  {5, 3, "条件"},     {5, 5, "ﾃﾞｰﾀ"},     {7, 3, "馬体重"},
        {6, 2, "馬名"},   {2, 3, "単勝"},     {2, 7, "３単合計"}, {5, 6, ""},         {8, 4, "メモ"},
    };
    // The last argument is the caption for column 4 of tab 8. On tab 1, column 7 is the last run
    // and column 16 the tenth back; a column without a heading gives empty text.
    for (const auto &c : cases)
        EXPECT_EQ(HeaderCaption(c.tab, c.col, sj("メモ")), sj(c.caption)) << c.tab << " " << c.col;
}

} // namespace
