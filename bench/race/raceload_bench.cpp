// Loading one race for the card, with its runners, horses and full histories, through the shared
// record cache. The first race of a month maps the month's files; another race of the same month
// finds them in the cache. A plain read of the files the first race touches is the yardstick: the
// second race must cost under a tenth of it. (The first race touches only the pages its lookups
// land on, so the second costs about as much as the first: both parse the same records.)
//
// Run: build/bin/kv_race_bench

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/system/notifier.h"
#include "race/currentrace.h"
#include "records/linefile.h"
#include "records/recordfiles.h"
#include "support/fixturetree.h"
#include "support/racelines.h"

namespace {

using namespace kv::records;
using kv::testsupport::FixtureTree;

constexpr int kRacesPerDay = 12;
constexpr int kRunners = 18;
constexpr int kRunsPerHorse = 10;
// Horses that do not run this month but share the runners' horse and past-run files, as a real
// database's files of a birth year hold thousands of horses.
constexpr int kOtherHorses = 20000;

class SilentNotifier : public kv::Notifier {
public:
    void showMessage(std::string_view, std::string_view, kv::MessageIcon) override {}
    bool askYesNo(std::string_view, std::string_view) override { return false; }
};

std::string RaceKey(int day, int race)
{
    char key[32];
    std::snprintf(key, sizeof key, "201506%02d050304%02d", day, race);
    return key;
}

// Horses born in 2012, spread over the ten files of the year by their eighth digit.
std::string HorseId(int n)
{
    char id[32];
    std::snprintf(id, sizeof id, "2012%03d%d%02d", n / 1000 % 1000, n % 10, n / 10 % 100);
    return id;
}

std::string PastRaceKey(int run, int horse)
{
    char key[32];
    std::snprintf(key, sizeof key, "2014%02d%02d%02d0101%02d", run + 1, 1 + horse % 28,
                  1 + horse % 10, 1 + horse % 12);
    return key;
}

struct Month {
    FixtureTree tree;
    std::vector<std::string> firstRaceFiles;

