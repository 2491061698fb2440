#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/realtimehead.h"

namespace kv::records {

// A jockey change: a JC line of the real-time tree (185 characters; key race key, announce time,
// horse number; JV-Data position p at p + 26). The first block is after the change, the second
// ("prev") before it.
class JV_JC : public RealtimeHead {
public:
    JV_JC() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the key fields, the data division and the creation date are filled.
    JV_JC(std::string_view line, bool full);

    std::string key;
    std::string horseName;
    std::string weightCarried; // 0.1 kg
    std::string jockeyCode;
    std::string jockeyName;
    std::string prevWeightCarried;
    std::string prevJockeyCode;
    std::string prevJockeyName;
    std::uint8_t horseNumber = 0;
    std::uint8_t apprenticeCode = 0;
    std::uint8_t prevApprenticeCode = 0;
};

} // namespace kv::records
