// Every race of three years of the sample database through the prediction, as the race card asks
// for it: what the engine writes must hold together for every field the feed makes, whatever
// branch scores it, and its ratings, fair odds and bets must be those a plain computation of the
// race tail gives from the same scores.

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/datapath.h"
#include "klvfetch/lib/databasebuilder.h"
#include "platform/jvlink/folderjvlink.h"
#include "prediction/predictrace.h"
#include "prediction/rating.h"
#include "race/currentrace.h"
#include "race/timeanalysis.h"
#include "records/jv_ra.h"
#include "records/linefile.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "records/textutil.h"
#include "samplefeed/feed/samplefeed.h"
#include "support/recordingnotifier.h"

namespace kv::prediction {
namespace {

namespace fs = std::filesystem;

// Decides which expectations the main test applies to a race: one that fails here must come back
// without scores or bets, one that passes has its whole tail recomputed. The bounds are inclusive,
// so track code 50 and fields of 5 and of 18 runners still pass.
bool PassesGate(const records::JV_RA &race)
{
    return race.trackCode <= 50 && race.runnerCount >= 5 && race.runnerCount <= 18 && race.year >= 1998;
}

// Everything of the records the engine writes, to compare two runs.
std::vector<float> Output(const TYosouArray &yosou, const BetSuggestion &bets)
{
    // Everything is flattened to float so that one vector comparison covers both runs. A NaN
    // anywhere makes the vectors unequal, even to an identical run, because NaN never equals
    // itself.
    std::vector<float> out;
    for (const TYosou &y : yosou) {
        out.insert(out.end(), {y.firstScore, y.secondScore, y.fairOdds, y.firstShare, y.secondShare,
                               static_cast<float>(y.styleClass), static_cast<float>(y.lateStyleClass),
                               static_cast<float>(y.noUsablePastRun)});
        for (int k = 0; k < 5; ++k)
            out.insert(out.end(), {static_cast<float>(y.firstCornerClass[k]), static_cast<float>(y.fourthCornerPct[k])});
    }
    for (std::int32_t v : bets.Ints())
        out.push_back(static_cast<float>(v));
    return out;
}

// The branch the engine would choose, recording the scores and the features it was given.
class RecordingBranch final : public ScoringBranch {
public:
    // The features are kept along with the scores because the plain rating needs them after
    // PredictRace has returned. Their run entries are dereferenced then, so the race's histories
    // and the empty run must still be alive.
    struct Seen {
        bool scored = false;
        BranchScores scores;
        RunnerFeatures runner;
    };
    // Only a reference is kept, so the wrapped branch must outlive this object.
    explicit RecordingBranch(const ScoringBranch &inner) : m_inner(inner) {}
    BranchScores Score(const RaceConditions &race, const RunnerFeatures &runner) const override
    {
        const BranchScores scores = m_inner.Score(race, runner);
        // The slot is the runner's own index, not the order of the calls, so it lines up with the
        // slots of the yosou array. The index must be below kMaxPredictedRunners.
        Seen &s = seen[static_cast<std::size_t>(runner.index)];
        s = {true, scores, runner};
        return scores;
    }
    // Mutable because Score is const in the interface. A runner the engine never scores keeps
    // scored == false, which the test uses to skip it.
    mutable std::array<Seen, kMaxPredictedRunners> seen{};

private:
    const ScoringBranch &m_inner;
};

// The rating of a runner written out from its two scores and its record, in exact decimal
// figures: trunc(f x factor x s), trunc(10 x s), or 36 less the latest popularity and place.
int PlainRating(float f, float s, const records::JV_KRS &latest, const records::HistoryList *history,
                const RaceConditions &race, int jockeyTier)
{
    const bool hasLatest = latest.year != 0;
    // Three cases: 0 without a latest run, -1 for a run at course "00" with no arrival order,
    // otherwise the arrival order. The -1 adds one point in the fallback formula below and earns
    // no place bonus.
    const int finish0 = !hasLatest ? 0 : latest.courseCode == "00" && latest.arrivalOrder == 0 ? -1 : latest.arrivalOrder;
    const int popularity0 = hasLatest ? latest.popularity : 0;
    // A runner without a run gets -1 rather than 0, because 0 is itself a race class and would
    // match in the bonus test below.
    const int class0 = hasLatest ? records::RaceClassLevel(latest.condition, latest.gradeCode, false) : -1;
    const int distance0 = hasLatest ? latest.distance : 0;
    int runs = 0, dirtRuns = 0;
    // Without a history both counts stay 0. Runs without a year or a final place are not counted.
    if (history)
        for (const auto &run : *history)
            if (run && run->year != 0 && run->finalPlace != 0) {
                ++runs;
                dirtRuns += run->surface == 1 ? 1 : 0;
            }

    // The band factor in hundredths, so that the product is cut as its decimal figures give it.
    int hundredths = 40;
    // The bands go from high to low and the first one reached wins, so f = 72.5 takes 90 and
    // anything below 30 keeps the 40 set above.
    for (const auto &[from, value] : {std::pair{90, 100}, {80, 95}, {70, 90}, {60, 85}, {50, 80}, {40, 70}, {30, 50}})
        if (f >= static_cast<float>(from)) {
            hundredths = value;
            break;
        }
    int rating;
    // With f = 54 and s = 54 this is trunc(54 x 54 x 80 / 100) = trunc(2332.8) = 2332. Below f =
    // 20 only s counts, so s = 4.75 gives 47. With no positive s, popularity 4 and finish 6 leave
    // 36 - 4 - 6 = 26, and a runner without a run gets the full 36.
    if (f >= 20)
        rating = static_cast<int>(std::trunc(static_cast<long double>(f) * s * hundredths / 100.0L));
    else if (s > 0)
        rating = static_cast<int>(std::trunc(10.0L * s));
    else
        rating = 36 - popularity0 - finish0;
    // Applies on surface 1 to a runner whose single counted run was not on that surface and whose
    // latest distance lies outside the window. It must come before the class bonus, which is not
    // multiplied.
    if ((distance0 < race.distanceWindowLow || distance0 > race.distanceWindowHigh) && s < 20 && race.raceSurface == 1
        && dirtRuns == 0 && runs == 1)
        rating *= 10;
    if (race.raceClass == class0) {
        // The bonus is larger for tiers 1 to 3. Third place with popularity 4 adds 10 x (18 - 3) =
        // 150 at tier 4 and 450 at tier 3, and popularity 4 itself adds nothing.
        const int w = jockeyTier <= 3 ? 30 : 10;
        if (finish0 >= 1 && finish0 <= 5)
            rating += w * (18 - finish0);
        if (popularity0 >= 1 && popularity0 <= 3)
            rating += w * (18 - popularity0);
    }
    return rating;
}

// fairOdds is indexed by slot from 0, while winPick and pairs hold horse numbers, which are slot +
// 1. A winPick of -1 means no bet, and then pairs stays empty.
struct PlainTail {
    std::array<float, kMaxPredictedRunners> fairOdds{};
    int winPick = -1;
    std::vector<std::pair<int, int>> pairs;
};

// Fair odds, orders and the suggested bets written out from the ratings and scores of the field.
PlainTail PlainBets(const RaceConditions &race, int n, const std::array<bool, kMaxPredictedRunners> &excluded,
                    const std::array<bool, kMaxPredictedRunners> &usable, const std::array<int, kMaxPredictedRunners> &tier,
                    const std::array<int, kMaxPredictedRunners> &rating, std::array<float, kMaxPredictedRunners> first,
                    std::array<float, kMaxPredictedRunners> second)
{
    PlainTail out;
    long long total = 0;
    for (int u = 0; u < n; ++u)
        total += excluded[u] ? 0 : rating[u];
    std::array<bool, kMaxPredictedRunners> noPrice{};
    // When the ratings sum to 0 the fair odds all stay 0.
    if (total != 0) {
        // The pool is the total less a fifth, cut to a whole number: 2626 gives 2100.8, so 2100.
        const long long pool = static_cast<long long>(std::trunc(static_cast<double>(total) - total * 0.2));
        for (int u = 0; u < n; ++u) {
            float odds = 999.9f;
            if (pool != 0 && !excluded[u] && rating[u] > 0)
                odds = static_cast<float>(static_cast<double>(pool) / rating[u]);
            // Negative odds arise when negative ratings outweigh the positive ones: ratings 10 and
            // -20 give a pool of -8 and odds of -0.8 for the first. Such a runner shows 999.9 like
            // one with no positive rating, but is also marked so that it can be neither the pick
            // nor a fill-up pair.
            if (odds <= 0) {
                odds = 999.9f;
                noPrice[u] = true;
            }
            out.fairOdds[u] = odds >= 999.9f ? 999.9f : odds;
        }
    }
    int blocking = 0;
    for (int u = 0; u < n; ++u) {
        if (!usable[u]) {
            // Clearing must come before the sorting, since it changes the ranking: an unusable
            // runner with -1 moves to 0 and then ranks above a usable one with a negative score.
            // The arrays are copies, so the caller's scores are untouched.
            first[u] = second[u] = 0;
            // A single running horse of tier 1 or 2 without a usable run is enough to stop all
            // bets on the race.
            blocking += !excluded[u] && tier[u] <= 2 ? 1 : 0;
        }
    }
    std::array<int, kMaxPredictedRunners> byFirst{}, bySecond{};
    for (int i = 0; i < kMaxPredictedRunners; ++i)
        byFirst[i] = bySecond[i] = i;
    // This exchange sort is not stable, and the order it leaves among ties decides the order of
    // the pairs. Scores 5, 5, 9 in slots 0, 1, 2 end as 2, 1, 0, where a stable sort would give 2,
    // 0, 1. Replacing it with a library sort could therefore change the expected bets.
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            if (first[byFirst[i]] < first[byFirst[j]])
                std::swap(byFirst[i], byFirst[j]);
            if (second[bySecond[i]] < second[bySecond[j]])
                std::swap(bySecond[i], bySecond[j]);
        }
    const int top = byFirst[0];
    const float f = first[top];
    // Written as a negation so that a NaN score also ends here. The fair odds are already filled
    // in at this point, so a race without bets still has them compared.
    if (!(f >= 10) || blocking >= 1 || race.conditionCode == 701 || race.conditionCode == 702)
        return out;
    const int w = top + 1;
    const int type = race.raceType;
    int pick = -1;
    if (race.raceClass != 0) {
        if (type == 11 || (type == 12 && race.raceGrade != "A" && race.raceMonth < 8)) {
            // Fields of 17 or more get a pick here only when raceGradeClass is above 4.
            if (race.runnerCount < 17 || race.raceGradeClass > 4)
                pick = w;
            // Takes the pick back for type 11 before 10 September when the top score is below 70,
            // so a race on 9 September with f = 69 has no bet and one with f = 70 keeps it.
            if (f < 70 && type == 11 && race.raceGradeClass > 4 && (race.raceMonth < 9 || (race.raceMonth == 9 && race.raceDay < 10)))
                pick = -1;
        } else if (type == 11 || type == 12) {
            // In effect this is type 12 in grade A or from August on, as every type 11 race was
            // taken by the branch above. The pick stands without further conditions.
            pick = w;
        } else if (type >= 13) {
            if ((race.raceClass == 1 && f >= 60) || (race.raceClass == 2 && race.runnerCount <= 16) || race.raceClass == 3
                || race.raceClass == 4)
                pick = w;
        }
    } else {
        if (f >= 35 && race.runnerCount <= 16)
            pick = w;
        // A tier 4 runner needs 40 rather than 35: f = 37 is a pick at tier 3 but not at tier 4.
        if (tier[top] == 4 && f < 40)
            pick = -1;
    }
    if (noPrice[top])
        pick = -1;
    out.winPick = pick;
    if (pick == -1)
        return out;
    const auto add = [&](int a, int b) { out.pairs.emplace_back(std::min(a, b), std::max(a, b)); };
    for (int pos = 0; pos < n && out.pairs.size() < 6; ++pos) {
        const int p = bySecond[pos];
        // Scores fall along bySecond, so once one is below the limit all later ones are too and
        // the walk can stop. The conditions that follow concern a single horse and only skip it.
        if (race.raceGradeClass > 4 && ((type == 11 && second[p] < 10) || (type > 11 && second[p] < 30)))
            break;
        // When the ratings do not sum to 0, this limit also keeps scratched runners out, because
        // their odds were left at 999.9.
        if (out.fairOdds[p] >= 300 || p + 1 == pick || (type >= 13 && race.raceClass == 1 && second[p] < 30))
            continue;
        add(p + 1, pick);
    }
    if (race.raceClass == 1) {
        std::vector<int> next;
        // Positions count from 0, so these are the third to fifth by first score; the runner-up is
        // left out. The pick is at position 0, so none of these pairs can repeat one added above.
        for (int pos = 2; pos <= 4 && pos < n; ++pos)
            if (!excluded[byFirst[pos]] && !noPrice[byFirst[pos]])
                next.push_back(byFirst[pos]);
        for (std::size_t a = 0; a < next.size(); ++a)
            for (std::size_t b = a + 1; b < next.size(); ++b)
                if (out.pairs.size() < 6)
                    add(next[a] + 1, next[b] + 1);
    }
    return out;
}

TEST(PredictionOnTheSample, EveryRaceOfThreeYearsHoldsTogether)
{
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("kv_prediction_sample_" + std::to_string(::getpid()));
    fs::remove_all(root);
    samplefeed::FeedOptions feed;
    feed.out = root / "feed";
    feed.to = 20241229;
    feed.years = 3;
    ASSERT_EQ(samplefeed::WriteSampleFeed(feed), "");
    // The settings must be saved before the link is opened on the same folder.
    ASSERT_TRUE(jvlink::FolderJVLink::SaveSettings(root / "product", {root / "feed", "KlvFetch"}));
    jvlink::FolderJVLink link(root / "product");
    klvfetch::BuildOptions build;
    build.dataFolder = root / "data";
    const klvfetch::FetchSummary summary = klvfetch::BuildDatabase(link, build);
    ASSERT_TRUE(summary.ok) << summary.error;

    records::Folders folders;
    folders.dataFolder = base::DatabaseRoot(root / "data");
    folders.realtimeFolder = folders.dataFolder / "RT";
    records::RecordCache cache;
    records::RecordReaders readers(folders, cache);
    race::TimeAnalysis times(folders, cache);
    // Stands in for runs a horse does not have. Its time index of -1 is the value the usable-run
    // check below rejects. It is declared outside the loop because each CurrentRace holds its
    // address.
    records::JV_KRS emptyRun;
    emptyRun.timeIndex = -1;
    emptyRun.paceClass = -1;
    testsupport::RecordingNotifier notifier;

    std::vector<std::string> keys;
    for (const auto &e : fs::recursive_directory_iterator(folders.dataFolder / "RA"))
        if (e.is_regular_file())
            if (const auto lines = records::LoadLineFile(e.path()))
                for (const std::string &line : *lines)
                    if (records::JV_RA race(line, false); race.Valid)
                        keys.push_back(race.raceKey);
    // Fatal, because with few or no races the loop below would pass without having checked much.
    ASSERT_GT(keys.size(), 9000u);

    int refused = 0;
    int betStage = 0;
    int withPairs = 0;
    int ratings = 0;
    int pairsCompared = 0;
    std::set<std::string> failures;   // one line per kind of fault, with the first race showing it
    const auto fail = [&](const std::string &what, const std::string &key) {
        // Faults beyond 20 entries are not listed, but the test fails all the same.
        if (failures.size() < 20)
            failures.insert(what + " (" + key + ")");
    };
    for (const std::string &key : keys) {
        race::CurrentRace current;
        current.emptyRun = &emptyRun;
        auto ra = std::make_unique<records::JV_RA>(readers.ReadRecordLine("RA", key), true);
        records::RaceHorseList runners = readers.ReadRaceHorses(key, false, false);
        // A race that cannot be loaded is left out of every count, including the refused ones.
        if (!race::LoadCurrentRace(current, std::move(ra), runners, readers, notifier) || !current.race)
            continue;
        // The card works out the latest runs' time indices before it asks for the prediction.
        for (auto &history : current.histories)
            if (history)
                for (std::size_t k = 0; k < history->size() && k < 5; ++k)
                    times.SetRunTimeIndex(times.ReadRacePace((*history)[k]->raceKey), *(*history)[k]);

        const records::JV_RA &race = *current.race;
        const int count = std::min<int>(race.runnerCount, kMaxPredictedRunners);
        TYosouArray yosou;
        // The scratched flags are input to the prediction, so they are set before either run, and
        // the second array is copied only afterwards so that both start alike.
        for (int u = 0; u < count && u < static_cast<int>(current.runners.size()); ++u)
            if (const records::JV_SE *se = current.runners[static_cast<std::size_t>(u)].get())
                yosou[static_cast<std::size_t>(u)].excluded = se->abnormalCode >= 1 && se->abnormalCode <= 3;
        TYosouArray again = yosou;
        BetSuggestion bets;
        BetSuggestion betsAgain;
        const RaceConditions conditions = MakeRaceConditions(race);
        // The first run scores through this wrapper and the second lets the engine choose its own
        // branch. Equal output therefore also shows that wrapping the branch changed nothing.
        RecordingBranch recording(BranchFor(ChooseBranch(conditions.raceClass, conditions.raceType)));
        PredictionOptions options;
        options.branch = &recording;
        const bool bet = PredictRace(current, yosou, bets, false, options);
        const bool betAgain = PredictRace(current, again, betsAgain, false);

        if (bet != betAgain || Output(yosou, bets) != Output(again, betsAgain))
            fail("two runs differ", key);
        if (!PassesGate(race)) {
            ++refused;
            for (std::int32_t v : bets.Ints())
                if (v != -1)
                    fail("a refused race keeps a bet", key);
            for (const TYosou &y : yosou)
                if (y.firstScore != 0.0f || y.secondScore != 0.0f)
                    fail("a refused race keeps a score", key);
            // The recomputation below applies only to races the engine accepts.
            continue;
        }
        betStage += bet ? 1 : 0;

        // The race tail again, by the plain computation, from the scores the branch gave.
        {
            std::array<bool, kMaxPredictedRunners> excluded{}, usable{};
            std::array<int, kMaxPredictedRunners> tier{}, rating{};
            std::array<float, kMaxPredictedRunners> first{}, second{};
            for (int u = 0; u < count; ++u) {
                const auto &seen = recording.seen[static_cast<std::size_t>(u)];
                const RunnerFeatures &r = seen.runner;
                excluded[u] = yosou[static_cast<std::size_t>(u)].excluded;
                // An unscored runner keeps rating 0, which adds nothing to the total and gives
                // odds of 999.9.
                if (!seen.scored)
                    continue;
                tier[u] = r.jockeyTier;
                // One run with both a finish and a time index is enough. An index of 0 counts,
                // only -1 does not.
                for (int k = 0; k < kFeatureRuns; ++k)
                    usable[u] = usable[u] || (r.run[k]->arrivalOrder != 0 && r.run[k]->timeIndex != -1);
                // The branch's own scores are used rather than those in yosou, because the tail
                // clears the scores of runners without a usable run.
                first[u] = seen.scores.firstScore;
                second[u] = seen.scores.secondScore;
                const records::HistoryList *history =
                    current.histories[static_cast<std::size_t>(u)] ? &*current.histories[static_cast<std::size_t>(u)] : nullptr;
                rating[u] = PlainRating(first[u], second[u], *r.run[0], history, conditions, r.jockeyTier);
                ++ratings;
                // Checking the rating by itself names the runner at fault, where the fair odds
                // alone would shift for the whole field.
                if (Rating(r, conditions, first[u], second[u]) != rating[u])
                    fail("a rating differs", key + " " + std::to_string(u + 1));
            }
            for (int u = 0; u < count; ++u) {
                // A scratched runner is never scored; its tier and run only matter for the blocking
                // count, which leaves scratched runners out anyway.
                if (excluded[u])
                    usable[u] = true;
            }
            const PlainTail plain = PlainBets(conditions, count, excluded, usable, tier, rating, first, second);
            // Compared without a tolerance: the odds must match to the last bit, so the pool and
            // the division have to be done in the same precision on both sides.
            for (int u = 0; u < count; ++u)
                if (plain.fairOdds[u] != yosou[static_cast<std::size_t>(u)].fairOdds)
                    fail("fair odds differ", key + " " + std::to_string(u + 1));
            if (plain.winPick != bets.winPick)
                fail("the win pick differs", key);
            std::vector<std::pair<int, int>> engine;
            for (const BetSuggestion::Triple &p : bets.pairs)
                if (p.first != -1)
                    engine.emplace_back(p.first, p.second);
            // Vector equality checks the number and the order of the pairs as well as their
            // horses.
            if (engine != plain.pairs)
                fail("the pairs differ", key);
            pairsCompared += static_cast<int>(plain.pairs.size());
        }

        // At the bet stage the shares of the runners that run sum to 100: they share 100 less
        // one per runner, and each adds its 1. (A race unfit for bets clears the shares of the
        // runners without a usable run, so its sum is short by theirs.)
        for (float TYosou::*share : {&TYosou::firstShare, &TYosou::secondShare}) {
            double sum = 0;
            bool any = false;
            for (int u = 0; u < count; ++u) {
                const TYosou &y = yosou[static_cast<std::size_t>(u)];
                if (y.excluded)
                    continue;
                sum += y.*share;
                any = any || y.*share != 0.0f;
            }
            // With five runners, 95 is shared out and each adds 1, so one that takes it all has 96
            // and the others 1 each. Shares that are all 0 are not checked, and the tolerance
            // absorbs float rounding.
            if (bet && any && std::abs(sum - 100.0) > 0.5)
                fail("shares sum to " + std::to_string(sum), key);
        }
        for (int u = count; u < kMaxPredictedRunners; ++u)
            if (yosou[static_cast<std::size_t>(u)].firstScore != 0.0f)
                fail("a slot past the field scored", key);

        const auto runs = [&](int number) {
            return number >= 1 && number <= count && !yosou[static_cast<std::size_t>(number - 1)].excluded;
        };
        if (bets.winPick != -1 && !runs(bets.winPick))
            fail("the win pick does not run", key);
        bool pairs = false;
        for (const BetSuggestion::Triple &p : bets.pairs) {
            // Only a slot with both numbers at -1 is unused. One that is half filled goes on and
            // fails the check that both horses run.
            if (p.first == -1 && p.second == -1)
                continue;
            pairs = true;
            if (!runs(p.first) || !runs(p.second))
                fail("a pair names a horse that does not run", key);
            // Equality counts as a fault too, which catches a horse paired with itself.
            if (p.first >= p.second)
                fail("a pair is not lower first", key);
            if (p.third != -1)
                fail("a pair has a third horse", key);
        }
        withPairs += pairs ? 1 : 0;
        if (bets.paceCode < -1 || bets.paceCode > 8)
            fail("pace code out of range", key);
    }
    fs::remove_all(root);

    // The lambda runs only when the expectation fails, since the message is streamed only then.
    EXPECT_TRUE(failures.empty()) << [&] {
        std::string all;
        for (const std::string &f : failures)
            all += f + "\n";
        return all;
    }();
    // The sample must reach every stage, or the checks above say little.
    EXPECT_GT(betStage, 1000);
    EXPECT_GT(withPairs, 500);
    RecordProperty("races", static_cast<int>(keys.size()));
    RecordProperty("refused", refused);
    RecordProperty("bet_stage", betStage);
    RecordProperty("with_pairs", withPairs);
    RecordProperty("ratings", ratings);
    RecordProperty("pairs", pairsCompared);
    // Guards against a run in which few runners were scored and the rating comparison hardly took
    // place.
    EXPECT_GT(ratings, 90000);
}

} // namespace
} // namespace kv::prediction