    Month()
    {
        const std::string runTemplate = kv::testsupport::RunBuilder(HorseId(0), PastRaceKey(0, 0), 3)
                                            .set("distance", 1600).set("trackCode", 11).set("going", 1)
                                            .set("prize", 12000).set("condition", 5).localLine();
        const std::string horseTemplate = kv::testsupport::HorseBuilder(HorseId(0)).localLine();
        auto addHorse = [&](int n) {
            std::string id = HorseId(n);
            std::string um = horseTemplate;
            um.replace(2, 10, id);
            tree.add(std::move(um));
            for (int r = 0; r < kRunsPerHorse; ++r) {
                std::string krs = runTemplate;
                krs.replace(0, 10, id);
                krs.replace(10, 16, PastRaceKey(r, n));
                tree.add(std::move(krs));
            }
        };
        int horse = 0;
        for (int day : {13, 14}) {
            for (int race = 1; race <= kRacesPerDay; ++race) {
                std::string key = RaceKey(day, race);
                tree.add(kv::testsupport::RaceBuilder(key, "7").set("registeredCount", kRunners)
                             .set("distance", 1600).set("trackCode", 11).set("raceTypeCode", 13)
                             .localLine());
                for (int n = 1; n <= kRunners; ++n, ++horse) {
                    tree.add(kv::testsupport::RunnerBuilder(key, HorseId(horse), n, "7").localLine());
                    addHorse(horse);
                }
                tree.add(kv::testsupport::RaceKeyedBuilder("HR", key, "2").localLine());
                for (const char *kind : {"O1", "O2", "O3", "O4", "O5", "O6"})
                    tree.add(kv::testsupport::RaceKeyedBuilder(kind, key, "5").localLine());
            }
        }
        for (int n = 0; n < kOtherHorses; ++n)
            addHorse(horse + n);
        tree.add(kv::testsupport::CourseRecordBuilder("2014060105030411", 1320).localLine());
        tree.write();

        // The files the first race reads, for the plain read.
        std::set<std::string> files;
        const std::string first = RaceKey(13, 1);
        for (const char *kind : {"RA", "SE", "HR", "O1", "O2", "O3", "O4", "O5", "O6"})
            files.insert(DataFilePath(tree.folders().dataFolder, kind, first).string());
        files.insert(DataFilePath(tree.folders().dataFolder, "RC", "1" + first).string());
        for (int n = 0; n < kRunners; ++n) {
            files.insert(DataFilePath(tree.folders().dataFolder, "UM", HorseId(n)).string());
            files.insert(DataFilePath(tree.folders().dataFolder, "KRS", HorseId(n)).string());
        }
        firstRaceFiles.assign(files.begin(), files.end());
    }
};

Month &month()
{
    static Month m;
    return m;
}

// What the race link does: read the race and its runners, then load the cache.
void LoadRace(const RecordReaders &readers, const std::string &raceKey)
{
    SilentNotifier notifier;
    kv::race::CurrentRace cache;
    auto race = std::make_unique<JV_RA>(readers.ReadRecordLine("RA", raceKey), true);
    RaceHorseList runners = readers.ReadRaceHorses(raceKey, false, false);
    bool ok = kv::race::LoadCurrentRace(cache, std::move(race), runners, readers, notifier);
    if (!ok || !cache.histories[kRunners - 1] || cache.histories[kRunners - 1]->size() != kRunsPerHorse)
        std::abort();
    benchmark::DoNotOptimize(cache.finishCounts[0]);
    kv::race::FreeCurrentRace(cache);
}

void BM_PlainReadOfTheFirstRacesFiles(benchmark::State &state)
{
    Month &m = month();
    for (auto _ : state)
        for (const std::string &path : m.firstRaceFiles)
            benchmark::DoNotOptimize(LoadLineFile(path));
}
BENCHMARK(BM_PlainReadOfTheFirstRacesFiles)->Unit(benchmark::kMillisecond);

void BM_FirstRaceOfTheMonth(benchmark::State &state)
{
    Month &m = month();
    RecordCache cache;
    RecordReaders readers(m.tree.folders(), cache);
    for (auto _ : state) {
        state.PauseTiming();
        cache.clear();
        state.ResumeTiming();
        LoadRace(readers, RaceKey(13, 1));
    }
}
BENCHMARK(BM_FirstRaceOfTheMonth)->Unit(benchmark::kMillisecond);

void BM_AnotherRaceOfTheSameMonth(benchmark::State &state)
{
    Month &m = month();
    RecordCache cache;
    RecordReaders readers(m.tree.folders(), cache);
    LoadRace(readers, RaceKey(13, 1));
    const std::uint64_t reads = cache.fileReads();
    for (auto _ : state)
        LoadRace(readers, RaceKey(13, 2));
    state.counters["files_read_again"] = static_cast<double>(cache.fileReads() - reads);
}
BENCHMARK(BM_AnotherRaceOfTheSameMonth)->Unit(benchmark::kMillisecond);

// Both loads side by side, and the second against the plain read, which must stay below 0.1.
void BM_SecondLoadAgainstFirst(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    Month &m = month();
    RecordCache cache;
    RecordReaders readers(m.tree.folders(), cache);
    double first = 0;
    double second = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cache.clear();
        state.ResumeTiming();
        auto t0 = Clock::now();
        LoadRace(readers, RaceKey(13, 1));
        auto t1 = Clock::now();
        LoadRace(readers, RaceKey(14, 5));
        auto t2 = Clock::now();
        first += std::chrono::duration<double>(t1 - t0).count();
        second += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["second_over_first"] = second / first;
    Month &plain = month();
    const auto p0 = Clock::now();
    for (const std::string &path : plain.firstRaceFiles)
        benchmark::DoNotOptimize(LoadLineFile(path));
    const double plainRead = std::chrono::duration<double>(Clock::now() - p0).count();
    state.counters["second_over_plain_read"] = second / static_cast<double>(state.iterations()) / plainRead;
}
BENCHMARK(BM_SecondLoadAgainstFirst)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
