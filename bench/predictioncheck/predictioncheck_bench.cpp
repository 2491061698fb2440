// The prediction check over every race of a ten-year sample database (KV_BENCH_YEARS, default 10,
// years of samplefeed built by KlvFetch's builder) without conditions, from an empty record cache,
// against one plain read of the files it needs (the RA a-files, SE, HR, UM, KRS and time files:
// whole files read and split into lines). The time outside the engine must stay within 2 times
// the plain read; each file must be read once per run. Gathering one race's horses and past runs
// before its date (as the check prepares a race) must beat the same join in SQLite over the same
// lines, indexed on horse id and race key.
//
// Run: build/bin/kv_predictioncheck_bench
// KV_BENCH_DIR=folder keeps the feed, the database and the SQLite file there and reuses them.
//
// On the build machine (ten years to 29 December 2024, 26,159 races reaching the bet stage with a
// pick, 700 files read once each; the races prepared on 8 threads, KV_CHECK_THREADS for another
// number; medians of five runs beside other work): the plain read 1.17 s; the check 2.47 s (3.9
// to 4.9 s while it prepared the races on the calling thread), of which the engine 1.68 s (0.92
// to 0.95 s with nothing beside it: the workers slow it down), so 0.80 s outside it, 0.64 times
// the plain read, and 1.3 times with the engine's time alone: the goal of 2 is met. The process
// holds about 690 MB at its peak (879 MB before). On one thread the check takes 6.5 to 6.7 s:
// each race parses its horses' records for itself, so that races can be prepared apart. The
// workers spend their time parsing the runners', horses' and past runs' lines, rating the past
// runs and freeing the records of scored races. Gathering 200 races' horses and past runs: 42 ms
// against SQLite's 85 ms.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "base/datapath.h"
#include "lists/predictioncheck.h"
#include "lists/racecheckcontext.h"
#include "platform/system/filebytes.h"
#include "prediction/jockeytiers.h"
#include "race/currentrace.h"
#include "records/field.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/jv_um.h"
#include "records/linefile.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "records/sortedlines.h"
#include "support/sampledatabase.h"
#include "support/secondsreporter.h"
#include "support/sqlitelines.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace kv::records;

void Fail(const std::string &why)
{
    std::cerr << "kv_predictioncheck_bench: " << why << "\n";
    std::exit(2);
}

// --- SQLite ---------------------------------------------------------------------------------------

using kv::benchsupport::Sqlite;

constexpr const char *kHorseSql = "SELECT line FROM lines WHERE kind = 'UM' AND k = ?1";
constexpr const char *kRunsSql = "SELECT line FROM lines WHERE kind = 'KRS' AND k = ?1 AND k2 < ?2 ORDER BY k2 DESC";

// --- the sample -------------------------------------------------------------------------------

struct Sample : kv::benchsupport::BenchFolder {
    Folders folders;
    std::vector<fs::path> plainFiles;        // what the check reads
    std::vector<std::string> gatherRaces;    // races of the last year, for the gathering
    fs::path sqliteFile;

    Sample() : BenchFolder("predictioncheck")
    {
        folders = database(kv::benchsupport::BenchYears(10));
        for (const char *kind : {"RA", "SE", "HR", "UM", "KRS", "Time"}) {
            for (const auto &e : fs::directory_iterator(folders.dataFolder / kind)) {
                const std::string name = e.path().filename().string();
                if (!name.ends_with(".dat"))
                    continue;
                // The check reads the race files of the JRA racecourses only.
                if (std::string_view(kind) == "RA" && !name.ends_with("a.dat"))
                    continue;
                plainFiles.push_back(e.path());
            }
        }
        std::sort(plainFiles.begin(), plainFiles.end());
        pickRaces();
        sqliteFile = root / "check-lines.sqlite";
        if (!fs::exists(sqliteFile))
            fillSqlite();
    }

    // Every 20th finished race of the last year's files.
    void pickRaces()
    {
        std::vector<fs::path> ra;
        for (const auto &e : fs::directory_iterator(folders.dataFolder / "RA"))
            if (e.path().filename().string().ends_with("a.dat"))
                ra.push_back(e.path());
        std::sort(ra.rbegin(), ra.rend());
        for (std::size_t f = 0; f < ra.size() && gatherRaces.size() < 200; ++f) {
            const auto lines = LoadLineFile(ra[f]);
            if (!lines)
                continue;
            for (std::size_t i = 0; i < lines->size(); i += 20)
                if (const JV_RA race((*lines)[i], true); race.Valid && race.dataDivision == "7")
                    gatherRaces.push_back(race.raceKey);
        }
        if (gatherRaces.empty())
            Fail("no finished race in the sample");
    }

