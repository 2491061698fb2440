#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/persontallies.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/jv_um.h"

// The rows of the trainer and jockey analyses' grids: the stable's horses and the runs. Cells that
// lead to a record carry its key behind the shown text at a fixed position (a horse id behind the
// padded name, a race key behind the date, a person's code behind the short name). Shift-JIS.
namespace kv::analysis {

inline constexpr int kHorseColumns = 14;
inline constexpr int kTrainerRunColumns = 12;
inline constexpr int kJockeyRunColumns = 11;

using GridRow = std::vector<std::string>;

struct GridColumn {
    const char *caption;  // UTF-8
    int width;
};
[[nodiscard]] const std::vector<GridColumn> &HorseColumns();
[[nodiscard]] const std::vector<GridColumn> &RunColumns(AnalysisSubject subject);

// A horse of the stable; currentYear (of today's date) gives its age.
[[nodiscard]] GridRow HorseRow(const records::JV_UM &horse, int currentYear);

// Whether a run did not start: scratched (1) or excluded before (2) or at (3) the start.
[[nodiscard]] bool NotStarted(int abnormalCode);

// The "前走" / "２走前" cell of a previous run: interval in days (right-aligned in 3, "999" from
// 1000 days), surface letter T / D / J, the first two digits of the distance, the class mark
// (2), the place (2), the jockey's short name (8), then the race key (16). Empty without a run.
[[nodiscard]] std::string PreviousRunCell(const records::JV_KRS *run, int days);

// A run of the trainer's horse from its history, with the previous started runs.
[[nodiscard]] GridRow TrainerRunRow(const records::JV_UM &horse, const records::JV_KRS &run, const PreviousRuns &previous);

// A run of the jockey: the runner and its race.
[[nodiscard]] GridRow JockeyRunRow(const records::JV_SE &runner, const records::JV_RA &race);
[[nodiscard]] GridRow JockeyRunRow(const JockeyRun &run);

// The link a grid cell opens. kind empty: none; noData: the cell is a previous-run cell without
// a run (the no-race message instead).
struct CellLink {
    std::string kind;
    std::string key;
    std::string horseStatsDate;  // "UM" from the runs grid
    std::string markHorseId;     // "RA": the runner to mark
    bool noData = false;
};
[[nodiscard]] CellLink HorseGridLink(const GridRow &row, int col);
[[nodiscard]] CellLink RunGridLink(AnalysisSubject subject, const GridRow &row, int col);

// What a horse or runs cell shows of its text: the date 10 bytes, the parents and the owner 18,
// the person of the runs grid 8, the name column 20, else all of it (-1).
[[nodiscard]] int ShownLength(bool horseGrid, int col);

// The window's figures line: starts (5), "戦　", then 1st, 2nd, 3rd (4 each) and the rest (5).
[[nodiscard]] std::string FiguresText(int starts, const FinishTally &totals);

// "調教師成績分析：" / "騎手成績分析：" + the person's name.
[[nodiscard]] std::string AnalysisCaption(AnalysisSubject subject, std::string_view name);
// The name panel: the affiliation ("美浦", "栗東" or the invitation region) + " " + the name, cut
// to 17 (trainer) or 25 (jockey) bytes.
[[nodiscard]] std::string NamePanelText(AnalysisSubject subject, int affiliationCode, std::string_view invitedFrom,
                                        std::string_view name);

} // namespace kv::analysis
