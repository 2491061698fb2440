// Loading one 18-runner race of a three-year sample database (samplefeed, then KlvFetch) from an
// empty record cache and from a warm one, against a plain read of the files those lookups read and
// against the same lookups in SQLite over the same lines (indexes on kind + race key or horse id).
// Two loads: the race, its runners and each runner's last 10 runs; and the full race card.
// Two first loads: "Cold", the files still in the system's page cache (a screen opened again
// after the record cache let them go), and "DiskCold", the files (and SQLite's file) dropped from
// the page cache before each load, as on the first screen after the machine started.
// Goals: each first load within 2 times SQLite's (a new connection, its file as cached or as
// dropped alike) and within 5 times the plain read of the same state, the warm load ahead of
// SQLite's warm query (open connection, prepared statements). Both sides make the same record
// objects from the lines they find.
//
// Run: build/bin/kv_coldload_bench
// KV_BENCH_DIR=folder keeps the feed, database and SQLite file there and reuses them next time.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/pagecache.h"
#include "support/plainread.h"
#include "support/sampledatabase.h"
#include <unistd.h>

#include "base/datapath.h"
#include "klvfetch/lib/databasebuilder.h"
#include "platform/jvlink/folderjvlink.h"
#include "platform/system/filebytes.h"
#include "race/currentrace.h"
#include "records/field.h"
#include "records/jv_bn.h"
#include "records/jv_hr.h"
#include "records/jv_o1.h"
#include "records/jv_o2.h"
#include "records/jv_o3.h"
#include "records/jv_o4.h"
#include "records/jv_o5.h"
#include "records/jv_o6.h"
#include "records/jv_um.h"
#include "records/linefile.h"
#include "records/recordfiles.h"
#include "records/sortedlines.h"
#include "samplefeed/feed/samplefeed.h"
#include "support/recordingnotifier.h"
#include "support/secondsreporter.h"
#include "support/sqlitelines.h"

