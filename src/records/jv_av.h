#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/realtimehead.h"

namespace kv::records {

// A scratching or exclusion: an AV line of the real-time tree (94 characters; key race key +
// horse number; JV-Data position p at p + 18). Its data division is "1" for a scratching, "2"
// for an exclusion.
class JV_AV : public RealtimeHead {
public:
    JV_AV() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the key fields, the data division and the creation date are filled.
    JV_AV(std::string_view line, bool full);

    std::string key;
    std::string horseName;
    std::string reasonCode;
    std::uint8_t horseNumber = 0;
};

} // namespace kv::records
