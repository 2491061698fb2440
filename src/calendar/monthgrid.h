#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/look/rgb.h"
#include "records/folders.h"

namespace kv::records {
class RecordCache;
}

// The race calendar of one year: every meeting day with its racecourses, each meeting's main race
// and its class. The JRA view has one row per meeting day with up to three meetings side by side;
// the local and overseas view one row per day with that day's main race. Texts are CP932 bytes.
namespace kv::calendar {

enum class CalendarView { Jra = 0, LocalOverseas = 1 };

inline constexpr int kMonthGridColumns = 10;
using MonthGridRow = std::array<std::string, kMonthGridColumns>;

// The years the calendar offers ("yyyy", ascending, each once): those of the race index files
// RA/RA<yyyy>.idx, then those of the schedule files YS/YS<yyyy>.dat; "0000" (the index of the
// races before 1986) is none.
[[nodiscard]] std::vector<std::string> CalendarYears(const std::filesystem::path &dataFolder);

// The year shown first: the current year when offered, else the newest; -1 when none.
[[nodiscard]] int DefaultYearIndex(const std::vector<std::string> &years, std::string_view currentYear);

// The group (0-2) of each of a day's meetings, by their racecourse codes in key order, or -1 for a
// meeting not shown. With every course: group 1 takes the first eastern main course (05, 06, else
// 03, 04), group 2 the first western one (08, 09, else 07, 10), group 3 the first left; a meeting
// still without a group then takes any group left empty. With one course the first meeting goes
// to group 1.
[[nodiscard]] std::array<int, 3> PlaceMeetings(const std::vector<int> &courseCodes, bool allCourses);

struct MonthGrid {
    std::vector<MonthGridRow> rows;  // data rows (the header is not among them)
    bool noData = false;             // the one "ﾃﾞｰﾀがありません。" row
    int selectedRow = -1;            // today's row when the year is the current one
};

// The header texts of the month grid.
[[nodiscard]] MonthGridRow MonthGridHeader();

// Builds the month grid of a year. courseFilter 0 is every course, 1-10 one JRA racecourse (the
// JRA view only). `today` is yyyymmdd. Every file is read through the cache; missing files give
// nothing.
[[nodiscard]] MonthGrid BuildMonthGrid(const records::Folders &folders, records::RecordCache &cache,
                                       std::string_view year, CalendarView view, int courseFilter,
                                       std::string_view today);

// The meeting lines of a year as the grid looks them up (sorted): JRA key (10), class (4), title
// (20), "1"/"0" final results; local and overseas: date, racecourse code, class, title.
[[nodiscard]] std::vector<std::string> MeetingLines(const records::Folders &folders, records::RecordCache &cache,
                                                    std::string_view year, CalendarView view);

// How one cell of the month grid is painted.
struct CalendarCellStyle {
    look::Rgb text = look::kBlack;
    look::Rgb background = look::kWhite;
    bool bold = false;
    bool outlined = false;   // white text with a black outline
};
// The colour of a class text by its grade mark: "Ⅰ" blue, "Ⅱ" red, "Ⅲ" green, else `otherwise`.
[[nodiscard]] look::Rgb GradeMarkColour(std::string_view classText, look::Rgb otherwise);

[[nodiscard]] CalendarCellStyle MonthGridCellStyle(const MonthGridRow &row, int column, bool headerRow);

// Sorts the rows by one column (stable; ascending when `ascending`).
void SortMonthGrid(std::vector<MonthGridRow> &rows, int column, bool ascending);

} // namespace kv::calendar
