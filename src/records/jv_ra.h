#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/codetables.h"

namespace kv::records {

// A race: an RA line (1286 characters; JV-Data position p at p + 16).
class JV_RA {
public:
    JV_RA() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the key fields, the data division and the creation date are filled.
    JV_RA(std::string_view line, bool full);

    bool Valid = false;
    bool Full = false;

    std::string raceKey; // yyyymmdd, racecourse, meeting number, meeting day, race number
    std::string courseCode;
    std::string dataDivision;
    std::string gradeCode;
    std::string prevGradeCode;
    std::string raceSymbolCode;
    std::string courseDivision;
    std::string prevCourseDivision;
    std::array<std::string, 3> raceName; // main title, subtitle, text in brackets
    std::string shortName10;
    std::string shortName6;
    std::string shortName3;
    std::array<std::string, 4> furlongTime; // first 3F, first 4F, last 3F, last 4F (tenths)
    std::string jumpMileTime;
    std::array<std::string, 4> cornerPassing;
    std::array<std::string, 25> lapTime; // tenths
    std::uint16_t year = 0;
    std::uint16_t specialRaceNumber = 0;
    std::int16_t gradedRaceCount = 0; // edition of a graded race
    std::int16_t registeredCount = 0;
    std::uint16_t runnerCount = 0; // registered, or starters when none registered
    // For 2-, 3-, 4- and 5-year-olds and up, then the youngest age; a youngest-age code of
    // 500..599 is held as 0.
    std::array<std::int16_t, 5> condition{};
    std::uint16_t distance = 0; // metres
    std::int16_t prevDistance = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t meetingNumber = 0;
    std::uint8_t meetingDay = 0;
    std::uint8_t raceNumber = 0;
    std::uint8_t weekdayCode = 0;
    std::uint8_t raceNameKind = 0;
    std::uint8_t raceTypeCode = 0;
    std::uint8_t weightRuleCode = 0;
    std::uint8_t trackCode = 0;
    std::uint8_t prevTrackCode = 0;
    std::uint8_t startHour = 0;
    std::uint8_t startMinute = 0;
    std::uint8_t prevStartHour = 0;
    std::uint8_t prevStartMinute = 0;
    std::uint8_t starterCount = 0;
    std::uint8_t finisherCount = 0;
    std::uint8_t weatherCode = 0;
    std::uint8_t going = 0; // of the race's own surface: turf going for turf and jump races
    std::uint8_t turfGoing = 0;
    std::uint8_t dirtGoing = 0;
    std::array<std::uint8_t, 4> cornerNumber{};
    std::array<std::uint8_t, 4> cornerLaps{};
    std::uint32_t createdDate = 0;
    std::uint32_t raceDate = 0;
    std::array<std::uint32_t, 5> prize{};      // 10,000 yen
    std::array<std::uint32_t, 3> addedPrize{}; // 10,000 yen
    TrackInfoBytes trackInfo{}; // DecodeTrackCode(trackCode)
    TrackInfoBytes prevTrackInfo{};
    ClassInfoBytes classInfo{}; // decoded from the condition as read
    ClassInfoBytes prevClassInfo{}; // the same with the previous grade
    SymbolInfoBytes symbolInfo{};
};

} // namespace kv::records
