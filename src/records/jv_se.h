#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::records {

// One runner of a race: an SE line (581 characters; JV-Data position p at p + 28).
class JV_SE {
public:
    JV_SE() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the key fields, the data division and the creation date are filled.
    JV_SE(std::string_view line, bool full);

    bool Valid = false;
    bool Full = false;

    std::string key; // race key, horse id, horse number
    std::string raceKey;
    std::string courseCode;
    std::string horseId; // blood registration number; its first four digits are the birth year
    std::string dataDivision;
    std::string horseName;
    std::string trainerCode;
    std::string trainerShortName;
    std::string ownerCode;
    std::string ownerName;
    std::string silksText;
    std::string jockeyCode;
    std::string prevJockeyCode;
    std::string jockeyShortName;     // after FixJockeyName
    std::string prevJockeyShortName; // after FixJockeyName
    std::string timeText;            // m sss: minutes, then tenths
    std::array<std::string, 3> marginCode;
    std::string firstHorseId;   // the winner, or the second for the winner
    std::string firstHorseName; // the first 18 of its 36 bytes
    std::string timeDiffText;   // "9999" (none) reads as four blanks
    std::string winOddsText;    // win odds x 10
    std::string weightCarried;  // 0.1 kg
    std::string prevWeightCarried;
    std::string lastThreeFText;
    std::string lastFourFText;
    std::string weightChangeText; // sign and three digits
    std::string miningText;
    std::uint32_t createdDate = 0;
    std::uint32_t prize = 0;      // 100 yen
    std::uint32_t addedPrize = 0; // 100 yen
    std::int16_t year = 0;
    std::uint16_t horseNumber = 0;
    std::int16_t bodyWeight = 0;
    std::int16_t winOdds = 0; // x 10; dashes or stars read 0
    std::int16_t lastFourF = 0;
    std::int16_t lastThreeF = 0;
    std::int16_t time = 0;         // tenths of a second
    std::int16_t weightChange = 0; // kg, signed
    std::int16_t timeDiff = 0;     // tenths, signed; 9999 when none
    std::array<std::uint16_t, 4> cornerPosition{};
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t meetingNumber = 0;
    std::uint8_t meetingDay = 0;
    std::uint8_t raceNumber = 0;
    std::uint8_t bracket = 0;
    std::uint8_t horseMarkCode = 0;
    std::uint8_t sexCode = 0;
    std::uint8_t breedCode = 0;
    std::uint8_t coatColourCode = 0;
    std::uint8_t age = 0; // race year minus birth year
    std::uint8_t affiliationCode = 0;
    std::uint8_t apprenticeCode = 0;
    std::uint8_t prevApprenticeCode = 0;
    std::uint8_t abnormalCode = 0;
    std::uint8_t arrivalOrder = 0; // the final place when the line gives 0
    std::uint8_t finalPlace = 0;
    std::uint8_t deadHeatCount = 0;
    std::uint8_t popularity = 0;
    std::uint8_t recordUpdateCode = 0;
    std::uint8_t runningStyle = 0;
    bool blinkers = false;
    bool deadHeat = false;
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
};

} // namespace kv::records
