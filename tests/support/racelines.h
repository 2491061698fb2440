#pragma once

#include <string>
#include <string_view>

#include "records/recordbuilder.h"

// Builders of the local lines a race needs, with their keys filled in; tests set what else
// matters to them and take localLine().
namespace kv::testsupport {

// An RA line of a race: key, data division, creation date.
[[nodiscard]] records::RecordBuilder RaceBuilder(std::string_view raceKey, std::string_view division);

// An SE line of one runner.
[[nodiscard]] records::RecordBuilder RunnerBuilder(std::string_view raceKey, std::string_view horseId,
                                                   int horseNumber, std::string_view division);

// A UM line of a horse.
[[nodiscard]] records::RecordBuilder HorseBuilder(std::string_view horseId);

// A KRS line: one past run of a horse in the race of raceKey, finished at `place`.
[[nodiscard]] records::RecordBuilder RunBuilder(std::string_view horseId, std::string_view raceKey,
                                                int place);

// An RC line: a course record of `time` (m sss) set in the race of setInRace, for turf (track 11)
// races of three-year-olds and up over 1600 m; record kind 2, record division 2.
[[nodiscard]] records::RecordBuilder CourseRecordBuilder(std::string_view setInRace, int time);

// The line of a race-keyed record (HR, O1-O6, WH, TC, CC) with key and division only.
[[nodiscard]] records::RecordBuilder RaceKeyedBuilder(std::string_view kind, std::string_view raceKey,
                                                      std::string_view division);

} // namespace kv::testsupport
