#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kv::records {

class JV_KRS;

// The finishes of one entry of a category: 1st, 2nd, 3rd, 4th or worse.
struct FinishCounts {
    std::array<std::int32_t, 4> counts{};
    // A pair of totals beside the counts that the screens show but nothing adds to; they only
    // keep their place (and read 0).
    std::array<std::int32_t, 2> sums{};

    [[nodiscard]] std::int32_t total() const { return counts[0] + counts[1] + counts[2] + counts[3]; }

    // Adds another entry's counts (the sums stay: nothing adds to them).
    FinishCounts &operator+=(const FinishCounts &other)
    {
        for (std::size_t n = 0; n < counts.size(); ++n)
            counts[n] += other.counts[n];
        return *this;
    }
};

// The counts of entries[from] to entries[to], both included, added up.
template <class Entries> [[nodiscard]] FinishCounts SumOfRange(const Entries &entries, std::size_t from, std::size_t to)
{
    FinishCounts sum;
    for (std::size_t i = from; i <= to; ++i)
        sum += entries[i];
    return sum;
}

// A distance band: its finishes and the best time (tenths) run at one of its standard distances.
struct DistanceBand : FinishCounts {
    std::int32_t bestTime = 5999; // 5999: none
};

// One horse's (or one list's) results by condition, filled one past run at a time. Only runs
// with a final place are counted. Indices are 0-based: month m is entry m - 1, bracket b entry
// b - 1, popularity and corner position p entry p - 1 (18 and worse entry 17), weight carried w kg
// entry w - 48 (48 kg or less entry 0, 60 kg or more entry 12), age a entry a - 2 (7 and older
// entry 5).
struct ResultStats {
    std::array<std::int32_t, 2> runCounters{}; // kept by the callers

    std::array<FinishCounts, 3> surface;   // turf (track code up to 22), dirt (23-49), jump (50-)
    std::array<FinishCounts, 4> direction; // turf right, turf left, dirt right, dirt left
    std::array<FinishCounts, 2> dirtStart; // dirt runs starting on dirt, dirt runs starting on turf
    std::array<FinishCounts, 2> straight;  // flat runs with a slope in the straight, on the flat
    std::array<FinishCounts, 4> turfGoing; // going 1-4
    std::array<FinishCounts, 4> dirtGoing;
    // Turf up to 1000, 1200, 1400, 1500, 1600, 1700, 1800, 2000, 2200, 2300, 2400, 2500, 2600,
    // 3000, 3200 m and longer; entry 16 every jump run.
    std::array<DistanceBand, 17> turfDistance;
    // Dirt up to 1000, 1150, 1200, 1300, 1400, 1600, 1700, 1800, 2100, 2300, 2400 m and longer.
    std::array<DistanceBand, 12> dirtDistance;
    // [turf, dirt, jump][racecourse 01-10, then every other code]
    std::array<std::array<FinishCounts, 11>, 3> course;
    // Days since the previous run minus 2: below 35 by weeks (0-4), then by months (5-15), 360
    // and more 16; entry 17 a run without an earlier run.
    std::array<FinishCounts, 18> interval;
    std::array<FinishCounts, 12> month;
    // 0 newcomer or maiden, 1-3 the win classes, 4 open, 5-7 grade 3 to grade 1; jump: 8 maiden,
    // 9 conditions, 10 open, 11-13 grade 3 to grade 1.
    std::array<FinishCounts, 14> raceClass;
    std::array<FinishCounts, 18> popularity;
    std::array<FinishCounts, 18> firstCorner; // the first known position of corners 1-3
    std::array<FinishCounts, 18> fourthCorner;
    std::array<FinishCounts, 9> pace; // the race's pace class 0-8
    std::array<FinishCounts, 8> frame;
    std::array<FinishCounts, 13> weight;
    FinishCounts sameJockey; // runs ridden by the jockey the caller names
    std::array<FinishCounts, 6> age; // counted in list mode only: ages 2 to 7 and older

    // The heaviest and lightest body weight among the runs placed 1st to 3rd.
    std::int32_t maxPlacedWeight = 0;
    std::int32_t minPlacedWeight = 999;

    bool listMode = false; // set by the horse list so that ages are counted
};

// Zeroes every counter and sum, presets the best times to 5999, the placed weights to 0 and 999,
// and clears list mode.
void ResetResultStats(ResultStats &stats);

// Adds one past run. `jockeyCode` (may be empty) selects the runs counted in sameJockey;
// `paceClass` is the race's pace class 0-8 (-1 when unknown: not counted); `interval` is the days
// to the horse's previous run minus 2, -1 when there is none. A run without a final place adds
// nothing.
void AccumulateResultStats(const JV_KRS &run, ResultStats &stats, std::string_view jockeyCode,
                           int paceClass, int interval);

} // namespace kv::records
