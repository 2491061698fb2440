#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::records {

// A weather and going announcement: a WE line of the real-time tree (63 characters; key of 23:
// yyyy mmdd racecourse meeting day, announce time, change kind; JV-Data position p at p + 23).
class JV_WE {
public:
    JV_WE() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the key fields, the data division and the creation date are filled.
    JV_WE(std::string_view line, bool full);

    bool Valid = false;
    bool Full = false;

    std::string key;
    std::string courseCode;
    std::string announceTime; // mmddhhmm
    std::string dataDivision;
    std::uint32_t createdDate = 0;
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t meetingNumber = 0;
    std::uint8_t meetingDay = 0;
    std::uint8_t changeKind = 0; // 1 initial, 2 weather, 3 going
    std::uint8_t weatherCode = 0;
    std::uint8_t turfGoing = 0;
    std::uint8_t dirtGoing = 0;
    std::uint8_t prevWeatherCode = 0;
    std::uint8_t prevTurfGoing = 0;
    std::uint8_t prevDirtGoing = 0;
};

} // namespace kv::records