namespace {

namespace fs = std::filesystem;
using namespace kv::records;

constexpr int kRunners = 18;
constexpr std::size_t kLastRuns = 10;
const char *const kRaceKinds[] = {"RA", "SE", "HR", "O1", "O2", "O3", "O4", "O5", "O6"};

// What the race-with-runs load makes: the race, its runners in card order and each runner's
// last runs before the race, newest first.
struct RaceWithRuns {
    std::unique_ptr<JV_RA> race;
    RaceHorseList runners;
    std::vector<HistoryList> runs;
};

// What the full card makes on the SQLite side: the records the race cache holds.
struct Card {
    RaceWithRuns race;
    std::vector<std::unique_ptr<JV_UM>> horses;
    std::vector<std::unique_ptr<JV_BN>> owners;
    std::unique_ptr<JV_HR> payouts;
    std::unique_ptr<JV_O1> o1;
    std::unique_ptr<JV_O2> o2;
    std::unique_ptr<JV_O3> o3;
    std::unique_ptr<JV_O4> o4;
    std::unique_ptr<JV_O5> o5;
    std::unique_ptr<JV_O6> o6;
};

void Fail(const std::string &why)
{
    std::cerr << "kv_coldload_bench: " << why << "\n";
    std::exit(2);
}

// The race's runs before the race, newest first, at most kLastRuns, from KRS lines in race key order.
HistoryList LastRuns(const std::vector<std::string_view> &lines, std::string_view raceKey)
{
    HistoryList runs;
    for (auto it = lines.rbegin(); it != lines.rend() && runs.size() < kLastRuns; ++it) {
        if (FieldView(*it, 11, 16) < raceKey)
            runs.push_back(std::make_unique<JV_KRS>(*it, true));
    }
    return runs;
}

// --- the record layer ---------------------------------------------------------------------------

RaceWithRuns LoadRaceWithRuns(const RecordReaders &readers, const std::string &raceKey)
{
    RaceWithRuns out;
    out.race = std::make_unique<JV_RA>(readers.ReadRecordLine("RA", raceKey), true);
    out.runners = readers.ReadRaceHorses(raceKey, false, false);
    StringList ids;
    for (const auto &r : out.runners)
        ids.push_back(r->horseId);
    StringList sorted = ids;
    const StringList lines = readers.ReadHistoriesOfHorses(sorted);
    for (const std::string &id : ids) {
        std::vector<std::string_view> own;
        for (const std::string &line : lines)
            if (FieldView(line, 1, 10) == id)
                own.push_back(line);
        out.runs.push_back(LastRuns(own, raceKey));
    }
    return out;
}

void LoadFullCard(const RecordReaders &readers, const std::string &raceKey)
{
    kv::testsupport::RecordingNotifier notifier;
    kv::race::CurrentRace cache;
    auto race = std::make_unique<JV_RA>(readers.ReadRecordLine("RA", raceKey), true);
    RaceHorseList runners = readers.ReadRaceHorses(raceKey, false, false);
    if (!kv::race::LoadCurrentRace(cache, std::move(race), runners, readers, notifier))
        Fail("the race card did not load");
    benchmark::DoNotOptimize(cache.finishCounts[kRunners - 1]);
    kv::race::FreeCurrentRace(cache);
}

// --- SQLite ---------------------------------------------------------------------------------------

using kv::benchsupport::Sqlite;

constexpr const char *kByKey = "SELECT line FROM lines WHERE kind = ?1 AND k = ?2 ORDER BY k2, rowid";
constexpr const char *kLastRunsSql =
    "SELECT line FROM lines WHERE kind = 'KRS' AND k = ?1 AND k2 < ?2 ORDER BY k2 DESC LIMIT 10";
constexpr const char *kAllRunsSql = "SELECT line FROM lines WHERE kind = 'KRS' AND k = ?1 AND k2 < ?2 ORDER BY k2 DESC";

RaceHorseList RunnersFrom(const std::vector<std::string> &se)
{
    RaceHorseList runners;
    for (const std::string &line : se) {
        auto r = std::make_unique<JV_SE>(line, true);
        if (r->Valid)
            runners.push_back(std::move(r));
    }
    std::stable_sort(runners.begin(), runners.end(),
                     [](const auto &a, const auto &b) { return a->horseNumber < b->horseNumber; });
    return runners;
}

HistoryList RunsFrom(const std::vector<std::string> &krs)
{
    HistoryList runs;
    for (const std::string &line : krs)
        runs.push_back(std::make_unique<JV_KRS>(line, true));
    return runs;
}

RaceWithRuns SqliteRaceWithRuns(Sqlite &db, const std::string &raceKey, const char *runsSql = kLastRunsSql)
{
    RaceWithRuns out;
    const auto ra = db.lines(kByKey, {"RA", raceKey});
    out.race = std::make_unique<JV_RA>(ra.empty() ? std::string() : ra.front(), true);
    out.runners = RunnersFrom(db.lines(kByKey, {"SE", raceKey}));
    for (const auto &r : out.runners)
        out.runs.push_back(RunsFrom(db.lines(runsSql, {r->horseId, raceKey})));
    return out;
}

template <class Record>
std::unique_ptr<Record> OddsFrom(Sqlite &db, const char *kind, const std::string &raceKey)
{
    const auto lines = db.lines(kByKey, {kind, raceKey});
    return lines.empty() ? nullptr : std::make_unique<Record>(lines.front(), false, true);
}

Card SqliteCard(Sqlite &db, const std::string &raceKey)
{
    Card card;
    card.race = SqliteRaceWithRuns(db, raceKey, kAllRunsSql);
    for (const auto &r : card.race.runners) {
        const auto um = db.lines(kByKey, {"UM", r->horseId});
        card.horses.push_back(std::make_unique<JV_UM>(um.empty() ? std::string() : um.front(), true));
        const auto bn = db.lines(kByKey, {"BN", card.horses.back()->ownerCode});
        card.owners.push_back(std::make_unique<JV_BN>(bn.empty() ? std::string() : bn.front(), true));
    }
    const auto hr = db.lines(kByKey, {"HR", raceKey});
    card.payouts = std::make_unique<JV_HR>(hr.empty() ? std::string() : hr.front(), true);
    card.o1 = OddsFrom<JV_O1>(db, "O1", raceKey);
    card.o2 = OddsFrom<JV_O2>(db, "O2", raceKey);
    card.o3 = OddsFrom<JV_O3>(db, "O3", raceKey);
    card.o4 = OddsFrom<JV_O4>(db, "O4", raceKey);
    card.o5 = OddsFrom<JV_O5>(db, "O5", raceKey);
    card.o6 = OddsFrom<JV_O6>(db, "O6", raceKey);
    return card;
}

// --- the sample -------------------------------------------------------------------------------

struct Sample : kv::benchsupport::BenchFolder {
    Folders folders;
    std::string raceKey;
    std::vector<fs::path> runFiles;    // what the race-with-runs load reads
    std::vector<fs::path> cardFiles;   // what the full card reads
    fs::path sqliteFile;

