// The race result list on a ten-year sample database (samplefeed, then KlvFetch), each run from an
// empty record cache:
//   - 集計 of a race-unit list of 9,999 races and of a horse-unit list of 9,999 runs (the aggregate
//     command: the races' RA lines, their runners, payouts and stored pace records);
//   - a month search over the ten years with one runner condition;
//   - a tab switch: one table built from the filled aggregates.
// Yardsticks: one plain read of the RA, SE, HR and pace files each job reads, and the same selection
// and counts by bucket in SQLite over the same lines (tables of lines by kind with the race key,
// the date and the horse number as columns, indexed on the race key and the date).
// Goals: each job within 2 times its plain read and ahead of SQLite; a tab switch under a hundredth
// of the aggregation.
//
// Run: build/bin/kv_raceresultlist_bench
// KV_BENCH_YEARS (default 10) sets the years of the feed; KV_BENCH_DIR=folder keeps the database
// and the SQLite file there and reuses them.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include "base/datapath.h"
#include "lists/monthsearch.h"
#include "lists/raceaggregates.h"
#include "platform/system/filebytes.h"
#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "race/timeanalysis.h"
#include "records/folders.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/recordreaders.h"
#include "support/plainread.h"
#include "support/sampledatabase.h"
#include "support/secondsreporter.h"

namespace {

namespace fs = std::filesystem;
using kv::text::sj;

// The runner condition of the month search: runs whose body weight fell by 10 to 20 kg.
const std::string &Condition()
{
    static const std::string line = sj("馬体重増減 -20～-10キロ");
    return line;
}

std::string DateLine(int from, int to)
{
    return sj("日付、曜日 ") + std::to_string(from) + sj("～") + std::to_string(to) + sj("年： 1～12月： 1～31日(土)(日)(他)");
}

class Db {
public:
    explicit Db(const fs::path &file, bool write)
    {
        const int flags = write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
        if (sqlite3_open_v2(file.c_str(), &m_db, flags, nullptr) != SQLITE_OK)
            kv::benchsupport::Fail("cannot open " + file.string());
    }
    ~Db() { sqlite3_close(m_db); }
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;
    void exec(const std::string &sql)
    {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            kv::benchsupport::Fail("sqlite: " + std::string(error ? error : "?") + " in " + sql);
    }
    sqlite3_stmt *prepare(const std::string &sql)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            kv::benchsupport::Fail(std::string("sqlite: ") + sqlite3_errmsg(m_db));
        return s;
    }
    // Runs a query and sums every integer of every row (what a caller would put in its tables).
    long long sum(const std::string &sql)
    {
        sqlite3_stmt *s = prepare(sql);
        long long total = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                total += sqlite3_column_int64(s, c);
        sqlite3_finalize(s);
        return total;
    }

private:
    sqlite3 *m_db = nullptr;
};

struct Sample : kv::benchsupport::BenchFolder {
    fs::path data;
    fs::path sqlite;
    kv::records::Folders folders;
    int lastYear = 2024;
    int firstYear = 2015;
    std::vector<kv::lists::ListedRun> raceRows;  // 9,999 races, newest first
    std::vector<kv::lists::ListedRun> horseRows; // 9,999 runs
    std::vector<fs::path> raceFiles, horseFiles, searchFiles;

    Sample() : BenchFolder("raceresultlist")
    {
        data = root / "data";
        sqlite = root / "lines.sqlite";
        const int years = kv::benchsupport::BenchYears(10);
        firstYear = lastYear - years + 1;
        std::error_code ec;
        folders = database(years);
        kv::records::RecordCache cache;
        const kv::records::RecordReaders readers(folders, cache);
        raceRows = Rows(readers, cache, false, {DateLine(firstYear, lastYear)});
        horseRows = Rows(readers, cache, true, {DateLine(firstYear, lastYear), sj("着順　　　  1～ 5着")});
        raceFiles = FilesOf(raceRows);
        horseFiles = FilesOf(horseRows);
        for (const fs::path &f : kv::lists::MonthFiles(folders.dataFolder, kv::lists::ReadRaceRange({DateLine(firstYear, lastYear)}, lastYear))) {
            searchFiles.push_back(f);
            const std::string name = f.filename().string();
            searchFiles.push_back(folders.dataFolder / "SE" / ("SE" + name.substr(2)));
        }
        std::erase_if(searchFiles, [](const fs::path &p) { return !fs::exists(p); });
        if (!fs::exists(sqlite, ec))
            BuildSqlite();
        if (raceRows.size() < 9999 || horseRows.size() < 9999)
            kv::benchsupport::Fail("the sample has too few races: " + std::to_string(raceRows.size()));
    }