    void fillSqlite()
    {
        kv::benchsupport::BuildLinesFile(sqliteFile, [this](Sqlite &db) {
            for (const char *kind : {"UM", "KRS"}) {
                for (const auto &e : fs::directory_iterator(folders.dataFolder / kind)) {
                    if (!e.path().filename().string().ends_with(".dat"))
                        continue;
                    const auto lines = LoadLineFile(e.path());
                    if (!lines)
                        continue;
                    for (const std::string &line : *lines) {
                        if (std::string_view(kind) == "UM")
                            db.insert(kind, FieldView(line, 3, 10), "", line);
                        else
                            db.insert(kind, FieldView(line, 1, 10), FieldView(line, 11, 16), line);
                    }
                }
            }
        });
    }
};

Sample &TheSample()
{
    static Sample sample;
    return sample;
}

struct Runs {
    std::vector<std::unique_ptr<JV_UM>> horses;
    std::vector<std::optional<HistoryList>> histories;
};

// --- the benchmarks ---------------------------------------------------------------------------

struct CheckFigures {
    double engineSeconds = 0;
    int races = 0;
    std::uint64_t fileReads = 0;
    std::uint64_t tableDigest = 0;
};

// FNV-1a over every cell of the final table, so that a change to the check's figures shows.
std::uint64_t TableDigest(const kv::lists::CheckTallies &tallies)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (int c = 0; c < kv::lists::kCheckCategories; ++c)
        for (int r = 0; r < kv::lists::kCheckBetRows; ++r)
            for (const std::string &cell : kv::lists::CheckTallyCells(tallies.tally(c, r), r))
                for (const char ch : cell + '\n')
                    hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    return hash;
}
CheckFigures g_check;

