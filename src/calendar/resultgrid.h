#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/look/rgb.h"
#include "calendar/raceresult.h"

// The result grid of the race result window: one row per runner slot in finishing order, 13
// columns. The horse name cell carries the horse id after its 24 shown bytes, the jockey cell the
// jockey code after its 13.
namespace kv::calendar {

inline constexpr int kResultColumns = 13;
using ResultRow = std::array<std::string, kResultColumns>;

[[nodiscard]] std::array<int, kResultColumns> ResultColumnWidths();
[[nodiscard]] ResultRow ResultHeader(const records::JV_RA &race);

// The slot shown on each row: filled before empty, placed before unplaced, lower places first,
// equal places by horse number; then empty rows move up where a runner's place lies below its row.
[[nodiscard]] std::vector<int> ResultRowOrder(const RaceResult &result);

// The lowest and second-lowest last-3-furlong times (tenths; 999 when none).
struct BestLastThreeF {
    int best = 999;
    int second = 999;
};
[[nodiscard]] BestLastThreeF BestLastThreeFTimes(const RaceResult &result);

// The time index of a run from its key (-1 when it cannot be rated): flat and jump.
struct TimeIndexSource {
    std::function<float(std::string_view)> flat;
    std::function<float(std::string_view)> jump;
};

// The index cell of a runner: "" without an index (results not final or not rated), "+nn" with a
// late-speed bonus, else the index in three characters.
[[nodiscard]] std::string TimeIndexCell(const RaceResult &result, const records::JV_SE &runner, int winnerTime,
                                        const BestLastThreeF &best, int paceClass, const TimeIndexSource &index);

// The texts of one runner's row (the empty slot: one blank in the name column).
[[nodiscard]] ResultRow ResultRunnerRow(const records::JV_SE *runner, const std::string &indexCell);

struct ResultGrid {
    std::vector<int> order;            // slot of each data row
    std::vector<ResultRow> rows;       // data rows
    BestLastThreeF best;
};
// The whole grid. paceRecord is the race's stored pace record ("" when none).
[[nodiscard]] ResultGrid BuildResultGrid(const RaceResult &result, std::string_view paceRecord,
                                         const TimeIndexSource &index);

// Colours of one data cell. `row` is the 1-based grid row.
struct ResultCellStyle {
    look::Rgb text = look::kBlack;
    look::Rgb background = look::kWhite;
    bool bold = false;
    bool outlined = false;
};
[[nodiscard]] ResultCellStyle ResultCellStyleOf(const records::JV_SE *runner, int column, int row, bool selected,
                                                bool selectionEnabled, bool marked, std::string_view text);

// The link of a clicked cell: "KS" with the jockey code in the jockey column, else "UM" with the
// horse id; kind "" when the cell names neither.
struct ResultLink {
    std::string kind;
    std::string key;
};
[[nodiscard]] ResultLink ResultCellLink(const ResultRow &row, int column);

// The grid's hint: subtitle, main title and the bracket text.
[[nodiscard]] std::string ResultGridHint(const records::JV_RA &race);

} // namespace kv::calendar
