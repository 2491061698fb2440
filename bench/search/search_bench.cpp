// The searches over the whole history, side by side with SQLite over the same record lines: the
// horse list by sire and by "3+ wins", the race result list's month search for one racecourse and
// distance over every year, the course analysis of one course and distance, the jockey analysis
// of the leading jockey, the kana name search and this week's horse search.
//
// Each search is timed
//   cold      the files it reads dropped from the page cache, a new record cache (the first
//             search after the machine started),
//   warm      a new record cache, the files in the page cache (the first search of a run),
//   repeated  the same search again over the cache of the one before,
// against a plain read of the files it needs (the bytes, as they lie in the page cache), and
// SQLite over tables of the same lines with the key columns and the indexes a user would make
// (loaded by this program): cold (its file dropped from the page cache, a new connection) and
// warm (an open connection with prepared statements). Both sides make the same record objects
// and rows from the lines they find; the time indices are left out on both (no time files are
// read). The peak memory is the record cache's bytes after a search and the process's peak.
//
// Goals it prints and checks: at ten years every warm search within 2 times the plain read of
// its files and under 100 ms, every cold one no slower than SQLite's cold query, every repeated
// one ahead of SQLite's warm query; at thirty years every cold search under 1 s and every
// repeated one no slower than the same search's first run at ten years (the ten-year run leaves
// its figures in KV_BENCH_ROOT; without them, under 100 ms, the ten years' goal for a first
// search). It says by how much a goal is missed; the exit status is 1 then.
//
// KV_BENCH_YEARS (default 10; 30 for the thirty-year goals) sets the years of the feed; feed,
// database and SQLite file are made in a temporary folder and removed at the end, or kept in
// KV_BENCH_ROOT and used again from there.
//
// Run: build/bin/kv_search_bench

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include "analysis/analysisrows.h"
#include "analysis/courserows.h"
#include "analysis/coursesearch.h"
#include "analysis/coursetallies.h"
#include "analysis/personanalysis.h"
#include "base/datapath.h"
#include "calendar/weeksearch.h"
#include "lists/horselist.h"
#include "lists/monthsearch.h"
#include "platform/system/filebytes.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/folders.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/jv_um.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "records/textutil.h"
#include "search/conditionfields.h"
#include "search/conditionlines.h"
#include "search/kanasearch.h"
#include "support/pagecache.h"
#include "support/sampledatabase.h"
#include "support/secondsreporter.h"

namespace {

namespace fs = std::filesystem;
using namespace kv::records;
using kv::text::sj;

constexpr int kYear = 2024;
constexpr const char *kToday = "20241229";

[[noreturn]] void Fail(const std::string &why)
{
    std::cerr << "kv_search_bench: " << why << "\n";
    std::exit(2);
}

float NoTimeIndex(std::string_view, bool) { return -1.0f; }

// --- SQLite -------------------------------------------------------------------------------------

class Sqlite {
public:
    explicit Sqlite(const fs::path &file, bool write = false)
    {
        const int flags = write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
        if (sqlite3_open_v2(file.c_str(), &m_db, flags, nullptr) != SQLITE_OK)
            Fail("sqlite: cannot open " + file.string());
    }
    ~Sqlite()
    {
        for (auto &entry : m_statements)
            sqlite3_finalize(entry.second);
        sqlite3_close(m_db);
    }
    Sqlite(const Sqlite &) = delete;
    Sqlite &operator=(const Sqlite &) = delete;

    void exec(const std::string &sql)
    {
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail("sqlite: " + std::string(sqlite3_errmsg(m_db)) + " in " + sql);
    }

    // Every row of the query, its columns as byte strings.
    using Row = std::vector<std::string_view>;
    void query(const char *sql, std::initializer_list<std::string_view> args, const std::function<void(const Row &)> &each)
    {
        sqlite3_stmt *s = statement(sql);
        int n = 1;
        for (std::string_view a : args)
            sqlite3_bind_text(s, n++, a.data(), static_cast<int>(a.size()), SQLITE_STATIC);
        Row row(static_cast<std::size_t>(sqlite3_column_count(s)));
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < static_cast<int>(row.size()); ++c) {
                const void *blob = sqlite3_column_blob(s, c);
                row[static_cast<std::size_t>(c)] =
                    blob ? std::string_view(static_cast<const char *>(blob), static_cast<std::size_t>(sqlite3_column_bytes(s, c)))
                         : std::string_view();
            }
            each(row);
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }

