#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::records {

// A foal of the progeny records: an SK line (216 characters; JV-Data position p at p + 10).
class JV_SK {
public:
    JV_SK() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the foal id, the data division and the creation date are filled.
    JV_SK(std::string_view line, bool full);

    bool Valid = false;
    bool Full = false;

    std::string foalId;
    std::string dataDivision;
    std::string birthDate; // yyyymmdd
    std::string breederCode;
    std::string birthPlace;
    std::array<std::string, 14> ancestorNumber; // 0 sire, 1 dam, ... as in JV_UM
    std::int32_t createdDate = 0;
    std::int16_t importYear = 0;
    std::uint8_t sexCode = 0;
    std::uint8_t breedCode = 0;
    std::uint8_t coatColourCode = 0;
    std::uint8_t importKind = 0;
};

} // namespace kv::records
