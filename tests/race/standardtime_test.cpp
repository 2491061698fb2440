#include "race/standardtime.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using kv::race::JraJumpCourses;
using kv::race::JumpCourse;
using kv::race::StandardTimePer100m;

struct Case {
    int year;
    int distance;
    int trackCode;
    const char *course;
    float expected;
};

TEST(StandardTimePer100m, KeepsTheCalibrationRows)
{
    const Case cases[] = {
        // Turf-to-dirt jumps serve every racecourse.
        {2010, 2700, 52, "05", 64.5f},
        {2010, 2880, 52, "06", 65.072f},
        {2010, 3000, 52, "05", 65.452f},
        {2010, 3300, 52, "09", 66.404f},
        {2010, 3790, 52, "08", 67.961f},
        // The other jump courses follow 64.0 + 0.25 per 100 m beyond 2710 m.
        {2010, 2710, 54, "03", 64.0f},
        {2010, 3300, 51, "07", 65.475f},
        {2010, 4100, 55, "06", 67.475f},
        {2010, 4250, 55, "06", 67.85f},
        // Sapporo.
        {2010, 1000, 17, "01", 56.2f},
        {2010, 1200, 17, "01", 56.666f},
        {2010, 1800, 17, "01", 59.166f},
        {2010, 2600, 17, "01", 60.769f},
        {2010, 1000, 24, "01", 56.6f},
        {2010, 1700, 24, "01", 60.235f},
        {2010, 2400, 24, "01", 62.083f},
        // Niigata's left-handed layout, its straight course included.
        {2010, 1000, 10, "04", 53.3f},
        {2010, 1200, 11, "04", 56.0f},
        {2010, 1600, 12, "04", 57.375f},
        {2010, 2000, 12, "04", 58.75f},
        {2010, 1200, 23, "04", 58.166f},
        {2010, 1800, 23, "04", 61.555f},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StandardTimePer100m(c.year, c.distance, c.trackCode, c.course), c.expected)
            << c.course << " " << c.distance << " m, track " << c.trackCode;
}

TEST(StandardTimePer100m, ChoosesTheRowSetOfTheCourseAndItsLayout)
{
    // Chukyo was rebuilt for 2012: a 1200 m turf race is judged on the old or the new course.
    float old = StandardTimePer100m(2011, 1200, 11, "07");
    float rebuilt = StandardTimePer100m(2012, 1200, 11, "07");
    EXPECT_GT(old, 0.0f);
    EXPECT_GT(rebuilt, 0.0f);
    EXPECT_NE(old, rebuilt);
    // 1700 m turf was run only on the old course, 1400 m only on the new one.
    EXPECT_GT(StandardTimePer100m(2011, 1700, 11, "07"), 0.0f);
    EXPECT_EQ(StandardTimePer100m(2012, 1700, 11, "07"), 0.0f);
    EXPECT_EQ(StandardTimePer100m(2011, 1400, 11, "07"), 0.0f);
    EXPECT_GT(StandardTimePer100m(2012, 1400, 11, "07"), 0.0f);

    // Kyoto and Hanshin: codes 11 and 17 are the inner course, other turf codes the outer one.
    EXPECT_EQ(StandardTimePer100m(2010, 1600, 11, "08"), StandardTimePer100m(2010, 1600, 17, "08"));
    EXPECT_NE(StandardTimePer100m(2010, 1600, 17, "08"), StandardTimePer100m(2010, 1600, 18, "08"));
    EXPECT_EQ(StandardTimePer100m(2010, 2400, 17, "09"), 0.0f);
    EXPECT_GT(StandardTimePer100m(2010, 2400, 18, "09"), 0.0f);
    EXPECT_GT(StandardTimePer100m(2010, 3200, 20, "09"), 0.0f);

    // Niigata: the right-handed codes take the other set, split into 17 and the rest.
    EXPECT_NE(StandardTimePer100m(2000, 1200, 17, "04"), StandardTimePer100m(2002, 1200, 11, "04"));
    EXPECT_NE(StandardTimePer100m(2000, 1600, 17, "04"), StandardTimePer100m(2000, 1600, 18, "04"));
    EXPECT_GT(StandardTimePer100m(2000, 1000, 17, "04"), 53.3f);
    EXPECT_NE(StandardTimePer100m(2000, 1200, 24, "04"), StandardTimePer100m(2002, 1200, 23, "04"));

    // A jump distance missing from the lists falls through to the racecourse's own rows.
    EXPECT_GT(StandardTimePer100m(2010, 3290, 54, "04"), 64.0f);
    EXPECT_GT(StandardTimePer100m(2010, 3110, 52, "05"), 65.452f);
    EXPECT_EQ(StandardTimePer100m(2010, 3290, 54, "05"), 0.0f);
}

