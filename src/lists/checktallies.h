#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/look/rgb.h"

namespace kv::records {
class JV_HR;
class JV_RA;
} // namespace kv::records

// The prediction check's categories, tallies and result table: which categories a checked race
// counts in, how the suggested tickets are judged against the race's payouts, and the texts and
// colours of every cell of the table.
namespace kv::lists {

// Category 0 is 全レース; 1-20 class, 21-30 racecourse, 31-48 age and distance, 49-52 weight
// rule, 53-58 runner count, 59-66 going, 67-72 the first to sixth suggested ticket.
inline constexpr int kCheckCategories = 73;
inline constexpr int kCheckBetRows = 6;        // 単勝 複勝 馬連 ﾜｲﾄﾞ 馬単 ３連
inline constexpr int kCheckColumns = 10;
inline constexpr int kCheckRows = 1 + kCheckCategories * kCheckBetRows;
inline constexpr int kFirstTicketCategory = 67;

// The six condition groups of a race (class, racecourse, age and distance, weight rule, runner
// count, going), each a category or -1 when the race counts in none of that group.
using CheckConditionCategories = std::array<int, 6>;
[[nodiscard]] CheckConditionCategories CheckCategoriesOf(const records::JV_RA &race);

// The 10-byte label of a category (CP932).
[[nodiscard]] std::string CheckCategoryLabel(int category);
// Column 0 of a grid row from 1: the category's label and the bet row's text.
[[nodiscard]] std::string CheckRowLabel(int gridRow);

// One bet row of one category. Sums are 64-bit: ten years of stakes pass 2^31 yen.
struct CheckTally {
    int races = 0;               // races in which the row had tickets
    int hitRaces = 0;            // races in which a ticket of the row hit
    std::int64_t tickets = 0;
    std::int64_t hitTickets = 0; // matching payout entries
    std::int64_t returned = 0;   // yen per 100-yen ticket, summed over the matching entries
    std::int64_t topTwo = 0;     // 単勝 only: tickets on a horse that finished first or second

    [[nodiscard]] std::int64_t stake() const { return tickets * 100; }
    friend bool operator==(const CheckTally &, const CheckTally &) = default;
};

// What the scoring reads of one prepared and predicted race.
struct CheckedRace {
    bool predicted = false;                       // the engine reached its bet stage
    std::array<std::int32_t, 38> bets{};          // the engine's bet block, -1 empty
    const records::JV_HR *payouts = nullptr;
    int runnerCount = 0;
    // Final place of horse number n at index n - 1 (0 none), for the 単勝 row's top-two count.
    std::span<const int> finalPlaces;
    CheckConditionCategories categories{-1, -1, -1, -1, -1, -1};
};

// The tallies of one run, all zero at its start.
class CheckTallies {
public:
    void clear() { m_tallies = {}; }
    // Judges the race's tickets and adds them to 全レース and the race's categories.
    void score(const CheckedRace &race);

    [[nodiscard]] const CheckTally &tally(int category, int betRow) const
    {
        return m_tallies[static_cast<std::size_t>(category)][static_cast<std::size_t>(betRow)];
    }
    // The 単勝 row's race count of 全レース: the visible rows are refreshed at each multiple of 5.
    [[nodiscard]] int winRaces() const { return tally(0, 0).races; }

private:
    CheckTally &at(int category, int betRow)
    {
        return m_tallies[static_cast<std::size_t>(category)][static_cast<std::size_t>(betRow)];
    }
    void scoreSingles(const CheckedRace &race, int betRow);
    void scoreCombinations(const CheckedRace &race, int betRow);

    std::array<std::array<CheckTally, kCheckBetRows>, kCheckCategories> m_tallies{};
};

// The header row's captions and the column widths.
[[nodiscard]] const std::array<std::string, kCheckColumns> &CheckHeaderCells();
[[nodiscard]] const std::array<int, kCheckColumns> &CheckColumnWidths();

// Columns 1-9 of a tally (index 0 unused, "") as the table shows them; betRow 0 adds the top-two
// count to column 6.
[[nodiscard]] std::array<std::string, kCheckColumns> CheckTallyCells(const CheckTally &tally, int betRow);

// The colour of a 回収率 cell of a row with races: 100 and more blue, 80 to 99 green, 51 to 79
// black, 50 and less (and "     0") red.
enum class CheckRateColour { Black, Blue, Green, Red };
[[nodiscard]] CheckRateColour RecoveryRateColour(std::string_view cell);
// A row without races (its 合計Ｒ cell, trimmed, reads 0) is drawn silver.
[[nodiscard]] bool CheckRowWithoutRaces(std::string_view racesCell);
[[nodiscard]] look::Rgb CheckRateRgb(CheckRateColour colour);
inline constexpr look::Rgb kCheckSilver{192, 192, 192};

// The gradient of a row's label cell: blue tones for 全レース and the even categories, red tones
// for the odd ones.
struct CheckLabelGradient {
    look::Rgb from;
    look::Rgb to;
};
[[nodiscard]] CheckLabelGradient CheckLabelGradientOf(int gridRow);

} // namespace kv::lists
