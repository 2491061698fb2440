/*
 * Turns one race line into the geometry of the final 600 metres by picking a single row of
 * constants and copying it into a CourseSetup. Racecourse, date and track code are read first;
 * surface and racecourse select a base row, which date and outer-course rules may replace. The
 * split of the 600 metres is then derived from the chosen row, while the picture origins come from
 * the racecourse, surface and date. Nothing is kept between calls.
 */
#include "replay/coursesetup.h"

#include "platform/text/fixedtext.h"

namespace kv::replay {

namespace {

// The tables fill this by position, so reordering the fields would silently shift values in every
// row. The fields a to e end up as cellA to cellE.
struct Row {
    int length, mapX, mapY, stopX;
    float rate, rateStraight;
    int a, b, c, d, e;
};

// Dirt, one row per racecourse 01..10, the variant before the course was rebuilt where there is one.
constexpr Row kDirt[10] = {
    {264, 103, 21, 44, 0.105f, 0.16f, 0, 0, -1, -1, 2},
    {260, 91, 18, 43, 0.105f, 0.17f, 2, 0, -1, -1, 4},
    {267, 90, 19, 46, 0.115f, 0.15f, 4, 4, -1, -1, 5},
    {326, 90, 25, 48, 0.08f, 0.11f, 1, 0, -1, -1, 6},
    {467, 8, 46, 67, 0.04f, 0.11f, 0, 1, 0, 7, 3},
    {308, 103, 35, 48, 0.11f, 0.125f, 1, 0, 2, 5, 7},
    {312, 18, 22, 67, 0.095f, 0.14f, 4, 0, -1, -1, 7},
    {329, 102, 31, 61, 0.065f, 0.105f, 2, 0, 3, 8, 10},
    {352, 101, 38, 43, 0.09f, 0.115f, 1, 0, -1, -1, 2},
    {291, 93, 16, 46, 0.115f, 0.16f, 0, 0, 0, 0, 6},
};
// The rebuilt dirt courses.
constexpr Row kDirtFukushimaNew = {295, 94, 21, 46, 0.115f, 0.135f, 4, 4, -1, -1, 5};
constexpr Row kDirtNiigataNew = {354, 56, 28, 85, 0.065f, 0.078f, 1, 0, -1, -1, 6};
constexpr Row kDirtTokyoNew = {501, 10, 50, 67, 0.04f, 0.1f, 0, 1, 0, 7, 3};
constexpr Row kDirtHanshinNew = {352, 87, 36, 36, 0.09f, 0.12f, 1, 0, -1, -1, 2};

// Turf, racecourses without an outer course or date rule.
constexpr Row kTurf[10] = {
    {266, 108, 23, 44, 0.11f, 0.17f, 3, 0, 0, 2, 1},
    {262, 101, 20, 42, 0.11f, 0.17f, 3, 0, 4, 4, 1},
    {292, 105, 26, 45, 0.1f, 0.145f, 3, 0, 0, 5, 1},
    {327, 95, 26, 49, 0.1f, 0.115f, 3, 0, 0, 2, 4},       // Niigata to 2000, inner
    {500, 4, 52, 68, 0.07f, 0.107f, 3, 0, 1, 9, 1},       // Tokyo to 2002
    {310, 111, 46, 48, 0.085f, 0.135f, 3, 0, 2, 5, 1},
    {314, 9, 24, 68, 0.105f, 0.155f, 3, 0, 4, 5, 1},
    {328, 107, 38, 60, 0.06f, 0.11f, 3, 0, 0, 8, 1},      // Kyoto inner
    {353, 105, 43, 42, 0.08f, 0.13f, 3, 0, 2, 5, 1},      // Hanshin to 2006-11
    {293, 107, 22, 45, 0.11f, 0.16f, 3, 0, 3, 8, 1},
};
constexpr Row kTurfNiigataOuterOld = {427, 113, 38, 49, 0.105f, 0.11f, 3, 0, 0, 2, 4};
constexpr Row kTurfNiigataOuterNew = {659, 30, 50, 85, 0.085f, 0.085f, 3, 0, 0, 2, 4};
constexpr Row kTurfNiigataInnerNew = {359, 47, 43, 85, 0.02f, 0.08f, 3, 0, 0, 2, 4};
constexpr Row kTurfTokyoNew = {525, 4, 52, 68, 0.07f, 0.107f, 3, 0, 1, 9, 1};
constexpr Row kTurfKyotoOuter = {404, 112, 46, 60, 0.055f, 0.095f, 3, 0, 0, 8, 1};
constexpr Row kTurfHanshinOuterNew = {474, 109, 54, 35, 0.095f, 0.12f, 3, 0, 2, 5, 1};
constexpr Row kTurfHanshinInnerNew = {356, 92, 40, 35, 0.09f, 0.125f, 3, 0, 2, 5, 1};

bool isOuterTurf(int track)
{
    return track == 12 || track == 13 || track == 16 || track == 18 || track == 19 || track == 22;
}

} // namespace

CourseSetup SetupCourse(std::string_view raceLine)
{
    CourseSetup s;
    const int course = text::FieldInt(raceLine, 9, 2);
    const int year = text::FieldInt(raceLine, 1, 4);
    const int month = text::FieldInt(raceLine, 5, 2);
    const int yearMonth = text::FieldInt(raceLine, 1, 6);
    const int track = text::FieldInt(raceLine, 62, 2);
    s.racecourse = course;
    // Code 22 still counts as turf, and isOuterTurf relies on that: it is asked only in the turf
    // branch.
    s.dirt = track > 22;
    s.mapDirection = (course == 5 || course == 7 || (course == 4 && year > 2000)) ? +1 : -1;
    s.mapEastFirst = s.mapDirection == +1;
    s.startsLeftward = course == 5 || course == 7;
    // Guards the course - 1 indexing of the ten-row tables below. The result then has known false
    // and a straight length of 0, but keeps the surface and direction values already set.
    if (course < 1 || course > 10)
        return s;

    // Year and month read as one six-digit number compare in date order: 200611 still takes the
    // old rows, 200612 is the first to take the new ones.
    const bool hanshinNew = yearMonth > 200611;
    Row row{};
    if (s.dirt) {
        row = kDirt[course - 1];
        // The year test has to stand alone, because January 2005 would fail month > 9. September
        // 2004 keeps the old row and October 2004 gets the new one.
        if (course == 3 && (year > 2004 || (year == 2004 && month > 9)))
            row = kDirtFukushimaNew;
        else if (course == 4 && year > 2000)
            row = kDirtNiigataNew;
        else if (course == 5 && year > 2002)
            row = kDirtTokyoNew;
        else if (course == 9 && hanshinNew)
            row = kDirtHanshinNew;
    } else {
        row = kTurf[course - 1];
        const bool outer = isOuterTurf(track);
        if (course == 4)
            row = year > 2000 ? (outer ? kTurfNiigataOuterNew : kTurfNiigataInnerNew)
                              : (outer ? kTurfNiigataOuterOld : kTurf[3]);
        else if (course == 5 && year > 2002)
            row = kTurfTokyoNew;
        else if (course == 8 && outer)
            row = kTurfKyotoOuter;
        else if (course == 9 && hanshinNew)
            row = outer ? kTurfHanshinOuterNew : kTurfHanshinInnerNew;
    }

    s.known = true;
    s.straightLength = row.length;
    s.mapX = row.mapX;
    s.mapY = row.mapY;
    s.mapStopX = row.stopX;
    s.mapRate = row.rate;
    s.mapRateStraight = row.rateStraight;
    s.cellA = row.a;
    s.cellB = row.b;
    s.cellC = row.c;
    s.cellD = row.d;
    s.cellE = row.e;
    s.twoRails = row.c != -1;
    // The two parts add up to 600: a 264 m straight leaves 336 m of turn. At 659 m there is no
    // turn part and the run is capped at 600, though straightLength stays 659.
    if (row.length < 600) {
        s.metresToStraight = static_cast<float>(600 - row.length);
        s.metresToFinish = static_cast<float>(row.length);
    } else {
        s.metresToStraight = 0;
        s.metresToFinish = 600;
    }
    s.plateX = 122 * (course - 1);
    s.plateY = s.dirt ? 168 : 0;
    const bool rebuiltPlate = (course == 4 && year > 2000) || (course == 9 && hanshinNew);
    // Racecourses share a column in pairs, odd above even: 3 and 4 both give column 1, x 120. The
    // rebuilt plates of 4 and 9 both use column 5, x 600, and stay apart because 4 is even (y 80)
    // and 9 is odd (y 0).
    s.miniMapX = 120 * (rebuiltPlate ? 5 : (course + 1) / 2 - 1);
    s.miniMapY = course % 2 == 0 ? 80 : 0;
    return s;
}

} // namespace kv::replay
