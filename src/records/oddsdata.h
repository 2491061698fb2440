#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The parts that the odds records share: the head fields and the entry types. Odds are tenths
// (the text 0123 is odds 12.3); each entry keeps the untouched text beside its number.
namespace kv::records {

struct RecordLayout;

// A time-series odds line carries the announce time inside its key: 8 more characters after
// position 18, so every field from position 19 on stands 8 later than in a plain line.
inline constexpr std::uint32_t kTimeSeriesExtra = 8;
inline constexpr std::uint32_t kTimeSeriesShiftFrom = 19;

// One array of odds entries: `count` entries, the first at `pos` (1-based) of the plain line,
// each made of fields back to back with the widths in `widths` (0 after the last), in the order
// the entry struct declares them.
struct OddsEntryRun {
    std::uint32_t pos = 0;
    std::uint32_t count = 0;
    std::array<std::uint32_t, 5> widths{};

    // Where field `j` starts inside an entry, and the length of one entry.
    [[nodiscard]] constexpr std::uint32_t offset(std::size_t j) const
    {
        std::uint32_t at = 0;
        for (std::size_t i = 0; i < j; ++i)
            at += widths[i];
        return at;
    }
    [[nodiscard]] constexpr std::uint32_t stride() const { return offset(widths.size()); }
    constexpr bool operator==(const OddsEntryRun &) const = default;
};

// The number of one odds text: -2 when it begins with "-" (withdrawn before sales), -3 when it
// begins with "*" (withdrawn after sales), else its decimal value with -1 for an empty or
// non-numeric text.
[[nodiscard]] std::int32_t ParseOddsValue(std::string_view text);

struct OData1 {
    std::int16_t index = 0; // place in its array, set when the array is filled
    std::uint8_t horseNumber = 0;
    std::int32_t odds = 0;
    std::string oddsText;
    std::int16_t popularity = 0;
};

struct OData1w {
    std::int16_t index = 0;
    std::uint8_t horseNumber = 0;
    std::int32_t minOdds = 0;
    std::int32_t maxOdds = 0;
    std::string minOddsText;
    std::string maxOddsText;
    std::int16_t popularity = 0;
};

struct OData2 {
    std::int16_t index = 0;
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    std::int32_t odds = 0;
    std::string oddsText;
    std::int16_t popularity = 0;
};

struct OData2w {
    std::int16_t index = 0;
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    std::int32_t minOdds = 0;
    std::int32_t maxOdds = 0;
    std::string minOddsText;
    std::string maxOddsText;
    std::int16_t popularity = 0;
};

struct OData3 {
    std::int16_t index = 0;
    std::array<std::uint8_t, 3> horse{}; // first, second, third
    std::int32_t odds = 0;
    std::string oddsText;
    std::int16_t popularity = 0;
};

// The head of every odds record.
struct OddsHead {
    bool Valid = false;
    bool Full = false;

    std::string key; // race key; in a time-series line followed by the announce time mmddhhmm
    std::string dataDivision;
    std::string courseCode;
    std::string announceTime; // mmddhhmm
    std::uint32_t createdDate = 0;
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t meetingNumber = 0;
    std::uint8_t meetingDay = 0;
    std::uint8_t raceNumber = 0;
    std::uint8_t registeredCount = 0;
    std::uint8_t starterCount = 0;
    std::uint8_t runnerCount = 0; // registered, or starters when none registered
};

// Parses an odds line's fields that stand one by one (`layout`: the head, the sales flags, the
// vote totals) into `record` (whose head is `head`). A time-series line is 8 characters longer:
// its key keeps the announce time, and every later field stands 8 further on. Returns true when
// the entries are to be read (the line was valid and `full` set).
bool ParseOddsLine(void *record, OddsHead &head, std::string_view line, bool timeSeries, bool full,
                   const RecordLayout &layout);

} // namespace kv::records
