#pragma once

#include <map>
#include <string>

#include "samplefeed/feed/world.h"

namespace kv::samplefeed {

// The numbers that show whether the world looks like JRA racing, for one year of results.
struct YearStats {
    int races = 0;
    int runners = 0;
    std::map<std::string, int> racesByClass;     // "maiden", "1 win", ..., "graded"
    std::map<std::string, int> racesBySurface;   // "turf", "dirt", "jump"
    int favouriteWins = 0;
    long long winPayoutSum = 0;                  // yen per 100-yen ticket
    int winPayouts = 0;
    int deadHeats = 0;
    int scratchings = 0;
    // Winning times of flat races: sum of tenths and count, by surface ("turf", "dirt") and distance.
    std::map<std::string, std::map<int, std::pair<long long, int>>> winningTimes;
};

struct FeedStats {
    std::map<int, YearStats> years;
};

FeedStats Collect(const World &world);
// A printable report of the statistics (UTF-8 text).
std::string Report(const FeedStats &stats);

const char *ClassName(const Race &race);
const char *SurfaceName(Surface s);

} // namespace kv::samplefeed
