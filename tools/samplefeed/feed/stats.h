#pragma once

#include <map>
#include <string>
#include <vector>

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
    int longestOdds = 0;                         // runners at the limit of 999.9
    std::map<int, int> courseDays;               // racing days by racecourse
    int shortCourseDays = 0;                     // course-days without all of races 1 to 12
    int firstDay = 0, lastDay = 0;               // yyyymmdd
    std::map<char, int> gradedByGrade;           // grade code: races
    std::vector<int> jockeyWins, trainerWins;    // wins of each who won, most first
    int ridingJockeys = 0, runningTrainers = 0;  // with a runner in the year
    int turfGoing[5] = {};                       // turf races by going code
    int goingChanges = 0;                        // course-days whose going changed between races
    int quickReturns = 0;                        // runs within 7 days of the horse's last
    // Rides, the coming weekend's cards included: jump rides of jockeys without the jump licence
    // (0 in a sound feed), and runs after an earlier run with the jockey of that run again.
    int unlicensedJumpRides = 0;
    int runsAfterARun = 0;
    int sameJockeyRuns = 0;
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
