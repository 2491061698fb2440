#pragma once

#include <string>
#include <string_view>

#include "records/jv_ra.h"

namespace kv::prediction {

// What the scoring rules compare a runner against: the race's own values, worked out once before
// the runners are scored.
struct RaceConditions {
    const records::JV_RA *race = nullptr;
    int runnerCount = 0;
    int conditionCode = 0;   // of the youngest age group
    int raceType = 0;        // 11 two-year-olds, 12 three-year-olds, 13 and 14 older
    std::string raceGrade;   // the grade letter, blank when none
    std::string raceSymbolCode;
    int raceMonth = 0;
    int raceDay = 0;
    int raceCourse = 0;      // racecourse code as a number
    int raceDistance = 0;    // metres
    int raceTrackCode = 0;
    int raceSurface = 0;     // 0 turf, 1 dirt, 2 other
    int raceClass = -1;      // class level of the condition alone
    int raceGradeClass = -1; // class level with the grade, 6 for a G1
    int raceBaseline = 0;    // the time index a good run of this race reaches
    int distanceWindowLow = 0;
    int distanceWindowHigh = 0;
    int raceMeetingGroup = 0;
    int fieldBestIndex = 0;  // highest time index of the field's five latest runs
};

// The baseline time index of a race by surface, race type, grade and class level; 0 for a race
// the table does not cover.
[[nodiscard]] int RaceBaseline(int trackCode, int raceType, std::string_view gradeCode, int conditionCode);

struct DistanceWindow {
    int low = 0;
    int high = 0;
};

// The distances (metres) from which a run still tells about a race of `distance`.
[[nodiscard]] DistanceWindow RaceDistanceWindow(int trackCode, int distance);

// The meeting group of a racecourse on a date: how strong its fields run (0 for a racecourse
// outside the JRA). Summer meetings of the main courses count with the local ones.
[[nodiscard]] int MeetingGroup(int courseCode, int month, int day, std::string_view gradeCode);

// Tokyo, Nakayama, Kyoto and Hanshin ("05", "06", "08", "09").
[[nodiscard]] bool IsMainCourse(std::string_view courseCode);

// 0 turf (track codes up to 22), 1 dirt (up to 49), 2 jumps and others.
[[nodiscard]] int SurfaceOfTrack(int trackCode);

// The condition values of a race, fieldBestIndex left 0.
[[nodiscard]] RaceConditions MakeRaceConditions(const records::JV_RA &race);

} // namespace kv::prediction
