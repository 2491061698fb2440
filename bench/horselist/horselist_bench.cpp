// The horse list on a ten-year sample database (samplefeed, then KlvFetch), each from an empty
// record cache: a horse search over every birth year with one name condition, a foal search of
// the leading sire, and the run aggregation of 1,000 listed horses. Each against one plain read of
// the UM, SK or KRS files it needs, and against the same selection and counts in SQLite over the
// same lines, indexed as a user would (name, sire, horse id and race key; breeding horse and
// breeder keys) and queried over a new connection.
// Goals: within 2 times the plain read, and ahead of SQLite.
//
// Run: build/bin/kv_horselist_bench
// KV_BENCH_DIR=folder keeps the feed, database and SQLite file there and reuses them next time;
// KV_BENCH_YEARS=n makes n years instead of ten.

#include <algorithm>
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
#include <unistd.h>

#include "base/datapath.h"
#include "lists/aggregatetabs.h"
#include "lists/foalsearch.h"
#include "lists/horseaggregation.h"
#include "lists/horselist.h"
#include "platform/system/filebytes.h"
#include "platform/text/cp932.h"
#include "records/field.h"
#include "records/jv_br.h"
#include "records/jv_hn.h"
#include "records/jv_sk.h"
#include "records/jv_um.h"
#include "records/linefile.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/recordreaders.h"
#include "records/textutil.h"
#include "support/plainread.h"
#include "support/sampledatabase.h"
#include "support/secondsreporter.h"
#include "support/sqlitelines.h"

