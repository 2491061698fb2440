#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lists/checktallies.h"
#include "lists/monthsearch.h"
#include "prediction/tyosou.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"

// The prediction check: the program's own prediction over past races, judged against their
// payouts. The races are those of the monthly race files (the JRA racecourses' a-files) that pass
// the request's condition lines, newest year first and the months of each year in order.
namespace kv::lists {

struct RaceCheckContext;

// The years, months, days and racecourses a check covers, from its condition lines (the last
// date line and the last racecourse line win): the date line ("日付") sets the six numbers, a
// full-width blank in a cell of the racecourse line ("開催") drops that racecourse. A to-year
// below the from-year checks the from-year only; years before 1986 are never checked. Without a
// date line: 1986 to currentYear, every month and day. The eleventh racecourse slot stays off.
[[nodiscard]] RaceRange ReadCheckRange(const std::vector<std::string> &lines, int currentYear);

// The engine as the check calls it over a prepared race: true when it reached its bet stage; it
// fills the records and the 38-word bet block. Tests give scores and bets of their own.
using CheckPredictFunction = std::function<bool(const RaceCheckContext &context, prediction::TYosouArray &yosou,
                                                std::array<std::int32_t, 38> &bets)>;

// PredictRace over the prepared race, as the race card calls it.
[[nodiscard]] CheckPredictFunction EngineCheckPrediction();

struct PredictionCheck {
    const records::RecordReaders &readers;
    records::RecordCache &cache;
    std::filesystem::path dataFolder;
    RaceRange range;
    std::vector<std::string> lines;   // the condition lines, the request's header line dropped
    CheckPredictFunction predict;     // none: EngineCheckPrediction()
    // Once per file before its races are scored (step from 1, the file count, the file's year and
    // the races counted so far), and before every tenth line of a file (step 0); false ends the
    // check.
    std::function<bool(int step, int steps, int year, int races)> onStep;
    // Once per prepared race before it is scored.
    std::function<void()> pumpEvents;
    // After each scored race whose 全レース 単勝 race count is a multiple of 5 (0 included).
    std::function<void(const CheckTallies &tallies)> onRefresh;
    // The threads that prepare the races (0: the machine's cores; 1: all on the calling thread).
    // Every call back and the prediction run on the calling thread, in the races' order.
    std::size_t threads = 0;
};

// Runs the check into `tallies` (cleared first). Races whose payouts are missing, whose runner
// lines do not match the runner count or number 28 or more, that fail a condition line or that
// cannot be prepared are skipped without a word.
void RunPredictionCheck(const PredictionCheck &check, CheckTallies &tallies);

} // namespace kv::lists
