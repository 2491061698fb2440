/*
 * Holds one race at a time for the export and hands out its past runs with their ratings filled
 * in. PrepareExportRace empties the slots, moves the new records in, loads each runner's past runs
 * and has RateExportHistory write the ratings into those same records. ExportHistoryRecord then
 * reads them by runner and run, so the references it gives last only until the slots are next
 * emptied.
 */
#include "calendar/exportracecontext.h"

#include <cmath>

#include "race/currentrace.h"
#include "race/emptypastrun.h"
#include "race/pacecorrection.h"
#include "race/timeanalysis.h"
#include "race/timeindex.h"
#include "records/field.h"

namespace kv::calendar {

// The empty run is built once and kept as a member, so that ExportHistoryRecord can return a
// reference to it.
ExportRaceContext::ExportRaceContext() : m_emptyRun(race::MakeEmptyPastRun()) {}

void ExportRaceContext::FreeExportRace()
{
    ExportRace.reset();
    for (auto &runner : ExportRunners)
        runner.reset();
    for (auto &horse : ExportHorses)
        horse.reset();
    for (auto &history : ExportHistories)
        history.reset();
}

int ExportRaceContext::RunnerCount() const
{
    // Caps the count at the slots: a race stating 60 runners gives 50, so loops up to this count
    // stay inside the arrays.
    return ExportRace ? std::min<int>(ExportRace->runnerCount, kExportSlots) : 0;
}

const records::JV_KRS &ExportRaceContext::ExportHistoryRecord(int runner, int j) const
{
    if (runner < 0 || runner >= RunnerCount() || j < 0)
        return m_emptyRun;
    const auto &history = ExportHistories[static_cast<std::size_t>(runner)];
    // Three cases fall back to the empty run: no list loaded for the runner, j past the end of the
    // list, and a null entry within it.
    if (!history || static_cast<std::size_t>(j) >= history->size() || !(*history)[static_cast<std::size_t>(j)])
        return m_emptyRun;
    return *(*history)[static_cast<std::size_t>(j)];
}

void RateExportHistory(records::HistoryList &history, int raceTrackCode, const race::TimeAnalysis &time)
{
    for (auto &record : history) {
        if (!record)
            continue;
        records::JV_KRS &run = *record;
        // The time difference is a sign and three digits of tenths: the digits go into the key.
        const race::TimeIndexKey key(run.raceKey, run.distance, run.trackCode, run.going, run.timeText,
                                     records::FieldView(run.timeDiffText, 2, 3), run.arrivalOrder, run.finalPlace);
        // Both tracks must be above 50: a run on track 54 gets the jump index for a race on 52,
        // but the flat index for a race on 17.
        const float index = run.trackCode > 50 && raceTrackCode > 50 ? time.JumpTimeIndex(key.view())
                                                                     : time.FlatTimeIndex(key.view());
        // An index of -1 means no rating, and the run keeps the timeIndex it came with. Otherwise
        // the fraction is dropped: 87.9 is stored as 87.
        if (index != -1.0f)
            run.timeIndex = static_cast<std::int16_t>(std::trunc(index));
        if (run.year == 0) {
            run.paceClass = -1;
            continue;
        }
        const std::string pace = time.ReadRacePace(run.raceKey);
        const std::string_view first = records::FieldView(pace, 1, 1);
        // A leading digit becomes the class, so a pace text starting with "3" gives 3; an empty
        // text or another character gives -1.
        run.paceClass = static_cast<std::int16_t>(
            !first.empty() && first[0] >= '0' && first[0] <= '9' ? first[0] - '0' : -1);
        race::CorrectIndexForPace(run, pace);
    }
}

bool ExportRaceContext::PrepareExportRace(std::unique_ptr<records::JV_RA> race, records::RaceHorseList runners,
                                          std::vector<std::unique_ptr<records::JV_UM>> horses,
                                          const records::RecordReaders &readers, const race::TimeAnalysis &time,
                                          const std::function<void()> &pumpEvents)
{
    FreeExportRace();
    if (!race)
        return false;
    ExportRace = std::move(race);
    for (std::size_t i = 0; i < runners.size() && i < ExportRunners.size(); ++i)
        ExportRunners[i] = std::move(runners[i]);
    for (std::size_t i = 0; i < horses.size() && i < ExportHorses.size(); ++i)
        ExportHorses[i] = std::move(horses[i]);

    const int count = RunnerCount();
    records::StringList ids;
    // Empty slots are skipped, so a position in ids need not equal the runner's slot.
    for (int i = 0; i < count; ++i)
        if (const auto &runner = ExportRunners[static_cast<std::size_t>(i)])
            ids.push_back(runner->horseId);
    const bool ok = race::LoadRunnerHistories(ExportRunners, count, ExportRace->raceKey, readers, ids,
                                              ExportHistories);
    // The lists made before a failure are rated all the same.
    for (int i = 0; i < count; ++i)
        if (auto &history = ExportHistories[static_cast<std::size_t>(i)])
            RateExportHistory(*history, ExportRace->trackCode, time);
    if (!ok)
        return false;
    if (pumpEvents)
        for (int i = 0; i < count; ++i)
            pumpEvents();
    return true;
}

} // namespace kv::calendar