    std::vector<kv::lists::ListedRun> Rows(const kv::records::RecordReaders &readers, kv::records::RecordCache &cache,
                                           bool horseUnit, const std::vector<std::string> &lines)
    {
        std::vector<kv::lists::ListedRun> rows;
        kv::lists::MonthSearch search{readers, cache, folders.dataFolder, {}, kv::lists::ReadRaceRange(lines, lastYear),
                                      lines, horseUnit, false, true, 0, {},
                                      [&rows, horseUnit](kv::lists::ResultRow row) {
                                          rows.push_back(kv::lists::ListedRunOf(horseUnit, row));
                                      },
                                      {}};
        kv::lists::RunMonthSearch(search);
        return rows;
    }

    // The RA, SE and HR files of the listed races and the pace files of their years.
    std::vector<fs::path> FilesOf(const std::vector<kv::lists::ListedRun> &rows) const
    {
        std::set<fs::path> files;
        for (const kv::lists::ListedRun &r : rows) {
            for (const char *kind : {"RA", "SE", "HR"})
                files.insert(kv::records::DataFilePath(folders.dataFolder, kind, r.raceKey));
            files.insert(folders.dataFolder / "Time" / ("P" + r.raceKey.substr(0, 4) + ".dat"));
        }
        std::vector<fs::path> out(files.begin(), files.end());
        std::erase_if(out, [](const fs::path &p) { return !fs::exists(p); });
        return out;
    }

