#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/codetables.h"

namespace kv::records {

// One horse nominated for a race.
struct TKNominee {
    std::int16_t sequence = 0;
    std::string horseId;
    std::string horseName;
    std::uint8_t horseMarkCode = 0;
    std::uint8_t sexCode = 0;
    std::uint8_t affiliationCode = 0; // of the trainer
    std::string trainerCode;
    std::string trainerShortName;
    std::string weightCarried; // 0.1 kg
    std::uint8_t exchangeFlag = 0;
};

// A special registration: the race details and up to 300 nominated horses of a TK line (21671
// characters; JV-Data position p at p + 16). It has no previous grade, so from the race type on
// every field stands one place before the race record's field of the same name.
class JV_TK {
public:
    JV_TK() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the key fields, the data division and the creation date are filled.
    JV_TK(std::string_view line, bool full);

    bool Valid = false;
    bool Full = false;

    std::string raceKey;
    std::string courseCode;
    std::string dataDivision;
    std::array<std::string, 3> raceName; // main title, subtitle, text in brackets
    std::array<std::string, 3> raceNameLatin;
    std::string shortName10;
    std::string shortName6;
    std::string shortName3;
    std::string gradeCode;
    std::string raceSymbolCode;
    std::string courseDivision;
    std::string handicapDate; // yyyymmdd
    std::uint32_t createdDate = 0;
    std::uint32_t raceDate = 0;
    std::uint16_t year = 0;
    std::uint16_t specialRaceNumber = 0;
    std::int16_t gradedRaceCount = 0; // edition of a graded race
    // As in the race record: the youngest age last, 500..599 held as 0.
    std::array<std::int16_t, 5> condition{};
    std::uint16_t distance = 0;
    std::int16_t nomineeCount = 0;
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
    TrackInfoBytes trackInfo{}; // DecodeTrackCode(trackCode)
    ClassInfoBytes classInfo{}; // decoded from the condition as read
    SymbolInfoBytes symbolInfo{};
    std::vector<TKNominee> nominees = std::vector<TKNominee>(300);
};

} // namespace kv::records
