#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::records {

// A breeding horse, sire or dam: an HN line (259 characters; JV-Data position p at p + 10).
class JV_HN {
public:
    JV_HN() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the breeding number, the data division and the creation date are filled.
    JV_HN(std::string_view line, bool full);

    bool Valid = false;
    bool Full = false;

    std::string breedingNumber;
    std::string dataDivision;
    std::string horseId; // blank for a horse without one
    std::string horseName;
    std::string horseNameLatin;
    std::string birthPlace;
    std::string sireNumber;
    std::string damNumber;
    std::int32_t createdDate = 0;
    std::int16_t birthYear = 0;
    std::int16_t importYear = 0;
    std::uint8_t sexCode = 0;
    std::uint8_t breedCode = 0;
    std::uint8_t coatColourCode = 0;
    std::uint8_t importKind = 0;
};

} // namespace kv::records
