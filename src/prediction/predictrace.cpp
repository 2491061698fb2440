/*
 * Predicts one race in several passes over the field: the first reads the latest runs and running
 * styles, the second looks up jockeys and marks runners without a usable run, the third scores and
 * rates those not excluded, and SuggestBets then takes the ratings. The passes stay apart because
 * the pace code and the field's best time index need the whole field. They share one
 * RunnerFeatures per runner and one RaceConditions, and results land in the caller's yosou and
 * bets.
 */
#include "prediction/predictrace.h"

#include <algorithm>
#include <array>

#include "prediction/bets.h"
#include "prediction/pace.h"
#include "prediction/pastruns.h"
#include "prediction/rating.h"
#include "race/currentrace.h"

namespace kv::prediction {

namespace {

constexpr int kMaxListRunners = 50;

const records::JV_KRS &OwnEmptyRun()
{
    // Built once and alive until the program ends, so the run pointers of a runner may point at
    // it. The -1 marks no time index; a 0 would pass the index test of HasUsablePastRun.
    static const records::JV_KRS empty = [] {
        records::JV_KRS run;
        run.timeIndex = -1;
        run.paceClass = -1;
        return run;
    }();
    return empty;
}

void Reset(TYosouArray &yosou, BetSuggestion &bets)
{
    for (TYosou &y : yosou) {
        // -1 stands for no value, since 0 is a real style class.
        y.firstCornerClass.fill(-1);
        y.fourthCornerClass.fill(-1);
        y.styleClass = y.lateStyleClass = -1;
        y.firstCornerPct.fill(-1);
        y.fourthCornerPct.fill(-1);
        y.bestFirstCornerValue = y.bestFourthCornerValue = -1;
        y.firstScore = y.secondScore = y.fairOdds = y.firstShare = y.secondShare = 0.0f;
        y.spare = false;
        y.noUsablePastRun = false;
    }
    bets = BetSuggestion{};
}

template <typename T> const T *Entry(std::span<const std::unique_ptr<T>> list, int u)
{
    return u < static_cast<int>(list.size()) && u < kMaxListRunners ? list[u].get() : nullptr;
}

const records::HistoryList *History(std::span<const std::optional<records::HistoryList>> lists, int u)
{
    return u < static_cast<int>(lists.size()) && u < kMaxListRunners && lists[u] ? &*lists[u] : nullptr;
}

// A run that can be scored: it has an arrival order and a time index.
bool HasUsablePastRun(const RunnerFeatures &runner)
{
    for (int k = 0; k < kFeatureRuns; ++k) {
        // Both must hold for the same run: a finish in one run and a time index in another do not
        // make a usable one.
        if (runner.run[k]->arrivalOrder != 0 && runner.timeIndex[k] != -1)
            return true;
    }
    return false;
}

} // namespace

bool PredictRace(const records::JV_RA &race, std::span<const std::unique_ptr<records::JV_SE>> runners,
                 std::span<const std::unique_ptr<records::JV_UM>> horses,
                 std::span<const std::optional<records::HistoryList>> pastRunLists, TYosouArray &yosou,
                 BetSuggestion &bets, bool /*cardFromRegistration*/, const PredictionOptions &options)
{
    Reset(yosou, bets);
    if (race.trackCode > 50 || race.runnerCount > kMaxPredictedRunners || race.runnerCount < 5 || race.year < 1998)
        return false;

    const records::JV_KRS &empty = options.emptyRun ? *options.emptyRun : OwnEmptyRun();
    const JockeyTiers &tiers = options.tiers ? *options.tiers : ShippedJockeyTiers().tiers;
    RaceConditions conditions = MakeRaceConditions(race);
    const int count = conditions.runnerCount;

    // Past runs and running styles of every runner, excluded ones too.
    std::array<RunnerFeatures, kMaxPredictedRunners> field;
    // Starts at 0 so the -1 of a missing index cannot win: 71, -1 and 78 give 78, and a field
    // without an index stays at 0.
    conditions.fieldBestIndex = 0;
    std::array<int, kMaxPredictedRunners> styles{};
    for (int u = 0; u < count; ++u) {
        RunnerFeatures &runner = field[u];
        runner.index = u;
        runner.entry = Entry(runners, u);
        runner.horse = Entry(horses, u);
        ReadLatestRuns(runner, History(pastRunLists, u), empty, race);
        WriteRunningStyle(runner, conditions, yosou[u]);
        styles[u] = yosou[u].styleClass;
        if (!yosou[u].excluded) {
            for (int k = 0; k < kFeatureRuns; ++k)
                conditions.fieldBestIndex = std::max(conditions.fieldBestIndex, runner.timeIndex[k]);
        }
    }
    // Only the first count elements go in; the unused ones are 0 and would read as style class 0.
    bets.paceCode = PaceCode(std::span<const int>(styles.data(), count), conditions.raceDistance);

    // Jockeys, and the runners the engine knows nothing of.
    int blockingRunners = 0;
    std::array<int, kMaxPredictedRunners> jockeyTier{};
    for (int u = 0; u < count; ++u) {
        RunnerFeatures &runner = field[u];
        runner.jockeyTier = tiers.Tier(race.courseCode, runner.entry ? std::string_view(runner.entry->jockeyCode) : "");
        runner.lastJockeyTier = tiers.Tier(race.courseCode, runner.run[0]->jockeyCode);
        jockeyTier[u] = runner.jockeyTier;
        if (!HasUsablePastRun(runner)) {
            // The mark goes to excluded runners too and does not depend on the jockey, while the
            // count below takes only tiers up to 2: a runner with tier 3 is marked but not
            // counted.
            yosou[u].noUsablePastRun = true;
            // A scratched runner cannot hold up the bets.
            if (runner.jockeyTier <= 2 && !yosou[u].excluded)
                ++blockingRunners;
        }
    }

    const ScoringBranch &branch =
        options.branch ? *options.branch : BranchFor(ChooseBranch(conditions.raceClass, conditions.raceType));
    std::array<int, kMaxPredictedRunners> rating{};
    for (int u = 0; u < count; ++u) {
        if (yosou[u].excluded)
            continue;
        RunnerFeatures &runner = field[u];
        // fieldBestIndex is final only after the first loop, so scoring has to wait until here;
        // Rating also needs the jockey tier from the second loop.
        ScanRunner(runner, History(pastRunLists, u), conditions);
        const BranchScores scores = branch.Score(conditions, runner);
        yosou[u].firstScore = scores.firstScore;
        yosou[u].secondScore = scores.secondScore;
        rating[u] = Rating(runner, conditions, scores.firstScore, scores.secondScore);
    }

    return SuggestBets(conditions, std::span<TYosou>(yosou.data(), count), std::span<const int>(rating.data(), count),
                       std::span<const int>(jockeyTier.data(), count), blockingRunners, bets);
}

bool PredictRace(const race::CurrentRace &cache, TYosouArray &yosou, BetSuggestion &bets,
                 bool cardFromRegistration, const PredictionOptions &options)
{
    if (!cache.race) {
        Reset(yosou, bets);
        return false;
    }
    PredictionOptions withEmpty = options;
    // The caller's own empty run comes first, then the cache's; if that is null as well, the
    // called overload falls back on OwnEmptyRun.
    if (!withEmpty.emptyRun)
        withEmpty.emptyRun = cache.emptyRun;
    return PredictRace(*cache.race, cache.runners, cache.horses, cache.histories, yosou, bets, cardFromRegistration,
                       withEmpty);
}

} // namespace kv::prediction
