#pragma once

#include <string>
#include <string_view>

namespace kv::klvfetch {

// Whether a runner's line is a run worth keeping in its horse's history: the race was run and
// the runner has its result (data division 5, 6 or 7 in the database, A and B for local and
// overseas races). Card-stage entries, cancelled races and deleted records are no runs.
[[nodiscard]] bool IsFinishedRun(std::string_view seLine);

// The KRS line (203 characters: one past run of a horse, key horse id + race key) of a runner
// from its race's RA line and its SE line, copied field by field from the two. Empty when either
// line is not of its kind's length or they are of different races.
//
// Beside the fields every reader knows, the line carries at 66 the weather code, at 68-70 the
// runner's own last 4 furlongs, at 71-73 the race's last 3 furlongs, at 187 the dead-heat flag and
// at 188-202 the runner's body-weight change (4) followed by blanks.
[[nodiscard]] std::string MakeKRSLine(std::string_view raLine, std::string_view seLine);

// The KRS key (horse id + race key) of a runner's line.
[[nodiscard]] std::string KRSKeyOfRunner(std::string_view seLine);

} // namespace kv::klvfetch