    // Binds the key texts and, last, the line as a blob, and steps an insert.
    void insert(const char *sql, std::initializer_list<std::string_view> args)
    {
        sqlite3_stmt *s = statement(sql);
        int n = 1;
        for (std::string_view a : args) {
            if (n == static_cast<int>(args.size()))
                sqlite3_bind_blob(s, n++, a.data(), static_cast<int>(a.size()), SQLITE_STATIC);
            else
                sqlite3_bind_text(s, n++, a.data(), static_cast<int>(a.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(s) != SQLITE_DONE)
            Fail("sqlite: " + std::string(sqlite3_errmsg(m_db)));
        sqlite3_reset(s);
    }

private:
    sqlite3_stmt *statement(const char *sql)
    {
        const auto it = m_statements.find(sql);
        if (it != m_statements.end())
            return it->second;
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            Fail("sqlite: " + std::string(sqlite3_errmsg(m_db)) + " in " + sql);
        m_statements.emplace(sql, s);
        return s;
    }

    sqlite3 *m_db = nullptr;
    std::map<std::string, sqlite3_stmt *> m_statements;
};

// Numbers are stored as integers so that the indexes order them as numbers.
constexpr const char *kSchema = R"(
CREATE TABLE um(id TEXT PRIMARY KEY, sire TEXT, wins INTEGER, line BLOB) WITHOUT ROWID;
CREATE TABLE umidx(name TEXT, id TEXT, line BLOB);
CREATE TABLE ra(key TEXT PRIMARY KEY, course TEXT, distance INTEGER, track INTEGER, division TEXT, line BLOB) WITHOUT ROWID;
CREATE TABLE se(race TEXT, number INTEGER, horse TEXT, jockey TEXT, division TEXT, line BLOB, PRIMARY KEY(race, number, horse)) WITHOUT ROWID;
CREATE TABLE hr(key TEXT PRIMARY KEY, line BLOB) WITHOUT ROWID;
)";
constexpr const char *kIndexes = R"(
CREATE INDEX um_sire ON um(sire);
CREATE INDEX um_wins ON um(wins);
CREATE INDEX umidx_name ON umidx(name);
CREATE INDEX ra_course ON ra(course, distance);
CREATE INDEX se_jockey ON se(jockey);
ANALYZE;
)";

// --- the sample ---------------------------------------------------------------------------------

struct Sample : kv::benchsupport::BenchFolder {
    int years = kv::benchsupport::BenchYears(10);
    Folders folders;
    fs::path sqliteFile;
    std::string sire;     // the sire of the most racehorses
    std::string jockey;   // the jockey of the most runs
    std::string weekDate; // the last race day
    std::string weekMeetings;

    // KV_BENCH_ROOT keeps a database of each size under it.
    Sample() : BenchFolder("search", KeptFolder())
    {
        folders = database(years);
        folders.memoFolder = root / "memo";
        sqliteFile = root / "lines.sqlite";
        if (!fs::exists(sqliteFile))
            fillSqlite();
        Sqlite db(sqliteFile);
        db.query("SELECT sire FROM um WHERE sire <> '          ' GROUP BY sire ORDER BY count(*) DESC, sire LIMIT 1", {},
                 [this](const Sqlite::Row &r) { sire = std::string(r[0]); });
        db.query("SELECT jockey FROM se WHERE jockey <> '     ' GROUP BY jockey ORDER BY count(*) DESC, jockey LIMIT 1", {},
                 [this](const Sqlite::Row &r) { jockey = std::string(r[0]); });
        db.query("SELECT max(substr(key, 1, 8)) FROM ra", {}, [this](const Sqlite::Row &r) { weekDate = std::string(r[0]); });
        db.query("SELECT DISTINCT substr(key, 1, 10) FROM ra WHERE key >= ?1 ORDER BY 1", {weekDate},
                 [this](const Sqlite::Row &r) { weekMeetings += std::string(r[0]); });
    }
    static std::optional<fs::path> KeptFolder()
    {
        const std::optional<fs::path> under = kv::benchsupport::FolderFromEnvironment("KV_BENCH_ROOT");
        if (!under)
            return std::nullopt;
        return *under / ("search" + std::to_string(kv::benchsupport::BenchYears(10)));
    }