namespace {

namespace fs = std::filesystem;
using namespace kv::records;
using kv::text::sj;

constexpr int kYear = 2024;
constexpr const char *kToday = "20241229";
constexpr std::size_t kAggregated = 1000;

void Fail(const std::string &why)
{
    std::cerr << "kv_horselist_bench: " << why << "\n";
    std::exit(2);
}

std::string Label(const char *label)
{
    return PadText(false, 10, sj(label)) + " ";
}

std::vector<fs::path> FilesOf(const fs::path &folder)
{
    std::vector<fs::path> files;
    for (const auto &e : fs::directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".dat")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

using kv::benchsupport::Sqlite;

// --- the sample -------------------------------------------------------------------------------

struct Sample : kv::benchsupport::BenchFolder {
    int years = 10;
    Folders folders;
    std::vector<std::string> nameSearch; // one name condition, every birth year
    std::vector<std::string> foalSearch; // the leading sire, foals too
    std::string nameFragment;
    std::string sire;
    std::vector<kv::lists::ListedHorse> listed; // the 1,000 horses aggregated
    std::vector<fs::path> umFiles, umSkFiles, krsFiles;
    fs::path sqliteFile;
    std::size_t nameRows = 0, foalRows = 0;
    int runsCounted = 0;

    Sample() : BenchFolder("horselist")
    {
        years = kv::benchsupport::BenchYears(10);
        folders = database(years, "UM");
        pick();
        sqliteFile = root / "horselist.sqlite";
        if (!fs::exists(sqliteFile))
            fillSqlite();
    }

    // The commonest sire of the progeny records and a name fragment of about one horse in a
    // hundred, by plain loops over the lines.
    void pick()
    {
        umFiles = FilesOf(folders.dataFolder / "UM");
        umSkFiles = umFiles;
        // The foals' breeding horses and breeders are read too.
        for (const char *kind : {"SK", "HN", "BR"})
            for (const fs::path &p : FilesOf(folders.dataFolder / kind))
                umSkFiles.push_back(p);
        std::map<std::string, int> sires;
        std::map<std::string, int> fragments;
        std::size_t horses = 0;
        for (const fs::path &p : FilesOf(folders.dataFolder / "SK"))
            for (const std::string &line : LoadLineFile(p).value_or(std::vector<std::string>{}))
                ++sires[Field(line, 77, 10)];
        for (const fs::path &p : umFiles)
            for (const std::string &line : LoadLineFile(p).value_or(std::vector<std::string>{})) {
                ++horses;
                const std::string name = ShownName(FieldView(line, 57, 36));
                for (std::size_t i = 0; i + 4 <= name.size(); i += 2)
                    ++fragments[name.substr(i, 4)];
            }
        sire = std::max_element(sires.begin(), sires.end(), [](auto &a, auto &b) { return a.second < b.second; })->first;
        std::size_t best = 0;
        for (const auto &[fragment, n] : fragments) {
            const std::size_t gap = static_cast<std::size_t>(std::abs(static_cast<long>(n) - static_cast<long>(horses / 100)));
            if (nameFragment.empty() || gap < best) {
                nameFragment = fragment;
                best = gap;
            }
        }
        nameSearch = {Label("馬名") + PadText(false, 36, nameFragment) + sj("(部分)")};
        foalSearch = {Label("父馬No") + sire, Label("更新日") + sj("9999日以内(現役)(抹消)(産駒)")};

        // 1,000 horses with runs, spread evenly over every birth year (as a sire's or an owner's
        // list spans the years; a search of every horse would stop at the list's 9,999 rows).
        std::vector<std::string> ran;
        for (const fs::path &p : umFiles)
            for (const std::string &line : LoadLineFile(p).value_or(std::vector<std::string>{})) {
                const JV_UM horse(line, true);
                if (horse.Valid && kv::lists::HorseRowCells(horse, kYear)[11] != "  0")
                    ran.push_back(line);
            }
        std::set<fs::path> krs;
        for (std::size_t i = 0; i < kAggregated && i < ran.size(); ++i) {
            const JV_UM horse(ran[i * ran.size() / kAggregated], true);
            listed.push_back(kv::lists::ListedHorseOf(kv::lists::HorseRowCells(horse, kYear)));
            krs.insert(DataFilePath(folders.dataFolder, "KRS", horse.horseId));
        }
        if (listed.size() < kAggregated)
            Fail("fewer than 1,000 horses with runs");
        krsFiles.assign(krs.begin(), krs.end());
    }

    [[nodiscard]] kv::lists::HorseSearchResult search(RecordCache &cache, const RecordReaders &readers,
                                                      const std::vector<std::string> &lines) const
    {
        const kv::lists::HorseSearch s{cache, readers, folders.dataFolder, lines,
                                       kv::lists::ReadHorseSearchRange(lines, kYear), kYear,
                                       DateKeyToDateTime(kToday).dateTime, 0,
                                       [](const kv::lists::HorseSearchProgress &) { return true; }};
        return kv::lists::RunHorseSearch(s);
    }

    // Every UM, SK, HN, BR line and the KRS lines of the aggregated horses, keyed as a user would:
    // UM by sire and name (and its ids on their own rows), SK by sire and id, HN and BR by their
    // lookup keys, KRS by horse and race.
    void fillSqlite() const
    {
        kv::benchsupport::BuildLinesFile(sqliteFile, [this](Sqlite &db) {
            auto each = [](const fs::path &folder, auto visit) {
                for (const fs::path &p : FilesOf(folder))
                    for (const std::string &line : LoadLineFile(p).value_or(std::vector<std::string>{}))
                        visit(p, line);
            };
            each(folders.dataFolder / "UM", [&](const fs::path &, const std::string &line) {
                db.insert("UM", FieldView(line, 215, 10), ShownName(FieldView(line, 57, 36)), line);
                db.insert("UMID", FieldView(line, 3, 10), "", "");
            });
            each(folders.dataFolder / "SK", [&](const fs::path &, const std::string &line) {
                db.insert("SK", FieldView(line, 77, 10), FieldView(line, 3, 10), line);
            });
            each(folders.dataFolder / "HN", [&](const fs::path &p, const std::string &line) {
                db.insert("HN", (p.filename().string().substr(0, 3) == "HN1" ? "1" : "2") + Field(line, 3, 10), "", line);
            });
            each(folders.dataFolder / "BR",
                 [&](const fs::path &, const std::string &line) { db.insert("BR", FieldView(line, 3, 8), "", line); });
            for (const fs::path &p : krsFiles)
                for (const std::string &line : LoadLineFile(p).value_or(std::vector<std::string>{}))
                    db.insert("KRS", FieldView(line, 1, 10), FieldView(line, 11, 16), line);
        }, "CREATE INDEX lines_key ON lines(kind, k, k2); ANALYZE;");
    }
};

Sample &sample()
{
    static Sample s;
    return s;
}

// --- the yardsticks -----------------------------------------------------------------------------

using kv::benchsupport::PlainRead;

// The horse list's rows from SQLite's lines: the same records and cells.
std::vector<kv::lists::HorseRow> SqliteNameSearch(Sqlite &db)
{
    std::vector<kv::lists::HorseRow> rows;
    for (const std::string &line : db.lines("SELECT line FROM lines WHERE kind = 'UM' AND instr(CAST(k2 AS BLOB), CAST(?1 AS BLOB)) > 0",
                                            {sample().nameFragment})) {
        const JV_UM horse(line, true);
        // instr() compares bytes: a match across two characters is none.
        if (horse.Valid && kv::text::ContainsText(ShownName(horse.horseName), sample().nameFragment))
            rows.push_back(kv::lists::HorseRowCells(horse, kYear));
    }
    return rows;
}

std::vector<kv::lists::HorseRow> SqliteFoalSearch(Sqlite &db)
{
    const std::string &sire = sample().sire;
    std::vector<kv::lists::HorseRow> rows;
    for (const std::string &line : db.lines("SELECT line FROM lines WHERE kind = 'UM' AND k = ?1", {sire})) {
        const JV_UM horse(line, true);
        if (horse.Valid)
            rows.push_back(kv::lists::HorseRowCells(horse, kYear));
    }
    for (const std::string &line :
         db.lines("SELECT line FROM lines WHERE kind = 'SK' AND k = ?1 "
                  "AND k2 NOT IN (SELECT k FROM lines WHERE kind = 'UMID')",
                  {sire})) {
        const JV_SK foal(line, true);
        if (!foal.Valid)
            continue;
        kv::lists::HorseRow row = kv::lists::FoalRowCells(foal, kYear);
        // The four ancestors and the breeder by their keys, as the list names them.
        const std::size_t ancestors[] = {0, 1, 4, 5};
        const char sides[] = {'1', '2', '1', '2'};
        for (std::size_t c = 0; c < 4; ++c) {
            const std::string number = foal.ancestorNumber[ancestors[c]];
            const auto hn = db.lines("SELECT line FROM lines WHERE kind = 'HN' AND k = ?1", {sides[c] + number});
            const JV_HN horse(hn.empty() ? std::string() : hn.front(), true);
            row[4 + c] = PadText(false, 20, horse.Valid ? horse.horseName : row[4 + c]) + number;
        }
        const auto br = db.lines("SELECT line FROM lines WHERE kind = 'BR' AND k = ?1", {foal.breederCode});
        const JV_BR breeder(br.empty() ? std::string() : br.front(), true);
        row[9] = PadText(false, 16, breeder.Valid ? breeder.name : row[9]) + foal.breederCode;
        rows.push_back(std::move(row));
    }
    return rows;
}

kv::lists::HorseAggregation SqliteAggregation(Sqlite &db)
{
    kv::lists::HorseAggregation a;
    for (const kv::lists::ListedHorse &horse : sample().listed)
        kv::lists::AggregateHorseRuns(horse, db.lines("SELECT line FROM lines WHERE kind = 'KRS' AND k = ?1 ORDER BY k2", {horse.horseId}), a);
    return a;
}

// --- the benchmarks -------------------------------------------------------------------------------

void BM_NamePlainRead(benchmark::State &state) { PlainRead(state, sample().umFiles); }
void BM_FoalPlainRead(benchmark::State &state) { PlainRead(state, sample().umSkFiles); }
void BM_AggregationPlainRead(benchmark::State &state) { PlainRead(state, sample().krsFiles); }

// The cache goes outside the timing, as in bench/search: a user's search ends with its rows, while
// the program's cache lives on (unmapping a hundred megabytes of files costs as much again).
void DropOutsideTiming(benchmark::State &state, std::unique_ptr<RecordCache> &cache)
{
    state.PauseTiming();
    cache.reset();
    state.ResumeTiming();
}

void BM_NameSearch(benchmark::State &state)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        auto cache = std::make_unique<RecordCache>();
        {
            RecordReaders readers(sample().folders, *cache);
            rows = sample().search(*cache, readers, sample().nameSearch).rows.size();
        }
        DropOutsideTiming(state, cache);
    }
    state.counters["rows"] = static_cast<double>(rows);
    sample().nameRows = rows;
}

