#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "racecard/cardstate.h"

namespace kv::racecard {

class CardServices;
struct CardSettings;

// The card's driver of the prediction engine: the odds snapshot list, the odds the engine gets,
// the engine's run, the suggested bets and the button states that follow, and each runner's
// prediction text (style, two ranks with their shares and marks, body weight). A field of fewer
// than 5 or more than 18 runner slots is not predicted: no bets stand then (pace code -1).
void RunPrediction(CardState &card, const race::CurrentRace &cache, const CardSettings &settings,
                   CardServices &services);

// "単勝 ３ ５ 馬連 ３－５　..." from a bet block: up to six singles and six pairs.
[[nodiscard]] std::string SuggestedBetsText(const std::array<std::int32_t, kBetBlockSize> &bets);

// The mark of a shared rank among M marks: ◎ ○ ▲ △ △ ×, "…" past M.
[[nodiscard]] std::string MarkOfRank(int rank, int marks);

} // namespace kv::racecard
