#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/resultrows.h"
#include "records/recordreaders.h"

// The race result list's request and its search over a list of race keys.
namespace kv::lists {

// A request as the opener left it: a header line, then its lines. The header is read by the words
// it contains and by its last two characters.
struct RListRequest {
    bool newList = false;          // "新規" or "集計": the rows (and marks) start again
    bool resetAggregates = false;  // "新規"
    bool raceKeys = false;         // "成績": the lines are race keys, one row per race
    bool horseRuns = false;        // "競走馬": the lines are race keys, one row per run
    std::string horseName;         // "新規競走馬" + name: only that horse's runs ("" every runner)
    bool raceInfoOnly = false;     // second-last character "1"
    bool recordTime = false;       // last character "1"
    std::vector<std::string> lines;  // the lines after the header
};

// An empty list gives a request without words (an appending search with no lines).
[[nodiscard]] RListRequest ReadRListRequest(std::vector<std::string> lines);

// A horse-run request makes horse-unit rows; a race-key request race-unit rows.
[[nodiscard]] inline bool HorseUnitOf(const RListRequest &request) { return request.horseRuns; }

// Rows stop at 9999 unless only the aggregates are made.
inline constexpr int kRowLimit = 9999;

struct KeyListSearch {
    const records::RecordReaders &readers;
    TimeIndexFunction timeIndex;
    bool horseUnit = false;
    std::string horseName;         // as ShownName gives it; "" every runner
    bool writeRows = true;         // false in the aggregate-only mode: rows are counted, not made
    int rowsBefore = 0;            // rows already in the list (the limit counts them)
    // Called once per key before it is read, with the step number from 1 and the key count;
    // false ends the search (cancel).
    std::function<bool(int step, int steps)> onStep;
    std::function<void(ResultRow row)> onRow;
    // Each accepted race or run when the search aggregates (see MonthSearch::onAccept).
    AcceptFunction onAccept;
};

// Searches the races of the keys in ascending key order, each once. A key without a race line, a
// race whose results are not final (data division other than "7", "A", "B") or whose runner
// lines are incomplete gives nothing. Returns the number of rows counted.
int RunKeyListSearch(const KeyListSearch &search, const std::vector<std::string> &keys);

} // namespace kv::lists
