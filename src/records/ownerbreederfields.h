#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kv::records {

// What the owner and breeder records share. The whole line is parsed whatever the full flag
// says.
struct OwnerBreederFields {
    bool Valid = false;
    bool Full = false;

    std::string dataDivision;
    std::string nameWithCorporation;
    std::string name; // without the corporate form
    std::string nameKana; // half-width kana
    std::string nameLatin;
    std::int32_t createdDate = 0;
    // Block 0 this year, 1 cumulative. Prizes are the first 8 of the 10 digits: 10,000 yen.
    std::array<std::int16_t, 2> statsYear{};
    std::array<std::int32_t, 2> mainPrize{};
    std::array<std::int32_t, 2> addedPrize{};
    std::array<std::array<std::int32_t, 6>, 2> finishes{}; // 1st to 5th, 6th or worse
};

} // namespace kv::records
