#pragma once

#include <array>
#include <map>
#include <vector>

#include "samplefeed/feed/world.h"

// What the master records count: results of horses, jockeys, trainers, owners and breeders,
// summed over every race that was run, and the course records.
namespace kv::samplefeed {

// 1st, 2nd, 3rd, 4th, 5th, 6th or worse.
struct Finishes {
    std::array<int, 6> n{};
    void add(int place) { ++n[static_cast<std::size_t>(place >= 1 && place <= 5 ? place - 1 : 5)]; }
};

struct HorseTally {
    // all, JRA, turf straight/right/left, dirt straight/right/left, jump
    std::array<Finishes, 9> groups{};
    // flat main, jump main, flat added, jump added, flat earned, jump earned; 100 yen
    std::array<long long, 6> prize{};
    int runs = 0;
};

struct PersonYear {
    long long flatPrize = 0, jumpPrize = 0, flatAdded = 0, jumpAdded = 0;   // 100 yen
    Finishes flat, jump;
    std::array<Finishes, 10> turfByCourse{}, dirtByCourse{};
    std::array<Finishes, 6> byDistance{};   // turf to 1600, to 2200, longer; dirt the same
};

struct PersonTally {
    std::map<int, PersonYear> years;
    PersonYear total;
    std::vector<int> gradedWins;   // runner indices, oldest first
};

struct OwnerTally {
    std::map<int, std::pair<long long, long long>> prizeByYear;   // main, added; 100 yen
    std::map<int, Finishes> finishesByYear;
    long long mainTotal = 0, addedTotal = 0;
    Finishes total;
};

struct CourseRecord {
    int course = 0, track = 0, distance = 0;
    int race = -1;        // the race it was set in, or -1 for a record older than the world
    int runner = -1;
    int time = 0;         // tenths
    int breedingHolder = -1;   // for an older record: the stallion that holds it
    int day = 0;
};

struct Tallies {
    std::vector<HorseTally> horses;
    std::vector<PersonTally> jockeys, trainers;
    std::vector<OwnerTally> owners, breeders;
    std::vector<CourseRecord> courseRecords;
    std::vector<char> recordRace;   // by race index: 1 when the race set a course record
};

Tallies Tally(const World &world);

} // namespace kv::samplefeed
