#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/codetables.h"

namespace kv::records {

// One past run of a horse: a KRS line (203 characters, the database's own kind, without a kind
// prefix: horse id and race key first).
class JV_KRS {
public:
    JV_KRS() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the key fields, the data division and the creation date are filled (and the
    // time index and pace class are not preset).
    JV_KRS(std::string_view line, bool full);

    bool Valid = false;
    bool Full = false;

    std::string key; // horse id + race key
    std::string dataDivision;
    std::string horseId;
    std::string raceKey;
    std::string courseCode; // "00" for a race outside the JRA racecourses
    std::string shortName3;
    std::string gradeCode;
    std::string raceSymbolCode;
    std::string courseDivision;
    std::string trainerCode;
    std::string ownerCode;
    std::string jockeyCode;
    std::string jockeyShortName; // after FixJockeyName
    std::string marginCode;
    std::string timeText;
    std::string winOddsText;
    std::string firstHorseId;
    std::string firstHorseName;
    std::string timeDiffText; // "9999" (none) reads as four blanks
    std::string lastThreeFText;
    std::string weightCarried; // 0.1 kg
    std::string text188;
    std::uint16_t year = 0;
    std::uint16_t specialRaceNumber = 0;
    std::uint16_t distance = 0;
    std::uint16_t condition = 0; // youngest-age condition; 500..599 held as 0
    std::int16_t bodyWeight = 0;
    std::int16_t winOdds = 0;
    std::int16_t number68 = 0;
    std::int16_t number71 = 0;
    std::uint16_t lastThreeF = 0;
    std::int16_t time = 0; // tenths
    std::array<std::int16_t, 4> cornerPosition{};
    std::int16_t timeDiff = 0;    // tenths, signed; 9999 when none
    std::int16_t timeIndex = 0; // -1 (not computed) after a full parse; set by the time index
    std::int16_t paceClass = 0; // -1 (not known) after a full parse; 0..8 from the pace record
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t meetingNumber = 0;
    std::uint8_t meetingDay = 0;
    std::uint8_t raceNumber = 0;
    std::uint8_t raceTypeCode = 0;
    std::uint8_t weightRuleCode = 0;
    std::uint8_t starterCount = 0;
    std::uint8_t trackCode = 0;
    std::uint8_t code66 = 0;
    std::uint8_t going = 0; // of the race's surface
    std::uint8_t bracket = 0;
    std::uint8_t horseNumber = 0;
    std::uint8_t affiliationCode = 0;
    std::uint8_t apprenticeCode = 0;
    std::uint8_t abnormalCode = 0;
    std::uint8_t arrivalOrder = 0; // the final place when the line gives 0
    std::uint8_t finalPlace = 0;
    std::uint8_t popularity = 0;
    std::uint8_t code187 = 0;
    std::uint8_t runningStyle = 0;
    std::uint8_t age = 0; // race year minus birth year
    std::uint32_t createdDate = 0;
    std::uint32_t prize = 0;      // 100 yen
    std::uint32_t addedPrize = 0; // 100 yen
    bool blinkers = false;
    std::uint8_t indexCorrection = 0; // the time index records its pace correction here
    TrackInfoBytes trackInfo{}; // DecodeTrackCode(trackCode)
    ClassInfoBytes classInfo{}; // decoded from the condition as read
    SymbolInfoBytes symbolInfo{};
    std::uint8_t surface = 0;   // trackInfo[TrackSurface]: 0 turf, 1 dirt, 2 jump, 3 sand, 9 other
    std::uint8_t direction = 0; // trackInfo[TrackDirection]: 0 right, 1 left, 2 straight
};

} // namespace kv::records
