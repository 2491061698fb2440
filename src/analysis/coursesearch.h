#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analysis/courseconditions.h"
#include "analysis/courserows.h"
#include "analysis/coursetallies.h"

namespace kv::records {
class RecordCache;
struct Folders;
} // namespace kv::records

namespace kv::analysis {

// What the search found: the race rows and runner rows in search order, the counters and the
// course choices of the tally panel.
struct CourseSearchResult {
    std::vector<CourseRaceRow> races;
    std::vector<CourseRunnerRow> runners;
    CourseTallies tallies;
    std::vector<std::string> courseItems;
    bool cancelled = false;
};

// The search's side of the progress: `begin` gets the number of month files; `step` is called
// before each file with the number the next race row will have (from 1) and returns false to
// stop there. Either may be empty.
struct CourseSearchProgress {
    std::function<void(int files)> begin;
    std::function<bool(int nextRaceRow)> step;
};

// Scans the monthly race files of the period for finished flat races of the JRA racecourses
// that meet the conditions and whose runner lines are all there, builds their rows and counts
// them. A race without a payout line is kept without returns; a month whose runner file is
// missing gives nothing. upperDate: today as yyyymmdd plus one. The months are searched on
// several threads: timeIndex is called from them at once; progress only on the calling thread.
[[nodiscard]] CourseSearchResult SearchCourseRaces(const CourseConditions &conditions, int upperDate,
                                                   const records::Folders &folders, records::RecordCache &cache,
                                                   const TimeIndexFunction &timeIndex,
                                                   const CourseSearchProgress &progress);

} // namespace kv::analysis
