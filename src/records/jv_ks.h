#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/jockeytrainerfields.h"

namespace kv::records {

// A first ride or first win of a jockey.
struct JV_HatuData {
    std::string raceKey;
    std::string horseId;
    std::string horseName;
    std::uint8_t runners = 0;
    std::uint8_t finish = 0;       // always 0 for a first win
    std::uint8_t abnormalCode = 0; // always 0 for a first win
};

// A jockey: a KS line (4176 characters; JV-Data position p at p + 5).
class JV_KS : public JockeyTrainerFields {
public:
    JV_KS() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the code, the data division and the creation date are filled.
    JV_KS(std::string_view line, bool full);

    std::string jockeyCode;
    std::string trainerCode; // the jockey's stable
    std::string trainerShortName;
    std::uint8_t ridingQualification = 0;
    std::uint8_t apprenticeCode = 0;
    std::array<JV_HatuData, 2> firstRide; // 0 flat, 1 jump
    std::array<JV_HatuData, 2> firstWin;
};

} // namespace kv::records