    static std::vector<fs::path> Files(const fs::path &folder, bool (*wanted)(const std::string &name))
    {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto &e : fs::directory_iterator(folder, ec))
            if (wanted(e.path().filename().string()))
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    template <class Each> static void EachLine(const std::vector<fs::path> &files, Each each)
    {
        for (const fs::path &file : files) {
            RecordCache cache(0);
            if (const auto lines = cache.lines(file))
                for (std::string_view line : *lines)
                    each(line);
        }
    }

    void fillSqlite() const
    {
        const fs::path building = sqliteFile.string() + ".part";
        fs::remove(building);
        {
            Sqlite db(building, true);
            db.exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA page_size = 4096;");
            db.exec(kSchema);
            db.exec("BEGIN");
            const fs::path &data = folders.dataFolder;
            auto dat = [](const std::string &n) { return n.size() > 4 && n.substr(n.size() - 4) == ".dat"; };
            EachLine(Files(data / "UM", dat), [&](std::string_view line) {
                const JV_UM h(line, true);
                if (h.Valid)
                    db.insert("INSERT OR REPLACE INTO um VALUES (?1, ?2, ?3, ?4)",
                              {h.horseId, h.ancestorNumber[0], std::to_string(h.finishCounts[1][0]), line});
            });
            EachLine(Files(data / "UM", [](const std::string &n) { return n.find(".idx") != std::string::npos; }),
                     [&](std::string_view line) {
                         db.insert("INSERT INTO umidx VALUES (?1, ?2, ?3)",
                                   {kv::text::FieldView(line, 11, 18), kv::text::FieldView(line, 1, 10), line});
                     });
            EachLine(Files(data / "RA", dat), [&](std::string_view line) {
                const JV_RA r(line, true);
                if (r.Valid)
                    db.insert("INSERT OR REPLACE INTO ra VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                              {r.raceKey, r.courseCode, std::to_string(r.distance), std::to_string(r.trackCode),
                               r.dataDivision, line});
            });
            // The monthly runner files: the per-race files before the draw hold the same runs.
            EachLine(Files(data / "SE", [](const std::string &n) { return n.size() == 13; }), [&](std::string_view line) {
                const JV_SE r(line, true);
                if (r.Valid)
                    db.insert("INSERT OR REPLACE INTO se VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                              {r.raceKey, std::to_string(r.horseNumber), r.horseId, r.jockeyCode, r.dataDivision, line});
            });
            EachLine(Files(data / "HR", dat), [&](std::string_view line) {
                const JV_HR r(line, true);
                if (r.Valid)
                    db.insert("INSERT OR REPLACE INTO hr VALUES (?1, ?2)", {kv::text::FieldView(line, 3, 16), line});
            });
            db.exec("COMMIT");
            // The integer columns went in as texts: make them numbers, as a user's loader would.
            db.exec("UPDATE um SET wins = CAST(wins AS INTEGER); UPDATE ra SET distance = CAST(distance AS INTEGER), "
                    "track = CAST(track AS INTEGER); UPDATE se SET number = CAST(number AS INTEGER);");
            db.exec(kIndexes);
        }
        fs::rename(building, sqliteFile);
    }
};

Sample &sample()
{
    static Sample s;
    return s;
}

// --- the searches on both sides -----------------------------------------------------------------

struct Outcome {
    std::size_t rows = 0;
    std::size_t bytes = 0; // of every cell, to keep both sides honest
    template <class Row> void add(const Row &row)
    {
        ++rows;
        for (const auto &cell : row)
            bytes += cell.size();
    }
};