void BM_PlainRead(benchmark::State &state)
{
    const Sample &sample = TheSample();
    for (auto _ : state) {
        std::size_t lines = 0;
        for (const fs::path &file : sample.plainFiles) {
            const auto bytes = kv::ReadFileBytes(file);
            if (!bytes)
                Fail("cannot read " + file.string());
            std::vector<std::string_view> split;
            std::string_view rest(*bytes);
            while (!rest.empty()) {
                const std::size_t end = rest.find_first_of("\r\n");
                split.push_back(rest.substr(0, end));
                if (end == std::string_view::npos)
                    break;
                rest.remove_prefix(end + (rest.compare(end, 2, "\r\n") == 0 ? 2 : 1));
            }
            lines += split.size();
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["files"] = static_cast<double>(sample.plainFiles.size());
}

void BM_CheckAllYears(benchmark::State &state)
{
    const Sample &sample = TheSample();
    const kv::lists::CheckPredictFunction engine = kv::lists::EngineCheckPrediction();
    for (auto _ : state) {
        RecordCache cache;
        RecordReaders readers(sample.folders, cache);
        double engineSeconds = 0;
        kv::lists::PredictionCheck check{readers, cache, sample.folders.dataFolder,
                                         kv::lists::ReadCheckRange({}, 2024), {},
                                         [&](const kv::lists::RaceCheckContext &context,
                                             kv::prediction::TYosouArray &yosou, std::array<std::int32_t, 38> &bets) {
                                             const auto start = Clock::now();
                                             const bool predicted = engine(context, yosou, bets);
                                             engineSeconds += std::chrono::duration<double>(Clock::now() - start).count();
                                             return predicted;
                                         },
                                         {}, {}, {}};
        if (const char *threads = std::getenv("KV_CHECK_THREADS"))
            check.threads = static_cast<std::size_t>(std::atoi(threads));
        kv::lists::CheckTallies tallies;
        kv::lists::RunPredictionCheck(check, tallies);
        g_check = {engineSeconds, tallies.tally(0, 0).races, cache.fileReads(), TableDigest(tallies)};
        benchmark::DoNotOptimize(tallies);
    }
    state.counters["races"] = g_check.races;
    state.counters["engine_s"] = g_check.engineSeconds;
    state.counters["file_reads"] = static_cast<double>(g_check.fileReads);
}

// The horses and the past runs before the race of every runner, as the check gathers them (warm
// record cache), against SQLite with its connection open and its statements prepared.
void BM_GatherRecordLayer(benchmark::State &state)
{
    const Sample &sample = TheSample();
    RecordCache cache;
    RecordReaders readers(sample.folders, cache);
    std::vector<RaceHorseList> runners;
    for (const std::string &key : sample.gatherRaces)
        runners.push_back(readers.ReadRaceHorses(key, false, false));
    for (auto _ : state) {
        for (std::size_t r = 0; r < runners.size(); ++r) {
            const RaceHorseList &field = runners[r];
            const int count = static_cast<int>(field.size());
            StringList ids;
            for (const auto &se : field)
                ids.push_back(se->horseId);
            StableSortLines(ids, CompareLineText);
            Runs out;
            for (const std::string &line : readers.ReadRecordLines("UM", ids))
                out.horses.push_back(std::make_unique<JV_UM>(line, true));
            out.histories.resize(static_cast<std::size_t>(count));
            if (!kv::race::LoadRunnerHistories(field, count, sample.gatherRaces[r], readers, ids, out.histories))
                Fail("damaged past runs in " + sample.gatherRaces[r]);
            benchmark::DoNotOptimize(out);
        }
    }
}

void BM_GatherSqlite(benchmark::State &state)
{
    const Sample &sample = TheSample();
    RecordCache cache;
    RecordReaders readers(sample.folders, cache);
    std::vector<RaceHorseList> runners;
    for (const std::string &key : sample.gatherRaces)
        runners.push_back(readers.ReadRaceHorses(key, false, false));
    Sqlite db(sample.sqliteFile);
    for (auto _ : state) {
        for (std::size_t r = 0; r < runners.size(); ++r) {
            const std::string date = sample.gatherRaces[r].substr(0, 8);
            Runs out;
            for (const auto &se : runners[r]) {
                for (const std::string &line : db.lines(kHorseSql, {se->horseId}))
                    out.horses.push_back(std::make_unique<JV_UM>(line, true));
                HistoryList list;
                for (const std::string &line : db.lines(kRunsSql, {se->horseId, date}))
                    list.push_back(std::make_unique<JV_KRS>(line, true));
                out.histories.emplace_back(std::move(list));
            }
            benchmark::DoNotOptimize(out);
        }
    }
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CheckAllYears)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GatherRecordLayer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GatherSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Without the tier lists beside the program every jockey has the lowest tier and the check's
    // figures are another program's (26,161 races instead of 26,159 here): run it from the build.
    if (!kv::prediction::ShippedJockeyTiers().found)
        Fail(std::string(kv::prediction::kJockeyTiersFileName) + " is not beside the program");
    (void)TheSample();
    kv::benchsupport::SecondsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double plain = reporter.seconds("BM_PlainRead/iterations:3");
    const double check = reporter.seconds("BM_CheckAllYears/iterations:1");
    const double layer = reporter.seconds("BM_GatherRecordLayer/iterations:5");
    const double sqlite = reporter.seconds("BM_GatherSqlite/iterations:5");
    const Sample &sample = TheSample();
    if (check > 0) {
        const double outside = check - g_check.engineSeconds;
        std::cout << "check: " << g_check.races << " races in " << check << " s, the engine " << g_check.engineSeconds
                  << " s (" << 100.0 * g_check.engineSeconds / check << " %), outside it " << outside << " s\n";
        std::cout << "the table's digest: " << std::hex << g_check.tableDigest << std::dec << "\n";
        std::cout << "files read by the check: " << g_check.fileReads << " (the plain read reads "
                  << sample.plainFiles.size() << ")\n";
        if (plain > 0)
            std::cout << "outside the engine / plain read: " << outside / plain << " (goal at most 2)\n";
        if (g_check.fileReads > sample.plainFiles.size()) {
            std::cout << "a file was read more than once\n";
            return 1;
        }
    }
    if (layer > 0 && sqlite > 0)
        std::cout << "gathering, record layer / SQLite: " << layer / sqlite << " (goal below 1)\n";
    return 0;
}
