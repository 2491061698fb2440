#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "records/indexedlines.h"

// The standard lap times of a class group, surface and distance come with the program in one lap
// file per racecourse, SysData/Lap<cc>.dat. Line 1 is an index of 10-character lap keys; the line
// two below an entry's index (entry n: line n + 2) starts with the same key and goes on with one
// 3-character lap time in tenths per lap, first lap first.
//
// The lap key: "T" (track code below 23) or "D"; the distance in four digits; the class group in
// two; the layout digit ("2" straight courses 10 and 29, "1" the outer circuits 12, 13, 16, 18, 19
// and 22, else "0"); "1" for the Oaks-type race (see StandardLapKey) or "0"; "*".
namespace kv::race {

// The class group 0-17 of a race by its race type, youngest-age condition code, grade and class
// level (RaceClassLevel of the condition without grade); -1 when the race has none.
[[nodiscard]] int StandardLapGroup(int raceTypeCode, int condition, std::string_view gradeCode, int level);

// The 10-character lap key.
[[nodiscard]] std::string StandardLapKey(int trackCode, int distance, int group, bool special);

// The standard laps of a lap key from the lines of a lap file: the run of 3-character lap times
// after the key, or "" when the key is not in the index, its data line is missing or does not hold
// the key.
[[nodiscard]] std::string StandardLapsFromLines(const std::vector<std::string> &lines, std::string_view key);
// The same over a lap file as the record cache holds it.
[[nodiscard]] std::string StandardLapsFromFile(const records::IndexedLines &lines, std::string_view key);

// The lap file of a race: Hanshin from December 2006 and Chukyo from 2012 have their rebuilt
// courses' own files (Lap19, Lap17).
[[nodiscard]] std::filesystem::path StandardLapFile(const std::filesystem::path &programFolder,
                                                    std::string_view courseCode, int year, int month);

} // namespace kv::race