TEST(StandardTimePer100m, EveryJraJumpCourseIsRatedWhateverItsTrackCode)
{
    // Runs the sample database left unrated.
    EXPECT_NEAR(StandardTimePer100m(2015, 2970, 54, "09"), 64.65f, 0.001f);
    EXPECT_NEAR(StandardTimePer100m(2015, 2880, 51, "06"), 64.425f, 0.001f);
    EXPECT_NEAR(StandardTimePer100m(2015, 2750, 52, "03"), 64.659f, 0.001f);
    EXPECT_NEAR(StandardTimePer100m(2015, 3000, 53, "05"), 64.725f, 0.001f);
    EXPECT_NEAR(StandardTimePer100m(2015, 3110, 53, "05"), 65.0f, 0.001f);
    for (const JumpCourse &c : JraJumpCourses()) {
        const std::string code = (c.course < 10 ? "0" : "") + std::to_string(c.course);
        for (int track = 51; track <= 59; ++track) {
            const float v = StandardTimePer100m(2015, c.distance, track, code);
            EXPECT_GT(v, 63.9f) << code << " " << c.distance << " " << track;
            EXPECT_LT(v, 70.0f) << code << " " << c.distance << " " << track;
        }
    }
    EXPECT_EQ(StandardTimePer100m(2015, 2970, 54, "01"), 0.0f);   // Sapporo runs no jumps
    EXPECT_EQ(StandardTimePer100m(2015, 2000, 54, "06"), 0.0f);   // no such jump distance
}

TEST(StandardTimePer100m, GivesZeroWhereThereIsNoStandard)
{
    EXPECT_EQ(StandardTimePer100m(2010, 1100, 17, "01"), 0.0f);  // no such distance
    EXPECT_EQ(StandardTimePer100m(2010, 1200, 17, "11"), 0.0f);  // not a JRA racecourse
    EXPECT_EQ(StandardTimePer100m(2010, 1200, 17, "A5"), 0.0f);
    EXPECT_EQ(StandardTimePer100m(2010, 1200, 17, ""), 0.0f);
    EXPECT_EQ(StandardTimePer100m(2010, 1200, 50, "01"), 0.0f);  // neither flat nor jump
    EXPECT_EQ(StandardTimePer100m(2010, 1200, 0, "05"), 0.0f);   // turf code unknown to Tokyo rows
}

TEST(StandardTimePer100m, EveryFlatCourseRatesItsCommonDistances)
{
    // A plausibility sweep: each central racecourse rates turf 1200 m or 1600 m and dirt 1700 m or
    // 1800 m, and every value lies on the scale of the calibration rows.
    const char *courses[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"};
    for (const char *c : courses) {
        float turf = StandardTimePer100m(2015, 1200, 17, c);
        if (turf == 0.0f)
            turf = StandardTimePer100m(2015, 1600, 11, c);
        float dirt = 0.0f;
        for (int distance : {1700, 1800, 1600})
            for (int track : {23, 24})
                if (dirt == 0.0f)
                    dirt = StandardTimePer100m(2015, distance, track, c);
        EXPECT_GT(turf, 55.0f) << c;
        EXPECT_LT(turf, 60.0f) << c;
        EXPECT_GT(dirt, 58.0f) << c;
        EXPECT_LT(dirt, 64.0f) << c;
    }
}

} // namespace
