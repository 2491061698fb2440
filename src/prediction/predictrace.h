#pragma once

#include <memory>
#include <optional>
#include <span>

#include "prediction/betsuggestion.h"
#include "prediction/jockeytiers.h"
#include "prediction/scoringbranch.h"
#include "prediction/tyosou.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/jv_um.h"
#include "records/recordreaders.h"

namespace kv::race {
struct CurrentRace;
}

namespace kv::prediction {

struct PredictionOptions {
    const JockeyTiers *tiers = nullptr;        // null: ShippedJockeyTiers()
    const ScoringBranch *branch = nullptr;     // null: the branch ChooseBranch gives the race
    const records::JV_KRS *emptyRun = nullptr; // read beyond a list's end; null: the engine's own
};

// The prediction of a flat race of 5 to 18 runners. `runners`, `horses` and `pastRunLists` are in
// race order (index = horse number - 1 as far as the engine goes; at most 50 taken, a missing or
// null entry reads as none); the past runs are newest first with their time index, pace class and
// pace flag already worked out. Fills the first 18 `yosou` records (all are reset, also for a
// race that is refused; text, odds, popularity and `excluded` stay the caller's) and `bets`.
// `cardFromRegistration` is not read. True when the bet stage was reached (also when it found no
// bet); false for a jump race, fewer than 5 or more than 18 runners, a race before 1998, or a
// race judged unfit for bets. The same inputs give the same bytes every time and everywhere.
[[nodiscard]] bool PredictRace(const records::JV_RA &race,
                               std::span<const std::unique_ptr<records::JV_SE>> runners,
                               std::span<const std::unique_ptr<records::JV_UM>> horses,
                               std::span<const std::optional<records::HistoryList>> pastRunLists,
                               TYosouArray &yosou, BetSuggestion &bets, bool cardFromRegistration,
                               const PredictionOptions &options = {});

// The same over the race cache the card loaded (its empty run unless the options give one). A
// cache without a race gives false with the records reset.
[[nodiscard]] bool PredictRace(const race::CurrentRace &cache, TYosouArray &yosou, BetSuggestion &bets,
                               bool cardFromRegistration, const PredictionOptions &options = {});

} // namespace kv::prediction
