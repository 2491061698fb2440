#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysisperiod.h"
#include "analysis/analysisrows.h"
#include "analysis/persontallies.h"
#include "records/recordreaders.h"

// The collection of a trainer's or a jockey's runs over a period. The trainer's runs come from
// the run histories of the horses that ran or were entered for the stable in the period (found
// in the monthly runner files); the jockey's runs are the runner lines themselves, each with its
// race (required) and its payouts.
namespace kv::analysis {

// The long job's side of the progress panel. Each may be empty.
struct AnalysisProgress {
    std::function<bool()> cancelled;                // asked before each step
    std::function<void(int maximum)> start;         // a new pass of that many steps
    std::function<void(const std::string &caption)> step;  // the panel's text; one step done
};

struct AnalysisRequest {
    std::string code;          // the person's 5-character code
    AnalysisPeriod period;
    int currentYear = 0;       // for the horse grid's ages
};

struct AnalysisResult {
    std::vector<GridRow> horseRows;  // trainer: one per horse of the stable, in id order
    std::vector<GridRow> runRows;    // in collection order
    int notStarted = 0;              // runs scratched or excluded before the start
    [[nodiscard]] int starts() const { return static_cast<int>(runRows.size()) - notStarted; }
};

// The message of an analysis that found nothing: no horse (trainer) or no run (jockey).
[[nodiscard]] const std::string &EmptyResultMessage(AnalysisSubject subject);

// The runs grid of the trainer stops taking horses once this many rows are filled.
inline constexpr int kTrainerRunRowLimit = 9999;

// Fills result and tallies (emptied first). A cancel keeps what was collected until then.
// The monthly files are read whole through the cache.
void AnalyseTrainer(const records::RecordReaders &readers, records::RecordCache &cache, const AnalysisRequest &request,
                    PersonTallies &tallies, AnalysisResult &result, const AnalysisProgress &progress);
void AnalyseJockey(const records::RecordReaders &readers, records::RecordCache &cache, const AnalysisRequest &request,
                   PersonTallies &tallies, AnalysisResult &result, const AnalysisProgress &progress);

// The runs of one horse for the trainer, newest first, down to the period start; each started
// run feeds the tallies. Returns the number of rows whose run did not start.
int BuildTrainerResultRows(const records::RecordReaders &readers, const records::JV_UM &horse, std::string_view trainerCode,
                           std::string_view periodStart, PersonTallies &tallies, std::vector<GridRow> &rows);

} // namespace kv::analysis
