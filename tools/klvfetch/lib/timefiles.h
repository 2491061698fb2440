#pragma once

#include <map>
#include <string>
#include <vector>

#include "records/jv_ra.h"
#include "records/jv_se.h"

namespace kv::klvfetch {

// The pace record of a race (7 characters: class, best and second-best last 3 furlongs) from its
// laps and its runners, given in horse-number order.
[[nodiscard]] std::string RacePace(const records::JV_RA &race, const std::vector<records::JV_SE> &runners);

// A race whose every place is known: data division 5, 6 or 7.
[[nodiscard]] bool IsFinishedRace(const records::JV_RA &race);

// The daily track variant of one racecourse and surface: 860 less 100 times the mean amount (in
// tenths per 100 m) by which the day's winners were slower than the standard time, so that an
// average winner of the day rates 100 before the going is weighed. 1000, no variant, for a day
// with fewer than kMinVariantRaces winners that have a standard time.
inline constexpr int kMinVariantRaces = 3;
inline constexpr int kNoVariant = 1000;
[[nodiscard]] int TrackVariant(double meanSlowness, int races);

// Gathers one year's races (JRA racecourses 01-10) and gives line 1 of its variant file
// Time/T<yyyy>.dat and of its pace file Time/P<yyyy>.dat.
class YearTimeFiles {
public:
    void addRace(const records::JV_RA &race, const std::vector<records::JV_SE> &runners);

    // 11-character entries: "T" or "D", mmdd, racecourse code, the variant in 4 digits; by day,
    // racecourse and surface. Flat races only; a day, racecourse and surface with a finished race
    // has an entry. Empty when there is none.
    [[nodiscard]] std::string variantLine() const;
    // 91-character meeting blocks: "*", mmdd, racecourse code, then the pace records of races
    // 1-12 (7 blanks for a race not run or not in the database). Empty when there is no race.
    [[nodiscard]] std::string paceLine() const;

private:
    struct Slowness {
        double sum = 0.0;
        int races = 0;
    };
    std::map<std::string, Slowness> m_variants;        // mmdd + course + surface letter
    std::map<std::string, std::string> m_meetings;     // mmdd + course -> 84 characters
};

} // namespace kv::klvfetch
