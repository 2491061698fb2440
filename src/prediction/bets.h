#pragma once

#include <span>

#include "prediction/betsuggestion.h"
#include "prediction/raceconditions.h"
#include "prediction/tyosou.h"

namespace kv::prediction {

// The race tail: fair odds from the ratings, the shares of both scores, and the suggested win pick
// and quinella pairs. `yosou`, `rating` and `jockeyTier` hold the race's runners in order (an
// excluded runner's rating is 0). `blockingRunners` counts the runners without a usable past run
// whose jockey is of tier 2 or better: any of them keeps the race out of the bets. True when the
// bet stage was entered (also when it found no bet); false leaves the bets as they were and
// clears the scores of every runner without a usable past run.
[[nodiscard]] bool SuggestBets(const RaceConditions &race, std::span<TYosou> yosou, std::span<const int> rating,
                               std::span<const int> jockeyTier, int blockingRunners, BetSuggestion &bets);

} // namespace kv::prediction
