// Every race of three years of the sample database through the prediction, as the race card asks
// for it: what the engine writes must hold together for every field the feed makes, whatever
// branch scores it.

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
#include "race/currentrace.h"
#include "race/timeanalysis.h"
#include "records/jv_ra.h"
#include "records/linefile.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "samplefeed/feed/samplefeed.h"
#include "support/recordingnotifier.h"

namespace kv::prediction {
namespace {

namespace fs = std::filesystem;

bool PassesGate(const records::JV_RA &race)
{
    return race.trackCode <= 50 && race.runnerCount >= 5 && race.runnerCount <= 18 && race.year >= 1998;
}

// Everything of the records the engine writes, to compare two runs.
std::vector<float> Output(const TYosouArray &yosou, const BetSuggestion &bets)
{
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

TEST(PredictionOnTheSample, EveryRaceOfThreeYearsHoldsTogether)
{
    const fs::path root = fs::temp_directory_path() / ("kv_prediction_sample_" + std::to_string(::getpid()));
    fs::remove_all(root);
    samplefeed::FeedOptions feed;
    feed.out = root / "feed";
    feed.to = 20241229;
    feed.years = 3;
    ASSERT_EQ(samplefeed::WriteSampleFeed(feed), "");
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
    ASSERT_GT(keys.size(), 9000u);

    int refused = 0;
    int betStage = 0;
    int withPairs = 0;
    std::set<std::string> failures;   // one line per kind of fault, with the first race showing it
    const auto fail = [&](const std::string &what, const std::string &key) {
        if (failures.size() < 20)
            failures.insert(what + " (" + key + ")");
    };
    for (const std::string &key : keys) {
        race::CurrentRace current;
        current.emptyRun = &emptyRun;
        auto ra = std::make_unique<records::JV_RA>(readers.ReadRecordLine("RA", key), true);
        records::RaceHorseList runners = readers.ReadRaceHorses(key, false, false);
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
        for (int u = 0; u < count && u < static_cast<int>(current.runners.size()); ++u)
            if (const records::JV_SE *se = current.runners[static_cast<std::size_t>(u)].get())
                yosou[static_cast<std::size_t>(u)].excluded = se->abnormalCode >= 1 && se->abnormalCode <= 3;
        TYosouArray again = yosou;
        BetSuggestion bets;
        BetSuggestion betsAgain;
        const bool bet = PredictRace(current, yosou, bets, false);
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
            continue;
        }
        betStage += bet ? 1 : 0;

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
            if (p.first == -1 && p.second == -1)
                continue;
            pairs = true;
            if (!runs(p.first) || !runs(p.second))
                fail("a pair names a horse that does not run", key);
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
}

} // namespace
} // namespace kv::prediction
