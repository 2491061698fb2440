#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/raceresult.h"
#include "calendar/resultgrid.h"
#include "platform/look/rgb.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"

namespace kv::records {
class IndexedLines;
class RecordReaders;
}

// One meeting day's results "成績一覧": every race of the day at one racecourse with its first five
// finishers and its payouts, in blocks of six grid rows (the race row, then five runner rows).
// Cells that lead to a record carry its key behind the part that is drawn: the race key at bytes
// 5-20 of the race row's runner-count cell, the horse id at bytes 31-40 of a runner's name cell,
// the jockey code at bytes 11-15 of its jockey cell.
namespace kv::calendar {

// A race of the day as the window and its statistics use it.
struct DayRace {
    records::JV_RA race;
    // Slot k holds horse number k + 1.
    std::array<std::unique_ptr<records::JV_SE>, kRunnerSlots> runnerSlots;
    std::unique_ptr<records::JV_HR> payout;   // null when the race has no valid payout line

    // The runners in horse-number order.
    [[nodiscard]] std::vector<const records::JV_SE *> runners() const;
};

// The races of a meeting (10 characters: yyyymmdd and the racecourse code) that have results
// (data division 3 or above) and a runner line for each of their runners, in file order, read
// from the whole day's RA, SE and HR lines. Invalid lines, races without results and races whose
// runner lines fall short are left out silently.
[[nodiscard]] std::vector<DayRace> DayRacesFrom(const records::IndexedLines &raLines, const records::IndexedLines &seLines,
                                                const records::IndexedLines *hrLines, std::string_view meetingKey);

// The same from the database or the real-time files, whichever holds the day's results; nothing
// (std::nullopt) when neither has them or the runner or payout file is missing or empty.
[[nodiscard]] std::optional<std::vector<DayRace>> LoadDayRaces(const records::RecordReaders &readers,
                                                               std::string_view meetingKey);

// The notice when a meeting has no results to show.
[[nodiscard]] std::string NoDayResultsMessage();

// The meeting-day box's item of a meeting key: "yyyy年 m月 d日　" and the racecourse name.
[[nodiscard]] std::string MeetingDayItem(std::string_view meetingKey);

// The surface bar: 0 every race, 1 turf, 2 dirt, 3 jump.
inline constexpr int kSurfaceFilters = 4;
// Whether a race row passes the filter, by its surface cell ("芝", "ダ" or "障" in it).
[[nodiscard]] bool SurfaceCellPasses(std::string_view surfaceCell, int filter);
// Whether a race passes the filter, by its track code (turf below 23, dirt 23-49, jump from 50).
[[nodiscard]] bool TrackPasses(int trackCode, int filter);

inline constexpr int kDayResultColumns = 10;
inline constexpr int kDayRaceBlockRows = 6;
using DayResultRow = std::array<std::string, kDayResultColumns>;

[[nodiscard]] std::array<int, kDayResultColumns> DayResultColumnWidths();
[[nodiscard]] DayResultRow DayResultHeader();

// The slots of a race's runners in finishing order: placed runners by place, then those without
// a place; equal places by horse number.
[[nodiscard]] std::vector<int> FinishingOrder(const DayRace &day);

// The data rows (grid rows 1 on): six per race; a cancelled race (data division "9") shows only
// its race row, a race of fewer than five runners leaves the rest of its block empty.
[[nodiscard]] std::vector<DayResultRow> BuildDayResultRows(const std::vector<DayRace> &races);

// The weight carried as shown: "55.5" for 555, "55" and two blanks for 550.
[[nodiscard]] std::string WeightCarriedText(std::string_view tenths);

// What a cell of the result grid looks like. `row` is the grid row (0 the header); `passes` is
// whether the race of a race row passes the surface filter.
enum class DayCellKind { Header, Race, Runner };
struct DayResultCellStyle {
    DayCellKind kind = DayCellKind::Header;
    look::Rgb background = look::kWhite;
    look::Rgb text = look::kBlack;
    int textLength = -1;   // bytes drawn, -1 the whole text
};
[[nodiscard]] DayResultCellStyle DayResultCellStyleOf(int col, int row, std::string_view text, bool passes);

// The record behind a cell (row 1 on, into the data rows): "RA" with the race key on a race row,
// "KS" with the jockey code in a runner's jockey column, else "UM" with the horse id; kind "" for
// a cancelled race, an empty runner row or a cell outside the rows.
[[nodiscard]] ResultLink DayResultCellLink(const std::vector<DayResultRow> &rows, int col, int row);

} // namespace kv::calendar
