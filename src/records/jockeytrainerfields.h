#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kv::records {

// What the jockey and trainer records share.
struct JockeyTrainerFields {
    bool Valid = false;
    bool Full = false;

    std::string dataDivision;
    std::string licenceDate;    // yyyymmdd of issue
    std::string licenceEndDate; // yyyymmdd of cancellation
    std::string birthDate;
    std::string personName;
    std::string personNameKana; // half-width kana
    std::string personShortName;
    std::string personNameLatin;
    std::string invitedFrom;
    std::int32_t createdDate = 0;
    bool deregistered = false;
    std::uint8_t sexCode = 0;
    std::uint8_t affiliationCode = 0;
    // Results blocks: 0 this year, 1 last year, 2 cumulative. Prizes are the first 8 of the 10
    // digits (10,000 yen). Finish texts are six 6-digit counts: 1st to 5th, 6th or worse.
    std::array<std::int16_t, 3> statsYear{};
    std::array<std::int32_t, 3> flatPrize{};
    std::array<std::int32_t, 3> flatAddedPrize{};
    std::array<std::int32_t, 3> jumpPrize{};
    std::array<std::int32_t, 3> jumpAddedPrize{};
    std::array<std::string, 3> recentGradedWins; // each the whole 163-character block
    std::array<std::string, 3> flatFinishes;
    std::array<std::string, 3> jumpFinishes;
    std::array<std::array<std::string, 10>, 3> turfFinishesByCourse; // racecourses 01 to 10
    std::array<std::array<std::string, 10>, 3> dirtFinishesByCourse;
    // Turf up to 1600 m, 1601-2200, 2201 and over; dirt the same.
    std::array<std::array<std::string, 6>, 3> finishesByDistance;
};

} // namespace kv::records
