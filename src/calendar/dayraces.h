#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calendar/monthgrid.h"
#include "records/folders.h"

namespace kv::records {
class JV_RA;
class RecordCache;
}

// The races of the day chosen in the race calendar: one column per meeting of that day (in the
// month grid's group order), one row per race. A race cell is a 28-byte display text followed by
// the 16-character race key at bytes 29-44, which the window does not show and the commands read
// back.
namespace kv::calendar {

inline constexpr int kDayRaceRows = 13;     // header + races 1-12
inline constexpr int kDayRaceColumns = 4;   // race number + three meeting groups
inline constexpr std::size_t kRaceCellTextWidth = 28;

// The day chosen in the month grid, as its cells hold it.
struct DaySelection {
    std::string year;                       // "yyyy"
    std::string dateCell;                   // "%2d月%2d日" + marker
    std::array<std::string, 3> courseCells; // columns 1, 4, 7
    CalendarView view = CalendarView::Jra;
    int courseFilter = 0;                   // 0 every course, else the one JRA racecourse
};

struct DayRaceCell {
    std::string text;
    // The link a double click on the race sends: "RA" once results are in (data division 3-7),
    // else "DE" (the race card).
    std::string linkKind;
};

struct DayRaces {
    std::array<std::array<DayRaceCell, kDayRaceColumns>, kDayRaceRows> cells;
    int rowCount = kDayRaceRows;   // the local and overseas view: races + 1
    bool shown = false;            // at least one race was written
};

// The display text of a race cell without its key: the title (15 bytes and a blank), the surface letter,
// the distance ("%4d"), two blanks and "[確]" for final results, "中止" for a cancelled race,
// else the registered runners ("%2d") and two blanks.
[[nodiscard]] std::string RaceCellDisplay(const records::JV_RA &race);
// The whole cell: the display text and the race key.
[[nodiscard]] std::string RaceCellText(const records::JV_RA &race);

// The day as yyyymmdd and its marker ('7' final results, '2' not yet, '3' local and overseas).
[[nodiscard]] std::string DayOfSelection(const DaySelection &day);
[[nodiscard]] char MarkerOfSelection(const DaySelection &day);

// Fills the races of the day from the database, the special registrations (a day known only from
// them), the real-time race lines and the real-time post-time and course changes (only while the
// day's results are not final). Every file is read anew through the cache.
[[nodiscard]] DayRaces BuildDayRaces(const records::Folders &folders, records::RecordCache &cache,
                                     const DaySelection &day);

} // namespace kv::calendar
