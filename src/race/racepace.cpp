/*
 * Sums a race's lap times into two halves, compares their ratio with a standard for surface and
 * distance, and turns the difference into a class character. PaceRecord joins that character with
 * the two best last-3-furlong times into fixed-width text, and the functions near the end cut such
 * records back out of a stored line. Lookups that find nothing give 0, a blank or an empty string,
 * which the next step passes on. The tables are constant and no state is kept between calls.
 */
#include "race/racepace.h"

#include <algorithm>
#include <array>
#include <vector>

#include "race/timefileblocks.h"
#include "race/timeindex.h"
#include "records/field.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"


namespace kv::race {

namespace {

// How the lap that holds the half-way point is shared.
enum class Split { None, Half, Eighth, ThreeQuarters, Quarter };

// The lap plan of one distance. At 1150 m the first three laps cover 150 + 200 + 200 = 550 m, and
// an eighth of lap 4 adds the 25 m that reach the half-way point at 575 m.
struct HalfRule {
    int distance;
    int wholeLapsFirst;  // L1 .. Lk in the first half
    Split split;         // share of lap k+1 (first half's share named)
    int lastLap;         // the second half runs to this lap
};

constexpr HalfRule kHalfRules[] = {
    {1000, 2, Split::Half, 5},           {1150, 3, Split::Eighth, 6},
    {1200, 3, Split::None, 6},           {1300, 3, Split::ThreeQuarters, 7},
    {1400, 3, Split::Half, 7},           {1500, 4, Split::Quarter, 8},
    {1600, 4, Split::None, 8},           {1700, 4, Split::ThreeQuarters, 9},
    {1800, 4, Split::Half, 9},           {1900, 5, Split::Quarter, 10},
    {2000, 5, Split::None, 10},          {2100, 5, Split::ThreeQuarters, 11},
    {2200, 5, Split::Half, 11},          {2300, 6, Split::Quarter, 12},
    {2400, 6, Split::None, 12},          {2500, 6, Split::ThreeQuarters, 13},
    {2600, 6, Split::Half, 13},          {2800, 7, Split::None, 14},
    {3000, 7, Split::Half, 15},          {3200, 8, Split::None, 16},
    {3600, 9, Split::None, 18},
};

// Standard ratio of first to second half times 100: above 100 the first half normally takes longer
// than the second.
struct Ratio {
    int distance;
    float value;
};

constexpr Ratio kTurfRatios[] = {
    {1000, 97.30639f},  {1200, 94.49036f},  {1400, 96.69811f},  {1500, 96.92307f},
    {1600, 97.13114f},  {1700, 99.23518f},  {1800, 99.27536f},  {2000, 100.0f},
    {2200, 101.33136f}, {2300, 101.12766f}, {2400, 101.49456f}, {2500, 102.07253f},
    {2600, 101.60295f}, {3000, 102.36813f}, {3200, 102.01612f}, {3600, 102.48667f},
};

constexpr Ratio kDirtRatios[] = {
    {1000, 94.85530f}, {1150, 92.87598f}, {1200, 92.87598f}, {1300, 93.90519f},
    {1400, 93.90519f}, {1600, 94.70588f}, {1700, 95.12635f}, {1800, 97.58203f},
    {2100, 99.09909f}, {2300, 98.53528f}, {2400, 99.35897f},
};

// The two overloads let PaceTextOf serve both lists of plain pointers and lists of owning ones.
const records::JV_SE *Pointer(const records::JV_SE *p)
{
    return p;
}

const records::JV_SE *Pointer(const std::unique_ptr<records::JV_SE> &p)
{
    return p.get();
}

template <typename Entry>
std::string PaceTextOf(const records::JV_RA &race, std::span<const Entry> runners)
{
    std::size_t count = std::min<std::size_t>(race.runnerCount, runners.size());
    std::vector<PaceRunner> counted;
    counted.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const records::JV_SE *se = Pointer(runners[i]);
        if (se == nullptr)
            continue;
        // PaceRunner only views the margin code, so the runner records must outlive the PaceRecord
        // call below.
        counted.push_back({records::TextToIntDef(se->lastThreeFText), se->marginCode[0]});
    }
    HalfTimes halves = RaceHalfTimes(race);
    return PaceRecord(PaceClassOfHalves(halves, race.distance, race.trackCode), counted);
}

// Keeps the field three characters wide. 999 is the start value of PaceRecord and means that no
// time was found; a value below 100 would not fill three digits.
std::string TimeText(int v)
{
    return (v == 999 || v < 100) ? std::string("   ") : std::to_string(v);
}

} // namespace

