#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "lists/horselist.h"
#include "platform/look/rgb.h"
#include "records/resultstats.h"

namespace kv::records {
class JV_KRS;
class RecordReaders;
} // namespace kv::records

// The run aggregation of the horse list: every past run (KRS) of every listed horse added to one
// results-by-condition record, and the graded-stakes runs among them for the graded grid.
namespace kv::lists {

// One graded-stakes run of a listed horse (grade A, B, C, F, G or H).
struct GradedRun {
    std::string raceKey;      // 16 characters
    std::string shortName;    // the run record's short race name
    std::string gradeCode;    // one letter
    std::string horseId;
    std::string horseName;    // the list row's name cut or padded to 18 bytes
    char sexCode = ' ';       // '1' 牡, '2' 牝, '3' ｾﾝ, else a blank
    std::string jockeyCode;   // 5 characters
    std::string jockeyName;   // 8 bytes
    std::string weightCarried; // 3 digits, tenths of a kilogram
    std::string timeText;     // m ss s; "0000" when none
    int distance = 0;
    int trackCode = 0;
    int runners = 0;
    int going = 0;
    int horseNumber = 0;
    int bracket = 0;
    int abnormalCode = 0;
    int finalPlace = 0;
    int popularity = 0;
};

// What the aggregation reads of a list row: the name (column 0), the sex and age (column 1) and
// the horse id (column 15).
struct ListedHorse {
    std::string name;
    std::string sexAge;
    std::string horseId;
};
[[nodiscard]] ListedHorse ListedHorseOf(const HorseRow &row);

struct HorseAggregation {
    records::ResultStats stats; // in list mode
    std::vector<GradedRun> graded;
    HorseAggregation();
};

// Adds one horse's KRS lines (any order; lines that do not parse add nothing): the oldest run
// counts as a first start, each later one with the days since the run before minus 2.
void AggregateHorseRuns(const ListedHorse &horse, const std::vector<std::string> &krsLines, HorseAggregation &into);

// The whole list: `progress` is called before each horse (1-based), on the calling thread, and
// false stops the loop; what was added until then stays. The runs are read on `threads` threads
// (RunInOrder's count: 0 the machine's cores, 1 the calling thread alone).
[[nodiscard]] HorseAggregation AggregateHorseList(const std::vector<ListedHorse> &horses,
                                                  const records::RecordReaders &readers,
                                                  const std::function<bool(int n, const ListedHorse &)> &progress,
                                                  std::size_t threads = 0);

// The progress caption of row n of `count`: " " + n in 5 + "/" + count in 5 + " " + the name in
// 10 bytes (full-width blanks) + " 集計中...".
[[nodiscard]] std::string AggregationCaption(int n, int count, const std::string &name);

// ---- The graded grid ------------------------------------------------------------------------

inline constexpr int kGradeColumns = 16;
using GradeRow = std::array<std::string, kGradeColumns>;

[[nodiscard]] const GradeRow &GradeHeaders();
[[nodiscard]] const std::array<int, kGradeColumns> &GradeWidths();
// Bytes of a cell the grid shows; -1 the whole text.
[[nodiscard]] int GradeCutLength(int col);

// The 16 cells of a graded run; 日付 carries the race key from byte 11, 馬名 the horse id from
// byte 21, 騎手 the jockey code from byte 9.
[[nodiscard]] GradeRow GradeRowCells(const GradedRun &run);

struct GradeCellLook {
    look::Rgb text = look::kBlack;
    look::Rgb background = look::kWhite;
    bool bold = false;
    bool mayHighlight = true; // the selected cell may take the selection colour
};
// The look of a data cell by its column and the row's 条件, 性齢 and own text.
[[nodiscard]] GradeCellLook GradeCellLookOf(int col, const GradeRow &row);

struct GradeLink {
    std::string kind; // "RA", "KS" or "UM"
    std::string key;
    std::string horseId; // the row's horse, for the race result to select and mark
};
// What a click on a data cell opens: columns 0-5 the race, 13 the jockey, the others the horse.
[[nodiscard]] GradeLink GradeCellLink(const GradeRow &row, int col);

} // namespace kv::lists
