/*
 * Holds a fixed table of ten racecourses with their layouts and turns a course, surface, distance
 * and class into an expected winning time. Lookups by course go through CourseOf, which indexes
 * the table by course code; the layout queries then filter or rank that course's layouts.
 * StandardTime reads a base time from a per-surface curve and scales it by course and class.
 * GoingFactor is a separate multiplier that StandardTime does not apply. The only shared state is
 * constant data, so calls may come in any order.
 */
#include "samplefeed/feed/courses.h"

#include <cstdlib>

namespace kv::samplefeed {

namespace {

using S = Surface;

// Built on the first call and kept until the program ends, so references and pointers into it stay
// valid for callers. CourseOf finds an entry by position and never checks the code stored in it,
// so the entries must stay in code order from 1 without gaps. Within a course, each surface's
// layouts run from short to long, which decides ties in LayoutFor.
const std::vector<Racecourse> &Courses()
{
    static const std::vector<Racecourse> courses = {
        {1, "札幌", true, false, 1.006, 1.004, 14, 14,
         {{S::Turf, 17, 1200, 4, 2}, {S::Turf, 17, 1500, 1, 2}, {S::Turf, 17, 1800, 3, 4},
          {S::Turf, 17, 2000, 3, 4}, {S::Turf, 17, 2600, 1, 4}, {S::Dirt, 24, 1000, 2, 2},
          {S::Dirt, 24, 1700, 5, 4}, {S::Dirt, 24, 2400, 1, 4}, {S::Jump, 54, 2750, 1, 4}}},
        {2, "函館", true, false, 1.007, 1.005, 14, 14,
         {{S::Turf, 17, 1000, 1, 2}, {S::Turf, 17, 1200, 4, 2}, {S::Turf, 17, 1800, 3, 4},
          {S::Turf, 17, 2000, 3, 4}, {S::Turf, 17, 2600, 1, 4}, {S::Dirt, 24, 1000, 2, 2},
          {S::Dirt, 24, 1700, 5, 4}, {S::Dirt, 24, 2400, 1, 4}, {S::Jump, 54, 2900, 1, 4}}},
        {3, "福島", true, false, 1.004, 1.002, 16, 15,
         {{S::Turf, 17, 1200, 4, 2}, {S::Turf, 17, 1800, 3, 4}, {S::Turf, 17, 2000, 3, 4},
          {S::Turf, 17, 2600, 1, 4}, {S::Dirt, 24, 1150, 3, 2}, {S::Dirt, 24, 1700, 5, 4},
          {S::Dirt, 24, 2400, 1, 4}, {S::Jump, 52, 2750, 2, 4}, {S::Jump, 52, 3350, 1, 4}}},
        {4, "新潟", true, false, 1.000, 1.003, 18, 15,
         {{S::Turf, 10, 1000, 2, 0}, {S::Turf, 11, 1200, 3, 2}, {S::Turf, 11, 1400, 3, 2},
          {S::Turf, 12, 1600, 2, 2}, {S::Turf, 12, 1800, 3, 2}, {S::Turf, 11, 2000, 2, 4},
          {S::Turf, 11, 2200, 1, 4}, {S::Turf, 11, 2400, 1, 4}, {S::Dirt, 23, 1200, 4, 2},
          {S::Dirt, 23, 1800, 5, 4}, {S::Dirt, 23, 2500, 1, 4}, {S::Jump, 53, 2850, 2, 4},
          {S::Jump, 53, 3290, 1, 4}}},
        {5, "東京", true, true, 0.997, 1.000, 18, 16,
         {{S::Turf, 11, 1400, 3, 2}, {S::Turf, 11, 1600, 4, 2}, {S::Turf, 11, 1800, 3, 4},
          {S::Turf, 11, 2000, 3, 4}, {S::Turf, 11, 2300, 1, 4}, {S::Turf, 11, 2400, 3, 4},
          {S::Turf, 11, 2500, 1, 4}, {S::Turf, 11, 3400, 0.2, 4}, {S::Dirt, 23, 1300, 2, 2},
          {S::Dirt, 23, 1400, 4, 2}, {S::Dirt, 23, 1600, 5, 2}, {S::Dirt, 23, 2100, 2, 4},
          {S::Jump, 53, 3000, 1, 4}, {S::Jump, 53, 3110, 1, 4}}},
        {6, "中山", true, true, 1.002, 1.002, 16, 16,
         {{S::Turf, 18, 1200, 4, 2}, {S::Turf, 18, 1600, 4, 2}, {S::Turf, 17, 1800, 3, 4},
          {S::Turf, 17, 2000, 4, 4}, {S::Turf, 18, 2200, 2, 4}, {S::Turf, 17, 2500, 1, 4},
          {S::Turf, 17, 3600, 0.2, 4}, {S::Dirt, 24, 1200, 5, 2}, {S::Dirt, 24, 1800, 6, 4},
          {S::Dirt, 24, 2400, 1, 4}, {S::Jump, 51, 2880, 1, 4}, {S::Jump, 51, 3200, 1, 4},
          {S::Jump, 51, 3350, 1, 4}, {S::Jump, 51, 4100, 0, 4}, {S::Jump, 51, 4250, 0, 4}}},
        {7, "中京", false, false, 1.001, 1.001, 18, 16,
         {{S::Turf, 11, 1200, 3, 2}, {S::Turf, 11, 1400, 3, 2}, {S::Turf, 11, 1600, 3, 4},
          {S::Turf, 11, 2000, 4, 4}, {S::Turf, 11, 2200, 2, 4}, {S::Dirt, 23, 1200, 4, 2},
          {S::Dirt, 23, 1400, 3, 2}, {S::Dirt, 23, 1800, 5, 4}, {S::Dirt, 23, 1900, 2, 4},
          {S::Jump, 53, 3000, 1, 4}, {S::Jump, 53, 3300, 1, 4}, {S::Jump, 53, 3900, 0, 4}}},
        {8, "京都", false, true, 0.996, 1.001, 18, 16,
         {{S::Turf, 17, 1200, 3, 2}, {S::Turf, 18, 1400, 3, 2}, {S::Turf, 18, 1600, 4, 2},
          {S::Turf, 18, 1800, 3, 2}, {S::Turf, 17, 2000, 3, 4}, {S::Turf, 18, 2200, 2, 4},
          {S::Turf, 18, 2400, 2, 4}, {S::Turf, 18, 3000, 0.2, 4}, {S::Turf, 18, 3200, 0, 4},
          {S::Dirt, 24, 1200, 4, 2}, {S::Dirt, 24, 1400, 3, 2}, {S::Dirt, 24, 1800, 6, 4},
          {S::Dirt, 24, 1900, 2, 4}, {S::Jump, 54, 3170, 1, 4}, {S::Jump, 54, 3930, 0, 4}}},
        {9, "阪神", false, true, 0.999, 1.001, 18, 16,
         {{S::Turf, 17, 1200, 3, 2}, {S::Turf, 17, 1400, 3, 2}, {S::Turf, 18, 1600, 4, 2},
          {S::Turf, 18, 1800, 3, 2}, {S::Turf, 17, 2000, 3, 4}, {S::Turf, 17, 2200, 2, 4},
          {S::Turf, 18, 2400, 2, 4}, {S::Turf, 17, 3000, 0.2, 4}, {S::Turf, 20, 3200, 0, 4},
          {S::Dirt, 24, 1200, 4, 2}, {S::Dirt, 24, 1400, 4, 2}, {S::Dirt, 24, 1800, 6, 4},
          {S::Dirt, 24, 2000, 2, 4}, {S::Jump, 54, 2970, 1, 4}, {S::Jump, 54, 3140, 1, 4},
          {S::Jump, 54, 3900, 0, 4}}},
        {10, "小倉", false, false, 1.003, 1.003, 18, 16,
         {{S::Turf, 17, 1200, 5, 2}, {S::Turf, 17, 1700, 1, 4}, {S::Turf, 17, 1800, 3, 4},
          {S::Turf, 17, 2000, 3, 4}, {S::Turf, 17, 2600, 1, 4}, {S::Dirt, 24, 1000, 3, 2},
          {S::Dirt, 24, 1700, 6, 4}, {S::Dirt, 24, 2400, 1, 4}, {S::Jump, 52, 2860, 2, 4},
          {S::Jump, 52, 3390, 1, 4}}},
    };
    return courses;
}

// Average winning seconds by distance on good going, flat turf and dirt, before class and course.
struct TimePoint {
    int distance;
    double seconds;
};
// Distances must rise strictly in each of these tables: Interpolate takes the first point at or
// beyond the distance and divides by the gap to the one before.
const TimePoint kTurf[] = {{1000, 56.0},  {1200, 69.0},  {1400, 82.0},  {1500, 88.6},
                           {1600, 94.5},  {1800, 108.0}, {2000, 120.8}, {2200, 133.8},
                           {2400, 146.2}, {2600, 159.0}, {3000, 184.5}, {3600, 224.0}};
const TimePoint kDirt[] = {{1000, 59.4},  {1200, 72.2},  {1400, 85.0},  {1600, 97.6},
                           {1800, 113.0}, {2000, 125.5}, {2400, 153.5}, {2600, 166.0}};
// Spans every jump distance in the course table, 2750 to 4250, so none of those layouts needs a
// time from beyond the ends.
const TimePoint kJump[] = {{2700, 180.0}, {3000, 200.0}, {3400, 228.0}, {4300, 290.0}};

template <std::size_t N>
double Interpolate(const TimePoint (&table)[N], int distance)
{
    // Up to the first point the time shrinks in proportion to distance: 800 on turf gives 56.0 *
    // 800 / 1000 = 44.8. The product is a double before the division, so nothing is truncated.
    if (distance <= table[0].distance)
        return table[0].seconds * distance / table[0].distance;
    for (std::size_t i = 1; i < N; ++i)
        if (distance <= table[i].distance) {
            const auto &a = table[i - 1];
            const auto &b = table[i];
            // Straight line between the two neighbours: 1700 on turf lies halfway from 1600 to
            // 1800, giving 94.5 + 13.5 * 100 / 200 = 101.25.
            return a.seconds + (b.seconds - a.seconds) * (distance - a.distance) /
                                   (b.distance - a.distance);
        }
    // Past the last point its average pace is held, which meets the curve without a jump.
    return table[N - 1].seconds * distance / table[N - 1].distance;
}

} // namespace

// Codes start at 1. Code 0 wraps to a huge index when cast, so it fails like 11 does: at() throws
// std::out_of_range.
const Racecourse &CourseOf(int code)
{
    return Courses().at(static_cast<std::size_t>(code - 1));
}

// Both distance limits are inclusive, and the result is empty when nothing fits. The pointers
// refer to the static table, so callers must not delete them.
std::vector<const Layout *> LayoutsOf(int course, Surface surface, int minDistance, int maxDistance)
{
    std::vector<const Layout *> out;
    // Must bind by reference: with a copy, &l would point to a loop variable that is gone after
    // each pass.
    for (const auto &l : CourseOf(course).layouts)
        if (l.surface == surface && l.distance >= minDistance && l.distance <= maxDistance)
            out.push_back(&l);
    return out;
}

const Layout &LayoutFor(int course, Surface surface, int distance)
{
    const Layout *best = nullptr;
    // The strict comparison keeps the earlier layout on a tie: at course 1, turf 1350 is 150 from
    // both 1200 and 1500, and 1200 wins.
    for (const auto &l : CourseOf(course).layouts)
        if (l.surface == surface &&
            (!best || std::abs(l.distance - distance) < std::abs(best->distance - distance)))
            best = &l;
    // Without a layout on the wanted surface this returns the course's first one, so the result's
    // surface can differ from the request.
    return best ? *best : CourseOf(course).layouts.front();
}

// Class level 2 is neutral and each level above it takes off 0.27%. Course 5, turf 1600, level 4:
// 94.5 * 0.997 * 0.9946 is about 93.7 seconds. The distance is used as given, without checking
// that the course has such a layout.
double StandardTime(int course, Surface surface, int distance, int classLevel)
{
    const Racecourse &c = CourseOf(course);
    double t;
    switch (surface) {
    case Surface::Turf:
        t = Interpolate(kTurf, distance) * c.turfSpeed;
        break;
    case Surface::Dirt:
        t = Interpolate(kDirt, distance) * c.dirtSpeed;
        break;
    // Jump times take no course factor; the default label also ensures t is set for any other
    // surface value.
    default:
        t = Interpolate(kJump, distance);
        break;
    }
    // Better classes run about a quarter of a second faster per class over a mile.
    return t * (1.0 + 0.0027 * (2 - classLevel));
}

// A result above 1 lengthens a time. Higher going values slow turf and jump races but speed up
// dirt.
double GoingFactor(Surface surface, int going)
{
    static const double turf[] = {1.0, 1.0, 1.006, 1.014, 1.025};
    static const double dirt[] = {1.0, 1.0, 0.996, 0.992, 0.990};
    // Guards the array index; an out-of-range going counts as 1, whose factor is 1.0 in both
    // tables.
    if (going < 0 || going > 4)
        going = 1;
    // Jump races use the turf column plus 1%, so even going 0 gives 1.01, and going 4 gives 1.025
    // * 1.01 = 1.03525.
    return surface == Surface::Dirt ? dirt[going] : turf[going] * (surface == Surface::Jump ? 1.01 : 1.0);
}

} // namespace kv::samplefeed
