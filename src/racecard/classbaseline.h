#pragma once

namespace kv::records {
class JV_RA;
}

namespace kv::racecard {

// The time index a winner of the race's class is expected to run, by surface (turf below track
// code 23, dirt to 49, jump from 50), age group (race type 11 two-year-olds, 12 three-year-olds,
// any other older) and class: 48 to 82, or 0 when the race has no baseline.
[[nodiscard]] int ClassIndexBaseline(const records::JV_RA &race);

} // namespace kv::racecard
