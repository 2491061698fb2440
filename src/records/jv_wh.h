#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/realtimehead.h"

namespace kv::records {

// The body weight of one runner as announced.
struct WHEntry {
    std::uint8_t horseNumber = 0;
    std::string horseName;
    std::int16_t bodyWeight = 0;   // kg
    std::string weightChangeText;  // sign and three digits, as a runner line carries it
    std::int16_t weightChange = 0; // signed
};

// The body weights of a race: a WH line of the real-time tree (861 characters; JV-Data position
// p at p + 16).
class JV_WH : public RealtimeHead {
public:
    JV_WH() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the key fields, the data division and the creation date are filled.
    JV_WH(std::string_view line, bool full);

    std::array<WHEntry, 18> entries;
};

} // namespace kv::records
