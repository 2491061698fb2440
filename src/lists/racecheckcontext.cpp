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
// against a slow pace, as the race card rates its runners' past runs. A run keeps its rating
// across the races of one check: it depends on the run and the time files only. `flatRatings`
// holds the kept rating of each run in the order of the lists.
void RatePastRuns(RaceCheckContext &context, int count, CheckFiles &files,
                  const std::vector<CheckFiles::RatedRun *> &flatRatings)
{
    const int raceTrack = context.race->trackCode;
    std::size_t n = 0;
    for (int i = 0; i < count; ++i) {
        auto &list = context.histories[static_cast<std::size_t>(i)];
        if (!list)
            continue;
        for (auto &run : *list) {
            // Jump and flat indices differ with the race's track: only flat races share ratings.
            CheckFiles::RatedRun *kept = raceTrack <= 50 ? flatRatings[n] : nullptr;
            ++n;
            if (kept && kept->rated) {
                run->timeIndex = kept->timeIndex;
                run->paceClass = kept->paceClass;
                run->indexCorrection = kept->indexCorrection;
                continue;
            }
            // A run lent to an earlier race may carry that race's rating.
            run->timeIndex = -1;
            run->paceClass = -1;
            run->indexCorrection = 0;
            // The time difference is a sign and three digits of tenths: the digits go into the key.
            const race::TimeIndexKey key(run->raceKey, run->distance, run->trackCode, run->going, run->timeText,
                                         records::FieldView(run->timeDiffText, 2, 3), run->arrivalOrder,
                                         run->finalPlace);
            const float index = run->trackCode > 50 && raceTrack > 50 ? files.JumpTimeIndex(key.view())
                                                                      : files.FlatTimeIndex(key.view());
            if (index != -1.0f)
                run->timeIndex = static_cast<std::int16_t>(std::trunc(index));
            if (run->year == 0) {
                run->paceClass = -1;
            } else {
                const std::string pace = files.ReadRacePace(run->raceKey);
                const char first = pace.empty() ? ' ' : pace[0];
                run->paceClass = static_cast<std::int16_t>(first >= '0' && first <= '9' ? first - '0' : -1);
                race::CorrectIndexForPace(*run, pace);
            }
            if (kept)
                *kept = {run->timeIndex, run->paceClass, run->indexCorrection, true};
        }
    }
}

} // namespace

bool PrepareRaceCheck(RaceCheckContext &context, const records::JV_RA &race, records::RaceHorseList &runners,
                      const records::RecordReaders &readers, CheckFiles &files,
                      const std::function<void()> &pumpEvents, std::unique_ptr<records::JV_HR> payouts)
{
    // Records another run of the check lent stay with this context and go with it.
    if (context.lender != &files)
        context.lender = nullptr;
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
    if (context.payouts && !context.payouts->Valid)
        context.payouts.reset();

    const int count = std::min<int>({race.runnerCount, static_cast<int>(runners.size()), RaceCheckContext::kSlots});
    if (count < race.runnerCount)
        return false;
    if (!files.lendHorses(context, count))
        return false;
    std::vector<CheckFiles::RatedRun *> &flatRatings = context.flatRatings;
    if (!files.lendPastRuns(context, count, key, flatRatings))
        return false;
    RatePastRuns(context, count, files, flatRatings);

    if (race.dataDivision == "T") {
        for (int i = 0; i < count; ++i) {
            const records::JV_UM &horse = *context.horses[static_cast<std::size_t>(i)];
            records::JV_SE &runner = *runners[static_cast<std::size_t>(i)];
            runner.horseName = horse.horseName;
            runner.firstHorseName = text::CutToWidth(horse.horseName, 18);
        }
    }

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

void FreeRaceContext(RaceCheckContext &context)
{
    if (context.lender)
        context.lender->takeBack(context);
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
