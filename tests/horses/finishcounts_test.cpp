/*
 * Checks how finish counts are read from packed six-digit fields and summed, and how rates are
 * coloured. A scope names the blocks of a record that count, such as one racecourse or one
 * distance, and a period set names the years. ScopeOfItem and ResolvePeriods turn a choice into
 * these two values, which SumFinishes and FinishCounts then take.
 */
#include "horses/finishcounts.h"

#include <gtest/gtest.h>

#include "horses/personlines.h"
#include "platform/text/cp932.h"
#include "records/jv_ks.h"
#include "support/recordlines.h"

namespace {

using namespace kv::horses;
using kv::records::JV_KS;
using kv::text::sj;

TEST(CountField, ReadsSixDigitsPerClass)
{
    EXPECT_EQ(CountField(std::string(36, ' '), 0), 0);
    EXPECT_EQ(CountField("000012" + std::string(30, '0'), 0), 12);
    EXPECT_EQ(CountField(Finishes({1, 2, 3, 4, 5, 678}), 5), 678);
    EXPECT_EQ(CountField("000012", 1), 0);           // missing
    // Class k is read from bytes 6k to 6k + 5 alone, so a bad character in class 0 gives 0 there
    // and leaves class 1 at 3.
    EXPECT_EQ(CountField("00a012000003", 0), 0);     // not a number
    EXPECT_EQ(CountField("00a012000003", 1), 3);
}

// One record whose blocks each hold a count that tells where it came from: turf of racecourse j
// wins 1 << j, dirt wins 1000 << j (for j < 10 both fit the field).
JV_KS ScopedRecord()
{
    // The blocks of the two years lie one after the other: with six distances a year, index 2 is
    // this year's third distance and 6 + 2 is last year's. The racecourse blocks below do the same
    // in steps of ten.
    kv::records::RecordBuilder b = kv::testsupport::Build(
        "KS", {{"jockeyCode", "01234"},
               {"statsYear", 2024, 0},
               {"statsYear", 2023, 1},
               {"flatFinishes", Finishes({10, 0, 0, 0, 0, 1}), 0},
               {"jumpFinishes", Finishes({2, 0, 0, 0, 0, 0}), 0},
               {"flatFinishes", Finishes({5, 1, 0, 0, 0, 0}), 1},
               {"finishesByDistance", Finishes({7, 0, 0, 0, 0, 0}), 2},
               {"finishesByDistance", Finishes({70, 0, 0, 0, 0, 0}), 6 + 2}});
    for (std::size_t j = 0; j < 10; ++j) {
        // Distinct powers of two let a sum show exactly which racecourses went in. The largest
        // dirt count, 1000 * 512 = 512000, still fits six digits.
        const int bit = 1 << static_cast<int>(j);
        b.set("turfFinishesByCourse", Finishes({bit, 0, 0, 0, 0, 0}), j);
        b.set("dirtFinishesByCourse", Finishes({1000 * bit, 0, 0, 0, 0, 0}), j);
        // Last year's blocks hold something else, which no this-year sum may see.
        b.set("turfFinishesByCourse", Finishes({99999, 0, 0, 0, 0, 0}), 10 + j);
    }
    EXPECT_TRUE(b.ok()) << b.error();
    return JV_KS(b.localLine(), true);
}

TEST(SumFinishes, ScopesAndSwitches)
{
    const JV_KS r = ScopedRecord();
    ASSERT_TRUE(r.Valid);
    const PeriodSet thisYear{true, false, false};
    struct Case {
        FinishScope scope;
        bool flat, jump;
        int wins;
    } cases[] = {
        {{FinishScope::All, 0}, true, false, 10},
        {{FinishScope::All, 0}, false, true, 2},
        {{FinishScope::All, 0}, true, true, 12},
        {{FinishScope::Racecourse, 4}, true, false, 16},          // 東京 turf
        {{FinishScope::Racecourse, 4}, false, true, 16000},       // 東京 dirt
        {{FinishScope::Racecourse, 4}, true, true, 16016},
        {{FinishScope::EastGroup, 0}, true, false, 16 + 32 + 128 + 256},
        {{FinishScope::WestGroup, 0}, true, false, 1 + 2 + 4 + 8 + 64 + 512},
        {{FinishScope::WestGroup, 0}, false, true, 1000 * (1 + 2 + 4 + 8 + 64 + 512)},
        {{FinishScope::Distance, 2}, true, false, 7},
        {{FinishScope::Distance, 2}, false, false, 7},            // whatever the switches
    };
    // For a racecourse or a group, the first switch adds turf and the second dirt. The first group
    // takes indices 4, 5, 7 and 8 (16 + 32 + 128 + 256 = 432) and the second the other six (591),
    // so each racecourse counts once in the 1023 below.
    for (const Case &c : cases)
        EXPECT_EQ(SumFinishes(r, thisYear, c.scope, c.flat, c.jump, 0), c.wins)
            << c.scope.kind << "/" << c.scope.index << " " << c.flat << c.jump;
    // The two groups together count all ten racecourses.
    EXPECT_EQ(SumFinishes(r, thisYear, {FinishScope::EastGroup, 0}, true, false, 0) +
                  SumFinishes(r, thisYear, {FinishScope::WestGroup, 0}, true, false, 0),
              1023);
    // This year and last year add class by class.
    EXPECT_EQ(FinishCounts(r, {true, true, false}, {}, true, false), (std::array<int, 6>{15, 1, 0, 0, 0, 1}));
    // 7 from this year and 70 from last year; having both switches on must not count the blocks
    // twice.
    EXPECT_EQ(SumFinishes(r, {true, true, false}, {FinishScope::Distance, 2}, true, true, 0), 77);
    EXPECT_EQ(FinishCounts(r, {}, {}, true, true), (std::array<int, 6>{}));
}

TEST(ScopeOfItem, ListItems)
{
    EXPECT_EQ(ScopeOfItem(0).kind, FinishScope::All);
    EXPECT_EQ(ScopeOfItem(1).kind, FinishScope::Racecourse);
    // Items 1 to 10 map to indices 0 to 9 and items 13 to 18 to distances 0 to 5, so the order of
    // the list and these offsets must change together.
    EXPECT_EQ(ScopeOfItem(1).index, 0);
    EXPECT_EQ(ScopeOfItem(10).index, 9);
    EXPECT_EQ(ScopeOfItem(11).kind, FinishScope::EastGroup);
    EXPECT_EQ(ScopeOfItem(12).kind, FinishScope::WestGroup);
    EXPECT_EQ(ScopeOfItem(13).kind, FinishScope::Distance);
    EXPECT_EQ(ScopeOfItem(18).index, 5);
}

TEST(ResolvePeriods, ByTheYearsTheBlocksCarry)
{
    JV_KS current, stale, empty;
    current.statsYear = {2025, 2024, 0};
    stale.statsYear = {2024, 2023, 0}; // not yet rolled over into 2025
    const PeriodSet none{}, b0{true, false, false}, b1{false, true, false}, both{true, true, false},
        career{false, false, true};
    struct Case {
        const JV_KS *record;
        Period period;
        bool profile;
        PeriodSet expected;
    } cases[] = {
        {&current, Period::ThisYear, false, b0},   {&current, Period::LastYear, false, b1},
        {&current, Period::BothYears, false, both}, {&current, Period::Career, false, career},
        {&stale, Period::ThisYear, false, none},   {&stale, Period::LastYear, false, none},
        {&stale, Period::BothYears, false, none},  {&stale, Period::Career, false, career},
        {&stale, Period::ThisYear, true, none},    {&stale, Period::LastYear, true, b0},
        {&stale, Period::BothYears, true, none},   {&empty, Period::Career, true, career},
        {&empty, Period::ThisYear, true, none},
    };
    // With 2025 as the current year, the stale record has last year's figures (2024) in block 0,
    // and they are used only when profile is set. Career needs no matching year, so even the empty
    // record resolves to it.
    for (const Case &c : cases)
        EXPECT_EQ(ResolvePeriods(*c.record, c.period, 2025, c.profile), c.expected)
            << static_cast<int>(c.period) << " profile " << c.profile;
    // Block 1 already carries the new year, block 0 not: this year comes from block 1.
    JV_KS ahead;
    ahead.statsYear = {2023, 2025, 0};
    EXPECT_EQ(ResolvePeriods(ahead, Period::ThisYear, 2025, false), b1);
    // 2024 is in neither block, so block 1 is all that is left of the two years.
    EXPECT_EQ(ResolvePeriods(ahead, Period::BothYears, 2025, false), b1);
}

TEST(RateCellColour, Thresholds)
{
    // Each header has its own limits: 25.00 is already blue under the second, while 29.99 is still
    // red under the third.
    const std::string win = sj("勝率"), top2 = sj("連対率"), top3 = sj("複勝率");
    struct Case {
        std::string header;
        const char *cell;
        kv::look::Rgb colour;
    } cases[] = {
        {win, " 13.00", kRateBlue},     {win, " 12.99", kRateRed},  {win, "  9.99", kRateGreen},
        {win, "  6.99", kv::look::kBlack}, {win, "     -", kv::look::kBlack}, {win, "999.99", kRateBlue},
        {top2, " 25.00", kRateBlue},    {top2, " 24.00", kRateRed}, {top2, " 15.00", kRateGreen},
        {top3, " 30.00", kRateBlue},    {top3, " 29.99", kRateRed}, {top3, " 20.00", kRateGreen},
        {top3, " 19.99", kv::look::kBlack},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RateCellColour(c.header, c.cell), c.colour) << c.cell;
    // An empty result marks a column that is no rate at all, unlike a rate that is merely black.
    EXPECT_FALSE(RateCellColour(sj("合計"), " 13.00").has_value());
}

} // namespace
