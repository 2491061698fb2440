#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/look/rgb.h"
#include "records/jockeytrainerfields.h"

// The finishing counts of the jockey and trainer master records: three results blocks (this
// year, last year, career), each with six counts per category (1st to 5th, 6th or lower) for flat
// and jump races, turf and dirt at each of the ten JRA racecourses and six distance bands.
namespace kv::horses {

// The count of finish class n (0 = 1st ... 5 = 6th or lower) of a 36-character count block:
// characters 6n+1 to 6n+6 as a decimal number; 0 when they are missing or not a number.
[[nodiscard]] int CountField(std::string_view block, int n);

// Which blocks of a record one figure adds: racecourse j (0 札幌 ... 9 小倉), one of the two
// racecourse groups, or distance band k (0-2 turf up to 1600, to 2200, beyond; 3-5 dirt alike).
struct FinishScope {
    enum Kind { All, Racecourse, EastGroup, WestGroup, Distance };
    Kind kind = All;
    int index = 0;
};

// The scope of item i of the list's scope box: 0 all, 1-10 the racecourses, 11 東山京阪,
// 12 札函福新中小, 13-18 the distance bands; any other item is all races.
[[nodiscard]] FinishScope ScopeOfItem(int item);

// Which of the three blocks are added.
using PeriodSet = std::array<bool, 3>;

// The period a screen asks for.
enum class Period { ThisYear, LastYear, Career, BothYears };

// The period of item i of a period box: "本年成績" "前年成績" "本年＋前年" "累計成績"; any other item
// (the profile's "重賞勝利情報") this year.
[[nodiscard]] Period PeriodOfYearItem(int item);

// The blocks that stand for the requested period in `year`, from the years the blocks carry.
// A record not yet rolled over after New Year holds last year in block 0: the profile takes it
// for last year (`lastYearInBlock0`), the list does not.
[[nodiscard]] PeriodSet ResolvePeriods(const records::JockeyTrainerFields &record, Period requested, int year,
                                       bool lastYearInBlock0);

// The count of finish class n over the chosen blocks and the scope. In a racecourse scope the
// 平地 switch governs the turf block and the 障害 switch the dirt block; a distance band counts
// whatever the switches.
[[nodiscard]] int SumFinishes(const records::JockeyTrainerFields &record, const PeriodSet &periods,
                              FinishScope scope, bool flatOn, bool jumpOn, int n);

// The six classes of SumFinishes at once.
[[nodiscard]] std::array<int, 6> FinishCounts(const records::JockeyTrainerFields &record, const PeriodSet &periods,
                                              FinishScope scope, bool flatOn, bool jumpOn);

// The font colour of a rate cell: the whole-number part of the rate (its first three characters,
// blanks trimmed; 0 for a hyphen) against the column's thresholds, "勝率" 13, 10, 7; "連対率" 25,
// 20, 15; "複勝率" 30, 25, 20: blue, red, green, else black. Nothing for a column (by its Shift-JIS
// caption) that is no rate column.
[[nodiscard]] std::optional<look::Rgb> RateCellColour(std::string_view header, std::string_view cell);

inline constexpr look::Rgb kRateBlue{0, 0, 255};
inline constexpr look::Rgb kRateRed{255, 0, 0};
inline constexpr look::Rgb kRateGreen{0, 128, 0};

} // namespace kv::horses
