/*
 * Sorts one past run at a time into the counters of a ResultStats. AccumulateResultStats reduces
 * the final place to one of four slots, and its add helper then raises that same slot in one entry
 * of each category the run qualifies for. The small functions before it turn track code, distance,
 * interval and class into entry numbers, which have to fit the array sizes in the header. Nothing
 * is kept between calls except in the caller's stats, so a reused object goes through
 * ResetResultStats first, and list mode is set after that.
 */
#include "records/resultstats.h"

#include <algorithm>
#include <span>

#include "records/field.h"
#include "records/jv_krs.h"

namespace kv::records {
namespace {

// Ascending, as the binary search in BandOf needs. Fifteen bounds give bands 0 to 15, which leaves
// entry 16 of turfDistance to the jump runs.
constexpr int kTurfBounds[] = {1000, 1200, 1400, 1500, 1600, 1700, 1800, 2000,
                               2200, 2300, 2400, 2500, 2600, 3000, 3200};
// Serves both as band bounds and as the standard distances for best times, so a change here
// affects both.
constexpr int kDirtBounds[] = {1000, 1150, 1200, 1300, 1400, 1600, 1700, 1800, 2100, 2300, 2400};
// The distances at which a band's best time is kept: 3200 m is not one, 3600 m is.
constexpr int kTurfStandardDistances[] = {1000, 1200, 1400, 1500, 1600, 1700, 1800, 2000,
                                          2200, 2300, 2400, 2500, 2600, 3000, 3600};

// The values index the surface and course arrays, so their order must match those arrays.
enum Surface { Turf, Dirt, Jump };

Surface SurfaceOf(int trackCode)
{
    if (trackCode <= 22)
        return Turf;
    return trackCode < 50 ? Dirt : Jump;
}

// The band of a distance: the first bound it does not exceed, else the band after the last.
std::size_t BandOf(int distance, std::span<const int> bounds)
{
    // On turf 1600 m gives 4, 1601 m gives 5, and 3600 m, past the last bound, gives 15.
    return static_cast<std::size_t>(std::lower_bound(bounds.begin(), bounds.end(), distance) -
                                    bounds.begin());
}

bool IsOneOf(int value, std::span<const int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Popularity and corner positions: position p in entry p - 1, 18 and worse in the last.
std::size_t PositionEntry(int position) { return static_cast<std::size_t>(std::min(position, 18) - 1); }

std::size_t IntervalEntry(int interval)
{
    if (interval == -1)
        return 17;
    if (interval < 35)
        return static_cast<std::size_t>(std::max(interval, 0) / 7);
    // Adding 4 continues after the week entries: 35 gives 1 + 4 = 5 and 359 gives 11 + 4 = 15.
    if (interval < 360)
        return static_cast<std::size_t>(interval / 30 + 4);
    return 16;
}

// The class entry, or -1 for a flat run without a condition code.
int ClassEntry(const JV_KRS &run, Surface surface)
{
    // The grade is tested before surface and condition, so a graded run gets its entry whatever
    // its condition code.
    const std::string_view grade = run.gradeCode;
    if (grade == "A")
        return 7;
    if (grade == "B")
        return 6;
    if (grade == "C")
        return 5;
    if (grade == "F")
        return 13;
    if (grade == "G")
        return 12;
    if (grade == "H")
        return 11;
    const int c = run.condition;
    if (surface == Jump)
        return c == 703 ? 8 : c == 999 ? 10 : 9;
    if (c == 0)
        return -1;
    if (c <= 7)
        return 1;
    if (c <= 13)
        return 2;
    if (c <= 99)
        return 3;
    // What is left is 100 and above: 999 is open, and the rest, such as 703, share entry 0.
    return c == 999 ? 4 : 0;
}

// Dirt courses whose start lies on the turf.
bool StartsOnTurf(std::string_view course, int distance)
{
    if (course == "08" || course == "09")
        return distance == 1400;
    if (course == "06" || course == "04")
        return distance == 1200;
    if (course == "05")
        return distance == 1600 || distance == 1700;
    return false;
}

// Courses with a slope in the home straight; Fukushima's came with its rebuilding in 1997.
bool HasSlope(std::string_view course, int year)
{
    return course == "09" || course == "05" || course == "06" || (course == "03" && year > 1996);
}

} // namespace

void ResetResultStats(ResultStats &stats) { stats = ResultStats{}; }

void AccumulateResultStats(const JV_KRS &run, ResultStats &stats, std::string_view jockeyCode,
                           int paceClass, int interval)
{
    if (run.finalPlace == 0)
        return;
    // Places 1, 2 and 3 give slots 0, 1 and 2; everything from 4 on is capped at 3. The return
    // above keeps 0 from wrapping around in the subtraction.
    const std::size_t p = std::min<std::size_t>(run.finalPlace - 1u, 3);
    auto add = [p](FinishCounts &entry) { ++entry.counts[p]; };

    const Surface surface = SurfaceOf(run.trackCode);
    const int track = run.trackCode;
    add(stats.surface[surface]);

    if (surface == Turf) {
        if (track >= 17 && track <= 22)
            add(stats.direction[0]);
        else if (track >= 11 && track <= 16)
            add(stats.direction[1]);
    } else if (surface == Dirt) {
        if (track == 24)
            add(stats.direction[2]);
        else if (track == 23)
            add(stats.direction[3]);
        add(stats.dirtStart[StartsOnTurf(run.courseCode, run.distance) ? 1 : 0]);
    }
    if (surface != Jump)
        add(stats.straight[HasSlope(run.courseCode, run.year) ? 0 : 1]);

    if (run.going >= 1 && run.going <= 4) {
        if (surface == Turf)
            add(stats.turfGoing[run.going - 1u]);
        else if (surface == Dirt)
            add(stats.dirtGoing[run.going - 1u]);
    }

    DistanceBand *band = nullptr;
    bool standard = false;
    if (surface == Dirt) {
        band = &stats.dirtDistance[BandOf(run.distance, kDirtBounds)];
        standard = IsOneOf(run.distance, kDirtBounds);
    } else {
        // Jump runs share one band but are still checked against the turf standard distances, so a
        // 3000 m jump run can set the best time of entry 16.
        band = &stats.turfDistance[surface == Jump ? 16 : BandOf(run.distance, kTurfBounds)];
        standard = IsOneOf(run.distance, kTurfStandardDistances);
    }
    add(*band);
    // A time of 0 must not count, or it would stay the best for good.
    if (standard && run.time > 0 && run.time < band->bestTime)
        band->bestTime = run.time;

    const int courseNumber = TextToIntDef(run.courseCode);
    const std::size_t courseEntry = courseNumber >= 1 && courseNumber <= 10 ? courseNumber - 1u : 10;
    add(stats.course[surface][courseEntry]);

    add(stats.interval[IntervalEntry(interval)]);
    if (run.month >= 1 && run.month <= 12)
        add(stats.month[run.month - 1u]);
    if (const int entry = ClassEntry(run, surface); entry >= 0)
        add(stats.raceClass[static_cast<std::size_t>(entry)]);
    if (run.popularity != 0)
        add(stats.popularity[PositionEntry(run.popularity)]);
    if (paceClass >= 0 && paceClass <= 8)
        add(stats.pace[static_cast<std::size_t>(paceClass)]);
    if (run.bracket >= 1 && run.bracket <= 8)
        add(stats.frame[run.bracket - 1u]);

    // Only the first three corners are searched, as the fourth has its own category. Positions 0,
    // 0, 5, 4 add to entry 4 of firstCorner and entry 3 of fourthCorner.
    const auto corner = std::find_if(run.cornerPosition.begin(), run.cornerPosition.begin() + 3,
                                     [](std::int16_t position) { return position > 0; });
    if (corner != run.cornerPosition.begin() + 3)
        add(stats.firstCorner[PositionEntry(*corner)]);
    if (run.cornerPosition[3] > 0)
        add(stats.fourthCorner[PositionEntry(run.cornerPosition[3])]);

    // The text holds tenths of a kilogram, and the division drops the fraction: "575" becomes 57
    // and lands in entry 9.
    const int kilograms = TextToIntDef(run.weightCarried) / 10;
    add(stats.weight[static_cast<std::size_t>(std::clamp(kilograms - 48, 0, 12))]);

    if (!jockeyCode.empty() && jockeyCode == run.jockeyCode)
        add(stats.sameJockey);
    // The test for age 2 also keeps the unsigned subtraction below from wrapping around.
    if (stats.listMode && run.age >= 2)
        add(stats.age[std::min<std::size_t>(run.age, 7) - 2]);

    // Weights of 0 and 999 are left out because they are the presets of the maximum and minimum.
    if (p < 3 && run.bodyWeight >= 1 && run.bodyWeight <= 998) {
        stats.maxPlacedWeight = std::max<std::int32_t>(stats.maxPlacedWeight, run.bodyWeight);
        stats.minPlacedWeight = std::min<std::int32_t>(stats.minPlacedWeight, run.bodyWeight);
    }
}

} // namespace kv::records
