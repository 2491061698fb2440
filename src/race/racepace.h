#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kv::records {
class JV_RA;
class JV_SE;
} // namespace kv::records

// How a race was run: its first and second half against a standard ratio for the surface and
// distance gives a pace class "0" (fastest early pace) to "8" (slowest); with the two best
// last-3-furlong times of its runners it makes the 7-character pace record:
//   1 class "0".."8" or " " when there is none, 2-4 best last 3F in tenths, 5-7 second best
//   (three blanks each when missing).
namespace kv::race {

class TimeFileBlocks;

// First and second half of a race in tenths of a second; both 0 when its distance has no rule.
struct HalfTimes {
    int first = 0;
    int second = 0;
};

// The halves from the lap times in tenths, first lap first. At distances that are not a multiple
// of 200 m the first lap is the short one (100 m, 150 m at 1150 m). Fractions of a lap are taken in
// hundredths and truncated; missing laps count as 0.
[[nodiscard]] HalfTimes HalfTimesFromLaps(int distance, std::span<const int> laps);

// The standard first-to-second-half ratio (x100) of a surface and distance; 0 when there is none.
[[nodiscard]] float StandardHalfRatio(int distance, int trackCode);

// The class of a ratio's distance from the standard: the band edges +-0.75 and +-2.25 ... belong
// to the middle ("4" for -0.75 and 0.75, "3" for -2.25, "5" for 2.25).
[[nodiscard]] char PaceClassForDelta(float delta);

// The class character of a race: " " when it has no halves or its distance no standard ratio.
[[nodiscard]] char PaceClassOfHalves(HalfTimes halves, int distance, int trackCode);

// One runner as the pace record sees it.
struct PaceRunner {
    int lastThreeF = 0;          // tenths, 0 = none
    std::string_view marginCode; // the runner's first margin code
};

// The pace record from a class character and the race's runners.
[[nodiscard]] std::string PaceRecord(char paceClass, std::span<const PaceRunner> runners);

// The halves of a finished race from its lap times and distance.
[[nodiscard]] HalfTimes RaceHalfTimes(const records::JV_RA &race);

// The pace record of a race from its laps and its runners (empty entries are skipped). Entries
// 0 to the race's runner count - 1 are read, and never past the list's end.
[[nodiscard]] std::string RacePaceText(const records::JV_RA &race, std::span<const records::JV_SE *const> runners);
[[nodiscard]] std::string RacePaceText(const records::JV_RA &race,
                                       std::span<const std::unique_ptr<records::JV_SE>> runners);

// The stored pace record of a race from line 1 of its year's pace file: a run of 91-character
// meeting blocks, "*" + mmdd + racecourse code + twelve 7-character pace records. "" when the
// meeting is not in the line; shorter or empty where the block ends early (race numbers outside
// 1-12).
[[nodiscard]] std::string PaceRecordFromPaceLine(std::string_view line, std::string_view raceKey);
// The same from the line's block index.
[[nodiscard]] std::string PaceRecordFromBlocks(const TimeFileBlocks &blocks, std::string_view raceKey);

// The pace class of a past run as the run lists show it: "HA", "HB", "HC" (high), "MA" .. "MC"
// (middle), "SA" .. "SC" (slow) for 0 to 8, " ?" for none or any other value.
[[nodiscard]] std::string PaceClassText(int paceClass);

} // namespace kv::race
