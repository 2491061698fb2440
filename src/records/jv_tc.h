#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/realtimehead.h"

namespace kv::records {

// A post-time change: a TC line of the real-time tree (59 characters; JV-Data position p at
// p + 16).
class JV_TC : public RealtimeHead {
public:
    JV_TC() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the key fields, the data division and the creation date are filled.
    JV_TC(std::string_view line, bool full);

    std::uint8_t startHour = 0; // the new post time
    std::uint8_t startMinute = 0;
    std::uint8_t prevStartHour = 0;
    std::uint8_t prevStartMinute = 0;
};

} // namespace kv::records
