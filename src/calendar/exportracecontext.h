#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "prediction/betsuggestion.h"
#include "prediction/tyosou.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/jv_um.h"
#include "records/recordreaders.h"

namespace kv::race {
class TimeAnalysis;
}

namespace kv::calendar {

inline constexpr int kExportSlots = 50;

// The race the text export of this week's races is working on, kept apart from the race card's
// cache: the race, its runners and horse records in horse-number order, each runner's past runs
// before the race with their time index, pace class and pace flag, and the prediction's records.
// It owns every record and keeps the last race prepared until the next one or its end.
class ExportRaceContext {
public:
    ExportRaceContext();

    std::unique_ptr<records::JV_RA> ExportRace;
    std::array<std::unique_ptr<records::JV_SE>, kExportSlots> ExportRunners;
    std::array<std::unique_ptr<records::JV_UM>, kExportSlots> ExportHorses;
    std::array<std::optional<records::HistoryList>, kExportSlots> ExportHistories;
    prediction::TYosouArray ExportPredictions{};
    prediction::BetSuggestion ExportBets;

    // Takes over the race, its runners (as many as the race's runner count, slot i for position
    // i) and their horse records, reads the runners' past runs and rates them. False when the
    // past-run data is damaged (a line of the wrong length, or of a horse that is none of the
    // runners): the race is not to be exported, and the records stay until the next call.
    // `pumpEvents`, when given, runs once per runner after a successful preparation.
    [[nodiscard]] bool PrepareExportRace(std::unique_ptr<records::JV_RA> race, records::RaceHorseList runners,
                                         std::vector<std::unique_ptr<records::JV_UM>> horses,
                                         const records::RecordReaders &readers, const race::TimeAnalysis &time,
                                         const std::function<void()> &pumpEvents = {});

    // Run j (0 the latest) of runner i, or the empty past run (race year 0) when the runner or the
    // run does not exist.
    [[nodiscard]] const records::JV_KRS &ExportHistoryRecord(int runner, int j) const;

    // The race's runner count, at most the slots; 0 without a race.
    [[nodiscard]] int RunnerCount() const;

    // Drops every record and empties the slots.
    void FreeExportRace();

private:
    records::JV_KRS m_emptyRun;
};

// Sets the time index, pace class and pace correction of every run of one runner's past runs,
// rated against a race on track `raceTrackCode` (jump runs are rated as jump runs only for a
// jump race).
void RateExportHistory(records::HistoryList &history, int raceTrackCode, const race::TimeAnalysis &time);

} // namespace kv::calendar
