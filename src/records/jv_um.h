#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::records {

// A racehorse: a UM line (1617 characters; JV-Data position p at p + 10).
class JV_UM {
public:
    JV_UM() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the horse id, the data division and the creation date are filled.
    JV_UM(std::string_view line, bool full);

    bool Valid = false;
    bool Full = false;

    std::string horseId; // its first four digits are the birth year
    std::string dataDivision;
    std::string birthDate; // yyyymmdd
    std::string horseName;
    std::string horseNameLatin; // the first 36 of the 60 characters
    std::string trainerCode;
    std::string trainerShortName;
    std::string invitedFrom;
    std::string breederCode;
    std::string breederName;
    std::string birthPlace;
    std::string ownerCode;
    std::string ownerName;
    // Three generations: 0 sire, 1 dam, 2 sire's sire, 3 sire's dam, 4 dam's sire, 5 dam's dam,
    // 6-13 the great-grandparents in the same manner.
    std::array<std::string, 14> ancestorNumber;
    std::array<std::string, 14> ancestorName;
    std::int32_t createdDate = 0;
    std::int32_t registeredDate = 0;
    std::int32_t deregisteredDate = 0;
    // 100 yen: flat main, jump main, flat added, jump added, flat earned, jump earned.
    std::array<std::int32_t, 6> prize{};
    std::int16_t raceCount = 0;
    std::uint8_t horseMarkCode = 0;
    std::uint8_t sexCode = 0;
    std::uint8_t breedCode = 0;
    std::uint8_t coatColourCode = 0;
    std::uint8_t affiliationCode = 0;
    bool inTraining = false;
    bool deregistered = false;
    bool markLottery = false;        // "(抽)"
    bool markLotteryBracket = false; // "[抽]"
    bool markSireBred = false;       // "(父)"
    bool markMarket = false;         // "(市)"
    bool markLocal = false;          // "(地)"
    bool markForeign = false;        // "(外)"
    bool markInvited = false;        // "(招)"
    bool markLocalBracket = false;   // "[地]"
    bool markForeignBracket = false; // "[外]"
    bool markNone = false;
    // Groups: all, JRA, turf straight/right/left, dirt straight/right/left, jump; counts: 1st to
    // 5th, 6th or worse.
    std::array<std::array<std::int16_t, 6>, 9> finishCounts{};
};

} // namespace kv::records
