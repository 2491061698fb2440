#pragma once

#include <cstddef>
#include <string_view>

#include "records/recordreaders.h"

namespace kv::race {
class TimeAnalysis;
}

namespace kv::horses {

// The horse's past runs, oldest first (sorted by race key), each parsed in full with its pace
// class (the digit of the race's pace record, -1 when there is none) and its time index set. A
// line of the wrong length is left out; a horse without runs gives an empty list.
[[nodiscard]] records::HistoryList LoadRunHistory(const records::RecordReaders &readers,
                                                  const race::TimeAnalysis &time, std::string_view horseId);

// Whether the horse started in the run: not when the data division (a digit) is 2 or less, nor
// when the run was scratched or excluded (abnormal codes 1-3).
[[nodiscard]] bool RunWasStarted(const records::JV_KRS &run);

// Days from the horse's most recent older run that did not end in a scratch or exclusion to run
// `index` of the oldest-first history, minus 2; -1 for the oldest run or when no such run exists.
[[nodiscard]] int RunInterval(const records::HistoryList &history, std::size_t index);

} // namespace kv::horses
