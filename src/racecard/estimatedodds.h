#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kv::records {
class JV_O1;
class JV_O6;
} // namespace kv::records

// Win and place odds that the trifecta pool implies. Odds are odds x 10 in an integer ("odds10",
// 12.3 is 123) as the JV-Data odds texts carry them; takeouts and shares are single-precision
// percentages. The arithmetic between the roundings to single precision runs in long double, the
// extended precision the pool figures were first worked out in: keep it so, or the last digit of
// an estimate moves.
namespace kv::racecard {

// The effective takeout in percent of a pool at an odds level: pool kinds 0 and 1 (win, place)
// by one table, every other kind by the other. Below the second row's bound the first row holds.
[[nodiscard]] float EffectiveTakeout(int poolKind, std::int64_t odds10);

// The share of the pool, in percent, that lies on one combination with the given odds; -1 when
// odds10 or total is 0 or less.
[[nodiscard]] float VoteShareFromOdds(int poolKind, std::int64_t total, std::int64_t odds10);

inline constexpr int kCombinedHorses = 18;

// The combined odds of the runner list's columns 6 (win) and 7 (place): per runner slot below the
// runner count the text "##0.0" right-aligned in 5 + "(" rank in 2 + ")", or "" for a horse
// without share. Estimates above 999.9 show 999.9. Without a trifecta total nothing is filled.
struct CombinedOdds {
    std::array<float, kCombinedHorses> winShare{};
    std::array<float, kCombinedHorses> placeShare{};   // divided by 3 after the estimate
    std::array<float, kCombinedHorses> winOdds{};
    std::array<float, kCombinedHorses> placeOdds{};
    std::array<std::string, kCombinedHorses> winText;
    std::array<std::string, kCombinedHorses> placeText;
};

// o1 may be missing: its place-payout key then counts as not 2 (places paid to three).
[[nodiscard]] CombinedOdds ComputeCombinedOdds(const records::JV_O6 &o6, const records::JV_O1 *o1, int runnerCount);

// "##0.0" of an estimate, rounded half away from zero, right-aligned and cut to 5 characters.
[[nodiscard]] std::string EstimateText(float odds);

} // namespace kv::racecard