HalfTimes HalfTimesFromLaps(int distance, std::span<const int> laps)
{
    const HalfRule *rule = nullptr;
    for (const HalfRule &r : kHalfRules) {
        if (r.distance == distance)
            rule = &r;
    }
    if (!rule)
        return {};
    // Lap n (1-based) in hundredths.
    auto lap = [&](int n) { return n >= 1 && n <= static_cast<int>(laps.size()) ? laps[n - 1] * 10 : 0; };

    // Traced for 1400 m with laps 123, 110, 115, 121, 118, 119, 120: the first half is 1230 + 1100
    // + 1150 + 605 = 4085, the second 605 + 1180 + 1190 + 1200 = 4175, which gives 408 and 417
    // tenths.
    int first = 0;
    int second = 0;
    for (int n = 1; n <= rule->wholeLapsFirst; ++n)
        first += lap(n);
    int shared = rule->wholeLapsFirst + 1;
    int wholeSecondFrom = shared + 1;
    int l = lap(shared);
    switch (rule->split) {
    case Split::None:
        // No lap is shared, so lap k + 1 belongs whole to the second half.
        wholeSecondFrom = shared;
        break;
    case Split::Half:
        first += l / 2;
        second += l / 2;
        break;
    case Split::Eighth:
        first += l / 8;
        // Dividing before multiplying drops the remainder: a lap of 1210 gives 151 and 1057, two
        // hundredths less than the lap. Changing the order could shift a result by a tenth.
        second += (l / 8) * 7;
        break;
    case Split::ThreeQuarters:
        first += (l / 4) * 3;
        second += l / 4;
        break;
    case Split::Quarter:
        first += l / 4;
        second += (l / 4) * 3;
        break;
    }
    for (int n = wholeSecondFrom; n <= rule->lastLap; ++n)
        second += lap(n);
    return {first / 10, second / 10};
}

float StandardHalfRatio(int distance, int trackCode)
{
    // Every code from 23 up reads the dirt table.
    std::span<const Ratio> table = trackCode < 23 ? std::span<const Ratio>(kTurfRatios)
                                                  : std::span<const Ratio>(kDirtRatios);
    for (const Ratio &r : table) {
        if (r.distance == distance)
            return r.value;
    }
    return 0.0f;
}

char PaceClassForDelta(float delta)
{
    if (delta < -5.25f) return '0';
    if (delta < -3.75f) return '1';
    if (delta < -2.25f) return '2';
    if (delta < -0.75f) return '3';
    if (delta <= 0.75f) return '4';
    if (delta <= 2.25f) return '5';
    if (delta <= 3.75f) return '6';
    if (delta <= 5.25f) return '7';
    return '8';
}

char PaceClassOfHalves(HalfTimes halves, int distance, int trackCode)
{
    // Also keeps the division below from having a zero divisor.
    if (halves.first == 0 || halves.second == 0)
        return ' ';
    float standard = StandardHalfRatio(distance, trackCode);
    // A distance with halves but no standard ratio cannot be classed either.
    if (standard == 0.0f)
        return ' ';
    // Both the ratio and its distance from the standard are kept in single precision, as the
    // class edges were set on them.
    float ratio = static_cast<float>(static_cast<double>(halves.first) / halves.second * 100.0);
    // On turf at 2000 m, halves of 590 and 610 give a ratio of about 96.72 against the standard
    // 100, so delta is about -3.28 and the class is '2'.
    float delta = ratio - standard;
    return PaceClassForDelta(delta);
}

std::string PaceRecord(char paceClass, std::span<const PaceRunner> runners)
{
    int best = 999;
    int second = 999;
    for (const PaceRunner &r : runners) {
        int v = r.lastThreeF;
        if (v == 0)
            continue;
        // A runner whose margin code starts with 'T' is left out when its time is 340 (34.0
        // seconds) or less; with a slower time it counts like the others.
        if (!r.marginCode.empty() && r.marginCode[0] == 'T' && v <= 340)
            continue;
        // Equal times fill both places, because a tie moves the old best down: 350, 345, 345 ends
        // with 345 and 345.
        if (v <= best) {
            second = best;
            best = v;
        } else if (v <= second) {
            second = v;
        }
    }
    std::string out(1, paceClass);
    out += TimeText(best);
    out += TimeText(second);
    return out;
}

HalfTimes RaceHalfTimes(const records::JV_RA &race)
{
    std::array<int, 25> laps{};
    for (std::size_t i = 0; i < laps.size(); ++i)
        laps[i] = records::TextToIntDef(race.lapTime[i]);
    return HalfTimesFromLaps(race.distance, laps);
}

std::string RacePaceText(const records::JV_RA &race, std::span<const records::JV_SE *const> runners)
{
    return PaceTextOf(race, runners);
}

std::string RacePaceText(const records::JV_RA &race, std::span<const std::unique_ptr<records::JV_SE>> runners)
{
    return PaceTextOf(race, runners);
}

namespace {

std::string PaceRecordAt(std::string_view line, std::size_t found, std::string_view raceKey)
{
    if (found == std::string_view::npos)
        return {};
    // The offset found counts from 0 and field positions from 1, hence the + 1. The 7 skips the
    // block head, and 84 is twelve records of 7 characters.
    std::string_view block = records::FieldView(line, found + 1 + 7, 84);
    int race = KeyNumber(raceKey, 15, 2);
    if (race < 1)
        return {};
    // Race 1 starts at position 1 and race 12 at 78. Race 13 would start at 85, past the block, so
    // it cannot read into the next meeting.
    return records::Field(block, static_cast<std::size_t>(7 * race - 6), 7);
}

} // namespace

std::string PaceRecordFromPaceLine(std::string_view line, std::string_view raceKey)
{
    return PaceRecordAt(line, line.find(BlockHead('*', raceKey).view()), raceKey);
}

std::string PaceRecordFromBlocks(const TimeFileBlocks &blocks, std::string_view raceKey)
{
    return PaceRecordAt(blocks.line(), blocks.find(BlockHead('*', raceKey).view()), raceKey);
}

std::string PaceClassText(int paceClass)
{
    static const char *const codes[] = {"HA", "HB", "HC", "MA", "MB", "MC", "SA", "SB", "SC"};
    return paceClass >= 0 && paceClass <= 8 ? codes[paceClass] : " ?";
}

} // namespace kv::race
