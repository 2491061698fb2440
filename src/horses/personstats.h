#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "horses/finishcounts.h"
#include "platform/look/rgb.h"
#include "records/jockeytrainerfields.h"

// The lower half of the jockey or trainer profile: the flat, jump and prize rows of the chosen
// period, and either the statistics by condition or the recent graded wins. Texts are Shift-JIS.
namespace kv::horses {

// The period box of the profile: "本年成績" "前年成績" "本年＋前年" "累計成績" "重賞勝利情報".
inline constexpr int kGradedWinsItem = 4;

struct StatsPanels {
    std::string flat;  // GP_Hirachi
    std::string jump;  // GP_Shougai
    std::string prize; // GP_Shoukin
};

// `ridingQualification` is the jockey's (1 flat and jump, 2 flat only, 3 jump only); trainers
// pass nothing.
[[nodiscard]] StatsPanels StatsPanelTexts(const records::JockeyTrainerFields &record, const PeriodSet &periods,
                                          std::optional<int> ridingQualification);

// The six counts right-aligned in 5 and joined by "-", then " 計", their sum in 6 and "回".
[[nodiscard]] std::string FinishRowText(const std::array<int, 6> &counts);

inline constexpr int kStatsColumns = 13;
using StatsRow = std::array<std::string, kStatsColumns>;
[[nodiscard]] const StatsRow &StatsHeaders();
[[nodiscard]] const std::array<int, kStatsColumns> &StatsWidths();
// The 20 condition rows: flat, jump, the ten racecourses, the two groups, the six distance bands.
[[nodiscard]] std::vector<StatsRow> StatisticsRows(const records::JockeyTrainerFields &record, const PeriodSet &periods);

inline constexpr int kGradedColumns = 5;
using GradedRow = std::array<std::string, kGradedColumns>;
[[nodiscard]] const GradedRow &GradedHeaders();
[[nodiscard]] const std::array<int, kGradedColumns> &GradedWidths();
// One row per recent graded win (the date cell carries the race key at characters 11-26); with
// none, one row that says so in the horse-name column.
[[nodiscard]] std::vector<GradedRow> GradedWinRows(const records::JockeyTrainerFields &record);
// The race key a row carries: characters 11-26 of its first cell (empty for a statistics row).
[[nodiscard]] std::string RaceKeyOfRow(std::string_view firstCell);

// Font colour of a body cell of the profile's grid by its column's caption: the rate colours,
// the grade colours of the race-name column ("Ⅰ" blue, "Ⅱ" red, "Ⅲ" green), else black.
[[nodiscard]] look::Rgb StatsCellColour(std::string_view header, std::string_view cell);

} // namespace kv::horses