void BM_FoalSearch(benchmark::State &state)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        auto cache = std::make_unique<RecordCache>();
        {
            RecordReaders readers(sample().folders, *cache);
            rows = sample().search(*cache, readers, sample().foalSearch).rows.size();
        }
        DropOutsideTiming(state, cache);
    }
    state.counters["rows"] = static_cast<double>(rows);
    sample().foalRows = rows;
}

void BM_Aggregation(benchmark::State &state)
{
    int runs = 0;
    for (auto _ : state) {
        auto cache = std::make_unique<RecordCache>();
        {
            RecordReaders readers(sample().folders, *cache);
            const auto a = kv::lists::AggregateHorseList(sample().listed, readers, {});
            runs = kv::lists::BuildAggregateTable(a.stats, kv::lists::AggregateTab::All).rows[0].total;
        }
        DropOutsideTiming(state, cache);
    }
    state.counters["runs"] = runs;
    sample().runsCounted = runs;
}

void BM_NameSqlite(benchmark::State &state)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        Sqlite db(sample().sqliteFile);
        rows = SqliteNameSearch(db).size();
    }
    state.counters["rows"] = static_cast<double>(rows);
    if (sample().nameRows && rows != sample().nameRows)
        Fail("the name search and SQLite found different rows: " + std::to_string(sample().nameRows) + " and " + std::to_string(rows));
}

