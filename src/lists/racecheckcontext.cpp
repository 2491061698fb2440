#include "lists/racecheckcontext.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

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

// Every runner must find its own UM line. A line goes to the first runner of its horse id, so a
// horse entered twice leaves a runner without one.
bool TakeHorses(RaceCheckContext &context, CheckFiles &files, int count, records::StringList &ids)
{
    const records::RaceHorseList &runners = *context.runners;
    for (int i = 0; i < count; ++i)
        ids.push_back(runners[static_cast<std::size_t>(i)]->horseId);
    records::StableSortLines(ids, records::CompareLineText);
    std::vector<std::string_view> lines;
    files.appendHorseLines("UM", ids, lines);
    if (static_cast<int>(lines.size()) != count)
        return false;
    for (const std::string_view line : lines) {
        const std::string_view id = records::FieldView(line, 3, 10);
        for (int i = 0; i < count; ++i) {
            if (runners[static_cast<std::size_t>(i)]->horseId == id) {
                context.horses[static_cast<std::size_t>(i)] = std::make_unique<records::JV_UM>(line, true);
                break;
            }
        }
    }
    for (int i = 0; i < count; ++i)
        if (!context.horses[static_cast<std::size_t>(i)])
            return false;
    return true;
}

// The time index of every past run, then the pace correction of a run that closed fastest
// against a slow pace, as the race card rates its runners' past runs. A run keeps its rating
// across the races of one check: it depends on the run and the time files only.
void RatePastRuns(RaceCheckContext &context, int count, CheckFiles &files,
                  const std::vector<std::string_view> &lines)
{
    // The runs' records do not keep their lines: the lines are found by their key, in order.
    std::unordered_map<std::string_view, const char *> lineOfRun;
    lineOfRun.reserve(lines.size());
    for (const std::string_view line : lines)
        lineOfRun.emplace(line.substr(0, 26), line.data());
    const int raceTrack = context.race->trackCode;
    for (int i = 0; i < count; ++i) {
        auto &list = context.histories[static_cast<std::size_t>(i)];
        if (!list)
            continue;
        for (auto &run : *list) {
            // Jump and flat indices differ with the race's track: only flat races share ratings.
            const auto at = raceTrack <= 50 ? lineOfRun.find(run->key) : lineOfRun.end();
            const char *line = at == lineOfRun.end() ? nullptr : at->second;
            if (const CheckFiles::RatedRun *rated = line ? files.ratedRun(line) : nullptr) {
                run->timeIndex = rated->timeIndex;
                run->paceClass = rated->paceClass;
                run->indexCorrection = rated->indexCorrection;
                continue;
            }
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
            if (line)
                files.keepRatedRun(line, {run->timeIndex, run->paceClass, run->indexCorrection});
        }
    }
}

} // namespace

bool PrepareRaceCheck(RaceCheckContext &context, const records::JV_RA &race, records::RaceHorseList &runners,
                      const records::RecordReaders &readers, CheckFiles &files,
                      const std::function<void()> &pumpEvents)
{
    FreeRaceContext(context);
    context.race = &race;
    context.runners = &runners;

    const std::string &key = race.raceKey;
    const std::string hrLine = race.dataDivision == "7" ? readers.ReadRecordLine("HR", key)
                                                        : readers.ReadRealtimeLine("HR", key);
    if (!hrLine.empty()) {
        context.payouts = std::make_unique<records::JV_HR>(hrLine, true);
        if (!context.payouts->Valid)
            context.payouts.reset();
    }

    const int count = std::min<int>({race.runnerCount, static_cast<int>(runners.size()), RaceCheckContext::kSlots});
    if (count < race.runnerCount)
        return false;
    records::StringList ids;
    if (!TakeHorses(context, files, count, ids))
        return false;
    std::vector<std::string_view> runLines;
    files.appendHorseLines("KRS", ids, runLines);
    if (!race::TakeRunnerHistories(runners, count, key, runLines, context.histories))
        return false;
    RatePastRuns(context, count, files, runLines);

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