    Sample() : BenchFolder("coldload")
    {
        // Three years, the feed kept beside the database.
        folders = database(3, "RA", true);
        RecordCache cache;
        RecordReaders readers(folders, cache);
        raceKey = findRace(readers);
        collectFiles(readers);
        sqliteFile = root / ("lines-" + raceKey + ".sqlite");
        if (!fs::exists(sqliteFile))
            fillSqlite();
        check(readers);
    }

    // The last race of the database with 18 runners that all have at least 10 runs before it.
    std::string findRace(const RecordReaders &readers) const
    {
        std::vector<fs::path> seFiles;
        for (const auto &e : fs::directory_iterator(folders.dataFolder / "SE"))
            if (e.path().filename().string().size() == 13)   // SEyyyymmx.dat
                seFiles.push_back(e.path());
        std::sort(seFiles.rbegin(), seFiles.rend());
        for (const fs::path &file : seFiles) {
            auto lines = LoadLineFile(file);
            if (!lines)
                continue;
            std::map<std::string, int> counts;
            for (const std::string &line : *lines)
                ++counts[Field(line, 3, 16)];
            for (auto it = counts.rbegin(); it != counts.rend(); ++it) {
                if (it->second != kRunners)
                    continue;
                RaceWithRuns race = LoadRaceWithRuns(readers, it->first);
                if (race.runners.size() == kRunners
                    && std::all_of(race.runs.begin(), race.runs.end(),
                                   [](const HistoryList &runs) { return runs.size() == kLastRuns; }))
                    return it->first;
            }
        }
        Fail("no 18-runner race whose runners all ran 10 times before it");
        return {};
    }

    void collectFiles(const RecordReaders &readers)
    {
        std::set<fs::path> runs;
        std::set<fs::path> card;
        const fs::path &data = folders.dataFolder;
        for (const char *kind : kRaceKinds)
            card.insert(DataFilePath(data, kind, raceKey));
        card.insert(DataFilePath(data, "RC", "1" + raceKey));
        runs.insert(DataFilePath(data, "RA", raceKey));
        runs.insert(DataFilePath(data, "SE", raceKey));
        for (const auto &r : readers.ReadRaceHorses(raceKey, false, false)) {
            runs.insert(DataFilePath(data, "KRS", r->horseId));
            card.insert(DataFilePath(data, "KRS", r->horseId));
            card.insert(DataFilePath(data, "UM", r->horseId));
            const JV_UM horse(readers.ReadRecordLine("UM", r->horseId), true);
            card.insert(DataFilePath(data, "BN", horse.ownerCode));
        }
        for (const fs::path &p : runs)
            if (fs::exists(p))
                runFiles.push_back(p);
        for (const fs::path &p : card)
            if (fs::exists(p))
                cardFiles.push_back(p);
    }

    // Every line of the files the card reads, keyed as the lookups ask for them.
    void fillSqlite() const
    {
        kv::benchsupport::BuildLinesFile(sqliteFile, [this](Sqlite &db) {
            for (const fs::path &file : cardFiles) {
                const std::string kind = file.parent_path().filename().string();
                auto lines = LoadLineFile(file);
                for (const std::string &line : lines.value_or(std::vector<std::string>{})) {
                    if (kind == "KRS")
                        db.insert(kind, FieldView(line, 1, 10), FieldView(line, 11, 16), line);
                    else if (kind == "UM")
                        db.insert(kind, FieldView(line, 3, 10), "", line);
                    else if (kind == "BN")
                        db.insert(kind, FieldView(line, 3, 6), "", line);
                    else if (kind == "RC")
                        db.insert(kind, FieldView(line, 3, 16), "", line);
                    else
                        db.insert(kind, FieldView(line, 3, 16), FieldView(line, 19, 10), line);
                }
            }
        }, "CREATE INDEX lines_key ON lines(kind, k, k2); ANALYZE;");
    }

