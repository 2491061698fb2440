// Predicting a race against loading it for the card from a warm record cache, over every race of
// a sample database (KV_BENCH_YEARS, default 3, years of samplefeed built by KlvFetch's builder in
// a temporary folder, removed at the end). The time index of each runner's five latest runs is
// worked out between the two, as the card's activation does, and timed with neither. The
// prediction must cost under a tenth of the load.
//
// Run: build/bin/kv_prediction_bench
//
// On the build machine (sample feed to 29 December 2024, 3 years, 10,680 races loaded, 9,094 of
// them reaching the bet stage), run beside the same benchmark built before the rule tables were
// applied by direct calls, both under the same load: loading 4.49 s in all, predicting 0.37 s, a
// ratio of 0.083 (0.158 before).

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/sampledatabase.h"
#include <unistd.h>

#include "base/datapath.h"
#include "klvfetch/lib/databasebuilder.h"
#include "platform/jvlink/folderjvlink.h"
#include "platform/system/notifier.h"
#include "prediction/predictrace.h"
#include "race/currentrace.h"
#include "race/timeanalysis.h"
#include "records/linefile.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "samplefeed/feed/samplefeed.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace kv::records;

class SilentNotifier : public kv::Notifier {
public:
    void showMessage(std::string_view, std::string_view, kv::MessageIcon) override {}
    bool askYesNo(std::string_view, std::string_view) override { return false; }
};

struct Sample {
    fs::path root = fs::temp_directory_path() / ("kv_prediction_bench_" + std::to_string(::getpid()));
    Folders folders;
    std::vector<std::string> raceKeys;

    Sample()
    {
        kv::benchsupport::BuildBenchDatabase(root, root / "data", kv::benchsupport::BenchYears(3));
        folders.dataFolder = kv::base::DatabaseRoot(root / "data");
        folders.realtimeFolder = folders.dataFolder / "RT";
        for (const auto &e : fs::recursive_directory_iterator(folders.dataFolder / "RA")) {
            if (!e.is_regular_file())
                continue;
            const auto lines = LoadLineFile(e.path());
            if (!lines)
                continue;
            for (const std::string &line : *lines) {
                JV_RA race(line, false);
                if (race.Valid)
                    raceKeys.push_back(race.raceKey);
            }
        }
        std::cerr << raceKeys.size() << " races\n";
    }
    ~Sample()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Sample &sample()
{
    static Sample s;
    return s;
}

struct Totals {
    double load = 0;
    double predict = 0;
    int predicted = 0;
    int betStage = 0;
};

// Loads, rates and predicts every race once; the cache is warm after the first pass.
Totals EveryRace(const RecordReaders &readers, const kv::race::TimeAnalysis &times, const JV_KRS &emptyRun)
{
    SilentNotifier notifier;
    Totals totals;
    kv::prediction::TYosouArray yosou;
    kv::prediction::BetSuggestion bets;
    for (const std::string &key : sample().raceKeys) {
        const auto t0 = Clock::now();
        kv::race::CurrentRace cache;
        cache.emptyRun = &emptyRun;
        auto race = std::make_unique<JV_RA>(readers.ReadRecordLine("RA", key), true);
        RaceHorseList runners = readers.ReadRaceHorses(key, false, false);
        const bool loaded = kv::race::LoadCurrentRace(cache, std::move(race), runners, readers, notifier);
        const auto t1 = Clock::now();
        if (!loaded || !cache.race)
            continue;
        for (auto &history : cache.histories) {
            if (!history)
                continue;
            for (std::size_t k = 0; k < history->size() && k < 5; ++k) {
                JV_KRS &run = *(*history)[k];
                times.SetRunTimeIndex(times.ReadRacePace(run.raceKey), run);
            }
        }
        const auto t2 = Clock::now();
        const bool bet = kv::prediction::PredictRace(cache, yosou, bets, false);
        const auto t3 = Clock::now();
        // Not a float: GCC may take the register form of the barrier for it and store the
        // score back changed.
        benchmark::DoNotOptimize(bet);
        totals.load += std::chrono::duration<double>(t1 - t0).count();
        totals.predict += std::chrono::duration<double>(t3 - t2).count();
        ++totals.predicted;
        totals.betStage += bet ? 1 : 0;
        kv::race::FreeCurrentRace(cache);
    }
    return totals;
}

void BM_PredictAgainstWarmLoad(benchmark::State &state)
{
    Sample &s = sample();
    RecordCache cache;
    RecordReaders readers(s.folders, cache);
    kv::race::TimeAnalysis times(s.folders, cache);
    JV_KRS emptyRun;
    emptyRun.timeIndex = -1;
    emptyRun.paceClass = -1;
    EveryRace(readers, times, emptyRun); // warms the cache
    Totals totals;
    for (auto _ : state)
        totals = EveryRace(readers, times, emptyRun);
    state.counters["races"] = totals.predicted;
    state.counters["bet_stage"] = totals.betStage;
    state.counters["load_ms"] = totals.load * 1e3;
    state.counters["predict_ms"] = totals.predict * 1e3;
    state.counters["predict_over_load"] = totals.predict / totals.load;
}
BENCHMARK(BM_PredictAgainstWarmLoad)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