std::vector<std::string> FieldLine(const char *label, const std::function<void(kv::search::EditorValues &)> &set)
{
    const auto fields = kv::search::ConditionFields(true, kYear);
    std::size_t i = 0;
    while (i < fields.size() && fields[i].label.rfind(sj(label), 0) != 0)
        ++i;
    kv::search::EditorValues v = kv::search::DefaultValues(fields.at(i));
    set(v);
    return {kv::search::BuildConditionLine(true, static_cast<int>(i), v)};
}

Outcome OurHorseList(RecordCache &cache, const std::vector<std::string> &lines)
{
    const Sample &s = sample();
    RecordReaders readers(s.folders, cache);
    kv::lists::HorseSearchRange range = kv::lists::ReadHorseSearchRange(lines, kYear);
    const kv::lists::HorseSearch search{cache, readers, s.folders.dataFolder, lines, range, kYear,
                                        DateKeyToDateTime(kToday).dateTime, 0,
                                        [](const kv::lists::HorseSearchProgress &) { return true; }};
    Outcome out;
    for (const auto &row : kv::lists::RunHorseSearch(search).rows)
        out.add(row);
    return out;
}

Outcome SqlHorseList(Sqlite &db, const char *sql, std::string_view arg)
{
    Outcome out;
    db.query(sql, {arg}, [&out](const Sqlite::Row &r) {
        const JV_UM horse(r[0], true);
        out.add(kv::lists::HorseRowCells(horse, kYear));
    });
    return out;
}

// The 開催 line with Tokyo alone and the 距離 line of 1600 m.
const std::vector<std::string> &TokyoMileLines()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> l = FieldLine("開催", [](kv::search::EditorValues &v) {
            for (std::size_t k = 0; k < v.selected.size(); ++k)
                v.selected[k] = k == 4;
        });
        l.push_back(FieldLine("距離", [](kv::search::EditorValues &v) { v.numbers[0] = v.numbers[1] = "1600"; }).front());
        return l;
    }();
    return lines;
}

Outcome OurMonthSearch(RecordCache &cache)
{
    const Sample &s = sample();
    RecordReaders readers(s.folders, cache);
    const std::vector<std::string> &lines = TokyoMileLines();
    kv::lists::RaceRange range = kv::lists::ReadRaceRange(lines, kYear);
    Outcome out;
    kv::lists::MonthSearch search{readers, cache, s.folders.dataFolder, NoTimeIndex, range, lines, false, false, true, 0,
                                  [](int, int, int, int) { return true; },
                                  [&out](kv::lists::ResultRow row) { out.add(row); }, {}};
    (void)kv::lists::RunMonthSearch(search);
    return out;
}

RaceHorseList SqlRunners(Sqlite &db, std::string_view raceKey)
{
    RaceHorseList runners;
    db.query("SELECT line FROM se WHERE race = ?1 ORDER BY number", {raceKey}, [&runners](const Sqlite::Row &r) {
        runners.push_back(std::make_unique<JV_SE>(r[0], true));
    });
    return runners;
}

std::unique_ptr<JV_HR> SqlPayouts(Sqlite &db, std::string_view raceKey)
{
    std::unique_ptr<JV_HR> hr;
    db.query("SELECT line FROM hr WHERE key = ?1", {raceKey},
             [&hr](const Sqlite::Row &r) { hr = std::make_unique<JV_HR>(r[0], true); });
    return hr;
}

Outcome SqlMonthSearch(Sqlite &db)
{
    Outcome out;
    std::vector<std::string> races;
    db.query("SELECT line FROM ra WHERE course = '05' AND distance = 1600 AND division IN ('7', 'A', 'B') ORDER BY key DESC",
             {}, [&races](const Sqlite::Row &r) { races.emplace_back(r[0]); });
    for (const std::string &line : races) {
        const JV_RA race(line, true);
        const RaceHorseList runners = SqlRunners(db, race.raceKey);
        if (runners.size() != race.runnerCount || runners.empty())
            continue;
        const std::unique_ptr<JV_HR> hr = SqlPayouts(db, race.raceKey);
        out.add(kv::lists::FormatResultRow(race, {}, -1, hr.get(), runners, NoTimeIndex));
    }
    return out;
}

