#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/recordreaders.h"

namespace kv::records {
class JV_HR;
class JV_RA;
} // namespace kv::records

// The rows of the race result list. A race-unit row (one per race) has 25 cells, a horse-unit row
// (one run of a horse) 27; texts are Shift-JIS. Some cells carry keys behind the part the grid
// shows, which the links, the marks and the lap picture read back (1-based positions):
//   race unit  0 "No": "99" not marked, " 1".." 5" the mark; 1 "日付": the race key at 11-26;
//              13-15 "１着馬".."３着馬": the horse id at 19-28
//   horse unit 2 "日付": the race key at 11-26; 13 "騎手": the jockey code at 9-13;
//              16 "調教師名": the trainer code at 15-19; 26 "通過順": the horse id at 20-29
namespace kv::lists {

inline constexpr int kRaceColumns = 25;
inline constexpr int kHorseColumns = 27;
using ResultRow = std::vector<std::string>;

// Header captions and column widths in pixels of the two kinds of list.
[[nodiscard]] ResultRow ResultHeaders(bool horseUnit);
[[nodiscard]] std::vector<int> ResultColumnWidths(bool horseUnit);

// The time index of a run from its 28-character key, flat or jump; -1 when it cannot be rated.
using TimeIndexFunction = std::function<float(std::string_view key, bool jump)>;

// What a search hands over for every race (runner -1) or run it accepts: the race, its runner
// list, the runner's position and the race's payouts (null when none).
using AcceptFunction = std::function<void(const records::JV_RA &race, const records::RaceHorseList &runners,
                                          int runner, const records::JV_HR *payout)>;

// Whether a race's runner lines are whole enough to list: a JRA race needs a line for every runner
// of its head count; a local or overseas race (divisions A and B) comes with its JRA runners only,
// so any delivered runner will do.
[[nodiscard]] bool RunnersListable(const records::JV_RA &race, const records::RaceHorseList &runners);
// The same for a race of `runners` runner lines, by its data division and runner count.
[[nodiscard]] bool RunnersListable(std::string_view dataDivision, std::size_t runnerCount, std::size_t runners);

// The runners in result order: by final place, runners without one last, equal places by horse
// number. Indices into `runners`; empty entries are left out.
[[nodiscard]] std::vector<int> RunnersByPlace(const records::RaceHorseList &runners);

// The runners every runner of a race is measured against, as positions in the runner list.
// Winner and runner-up: by arrival order (0 none), the later of equals the winner. Best and
// second-best last 3 furlongs: the later of equal times the best; a runner whose first margin code
// begins with "T" (beaten by a distance) counts only above 34.0 s. Without a candidate a position
// stays at the first runner. Top and lightest weight carried over every runner (scratched ones
// too), in tenths of a kilogram.
struct RaceReference {
    std::size_t winner = 0;
    std::size_t runnerUp = 0;
    std::size_t bestThreeF = 0;
    std::size_t secondThreeF = 0;
    int topWeight = 0;
    int lightestWeight = 9999;
};
[[nodiscard]] RaceReference RaceReferenceOf(const records::RaceHorseList &runners);

// What every horse-unit row of a race is measured against, 14 characters: the running time of the
// winner (4) and of the runner-up (4), the best last 3 furlongs of the race (3) and the second
// best (3), as RaceReferenceOf names them. An empty list gives blanks.
[[nodiscard]] std::string ReferenceText(const records::RaceHorseList &runners);

// One row of the list: a race row when `runner` is -1, else the row of runners[runner] (a runner
// outside the list leaves its run's cells blank). `payout` may be null; `reference` is
// ReferenceText of the race for a runner row.
[[nodiscard]] ResultRow FormatResultRow(const records::JV_RA &race, std::string_view reference, int runner,
                                        const records::JV_HR *payout, const records::RaceHorseList &runners,
                                        const TimeIndexFunction &timeIndex);

// Race key (characters 11-26) of a row's date cell.
[[nodiscard]] std::string RaceKeyOfDateCell(std::string_view cell);

} // namespace kv::lists

namespace kv::lists {

// How many bytes of a data cell the grid shows, -1 the whole text: the keys behind the text stay
// hidden.
[[nodiscard]] int ResultCutLength(bool horseUnit, int col, std::string_view header);

// The screen a cell of a data row links to: kind "" when none. `nameColumnPressed`: the last
// press was on the fixed name column of a horse-unit list.
struct ResultLink {
    std::string kind;   // "UM", "KS", "CH", "RA"
    std::string key;
};
[[nodiscard]] ResultLink ResultCellLink(bool horseUnit, const ResultRow &row, int col, bool nameColumnPressed);

} // namespace kv::lists
