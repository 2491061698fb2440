/*
 * Checks the helpers that turn race data into the numbers the scoring works with: class level,
 * rounded score products, distance window, meeting group, baseline and pace code. Nearly every
 * test walks a table of inputs and expected results and calls one function per row, so rows do not
 * depend on each other. One test instead fills a race record and checks that MakeRaceConditions
 * brings the separate lookups together. No runners or past runs are needed, because pace takes a
 * plain list of style codes.
 */
#include "prediction/pace.h"
#include "prediction/raceconditions.h"
#include "prediction/scoringrules.h"

#include <vector>

#include <gtest/gtest.h>

#include "records/textutil.h"

namespace kv::prediction {
namespace {

TEST(RaceConditions, ClassLevelsTheEngineCompares)
{
    struct Case {
        int condition;
        const char *grade;
        // Passed through as the third argument. When set, a grade such as A or D gives level 5
        // before the condition counts; L does not, so condition 16 with L stays at 3.
        bool gradedAsFive;
        int level;
    };
    // With the flag off the condition comes first and the grade only fills in: 701 with A is 0,
    // while condition 0 with C is 4. If neither is recognised, as with 0 and E or with 100, the
    // level is -1.
    const Case cases[] = {
        {703, "", false, 0}, {701, "A", false, 0}, {701, "A", true, 5}, {5, "", false, 1},
        {7, "", false, 1},   {8, "", false, 2},    {13, "", false, 2},  {14, "", false, 3},
        {98, "", false, 3},  {999, "", false, 4},  {0, "C", false, 4},  {0, "E", false, -1},
        {0, "", false, -1},  {999, "D", true, 5},  {16, "L", true, 3},  {100, "", false, -1},
    };
    // A failed EXPECT_EQ does not end the loop, so the inputs streamed after it tell which rows
    // failed.
    for (const Case &c : cases)
        EXPECT_EQ(records::RaceClassLevel(c.condition, c.grade, c.gradedAsFive), c.level)
            << c.condition << " " << c.grade << " " << c.gradedAsFive;
}

TEST(RaceConditions, RoundHalfEvenOfTheScoreFactors)
{
    // Products of an integer score and a single-precision factor, as the rules form them.
    struct Case {
        int score;
        float factor;
        int rounded;
    };
    const Case cases[] = {
        {15, 0.9f, 14},  // 13.5 -> even 14
        {25, 0.9f, 22},  // 22.5 -> even 22
        {45, 1.1f, 50},  // 49.500001 in single precision -> 50
        {5, 1.5f, 8},    // 7.5 -> 8
        {7, 1.5f, 10},   // 10.5 -> 10
        {-5, 0.9f, -4},  // negative: cut toward zero
        {0, 1.3f, 0},
    };
    for (const Case &c : cases) {
        // The cast to float decides ties. 15 x 0.9f is about 13.4999996 in double and would round
        // to 13; narrowed to float it becomes exactly 13.5, which goes to the even 14.
        const float product = static_cast<float>(static_cast<double>(c.score) * c.factor);
        EXPECT_EQ(records::RoundHalfEven(product), c.rounded) << c.score << " x " << c.factor;
    }
}

TEST(RaceConditions, TimesFollowsTheSinglePrecisionPath)
{
    struct Case {
        int score;
        float factor;
        int result;
    };
    // The row -15 x 0.5 separates the two roundings: -7.5 is cut toward zero to -7, where
    // half-to-even would give -8.
    const Case cases[] = {
        {15, 0.9f, 14}, {25, 0.9f, 22}, {5, 1.5f, 8}, {-15, 0.5f, -7}, {57, 0.9f, 51},
        // The decimal products 123.5 and 31.5 would round to 124 and 32; the single-precision
        // factors 1.29999995 and 1.04999995 leave 123.4999924 and 31.4999981.
        {95, 1.3f, 123}, {30, 1.05f, 31},
        // Where the stored product lands on the half, the even neighbour wins.
        {35, 1.3f, 46}, {10, 1.05f, 10},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rules::Times(c.score, c.factor), c.result) << c.score << " x " << c.factor;
}

TEST(RaceConditions, DistanceWindows)
{
    struct Case {
        int track, distance, low, high;
    };
    // Track codes up to 22 and from 23 follow different tables: 1300 m gives 1000 to 1700 on track
    // 24, but on track 22 the same 1800 to 4000 as 2500 m on track 11. Windows therefore need not
    // lie around the distance.
    const Case cases[] = {
        {11, 1000, 1000, 1200}, {11, 1200, 1000, 1600}, {11, 1500, 1200, 1800}, {11, 1600, 1200, 2000},
        {11, 1800, 1400, 3200}, {11, 2400, 1600, 4000}, {11, 2500, 1800, 4000}, {22, 1300, 1800, 4000},
        {23, 1000, 1000, 1200}, {24, 1300, 1000, 1700}, {24, 1700, 1300, 2400}, {24, 1800, 1400, 4000},
        {24, 1500, 1400, 4000},
    };
    for (const Case &c : cases) {
        const DistanceWindow w = RaceDistanceWindow(c.track, c.distance);
        EXPECT_EQ(w.low, c.low) << c.track << " " << c.distance;
        EXPECT_EQ(w.high, c.high) << c.track << " " << c.distance;
    }
}

TEST(RaceConditions, MeetingGroups)
{
    struct Case {
        int course, month, day;
        const char *grade;
        int group;
    };
    // Neighbouring dates pin the season limits: course 6 changes from 3 to 5 after 15 September,
    // course 4 from 1 to 3 on 1 May. A grade of B moves course 6 to 5 on the earlier date too,
    // while E leaves course 5 at 3. Courses outside 1 to 10 give 0.
    const Case cases[] = {
        {6, 9, 15, "", 3},  {6, 9, 16, "", 5},  {6, 9, 15, "B", 5}, {5, 9, 1, "E", 3},
        {5, 8, 31, "", 5},  {9, 9, 15, "", 4},  {9, 9, 15, "C", 6}, {8, 10, 1, "", 6},
        {4, 4, 30, "", 1},  {4, 5, 1, "", 3},   {3, 9, 15, "A", 3}, {3, 9, 16, "", 1},
        {7, 6, 1, "", 4},   {10, 12, 1, "", 2}, {1, 1, 5, "", 4},   {2, 8, 1, "", 4},
        {0, 6, 1, "", 0},   {11, 6, 1, "", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MeetingGroup(c.course, c.month, c.day, c.grade), c.group)
            << c.course << " " << c.month << "/" << c.day << " " << c.grade;
}

TEST(RaceConditions, Baselines)
{
    struct Case {
        int track, type;
        const char *grade;
        int condition, baseline;
    };
    // A baseline of 0 means that no entry matched, as for condition 0, or for grade D on turf with
    // type 13. Grade A raises type 11 from 61 to 68 on turf but leaves it at 64 on dirt.
    const Case cases[] = {
        {11, 11, "A", 999, 68}, {11, 11, "", 999, 61}, {11, 11, "", 703, 54}, {11, 11, "", 5, 60},
        {11, 12, "B", 999, 72}, {11, 12, "", 16, 68},  {11, 12, "", 10, 66},  {11, 12, "", 5, 62},
        {11, 12, "", 703, 58},  {11, 13, "C", 999, 78}, {11, 13, "", 999, 76}, {11, 14, "", 16, 74},
        {11, 13, "", 10, 70},   {11, 13, "", 5, 64},   {11, 13, "", 0, 0},    {11, 13, "D", 999, 0},
        {24, 11, "", 703, 48},  {24, 11, "", 5, 56},   {24, 11, "", 999, 64}, {24, 11, "A", 999, 64},
        {24, 12, "D", 999, 70}, {24, 12, "", 999, 68}, {24, 12, "", 5, 60},   {24, 12, "", 703, 54},
        {24, 12, "", 0, 0},     {24, 13, "A", 999, 80}, {24, 13, "", 999, 74}, {24, 13, "", 16, 72},
        {24, 14, "", 10, 68},   {24, 13, "", 5, 62},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RaceBaseline(c.track, c.type, c.grade, c.condition), c.baseline)
            << c.track << " " << c.type << " " << c.grade << " " << c.condition;
}

TEST(RaceConditions, MadeFromTheRace)
{
    records::JV_RA race;
    race.courseCode = "06";
    race.gradeCode = "A";
    // The other tests also set the condition in slot 4 for race types 12 and up; here it gives
    // class 4, which the A grade does not raise to 5.
    race.condition[4] = 999;
    race.raceTypeCode = 13;
    race.trackCode = 24;
    race.distance = 1800;
    race.month = 12;
    race.day = 3;
    race.runnerCount = 16;
    const RaceConditions c = MakeRaceConditions(race);
    EXPECT_EQ(c.raceClass, 4);
    EXPECT_EQ(c.raceGradeClass, 6);
    EXPECT_EQ(c.raceSurface, 1);
    EXPECT_EQ(c.raceBaseline, 80);
    EXPECT_EQ(c.distanceWindowLow, 1400);
    EXPECT_EQ(c.distanceWindowHigh, 4000);
    EXPECT_EQ(c.raceMeetingGroup, 5);
    EXPECT_EQ(c.raceCourse, 6);
    // Only the grade changes, so the drop from 6 to 5 shows that raceGradeClass keeps A apart from
    // B.
    race.gradeCode = "B";
    EXPECT_EQ(MakeRaceConditions(race).raceGradeClass, 5);
}

// Builds the style codes PaceCode reads: 0 leader, 1 striker, 2 closer, 3 trailer, -1 unclassed.
// The counts add up to the field size, so they also set the percentages.
std::vector<int> Field(int leaders, int strikers, int closers, int trailers, int unclassed = 0)
{
    std::vector<int> v;
    v.insert(v.end(), leaders, 0);
    v.insert(v.end(), strikers, 1);
    v.insert(v.end(), closers, 2);
    v.insert(v.end(), trailers, 3);
    v.insert(v.end(), unclassed, -1);
    return v;
}

TEST(Pace, Codes)
{
    struct Case {
        const char *what;
        std::vector<int> styles;
        int distance;
        int code;
    };
    // The share in front is leaders plus strikers over the whole field: Field(3, 5, 2, 2) has 8 of
    // 12, or 66.7 %. The last row keeps that share at 1200 m, yet a single unclassed runner turns
    // code 1 into -1.
    const Case cases[] = {
        {"12, three leaders, 66.7 % in front, 1200 m", Field(3, 5, 2, 2), 1200, 1},
        {"the same over 1600 m", Field(3, 5, 2, 2), 1600, 0},
        {"12, three leaders, 41.7 % in front", Field(3, 2, 4, 3), 2000, 2},
        {"12, two leaders, 58.3 % in front", Field(2, 5, 3, 2), 1800, 1},
        {"a field of 10 never takes the first rule", Field(3, 4, 2, 1), 1200, 3},
        {"10, one leader, 50 % in front", Field(1, 4, 3, 2), 1600, 4},
        {"10, no leader, 40 % in front", Field(0, 4, 3, 3), 1600, 5},
        {"8, no leader, 37.5 % in front", Field(0, 3, 3, 2), 1600, 6},
        {"8, one leader, 25 % in front", Field(1, 1, 3, 3), 1600, 7},
        {"8, no leader, 25 % in front", Field(0, 2, 3, 3), 1600, 8},
        {"one runner without a class", Field(3, 5, 2, 1, 1), 1200, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PaceCode(c.styles, c.distance), c.code) << c.what;
}

} // namespace
} // namespace kv::prediction