void BM_FoalSqlite(benchmark::State &state)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        Sqlite db(sample().sqliteFile);
        rows = SqliteFoalSearch(db).size();
    }
    state.counters["rows"] = static_cast<double>(rows);
    if (sample().foalRows && rows != sample().foalRows)
        Fail("the foal search and SQLite found different rows");
}

void BM_AggregationSqlite(benchmark::State &state)
{
    int runs = 0;
    for (auto _ : state) {
        Sqlite db(sample().sqliteFile);
        const auto a = SqliteAggregation(db);
        runs = kv::lists::BuildAggregateTable(a.stats, kv::lists::AggregateTab::All).rows[0].total;
    }
    state.counters["runs"] = runs;
    if (sample().runsCounted && runs != sample().runsCounted)
        Fail("the aggregation and SQLite counted different runs");
}

BENCHMARK(BM_NamePlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoalPlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoalSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoalSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AggregationPlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Aggregation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AggregationSqlite)->Unit(benchmark::kMillisecond);

int Goal(const char *what, double ratio, double limit)
{
    const bool met = ratio <= limit;
    std::printf("  %s: %.2f (goal: %s %.1f) %s\n", what, ratio, limit < 1.01 ? "below" : "at most", limit,
                met ? "met" : "NOT MET");
    return met ? 0 : 1;
}

int Summary(const kv::benchsupport::SecondsReporter &reporter)
{
    int failed = 0;
    std::printf("\n%d years; name fragment %s, sire %s, %zu horses aggregated\n", sample().years,
                kv::text::Cp932ToUtf8(sample().nameFragment).c_str(), sample().sire.c_str(), sample().listed.size());
    for (const std::string job : {"Name", "Foal", "Aggregation"}) {
        const double plain = reporter.seconds("BM_" + job + "PlainRead");
        const double ours = reporter.seconds("BM_" + job + (job == "Aggregation" ? "" : "Search"));
        const double sql = reporter.seconds("BM_" + job + "Sqlite");
        if (plain <= 0 || ours <= 0 || sql <= 0)
            continue;
        std::printf("%s: %.3f ms; plain read %.3f ms; SQLite %.3f ms\n", job.c_str(), ours * 1e3, plain * 1e3, sql * 1e3);
        failed += Goal("/ plain read", ours / plain, 2.0);
        failed += Goal("/ SQLite", ours / sql, 1.0);
    }
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // The database is built before any timing starts.
    return kv::benchsupport::RunBenchmarks(argc, argv, [] { sample(); }, Summary);
}
