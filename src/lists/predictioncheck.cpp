#include "lists/predictioncheck.h"

#include <algorithm>
#include <memory>

#include "lists/checkfiles.h"
#include "lists/racecheckcontext.h"
#include "lists/raceconditions.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "prediction/betsuggestion.h"
#include "prediction/predictrace.h"
#include "race/currentrace.h"
#include "race/emptypastrun.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"

namespace kv::lists {

namespace {

using text::sj;

// The engine's inputs: the odds and popularity of the results, and the runners that did not run
// left out. The array holds 18 runners; a larger field gets no prediction.
void SetInputs(prediction::TYosouArray &yosou, const records::RaceHorseList &runners, int count)
{
    for (int i = 0; i < count && i < prediction::kMaxPredictedRunners; ++i) {
        const auto s = static_cast<std::size_t>(i);
        prediction::TYosou &y = yosou[s];
        y = prediction::TYosou{};
        if (s >= runners.size() || !runners[s])
            continue;
        const records::JV_SE &se = *runners[s];
        y.excluded = se.abnormalCode >= 1 && se.abnormalCode <= 3;
        y.winOdds10 = text::TextToIntDef(se.winOddsText, 0);
        y.popularity = se.popularity;
    }
}

} // namespace

RaceRange ReadCheckRange(const std::vector<std::string> &lines, int currentYear)
{
    static const std::string kDate = sj("日付"), kMeeting = sj("開催"), kBlank = sj("　");
    RaceRange r;
    r.toYear = currentYear;
    r.courses[10] = false;
    for (const std::string &line : lines) {
        if (text::ContainsText(line, kDate)) {
            text::ReadFieldPair(line, 12, 18, 4, r.fromYear, r.toYear);
            text::ReadFieldPair(line, 26, 30, 2, r.fromMonth, r.toMonth);
            text::ReadFieldPair(line, 36, 40, 2, r.fromDay, r.toDay);
        } else if (text::ContainsText(line, kMeeting)) {
            for (std::size_t k = 0; k < r.courses.size(); ++k)
                if (text::FieldView(line, 12 + 2 * k, 2) == kBlank)
                    r.courses[k] = false;
        }
    }
    if (r.toYear < r.fromYear)
        r.toYear = r.fromYear;
    r.fromYear = std::max(r.fromYear, 1986);
    // The eleventh cell is read but decides nothing: only the JRA racecourses' files are checked.
    r.courses[10] = false;
    return r;
}

CheckPredictFunction EngineCheckPrediction()
{
    return [](const RaceCheckContext &context, prediction::TYosouArray &yosou, std::array<std::int32_t, 38> &bets) {
        // Beyond a runner's runs the engine reads the same empty run as the race card.
        static const records::JV_KRS empty = race::MakeEmptyPastRun();
        prediction::PredictionOptions options;
        options.emptyRun = &empty;
        prediction::BetSuggestion suggestion;
        const bool predicted = prediction::PredictRace(*context.race, *context.runners, context.horses,
                                                       context.histories, yosou, suggestion, false, options);
        bets = suggestion.Ints();
        return predicted;
    };
}

void RunPredictionCheck(const PredictionCheck &check, CheckTallies &tallies)
{
    tallies.clear();
    const CheckPredictFunction predict = check.predict ? check.predict : EngineCheckPrediction();
    const RaceRange &range = check.range;
    const std::vector<std::filesystem::path> files = MonthFiles(check.dataFolder, range);
    const int steps = static_cast<int>(files.size());
    CheckFiles times(check.dataFolder, check.cache);
    RaceCheckContext context;
    prediction::TYosouArray yosou;
    std::array<std::int32_t, 38> bets{};
    std::array<int, RaceCheckContext::kSlots> places{};
    const RaceTestRules rules = PredictionCheckRules();

    for (int step = 1; step <= steps; ++step) {
        const std::filesystem::path &path = files[static_cast<std::size_t>(step - 1)];
        const int year = text::TextToIntDef(path.filename().string().substr(2, 4), 0);
        if (check.onStep && !check.onStep(step, steps, year, tallies.winRaces()))
            break;
        const records::RecordCache::LinesPtr lines = check.cache.lines(path);
        if (!lines)
            continue;
        bool cancelled = false;
        for (std::size_t i = 0; i < lines->size(); ++i) {
            if (i % 10 == 0 && check.onStep && !check.onStep(0, steps, year, tallies.winRaces())) {
                cancelled = true;
                break;
            }
            const records::JV_RA race((*lines)[i], true);
            if (!race.Valid || race.dataDivision != "7" || race.day < range.fromDay || race.day > range.toDay)
                continue;
            const int course = text::TextToIntDef(race.courseCode, 0);
            if (course >= 1 && course <= 10 && !range.courses[static_cast<std::size_t>(course - 1)])
                continue;
            const std::string_view hrLine = times.payoutLine(race.raceKey);
            if (hrLine.empty())
                continue;
            auto payout = std::make_unique<records::JV_HR>(hrLine, true);
            if (!payout->Valid)
                continue;
            records::RaceHorseList runners = times.raceRunners(race.raceKey);
            if (runners.size() != race.runnerCount || runners.size() >= 28)
                continue;
            if (!RaceMeetsConditions(check.lines, race, payout.get(), runners, {}, rules))
                continue;
            if (!race::CanShowRaceCard(&race, nullptr)
                || !PrepareRaceCheck(context, race, runners, check.readers, times, check.pumpEvents,
                                     std::move(payout))) {
                FreeRaceContext(context);
                continue;
            }

            const int count = race.runnerCount;
            SetInputs(yosou, runners, count);
            bets.fill(-1);
            const bool predicted = count <= prediction::kMaxPredictedRunners && predict(context, yosou, bets);
            places.fill(0);
            for (int u = 0; u < count; ++u)
                places[static_cast<std::size_t>(u)] = runners[static_cast<std::size_t>(u)]->finalPlace;
            CheckedRace checked;
            checked.predicted = predicted;
            checked.bets = bets;
            checked.payouts = context.payouts.get();
            checked.runnerCount = count;
            checked.finalPlaces = std::span<const int>(places.data(), static_cast<std::size_t>(count));
            checked.categories = CheckCategoriesOf(race);
            tallies.score(checked);
            // The context refers to this race and its runners: it goes before they do.
            FreeRaceContext(context);
            if (check.onRefresh && tallies.winRaces() % 5 == 0)
                check.onRefresh(tallies);
        }
        if (cancelled)
            break;
    }
}

} // namespace kv::lists
