#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "race/currentrace.h"
#include "race/prizemoney.h"
#include "records/jv_hr.h"
#include "records/jv_um.h"
#include "lists/checkfiles.h"
#include "records/recordreaders.h"

namespace kv::records {
class JV_RA;
}

namespace kv::lists {

// The work area of the race the prediction check is on. The race and its runners stay the
// selection loop's (the area only refers to them); the payouts, the horse records and the past
// runs are the area's own, parsed from the check's files for this race alone, so areas of
// several races can be prepared at once. Slot i of every per-runner array belongs to runner i.
struct RaceCheckContext {
    static constexpr int kSlots = race::kMaxCardRunners;

    const records::JV_RA *race = nullptr;
    records::RaceHorseList *runners = nullptr;
    std::array<std::unique_ptr<records::JV_UM>, kSlots> horses;
    // Past runs strictly before the race date, newest first, their time indices and pace
    // corrections worked out; an empty list for a horse without runs.
    std::array<std::optional<records::HistoryList>, kSlots> histories;
    std::unique_ptr<records::JV_HR> payouts;
    std::array<race::EarnedPrize, kSlots> earnedPrize{};
    std::array<race::RunnerFinishCounts, kSlots> finishCounts{};
    std::array<std::array<double, 6>, kSlots> values{};
};

// Gathers what the prediction and the scoring need of `race` and its `runners` (the race's
// runner lines in horse-number order) into `context`: the payouts (none is no failure), the horse
// records, the past runs with their time indices and pace corrections, the earned prize and the
// finish counters. False when the race cannot be used: its horse records are missing or do not
// match the runners one to one (two runners of one horse included), or a past-run line is damaged
// or belongs to none of the runners; what was gathered stays until the next call or
// FreeRaceContext. `pumpEvents`, when given, runs once per runner. Nothing is shown. Races may be
// prepared on several threads at once over one CheckFiles, each into an area of its own (without
// `pumpEvents` there).
// `payouts`, when given, are the race's payouts as the caller read them (they are not read again).
[[nodiscard]] bool PrepareRaceCheck(RaceCheckContext &context, const records::JV_RA &race,
                                    records::RaceHorseList &runners, const records::RecordReaders &readers,
                                    CheckFiles &files, const std::function<void()> &pumpEvents = {},
                                    std::unique_ptr<records::JV_HR> payouts = {});

// Frees the area's records and clears every slot; safe on an empty area.
void FreeRaceContext(RaceCheckContext &context);

} // namespace kv::lists
