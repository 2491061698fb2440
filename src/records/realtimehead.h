#pragma once

#include <cstdint>
#include <string>

namespace kv::records {

// The head that the real-time change records of one race share: the race key and its parts, the
// data division, the creation date and the time of the announcement.
struct RealtimeHead {
    bool Valid = false;
    bool Full = false;

    std::string raceKey;
    std::string courseCode;
    std::string dataDivision;
    std::string announceTime; // mmddhhmm
    std::uint32_t createdDate = 0;
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t meetingNumber = 0;
    std::uint8_t meetingDay = 0;
    std::uint8_t raceNumber = 0;
};

} // namespace kv::records
