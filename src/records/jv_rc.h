#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/codetables.h"

namespace kv::records {

// One holder of a course record.
struct RecordData {
    std::string horseId;
    std::string horseName;
    std::string trainerCode;
    std::string trainerName;
    std::string jockeyCode;
    std::string jockeyName; // after FixJockeyName
    std::string weightCarried;
    std::uint8_t horseMarkCode = 0;
    std::uint8_t sexCode = 0;
};

// A course record: an RC line (528 characters; key of 29: identification, the race key of the
// race in which the record was set, 12 further characters; JV-Data position p at p + 29).
class JV_RC {
public:
    JV_RC() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the key fields, the data division and the creation date are filled.
    JV_RC(std::string_view line, bool full);

    bool Valid = false;
    bool Full = false;

    std::string key;
    std::string raceKey;
    std::string courseCode;
    std::string dataDivision;
    std::string raceName;
    std::string gradeCode;
    std::string recordTimeText; // m sss
    std::uint32_t createdDate = 0;
    std::int16_t year = 0;
    std::int16_t specialRaceNumber = 0;
    std::int16_t distance = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t meetingNumber = 0;
    std::uint8_t meetingDay = 0;
    std::uint8_t raceNumber = 0;
    std::uint8_t recordKind = 0; // identification: 1 standard, 2 record, 3 reference, 4 note
    std::uint8_t raceTypeCode = 0;
    std::uint8_t trackCode = 0;
    std::uint8_t recordDivision = 0;
    std::uint8_t weatherCode = 0;
    std::uint8_t turfGoing = 0;
    std::uint8_t dirtGoing = 0;
    std::array<RecordData, 3> holders;
    TrackInfoBytes trackInfo{}; // DecodeTrackCode(trackCode)
};

} // namespace kv::records
