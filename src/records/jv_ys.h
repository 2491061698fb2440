#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::records {

// One graded race of a meeting day.
struct YSGradedRace {
    std::uint16_t specialRaceNumber = 0;
    std::string raceName;
    std::string shortName10;
    std::string shortName6;
    std::string shortName3;
    std::int16_t gradedRaceCount = 0; // edition
    std::string gradeCode;
    std::uint8_t raceTypeCode = 0;
    std::string raceSymbolCode;
    std::uint8_t weightRuleCode = 0;
    std::uint16_t distance = 0;
    std::uint8_t trackCode = 0;
};

// A meeting day of the schedule: a YS line (394 characters; key of 14: yyyy mmdd racecourse
// meeting day; JV-Data position p at p + 14).
class JV_YS {
public:
    JV_YS() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the key fields, the data division and the creation date are filled.
    JV_YS(std::string_view line, bool full);

    bool Valid = false;
    bool Full = false;

    std::string key;
    std::string courseCode;
    std::string dataDivision;
    std::uint32_t createdDate = 0;
    std::uint32_t date = 0; // yyyymmdd of the meeting day
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t meetingNumber = 0;
    std::uint8_t meetingDay = 0;
    std::uint8_t weekdayCode = 0;
    std::array<YSGradedRace, 3> gradedRaces;
};

} // namespace kv::records