    // One table a kind, the key columns a user would query by, indexed.
    void BuildSqlite()
    {
        Db db(sqlite, true);
        db.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
        db.exec("CREATE TABLE ra(racekey TEXT, year INT, line BLOB)");
        db.exec("CREATE TABLE se(racekey TEXT, year INT, horseno INT, line BLOB)");
        db.exec("CREATE TABLE hr(racekey TEXT, line BLOB)");
        db.exec("CREATE TABLE pace(year INT, line BLOB)");
        db.exec("BEGIN");
        auto insertFolder = [&](const char *kind, const std::string &sql, auto bind) {
            sqlite3_stmt *s = db.prepare(sql);
            std::vector<fs::path> files;
            for (const auto &e : fs::directory_iterator(folders.dataFolder / kind))
                if (e.path().extension() == ".dat")
                    files.push_back(e.path());
            for (const fs::path &f : files) {
                for (const std::string &line : kv::SplitLines(kv::ReadFileBytes(f).value_or(std::string()))) {
                    bind(s, line, f);
                    sqlite3_step(s);
                    sqlite3_reset(s);
                }
            }
            sqlite3_finalize(s);
        };
        auto text = [](sqlite3_stmt *s, int n, std::string_view t) {
            sqlite3_bind_text(s, n, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        };
        auto blob = [](sqlite3_stmt *s, int n, const std::string &t) {
            sqlite3_bind_blob(s, n, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        };
        insertFolder("RA", "INSERT INTO ra VALUES(?1, ?2, ?3)", [&](sqlite3_stmt *s, const std::string &line, const fs::path &) {
            text(s, 1, std::string_view(line).substr(2, 16));
            sqlite3_bind_int(s, 2, std::atoi(line.substr(2, 4).c_str()));
            blob(s, 3, line);
        });
        insertFolder("SE", "INSERT INTO se VALUES(?1, ?2, ?3, ?4)", [&](sqlite3_stmt *s, const std::string &line, const fs::path &) {
            text(s, 1, std::string_view(line).substr(2, 16));
            sqlite3_bind_int(s, 2, std::atoi(line.substr(2, 4).c_str()));
            sqlite3_bind_int(s, 3, std::atoi(line.substr(28, 2).c_str()));
            blob(s, 4, line);
        });
        insertFolder("HR", "INSERT INTO hr VALUES(?1, ?2)", [&](sqlite3_stmt *s, const std::string &line, const fs::path &) {
            text(s, 1, std::string_view(line).substr(2, 16));
            blob(s, 2, line);
        });
        db.exec("COMMIT");
        db.exec("CREATE INDEX ra_key ON ra(racekey); CREATE INDEX ra_year ON ra(year);"
                "CREATE INDEX se_key ON se(racekey, horseno); CREATE INDEX se_year ON se(year);"
                "CREATE INDEX hr_key ON hr(racekey); ANALYZE;");
    }

};

Sample &TheSample()
{
    static Sample s;
    return s;
}

// Runs 集計 from an empty record cache. The cache is dropped outside the timing, as in the other
// benches: a user's 集計 ends with its tables, while the program's cache lives on.
void Aggregate(bool horseUnit, kv::lists::RaceAggregates &a, benchmark::State *state = nullptr)
{
    Sample &s = TheSample();
    auto cache = std::make_unique<kv::records::RecordCache>();
    {
        const kv::records::RecordReaders readers(s.folders, *cache);
        const kv::lists::Reaggregation job{readers, *cache, s.folders.dataFolder, horseUnit, {}};
        if (!kv::lists::Reaggregate(job, horseUnit ? s.horseRows : s.raceRows, a))
            kv::benchsupport::Fail("nothing aggregated");
    }
    if (state)
        state->PauseTiming();
    cache.reset();
    if (state)
        state->ResumeTiming();
}

void BM_RaceUnitPlainRead(benchmark::State &state)
{
    kv::benchsupport::PlainRead(state, TheSample().raceFiles);
}
BENCHMARK(BM_RaceUnitPlainRead)->Unit(benchmark::kMillisecond);

void BM_RaceUnitCold(benchmark::State &state)
{
    kv::lists::RaceAggregates a;
    for (auto _ : state)
        Aggregate(false, a, &state);
    state.counters["runs"] = a.surface[0].total();
    state.counters["races"] = static_cast<double>(TheSample().raceRows.size());
}
BENCHMARK(BM_RaceUnitCold)->Unit(benchmark::kMillisecond);

// The same selection and counts by bucket in SQLite, from a new connection: the listed runs (every
// runner of a listed race, or the listed runner) by finish class and surface, popularity, bracket,
// horse number, body-weight band and month, and in a race-unit list the win payouts by band.
long long SqliteBuckets(const Sample &s, const std::vector<kv::lists::ListedRun> &rows, bool horseUnit)
{
    Db db(s.sqlite, false);
    db.exec("CREATE TEMP TABLE listed(racekey TEXT, horseid TEXT, PRIMARY KEY(racekey, horseid))");
    sqlite3_stmt *insert = db.prepare("INSERT OR IGNORE INTO listed VALUES(?1, ?2)");
    db.exec("BEGIN");
    for (const kv::lists::ListedRun &r : rows) {
        sqlite3_bind_text(insert, 1, r.raceKey.data(), static_cast<int>(r.raceKey.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, r.horseId.data(), static_cast<int>(r.horseId.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    db.exec("COMMIT");
    // The finish class as the aggregates count it: scratched runners out, non-finishers last.
    const std::string finish = "CASE WHEN CAST(substr(se.line, 360, 1) AS INT) > 3 THEN 3 "
                               "ELSE min(CAST(substr(se.line, 363, 2) AS INT) - 1, 3) END";
    const std::string runs =
        std::string(" FROM listed JOIN se ON se.racekey = listed.racekey") +
        (horseUnit ? " AND CAST(substr(se.line, 19, 10) AS TEXT) = listed.horseid" : "") +
        " JOIN ra ON ra.racekey = listed.racekey"
        " WHERE CAST(substr(se.line, 360, 1) AS INT) > 3 OR CAST(substr(se.line, 363, 2) AS INT) > 0";
    long long total = 0;
    for (const char *bucket : {"CAST(substr(ra.line, 722, 2) AS INT) / 23", "CAST(substr(se.line, 392, 2) AS INT)",
                               "substr(se.line, 56, 1)", "se.horseno", "CAST(substr(se.line, 353, 3) AS INT) / 10",
                               "substr(ra.line, 7, 2)"})
        total += db.sum("SELECT " + std::string(bucket) + ", " + finish + ", count(*)" + runs + " GROUP BY 1, 2");
    if (!horseUnit)
        total += db.sum("SELECT min(CAST(substr(hr.line, 121, 9) AS INT) / 500, 20), count(*) FROM listed JOIN hr ON "
                        "hr.racekey = listed.racekey WHERE CAST(substr(hr.line, 121, 9) AS INT) > 0 GROUP BY 1");
    return total;
}

void BM_RaceUnitSqlite(benchmark::State &state)
{
    long long total = 0;
    for (auto _ : state)
        total = SqliteBuckets(TheSample(), TheSample().raceRows, false);
    state.counters["sum"] = static_cast<double>(total);
}
BENCHMARK(BM_RaceUnitSqlite)->Unit(benchmark::kMillisecond);

void BM_HorseUnitPlainRead(benchmark::State &state)
{
    kv::benchsupport::PlainRead(state, TheSample().horseFiles);
}
BENCHMARK(BM_HorseUnitPlainRead)->Unit(benchmark::kMillisecond);

void BM_HorseUnitCold(benchmark::State &state)
{
    kv::lists::RaceAggregates a;
    for (auto _ : state)
        Aggregate(true, a, &state);
    state.counters["runs"] = a.surface[0].total();
}
BENCHMARK(BM_HorseUnitCold)->Unit(benchmark::kMillisecond);

void BM_HorseUnitSqlite(benchmark::State &state)
{
    long long total = 0;
    for (auto _ : state)
        total = SqliteBuckets(TheSample(), TheSample().horseRows, true);
    state.counters["sum"] = static_cast<double>(total);
}
BENCHMARK(BM_HorseUnitSqlite)->Unit(benchmark::kMillisecond);

void BM_MonthSearchPlainRead(benchmark::State &state)
{
    kv::benchsupport::PlainRead(state, TheSample().searchFiles);
}
BENCHMARK(BM_MonthSearchPlainRead)->Unit(benchmark::kMillisecond);

void BM_MonthSearchCold(benchmark::State &state)
{
    Sample &s = TheSample();
    int rows = 0;
    const std::vector<std::string> lines{DateLine(s.firstYear, s.lastYear), Condition()};
    for (auto _ : state) {
        kv::records::RecordCache cache;
        const kv::records::RecordReaders readers(s.folders, cache);
        kv::lists::MonthSearch search{readers, cache, s.folders.dataFolder, {}, kv::lists::ReadRaceRange(lines, s.lastYear),
                                      lines, true, false, true, 0, {}, [](kv::lists::ResultRow row) {
                                          benchmark::DoNotOptimize(row.data());
                                      },
                                      {}};
        rows = kv::lists::RunMonthSearch(search);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_MonthSearchCold)->Unit(benchmark::kMillisecond);

// The same selection in SQLite: the final races of the years with their runners, the runners whose
// body weight fell by 10 to 20 kg.
void BM_MonthSearchSqlite(benchmark::State &state)
{
    Sample &s = TheSample();
    long long rows = 0;
    for (auto _ : state) {
        Db db(s.sqlite, false);
        sqlite3_stmt *q = db.prepare(
            "SELECT ra.line, se.line FROM ra JOIN se ON se.racekey = ra.racekey"
            " WHERE ra.year BETWEEN ?1 AND ?2 AND CAST(substr(ra.line, 19, 1) AS TEXT) IN ('7', 'A', 'B')"
            " AND CAST(substr(se.line, 353, 3) AS TEXT) <> '999' AND CAST(substr(se.line, 356, 1) AS TEXT) = '-'"
            " AND CAST(substr(se.line, 357, 3) AS INT) BETWEEN 10 AND 20 ORDER BY ra.racekey, se.horseno");
        sqlite3_bind_int(q, 1, s.firstYear);
        sqlite3_bind_int(q, 2, s.lastYear);
        rows = 0;
        while (sqlite3_step(q) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_blob(q, 1));
            ++rows;
        }
        sqlite3_finalize(q);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_MonthSearchSqlite)->Unit(benchmark::kMillisecond);

void BM_TabSwitch(benchmark::State &state)
{
    static kv::lists::RaceAggregates a = [] {
        kv::lists::RaceAggregates filled;
        Aggregate(false, filled);
        return filled;
    }();
    int tab = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kv::lists::BuildRaceAggregateTable(a, tab).rows.data());
        tab = (tab + 1) % kv::lists::kRaceAggregateTabCount;
    }
}
BENCHMARK(BM_TabSwitch)->Unit(benchmark::kMicrosecond);

// Each job against its yardsticks.
int Ratios(const kv::benchsupport::SecondsReporter &reporter)
{
    auto ratio = [&](const char *job, const char *against) {
        const double a = reporter.seconds(job), b = reporter.seconds(against);
        if (a > 0 && b > 0)
            std::printf("%-20s %6.2f x %s\n", job, a / b, against);
    };
    ratio("BM_RaceUnitCold", "BM_RaceUnitPlainRead");
    ratio("BM_RaceUnitCold", "BM_RaceUnitSqlite");
    ratio("BM_HorseUnitCold", "BM_HorseUnitPlainRead");
    ratio("BM_HorseUnitCold", "BM_HorseUnitSqlite");
    ratio("BM_MonthSearchCold", "BM_MonthSearchPlainRead");
    ratio("BM_MonthSearchCold", "BM_MonthSearchSqlite");
    ratio("BM_TabSwitch", "BM_RaceUnitCold");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The database and the SQLite file are made before any clock runs.
    return kv::benchsupport::RunBenchmarks(argc, argv, [] { (void)TheSample(); }, Ratios);
}