kv::analysis::CourseConditions TokyoTurfMile()
{
    kv::analysis::CourseConditions c;
    c.period = kv::analysis::kPeriodGiven;
    c.fromYear = 1986;
    c.fromMonth = 1;
    c.fromDay = 1;
    c.toYear = kYear;
    c.toMonth = 12;
    c.toDay = 31;
    c.goings = {true, true, true, true};
    c.racecourse = 5;
    c.surface = 1;
    c.distanceFrom = c.distanceTo = 1600;
    c.runnersFrom = 1;
    c.runnersTo = 18;
    return c;
}

Outcome OurCourseAnalysis(RecordCache &cache)
{
    const auto result = kv::analysis::SearchCourseRaces(TokyoTurfMile(), 20241231, sample().folders, cache, NoTimeIndex, {});
    Outcome out;
    for (const auto &row : result.races)
        out.add(row);
    return out;
}

Outcome SqlCourseAnalysis(Sqlite &db)
{
    Outcome out;
    kv::analysis::CourseTallies tallies;
    std::vector<std::string> races;
    db.query("SELECT line FROM ra WHERE course = '05' AND distance = 1600 AND track BETWEEN 10 AND 22 AND division = '7' "
             "ORDER BY key", {}, [&races](const Sqlite::Row &r) { races.emplace_back(r[0]); });
    for (const std::string &line : races) {
        const JV_RA race(line, true);
        const RaceHorseList runners = SqlRunners(db, race.raceKey);
        kv::analysis::RunnerSlots slots{};
        int found = 0;
        for (const auto &r : runners)
            if (r->horseNumber >= 1 && r->horseNumber <= kv::analysis::kRunnerSlots) {
                slots[r->horseNumber - 1u] = r.get();
                ++found;
            }
        if (found != race.runnerCount || race.runnerCount > 18 || race.turfGoing < 1 || race.turfGoing > 4)
            continue;
        const std::unique_ptr<JV_HR> hr = SqlPayouts(db, race.raceKey);
        out.add(kv::analysis::BuildCourseRaceRow(race, slots, hr.get(), 0, 1, NoTimeIndex).race);
        kv::analysis::AddRaceToTallies(tallies, race, slots, hr.get());
    }
    return out;
}

Outcome OurJockeyAnalysis(RecordCache &cache)
{
    RecordReaders readers(sample().folders, cache);
    kv::analysis::AnalysisRequest request;
    request.code = sample().jockey;
    request.period = kv::analysis::PeriodOf(kToday, 6);
    request.currentYear = kYear;
    kv::analysis::PersonTallies tallies(kv::analysis::AnalysisSubject::Jockey);
    kv::analysis::AnalysisResult result;
    kv::analysis::AnalyseJockey(readers, cache, request, tallies, result, {});
    Outcome out;
    for (const auto &row : result.runRows)
        out.add(row);
    return out;
}

Outcome SqlJockeyAnalysis(Sqlite &db)
{
    Outcome out;
    kv::analysis::PersonTallies tallies(kv::analysis::AnalysisSubject::Jockey);
    db.query("SELECT se.line, ra.line, hr.line FROM se JOIN ra ON ra.key = se.race LEFT JOIN hr ON hr.key = se.race "
             "WHERE se.jockey = ?1 AND se.division = '7' ORDER BY se.race",
             {sample().jockey}, [&](const Sqlite::Row &r) {
                 const JV_SE runner(r[0], true);
                 const JV_RA race(r[1], true);
                 std::unique_ptr<JV_HR> hr = r[2].empty() ? nullptr : std::make_unique<JV_HR>(r[2], true);
                 out.add(kv::analysis::JockeyRunRow(runner, race));
                 if (!kv::analysis::NotStarted(runner.abnormalCode))
                     tallies.addJockeyRun(runner, race, hr.get());
             });
    return out;
}

Outcome OurKanaSearch(RecordCache &cache)
{
    kv::search::KanaSearchRequest request;
    request.tab = kv::search::KensakuTab::Horse;
    request.cell = 0;  // ア
    request.youngest = 0;
    request.oldest = 99;
    request.retired = true;
    request.currentYear = kYear;
    Outcome out;
    for (const auto &row : kv::search::RunKanaSearch(request, sample().folders.dataFolder, cache, {}))
        out.add(row);
    return out;
}

