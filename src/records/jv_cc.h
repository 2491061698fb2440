#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/realtimehead.h"

namespace kv::records {

// A course change: a CC line of the real-time tree (64 characters; JV-Data position p at
// p + 16).
class JV_CC : public RealtimeHead {
public:
    JV_CC() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the key fields, the data division and the creation date are filled.
    JV_CC(std::string_view line, bool full);

    std::uint16_t distance = 0; // the new distance, metres
    std::uint8_t trackCode = 0; // the new track code
    std::uint16_t prevDistance = 0;
    std::uint8_t prevTrackCode = 0;
    std::uint8_t reasonCode = 0;
};

} // namespace kv::records
