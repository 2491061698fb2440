#pragma once

#include <string_view>

namespace kv::records {
class JV_KRS;
}

namespace kv::race {

// What the pace correction reads of a run and its race.
struct PacedRun {
    int lastThreeF = 0;          // tenths, 0 = none
    int trackCode = 0;
    int raceTypeCode = 0;
    int distance = 0;            // metres
    int condition = 0;           // youngest-age condition code
    std::string_view courseCode; // racecourse, 2 characters
    int paceClass = -1;          // 0..8, -1 none
};

// The pace correction of a run that ran the best last three furlongs of its race against a slow
// pace (`pace` as RacePaceText or ReadRacePace gives it): adds the points to `index` and returns
// the correction V (0 when none applies). `cap` limits V in the slowest class (-1 no limit). An
// index of -1 (not rated) and a pace record whose times are not numbers correct nothing.
int AddPaceCorrection(float &index, const PacedRun &run, std::string_view pace, int cap = -1);

// The same on a past run whose time index and pace class are set; indexCorrection records it.
void CorrectIndexForPace(records::JV_KRS &run, std::string_view pace);

} // namespace kv::race
