#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lists/racesearch.h"
#include "lists/resultrows.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"

// The race result list's search over the monthly race files with condition lines.
namespace kv::lists {

// What the condition lines of a request say about the range of the search and its unit.
struct RaceRange {
    int fromYear = 1986;
    int toYear = 0;            // the current year unless a date line says otherwise
    int fromMonth = 1;
    int toMonth = 12;
    int fromDay = 1;
    int toDay = 31;
    // Racecourses 01 to 10, then every other racecourse.
    std::array<bool, 11> courses{true, true, true, true, true, true, true, true, true, true, false};
    // 関東馬, 関西馬, 招待馬.
    std::array<bool, 3> affiliations{true, true, true};
    bool indexWanted = false;   // some line holds "指数"
    bool runnerLines = false;   // some line is a runner condition: one row per run
    bool payoutsInLines = false; // some line holds "配当"
};

// Reads the range from the condition lines: the date line ("日付"), the racecourse line
// ("開催"), the east/west line ("東西") and the runner conditions. Years are put in order and
// held to 1985 and later.
[[nodiscard]] RaceRange ReadRaceRange(const std::vector<std::string> &lines, int currentYear);

// The months are searched on several threads: the record cache and timeIndex are called from
// them at once (the time analysis reads through the cache and is safe so); onStep, onRow and
// onAccept are called on the caller's thread only, in the order one pass over the files makes.
struct MonthSearch {
    const records::RecordReaders &readers;
    records::RecordCache &cache;
    std::filesystem::path dataFolder;
    TimeIndexFunction timeIndex;
    RaceRange range;
    std::vector<std::string> lines;  // the condition lines
    bool horseUnit = false;
    bool raceInfoOnly = false;       // runner conditions only choose races
    bool writeRows = true;           // false in the aggregate-only mode
    int rowsBefore = 0;
    // Once per file before it is read (step from 1, file count, the file's year, rows so far),
    // and once every ten lines (step 0); false ends the search.
    std::function<bool(int step, int steps, int year, int rows)> onStep;
    std::function<void(ResultRow row)> onRow;
    // Each accepted race (runner -1) or run, with the race's payouts (null when it has none); set
    // only when the search aggregates, and then payouts are read for horse-unit lists too.
    AcceptFunction onAccept;
};

// The monthly race files to read, newest year first: RA<yyyy><mm>a.dat and, with other
// racecourses, the b file, for the months of the range; files that do not exist are left out.
[[nodiscard]] std::vector<std::filesystem::path> MonthFiles(const std::filesystem::path &dataFolder,
                                                            const RaceRange &range);

// Runs the search; returns the rows counted.
int RunMonthSearch(const MonthSearch &search);

} // namespace kv::lists

namespace kv::lists {

// The record-time search: the races in which the course records of the chosen racecourses were
// set (RC/RC<cc>.dat, newest line first), tested against the distance and age-class lines. Always
// race rows, no row limit. onStep is called once per racecourse (its code, 1-10).
struct RecordTimeSearch {
    const records::RecordReaders &readers;
    records::RecordCache &cache;
    std::filesystem::path dataFolder;
    TimeIndexFunction timeIndex;
    RaceRange range;
    std::vector<std::string> lines;
    std::function<bool(int course, int rows)> onStep;
    std::function<void(ResultRow row)> onRow;
};

// Whether a course record passes the distance ("距離") and age-class ("馬齢条件") lines.
[[nodiscard]] bool CourseRecordMeetsConditions(const std::vector<std::string> &lines, int distance, int trackCode,
                                               int raceTypeCode);

int RunRecordTimeSearch(const RecordTimeSearch &search);

} // namespace kv::lists