Outcome SqlKanaSearch(Sqlite &db)
{
    Outcome out;
    // The names that begin with ア: the range of its two bytes.
    const std::string from = sj("ア"), to = sj("イ");
    db.query("SELECT line FROM umidx WHERE name >= ?1 AND name < ?2", {from, to}, [&out](const Sqlite::Row &r) {
        const std::string_view line = r[0];
        const std::vector<std::string> row{kv::text::FullWidthSpacesToHalf(kv::text::FieldView(line, 11, 18)),
                                           std::string(kv::text::FieldView(line, 99, 1)),
                                           std::string(kv::text::FieldView(line, 98, 1)),
                                           std::string(kv::text::FieldView(line, 1, 10))};
        out.add(row);
    });
    return out;
}

kv::calendar::WeekSearchRequest WeekRequest()
{
    return {sample().weekMeetings, sample().weekDate, 3, sj("ア"), {}};
}

Outcome OurWeekSearch(RecordCache &cache)
{
    RecordReaders readers(sample().folders, cache);
    Outcome out;
    for (const auto &row : kv::calendar::SearchWeekRunners(readers, cache, WeekRequest()))
        out.add(row);
    return out;
}

Outcome SqlWeekSearch(Sqlite &db)
{
    Outcome out;
    const std::string kana = sj("ア");
    const std::string next = std::to_string(std::stoi(sample().weekDate) + 1);
    db.query("SELECT ra.line, se.line, um.line FROM ra JOIN se ON se.race = ra.key JOIN um ON um.id = se.horse "
             "WHERE ra.key >= ?1 AND ra.key < ?2 ORDER BY se.race, se.number",
             {sample().weekDate, next}, [&](const Sqlite::Row &r) {
                 const JV_SE runner(r[1], true);
                 const std::string name = TrimRight(FullWidthSpacesToHalf(runner.horseName));
                 if (!kv::text::ContainsText(name, kana))
                     return;
                 const JV_RA race(r[0], true);
                 const JV_UM horse(r[2], true);
                 out.add(kv::calendar::SearchResultRow(race, runner, name, horse));
             });
    return out;
}

struct SearchCase {
    std::string name;
    std::function<Outcome(RecordCache &)> ours;
    std::function<Outcome(Sqlite &)> sqlite;
    std::vector<fs::path> files;   // what the search reads, found by a first run
};

std::vector<SearchCase> &Cases()
{
    static std::vector<SearchCase> cases = [] {
        std::vector<SearchCase> c;
        c.push_back({"HorseListBySire",
                     [](RecordCache &cache) { return OurHorseList(cache, {sj("父馬No　　 ") + sample().sire}); },
                     [](Sqlite &db) { return SqlHorseList(db, "SELECT line FROM um WHERE sire = ?1 ORDER BY id DESC", sample().sire); },
                     {}});
        c.push_back({"HorseListThreeWins",
                     [](RecordCache &cache) { return OurHorseList(cache, {sj("勝利数　　   3～999")}); },
                     [](Sqlite &db) { return SqlHorseList(db, "SELECT line FROM um WHERE wins >= ?1 ORDER BY id DESC LIMIT 9999", "3"); },
                     {}});
        c.push_back({"MonthSearchCourseDistance", OurMonthSearch, SqlMonthSearch, {}});
        c.push_back({"CourseAnalysis", OurCourseAnalysis, SqlCourseAnalysis, {}});
        c.push_back({"JockeyAnalysis", OurJockeyAnalysis, SqlJockeyAnalysis, {}});
        c.push_back({"KanaSearch", OurKanaSearch, SqlKanaSearch, {}});
        c.push_back({"WeekHorseSearch", OurWeekSearch, SqlWeekSearch, {}});
        return c;
    }();
    return cases;
}

double PeakRssMB()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

enum class Mode { Plain, Cold, Warm, Repeated, SqliteCold, SqliteWarm };

