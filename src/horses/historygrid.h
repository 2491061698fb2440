#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/look/rgb.h"
#include "records/recordreaders.h"
#include "records/resultstats.h"

// The race history grid of the horse record: one row per past run, newest first, 22 columns. The
// date cell carries the race key after its shown date (bytes 13-28), the jockey cell the jockey
// code after its 8-byte name (9-13), the rival cell the horse id after its 10-byte name (11-20).
namespace kv::horses {

inline constexpr int kHistoryColumns = 22;
inline constexpr int kIndexColumn = 21;
using HistoryRow = std::array<std::string, kHistoryColumns>;

[[nodiscard]] const HistoryRow &HistoryHeaders();
[[nodiscard]] const std::array<int, kHistoryColumns> &HistoryColumnWidths();

// The first header click sorts ascending, except the time index, which sorts best first.
[[nodiscard]] std::array<bool, kHistoryColumns> InitialSortAscending();

// The date list: "未出走" alone for a horse without runs, else "全データ" and the run dates
// ("%4d/%2d/%2d") from the newest to the oldest.
[[nodiscard]] std::vector<std::string> DateListItems(const records::HistoryList &history);

// The item to select: the run dated `selectRaceDate` (yyyymmdd), else 0 ("全データ"); -1 when the
// horse has no runs.
[[nodiscard]] int DateListSelection(const records::HistoryList &history, std::string_view selectRaceDate);

// The date the horse is looked at: the selected run date as yyyymmdd, or `today` with
// "全データ" (or nothing) selected.
[[nodiscard]] std::string AsOfDate(const std::vector<std::string> &items, int selection, std::string_view today);

// The texts of one run's row.
[[nodiscard]] HistoryRow HistoryRowOf(const records::JV_KRS &run);

// The corner positions "%2d" joined by "-" from the first known corner on, blanks before it.
[[nodiscard]] std::string CornerText(const records::JV_KRS &run);

// The rows shown for date-list item `selection` (0 all runs, k the runs older than the k-th
// newest, -1 none), newest first. Each run shown is counted into `stats` (reset by the caller).
struct HistoryFill {
    std::vector<HistoryRow> rows;
    bool debutWasJump = false; // the horse's first run, listed, was a jump race
};
[[nodiscard]] HistoryFill FillHistory(const records::HistoryList &history, int selection, records::ResultStats &stats);

// How one data cell is painted; the texts are the cells of the row as the grid holds them now.
struct HistoryCellStyle {
    look::Rgb font = look::kBlack;
    look::Rgb background = look::kWhite;
    bool bold = false;
    bool hot = false;   // may show the selection colour
    int textLength = -1; // bytes drawn, -1 all
};
[[nodiscard]] HistoryCellStyle HistoryCellStyleOf(const HistoryRow &row, int col, bool gridTouched);

// The link of a cell: "KS" and the jockey code in the jockey column, "UM" and the rival's id in
// the rival column, else "RA" and the race key of the date cell. The key may be empty.
struct HistoryLink {
    std::string kind;
    std::string key;
};
[[nodiscard]] HistoryLink HistoryCellLink(const HistoryRow &row, int col);

} // namespace kv::horses
