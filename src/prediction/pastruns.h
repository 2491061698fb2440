#pragma once

#include <span>

#include "prediction/raceconditions.h"
#include "prediction/runnerfeatures.h"
#include "prediction/tyosou.h"
#include "records/recordreaders.h"

namespace kv::prediction {

// The item at `index` of `list`, or `empty` when the list is missing or shorter; a missing item of
// a list reads as `empty` too.
[[nodiscard]] const records::JV_KRS &ItemOrEmptyRecord(const records::HistoryList *list, int index,
                                                     const records::JV_KRS &empty);

// The five latest runs of a runner through ItemOrEmptyRecord, with their time index, pace class
// and pace flag, the rest days before the race and the length of the current campaign.
void ReadLatestRuns(RunnerFeatures &runner, const records::HistoryList *history,
                    const records::JV_KRS &empty, const records::JV_RA &race);

// The running positions of the five runs (percent of the field and class at the first counted
// corner and at the fourth), the best-run values and the two running-style classes: TYosou words
// 3-26. `runner` gets the two classes too.
void WriteRunningStyle(RunnerFeatures &runner, const RaceConditions &race, TYosou &yosou);

// The class of a corner percent `pct` reached at `position`: -1 for 0, 3 from 71, else 0 for the
// very front, 1 near it, 2 further back (beyond `threshold` percent or 7th and later).
[[nodiscard]] int CornerClass(int pct, int position, int threshold);

// The per-run values the scoring rules read (surface, finish, class levels, margin, distance gap,
// meeting group ...), the runner's age, today's carried weight and its finish tallies over the
// whole list. Needs ReadLatestRuns first.
void ScanRunner(RunnerFeatures &runner, const records::HistoryList *history, const RaceConditions &race);

} // namespace kv::prediction