void Run(benchmark::State &state, SearchCase &c, Mode mode)
{
    Outcome outcome;
    double cacheMB = 0;
    switch (mode) {
    case Mode::Plain:
        for (auto _ : state)
            for (const fs::path &file : c.files)
                benchmark::DoNotOptimize(kv::ReadFileBytes(file));
        break;
    case Mode::Cold:
    case Mode::Warm:
        for (auto _ : state) {
            state.PauseTiming();
            if (mode == Mode::Cold)
                kv::benchsupport::DropFromPageCache(c.files);
            auto cache = std::make_unique<RecordCache>(RecordCache::MachineByteLimit());
            state.ResumeTiming();
            outcome = c.ours(*cache);
            state.PauseTiming();
            cacheMB = static_cast<double>(cache->bytesHeld()) / 1e6;
            cache.reset();
            state.ResumeTiming();
        }
        break;
    case Mode::Repeated: {
        RecordCache cache(RecordCache::MachineByteLimit());
        (void)c.ours(cache);
        const std::uint64_t reads = cache.fileReads();
        for (auto _ : state)
            outcome = c.ours(cache);
        cacheMB = static_cast<double>(cache.bytesHeld()) / 1e6;
        state.counters["files_read_again"] = static_cast<double>(cache.fileReads() - reads);
        break;
    }
    case Mode::SqliteCold:
        for (auto _ : state) {
            state.PauseTiming();
            kv::benchsupport::DropFromPageCache(std::vector<fs::path>{sample().sqliteFile});
            state.ResumeTiming();
            Sqlite db(sample().sqliteFile);
            outcome = c.sqlite(db);
        }
        break;
    case Mode::SqliteWarm: {
        Sqlite db(sample().sqliteFile);
        (void)c.sqlite(db);
        for (auto _ : state)
            outcome = c.sqlite(db);
        break;
    }
    }
    if (mode != Mode::Plain)
        state.counters["rows"] = static_cast<double>(outcome.rows);
    if (mode == Mode::Plain) {
        std::uintmax_t bytes = 0;
        for (const fs::path &file : c.files)
            bytes += fs::file_size(file);
        state.counters["files"] = static_cast<double>(c.files.size());
        state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    }
    if (cacheMB > 0)
        state.counters["cache_MB"] = cacheMB;
    state.counters["peak_rss_MB"] = PeakRssMB();
}

const char *ModeName(Mode m)
{
    switch (m) {
    case Mode::Plain: return "PlainRead";
    case Mode::Cold: return "Cold";
    case Mode::Warm: return "Warm";
    case Mode::Repeated: return "Repeated";
    case Mode::SqliteCold: return "SqliteCold";
    case Mode::SqliteWarm: return "SqliteWarm";
    }
    return "";
}

std::string BenchName(const SearchCase &c, Mode m)
{
    return "BM_" + c.name + "/" + ModeName(m);
}

// The files each search reads, from a first run through a fresh cache; both sides' rows counted.
void Prepare()
{
    for (SearchCase &c : Cases()) {
        RecordCache cache(RecordCache::MachineByteLimit());
        const Outcome ours = c.ours(cache);
        c.files = cache.heldFiles();
        std::sort(c.files.begin(), c.files.end());
        Sqlite db(sample().sqliteFile);
        const Outcome theirs = c.sqlite(db);
        std::printf("%-26s %6zu rows (SQLite %6zu) from %4zu files\n", c.name.c_str(), ours.rows, theirs.rows, c.files.size());
    }
}

int Goal(const std::string &what, double value, double limit, const char *unit)
{
    const bool met = value <= limit;
    if (met)
        std::printf("  %-44s %9.3f %s (goal: at most %.3f) met\n", what.c_str(), value, unit, limit);
    else
        std::printf("  %-44s %9.3f %s (goal: at most %.3f) NOT MET by %.2f times\n", what.c_str(), value, unit, limit,
                    value / limit);
    return met ? 0 : 1;
}

// The ten years' first searches, kept beside their database for the thirty years' goal: with
// KV_BENCH_ROOT the ten-year run writes them, the thirty-year run reads them (search name, ms).
fs::path FirstRunsFile()
{
    const char *dir = std::getenv("KV_BENCH_ROOT");
    return dir ? fs::path(dir) / "search10" / "first-runs.txt" : fs::path();
}

