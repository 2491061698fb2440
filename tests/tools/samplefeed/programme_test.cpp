/*
 * Checks the simulated racing programme in two ways: by the yearly totals of a whole simulation,
 * and by the calendar of single years built without one. The simulation runs once, on the first
 * call of ThreeYears, and its statistics are then only read. Seed and last day are fixed, so the
 * bounds are held against one particular world, not an average over many.
 */
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "samplefeed/feed/calendar.h"
#include "samplefeed/feed/stats.h"
#include "samplefeed/feed/world.h"

using namespace kv::samplefeed;

namespace {

// Three whole years of racing, 2023 to 2025, as the feed would write them.
const FeedStats &ThreeYears()
{
    // The World ends with the lambda, so the statistics must stand on their own, without pointing
    // into it.
    static const FeedStats stats = [] {
        WorldOptions o;
        o.seed = 7;
        // The last day lies after the final racing day, the 28th, so that 2025 counts as a whole
        // year like the others.
        o.toDay = DayFromNumber(20251230);
        o.years = 3;
        World world(o);
        world.simulate();
        return Collect(world);
    }();
    return stats;
}

int Count(const std::map<char, int> &m, char key)
{
    // A grade with no races has no entry and counts as 0, so the caller's check fails with a
    // number.
    auto it = m.find(key);
    return it == m.end() ? 0 : it->second;
}

} // namespace

TEST(SampleProgramme, EveryYearLooksLikeJraRacing)
{
    // The first racing day: the first weekend of January, never before the 4th, else the 5th.
    const std::map<int, std::pair<int, int>> days = {
        {2023, {20230105, 20231228}}, {2024, {20240106, 20241228}}, {2025, {20250105, 20251228}}};
    for (const auto &[year, firstLast] : days) {
        SCOPED_TRACE(year);
        const YearStats &ys = ThreeYears().years.at(year);
        EXPECT_EQ(ys.firstDay, firstLast.first);
        EXPECT_EQ(ys.lastDay, firstLast.second);
        EXPECT_EQ(ys.shortCourseDays, 0);
        EXPECT_GE(ys.courseDays.at(1), 12);   // Sapporo
        EXPECT_LE(ys.courseDays.at(1), 14);
        EXPECT_GE(ys.races, 3300);
        EXPECT_LE(ys.races, 3600);

        // Without the casts, integer division would cut the mean to a whole number and the
        // favourites' share to 0.
        const double runnersPerRace = static_cast<double>(ys.runners) / ys.races;
        EXPECT_GT(runnersPerRace, 13.5);
        EXPECT_LT(runnersPerRace, 16.0);
        const double favourites = static_cast<double>(ys.favouriteWins) / ys.races;
        EXPECT_GE(favourites, 0.30);
        EXPECT_LE(favourites, 0.36);
        // Multiplied before dividing: 47,000 runners allow 47,000 * 3 / 1000 = 141.
        EXPECT_LE(ys.longestOdds, ys.runners * 3 / 1000);

        ASSERT_FALSE(ys.jockeyWins.empty());
        EXPECT_GE(ys.jockeyWins.front(), 100);
        EXPECT_LE(ys.jockeyWins.front(), 215);
        EXPECT_GE(ys.trainerWins.front(), 40);
        EXPECT_LE(ys.trainerWins.front(), 70);
        EXPECT_GE(ys.ridingJockeys, 120);
        EXPECT_LE(ys.ridingJockeys, 175);

        EXPECT_EQ(Count(ys.gradedByGrade, 'A'), 24);
        EXPECT_GE(Count(ys.gradedByGrade, 'B'), 34);
        EXPECT_LE(Count(ys.gradedByGrade, 'B'), 40);
        EXPECT_GE(Count(ys.gradedByGrade, 'C'), 60);
        EXPECT_LE(Count(ys.gradedByGrade, 'C'), 70);
        EXPECT_GE(Count(ys.gradedByGrade, 'L'), 40);
        EXPECT_LE(Count(ys.gradedByGrade, 'L'), 80);
        // Just the sum of the three grades is fixed; how the ten races split between them is left
        // open.
        EXPECT_EQ(Count(ys.gradedByGrade, 'F') + Count(ys.gradedByGrade, 'G') + Count(ys.gradedByGrade, 'H'), 10);

        const int turf = ys.turfGoing[1] + ys.turfGoing[2] + ys.turfGoing[3] + ys.turfGoing[4];
        EXPECT_LT(ys.turfGoing[3] + ys.turfGoing[4], turf / 8);
        EXPECT_GT(ys.goingChanges, 5);
        EXPECT_GT(ys.quickReturns, 0);
        EXPECT_LT(ys.quickReturns, ys.runners / 40);
    }
}

TEST(SampleProgramme, TheYearOpensEarlyInJanuaryAndClosesOnTheTwentyEighth)
{
    struct Case {
        int year, first, last;
    };
    // 2022 and 2023 open on a weekday, the 5th; 2026 on Sunday the 4th; 2024 closes on a
    // Saturday after the last Sunday, 2026 on a Monday.
    const Case cases[] = {{2022, 20220105, 20221228}, {2023, 20230105, 20231228}, {2024, 20240106, 20241228},
                          {2025, 20250105, 20251228}, {2026, 20260104, 20261228}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year);
        auto days = BuildYearCalendar(c.year);
        // front() and back() below need at least one day; an empty calendar ends the whole test
        // here.
        ASSERT_FALSE(days.empty());
        EXPECT_EQ(DateNumber(days.front().day), c.first);
        EXPECT_EQ(DateNumber(days.back().day), c.last);
        EXPECT_TRUE(days.front().opening);
        EXPECT_TRUE(std::any_of(days.begin(), days.end(), [](const MeetingDay &md) { return md.finale; }));
        // Meeting days count on from 1 without a gap.
        std::map<std::pair<int, int>, int> next;
        // A new key starts at 0, so the first day of each course and meeting must be number 1.
        // Meetings may interleave in the list, but the days of one meeting must come in order.
        for (const MeetingDay &md : days)
            EXPECT_EQ(md.dayNo, ++next[std::make_pair(md.course, md.meeting)]);
    }
}