    // Both sides find the same lines.
    void check(const RecordReaders &readers) const
    {
        const RaceWithRuns ours = LoadRaceWithRuns(readers, raceKey);
        Sqlite db(sqliteFile);
        const RaceWithRuns theirs = SqliteRaceWithRuns(db, raceKey);
        bool same = ours.race->raceKey == theirs.race->raceKey && ours.runners.size() == theirs.runners.size();
        for (std::size_t i = 0; same && i < ours.runners.size(); ++i) {
            same = ours.runners[i]->key == theirs.runners[i]->key && ours.runs[i].size() == theirs.runs[i].size();
            for (std::size_t j = 0; same && j < ours.runs[i].size(); ++j)
                same = ours.runs[i][j]->raceKey == theirs.runs[i][j]->raceKey;
        }
        if (!same)
            Fail("the record layer and SQLite found different lines");
    }
};

Sample &sample()
{
    static Sample s;
    return s;
}

using kv::benchsupport::PlainRead;

// How a first load finds the files: read a moment ago (in the page cache) or not since the start.
enum class First { Warm, Cold, DiskCold };

// The files dropped from the page cache before each iteration, outside the timing; the share of
// their pages still resident after the drop is reported, to show that it took effect.
void DropBefore(benchmark::State &state, const std::vector<fs::path> &files, double &resident)
{
    state.PauseTiming();
    kv::benchsupport::DropFromPageCache(files);
    resident += kv::benchsupport::ResidentShare(files);
    state.ResumeTiming();
}

void PlainReadFromDisk(benchmark::State &state, const std::vector<fs::path> &files)
{
    double resident = 0;
    for (auto _ : state) {
        DropBefore(state, files, resident);
        for (const fs::path &p : files)
            benchmark::DoNotOptimize(kv::ReadFileBytes(p));
    }
    state.counters["resident_before"] = resident / static_cast<double>(state.iterations());
}

void BM_RunsPlainRead(benchmark::State &state) { PlainRead(state, sample().runFiles); }
void BM_CardPlainRead(benchmark::State &state) { PlainRead(state, sample().cardFiles); }
void BM_RunsPlainReadDiskCold(benchmark::State &state) { PlainReadFromDisk(state, sample().runFiles); }
void BM_CardPlainReadDiskCold(benchmark::State &state) { PlainReadFromDisk(state, sample().cardFiles); }

template <class Load>
void ThroughTheCache(benchmark::State &state, First first, const std::vector<fs::path> &files, Load load)
{
    RecordCache cache;
    RecordReaders readers(sample().folders, cache);
    load(readers);
    double resident = 0;
    for (auto _ : state) {
        if (first != First::Warm) {
            state.PauseTiming();
            cache.clear();
            state.ResumeTiming();
        }
        if (first == First::DiskCold)
            DropBefore(state, files, resident);
        load(readers);
    }
    state.counters["cache_MB"] = static_cast<double>(cache.bytesHeld()) / 1e6;
    if (first == First::DiskCold)
        state.counters["resident_before"] = resident / static_cast<double>(state.iterations());
}

void RunsLoad(const RecordReaders &readers)
{
    RaceWithRuns race = LoadRaceWithRuns(readers, sample().raceKey);
    benchmark::DoNotOptimize(race.runs.back().back()->raceKey.data());
}
void CardLoad(const RecordReaders &readers) { LoadFullCard(readers, sample().raceKey); }

void BM_RunsCold(benchmark::State &state) { ThroughTheCache(state, First::Cold, sample().runFiles, RunsLoad); }
void BM_RunsDiskCold(benchmark::State &state) { ThroughTheCache(state, First::DiskCold, sample().runFiles, RunsLoad); }
void BM_RunsWarm(benchmark::State &state) { ThroughTheCache(state, First::Warm, sample().runFiles, RunsLoad); }
void BM_CardCold(benchmark::State &state) { ThroughTheCache(state, First::Cold, sample().cardFiles, CardLoad); }
void BM_CardDiskCold(benchmark::State &state) { ThroughTheCache(state, First::DiskCold, sample().cardFiles, CardLoad); }
void BM_CardWarm(benchmark::State &state) { ThroughTheCache(state, First::Warm, sample().cardFiles, CardLoad); }

template <class Query> void InSqlite(benchmark::State &state, First first, Query query)
{
    if (first != First::Warm) {
        double resident = 0;
        for (auto _ : state) {
            if (first == First::DiskCold)
                DropBefore(state, {sample().sqliteFile}, resident);
            Sqlite db(sample().sqliteFile);
            query(db);
        }
        if (first == First::DiskCold)
            state.counters["resident_before"] = resident / static_cast<double>(state.iterations());
    } else {
        Sqlite db(sample().sqliteFile);
        query(db);
        for (auto _ : state)
            query(db);
    }
}

void RunsQuery(Sqlite &db)
{
    RaceWithRuns race = SqliteRaceWithRuns(db, sample().raceKey);
    benchmark::DoNotOptimize(race.runs.back().back()->raceKey.data());
}
void CardQuery(Sqlite &db)
{
    Card card = SqliteCard(db, sample().raceKey);
    benchmark::DoNotOptimize(card.o6.get());
}

void BM_RunsSqliteCold(benchmark::State &state) { InSqlite(state, First::Cold, RunsQuery); }
void BM_RunsSqliteDiskCold(benchmark::State &state) { InSqlite(state, First::DiskCold, RunsQuery); }
void BM_RunsSqliteWarm(benchmark::State &state) { InSqlite(state, First::Warm, RunsQuery); }
void BM_CardSqliteCold(benchmark::State &state) { InSqlite(state, First::Cold, CardQuery); }
void BM_CardSqliteDiskCold(benchmark::State &state) { InSqlite(state, First::DiskCold, CardQuery); }
void BM_CardSqliteWarm(benchmark::State &state) { InSqlite(state, First::Warm, CardQuery); }

BENCHMARK(BM_RunsPlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunsPlainReadDiskCold)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RunsCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunsSqliteCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunsDiskCold)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RunsSqliteDiskCold)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RunsWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunsSqliteWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardPlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardPlainReadDiskCold)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CardCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardSqliteCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardDiskCold)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CardSqliteDiskCold)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CardWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardSqliteWarm)->Unit(benchmark::kMillisecond);