std::map<std::string, double> TenYearFirstRuns()
{
    std::map<std::string, double> runs;
    if (FirstRunsFile().empty())
        return runs;
    const std::string text = kv::ReadFileBytes(FirstRunsFile()).value_or(std::string());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        const std::size_t blank = line.find(' ');
        if (blank != std::string::npos)
            runs[line.substr(0, blank)] = std::atof(line.c_str() + blank + 1);
        at = end + 1;
    }
    return runs;
}

int Summary(const kv::benchsupport::SecondsReporter &reporter)
{
    const bool thirty = sample().years >= 30;
    const std::map<std::string, double> tenYearFirst = thirty ? TenYearFirstRuns() : std::map<std::string, double>{};
    std::string firstRuns;
    int failed = 0;
    std::printf("\n%d years; sire %s, jockey %s, week %s\n", sample().years, sample().sire.c_str(), sample().jockey.c_str(),
                sample().weekDate.c_str());
    for (const SearchCase &c : Cases()) {
        auto seconds = [&](Mode m) { return reporter.seconds(BenchName(c, m) + (m == Mode::Cold || m == Mode::SqliteCold ? "/iterations:5" : "")); };
        const double plain = seconds(Mode::Plain), cold = seconds(Mode::Cold), warm = seconds(Mode::Warm),
                     repeated = seconds(Mode::Repeated), sqlCold = seconds(Mode::SqliteCold), sqlWarm = seconds(Mode::SqliteWarm);
        if (plain <= 0 || cold <= 0 || warm <= 0 || repeated <= 0 || sqlCold <= 0 || sqlWarm <= 0)
            continue;
        std::printf("%s: cold %.1f ms, warm %.1f ms, repeated %.2f ms; SQLite cold %.1f ms, warm %.2f ms; plain read %.1f ms\n",
                    c.name.c_str(), cold * 1e3, warm * 1e3, repeated * 1e3, sqlCold * 1e3, sqlWarm * 1e3, plain * 1e3);
        std::printf("  ratios: cold / SQLite cold %.2f, warm / SQLite warm %.2f, repeated / SQLite warm %.2f\n",
                    cold / sqlCold, warm / sqlWarm, repeated / sqlWarm);
        if (!thirty) {
            failed += Goal("warm / plain read", warm / plain, 2.0, "x");
            failed += Goal("warm", warm * 1e3, 100.0, "ms");
            failed += Goal("cold / SQLite cold", cold / sqlCold, 1.0, "x");
            failed += Goal("repeated / SQLite warm", repeated / sqlWarm, 1.0, "x");
            firstRuns += c.name + " " + std::to_string(warm * 1e3) + "\n";
        } else {
            failed += Goal("cold", cold * 1e3, 1000.0, "ms");
            // Without the ten-year run's figures, its goal for a first search stands in.
            const auto first = tenYearFirst.find(c.name);
            if (first != tenYearFirst.end())
                failed += Goal("repeated / ten years' warm", repeated * 1e3 / first->second, 1.0, "x");
            else
                failed += Goal("repeated (ten years' first-search goal)", repeated * 1e3, 100.0, "ms");
        }
    }
    if (!thirty && !FirstRunsFile().empty())
        (void)kv::SaveFileBytes(FirstRunsFile(), firstRuns);
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    sample();   // the database and the SQLite file are made before any timing starts
    Prepare();
    for (SearchCase &c : Cases()) {
        for (Mode m : {Mode::Plain, Mode::Cold, Mode::Warm, Mode::Repeated, Mode::SqliteCold, Mode::SqliteWarm}) {
            auto *b = benchmark::RegisterBenchmark(BenchName(c, m).c_str(), [&c, m](benchmark::State &s) { Run(s, c, m); });
            b->Unit(benchmark::kMillisecond);
            if (m == Mode::Cold || m == Mode::SqliteCold)
                b->Iterations(5);
        }
    }
    kv::benchsupport::SecondsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return Summary(reporter);
}
