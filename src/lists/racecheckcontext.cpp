/*
 * Gathers what is needed to check one race: its payouts, the horses, their past runs with time
 * index and pace class, and prize and finish figures per runner. Preparation empties the context
 * first, then fills it in stages, each relying on the one before: past runs are read, then rated,
 * then summed up. Slot i of the per-runner arrays belongs to runner i of the list. The context
 * only points at the race and the runner list, so both must outlive its use.
 */
#include "lists/racecheckcontext.h"

#include <algorithm>
#include <cmath>

#include "lists/checkfiles.h"
#include "race/pacecorrection.h"
#include "race/timeindex.h"
#include "records/field.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/sortedlines.h"
#include "records/textutil.h"
#include "platform/text/cp932.h"

namespace kv::lists {

namespace {

// The time index of every past run, then the pace correction of a run that closed fastest
// against a slow pace, as the race card rates its runners' past runs.
void RatePastRuns(RaceCheckContext &context, int count, CheckFiles &files)
{
    // Set by PrepareRaceCheck before the rating starts; it decides below which index a jump run
    // gets.
    const int raceTrack = context.race->trackCode;
    for (int i = 0; i < count; ++i) {
        auto &list = context.histories[static_cast<std::size_t>(i)];
        if (!list)
            continue;
        for (auto &run : *list) {
            run->timeIndex = -1;
            run->paceClass = -1;
            run->indexCorrection = 0;
            // The time difference is a sign and three digits of tenths: the digits go into the key.
            const race::TimeIndexKey key(run->raceKey, run->distance, run->trackCode, run->going, run->timeText,
                                         records::FieldView(run->timeDiffText, 2, 3), run->arrivalOrder,
                                         run->finalPlace);
            // Jump indices only for a jump run in a jump race.
            const float index = run->trackCode > 50 && raceTrack > 50 ? files.JumpTimeIndex(key.view())
                                                                      : files.FlatTimeIndex(key.view());
            // -1 from the lookup means no index, so the reset value stays. Other values lose their
            // fraction toward zero: 87.9 becomes 87.
            if (index != -1.0f)
                run->timeIndex = static_cast<std::int16_t>(std::trunc(index));
            if (run->year == 0) {
                run->paceClass = -1;
            } else {
                const std::string pace = files.ReadRacePace(run->raceKey);
                const char first = pace.empty() ? ' ' : pace[0];
                // Only a leading digit counts: text starting with "3" gives class 3, while empty
                // text or another first character gives -1.
                run->paceClass = static_cast<std::int16_t>(first >= '0' && first <= '9' ? first - '0' : -1);
                race::CorrectIndexForPace(*run, pace);
            }
        }
    }
}

} // namespace

// False means the context may be partly filled; the next call clears it again before use.
bool PrepareRaceCheck(RaceCheckContext &context, const records::JV_RA &race, records::RaceHorseList &runners,
                      const records::RecordReaders &readers, CheckFiles &files,
                      const std::function<void()> &pumpEvents, std::unique_ptr<records::JV_HR> payouts)
{
    FreeRaceContext(context);
    context.race = &race;
    context.runners = &runners;

    const std::string &key = race.raceKey;
    if (payouts) {
        context.payouts = std::move(payouts);
    } else {
        const std::string hrLine = race.dataDivision == "7" ? readers.ReadRecordLine("HR", key)
                                                            : readers.ReadRealtimeLine("HR", key);
        if (!hrLine.empty())
            context.payouts = std::make_unique<records::JV_HR>(hrLine, true);
    }
    // From here on, a non-null payout record is a valid one, whether handed in or read.
    if (context.payouts && !context.payouts->Valid)
        context.payouts.reset();

    // All runners or none: with 18 declared and 16 in the list, count is 16 and the preparation
    // fails. More declared runners than slots fail the same way.
    const int count = std::min<int>({race.runnerCount, static_cast<int>(runners.size()), RaceCheckContext::kSlots});
    if (count < race.runnerCount)
        return false;
    if (!files.readHorses(context, count))
        return false;
    if (!files.readPastRuns(context, count, key))
        return false;
    RatePastRuns(context, count, files);

    // Writes into the caller's runner list, so the names from the horse records remain there after
    // the context is freed.
    if (race.dataDivision == "T") {
        for (int i = 0; i < count; ++i) {
            const records::JV_UM &horse = *context.horses[static_cast<std::size_t>(i)];
            records::JV_SE &runner = *runners[static_cast<std::size_t>(i)];
            runner.horseName = horse.horseName;
            runner.firstHorseName = text::CutToWidth(horse.horseName, 18);
        }
    }

    // The race key starts with the date as eight digits.
    const std::string raceDate = key.substr(0, 8);
    for (int i = 0; i < count; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (pumpEvents)
            pumpEvents();
        const int birthYear = records::TextToIntDef(std::string_view(runners[s]->horseId).substr(0, 4));
        race::ComputeEarnedPrize(*context.histories[s], birthYear, context.earnedPrize[s], raceDate, nullptr);
        race::FillRunnerFinishCounts(*context.histories[s], context.finishCounts[s]);
    }
    return true;
}

// Owned records are released, while the race and runner list are merely forgotten.
void FreeRaceContext(RaceCheckContext &context)
{
    context.race = nullptr;
    context.runners = nullptr;
    for (auto &horse : context.horses)
        horse.reset();
    for (auto &history : context.histories)
        history.reset();
    context.payouts.reset();
    context.earnedPrize.fill(race::EarnedPrize{});
    context.finishCounts.fill(race::RunnerFinishCounts{});
    for (auto &v : context.values)
        v.fill(0.0);
}

} // namespace kv::lists