int Goal(const char *what, double ratio, double limit)
{
    const bool met = ratio <= limit;
    std::printf("%s: %.2f (goal: at most %.1f) %s\n", what, ratio, limit, met ? "met" : "NOT MET");
    return met ? 0 : 1;
}

// Each load against its yardsticks; 0 when every goal was met.
int Summary(const kv::benchsupport::SecondsReporter &reporter)
{
    int failed = 0;
    std::printf("\nrace %s\n", sample().raceKey.c_str());
    for (const std::string load : {"Runs", "Card"}) {
        const double plain = reporter.seconds("BM_" + load + "PlainRead");
        const double cold = reporter.seconds("BM_" + load + "Cold");
        const double warm = reporter.seconds("BM_" + load + "Warm");
        const double sqlCold = reporter.seconds("BM_" + load + "SqliteCold");
        const double sqlWarm = reporter.seconds("BM_" + load + "SqliteWarm");
        if (plain <= 0 || cold <= 0 || warm <= 0 || sqlCold <= 0 || sqlWarm <= 0)
            continue;   // a filter left some out: nothing to compare
        std::printf("%s: cold (page-cached) %.3f ms, warm %.3f ms; SQLite cold %.3f ms, warm %.3f ms; plain read %.3f ms\n",
                    load.c_str(), cold * 1e3, warm * 1e3, sqlCold * 1e3, sqlWarm * 1e3, plain * 1e3);
        failed += Goal("  cold / SQLite cold", cold / sqlCold, 2.0);
        failed += Goal("  cold / plain read", cold / plain, 5.0);
        failed += Goal("  warm / SQLite warm", warm / sqlWarm, 1.0);
        const double disk = reporter.seconds("BM_" + load + "DiskCold/iterations:20");
        const double sqlDisk = reporter.seconds("BM_" + load + "SqliteDiskCold/iterations:20");
        const double plainDisk = reporter.seconds("BM_" + load + "PlainReadDiskCold/iterations:20");
        if (disk <= 0 || sqlDisk <= 0 || plainDisk <= 0)
            continue;
        std::printf("%s: disk-cold %.3f ms; SQLite disk-cold %.3f ms; plain read from the disk %.3f ms\n",
                    load.c_str(), disk * 1e3, sqlDisk * 1e3, plainDisk * 1e3);
        failed += Goal("  disk-cold / SQLite disk-cold", disk / sqlDisk, 2.0);
        failed += Goal("  disk-cold / plain read from the disk", disk / plainDisk, 5.0);
    }
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // The database is built before any timing starts.
    return kv::benchsupport::RunBenchmarks(argc, argv, [] { sample(); }, Summary);
}
