#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/look/rgb.h"

// The grid of this week's races window: how its cells are painted, the check marks that choose
// the races of the text exports, and what a cell opens. The grid has two modes. The race list
// has column 0 for the race number and a block of six columns per racecourse c = 0-2 from column
// 6c+1: title (the title padded to 12 bytes, then the hidden race key), class, distance,
// runners, post time and the check column "選". The horse search has the eleven columns of
// WeekSearchColumns. Texts are CP932 bytes.
namespace kv::calendar {

// A grid cell as the painter gets it: (col, row) -> text; an empty text outside the grid.
using WeekCellText = std::function<const std::string &(int col, int row)>;

// The part of a race-list block a column is; column 0 is Number.
enum class WeekColumn { Number, Title, Class, Distance, Runners, PostTime, Check };
[[nodiscard]] WeekColumn WeekColumnOf(int col);

// How a body cell is drawn.
enum class WeekCellPaint {
    Plain,       // the standard table cell, from one pixel below the top
    Badge,       // filled, the text bold at (3, 4): outlined when white, plain otherwise
    RaceNumber,  // filled whole with a raised edge, outlined text at (2, 4)
    Check,       // a grey separator at the right edge, then the standard cell inside
};

struct WeekCellLook {
    look::Rgb background = look::kWhite;
    look::Rgb text = look::kBlack;
    bool bold = false;
    bool highlight = true;   // a selected cell takes the selection colour
    WeekCellPaint paint = WeekCellPaint::Plain;
    int textLength = -1;     // bytes shown (the cell painter's rule); -1 the whole text
    bool fillWhole = false;  // a badge filled up to its top edge
};

// What the post-time colour compares with: the chosen day and today (yyyymmdd) and the time now.
struct WeekClock {
    std::string chosenDate;
    std::string today;
    int nowMinutes = 0;   // hour x 60 + minute
};

// A later day black, an earlier one light grey; on the day by the minutes m left to the post
// time: past grey, up to 10 red, up to 30 blue, later green. "中止" counts as 00:00.
[[nodiscard]] look::Rgb PostTimeColour(std::string_view cell, const WeekClock &clock);

// Background of a class cell: "Ⅰ" blue, "Ⅱ" red, "Ⅲ" green, "ＯＰ" black, another text grey,
// a full-width blank white.
[[nodiscard]] look::Rgb ClassCellColour(std::string_view cell);

// The look of a body cell (row 1 on) of the race list.
[[nodiscard]] WeekCellLook RaceListCellLook(const WeekCellText &cell, int col, int row, const WeekClock &clock);
// The look of a body cell of the horse search list.
[[nodiscard]] WeekCellLook SearchListCellLook(const WeekCellText &cell, int col, int row);

// The header gradient of a race-list header cell (top to bottom): the check columns blue, the
// others orange.
struct WeekHeaderColours {
    look::Rgb top;
    look::Rgb bottom;
};
[[nodiscard]] WeekHeaderColours RaceListHeaderColours(int col);

// The check marks. A check cell holds "◎" (chosen) or "　".
[[nodiscard]] bool IsCheckColumn(int col);
// What a click on a check cell makes of it: "　" becomes "◎", anything else "　".
[[nodiscard]] std::string ToggledCheckMark(std::string_view cell);
// The chosen races themselves are read off the check cells by ChosenRaceKeys (textexport.h).
// What a click on the course's "選" header makes of one row's check cell: all cleared when the
// course counted as all chosen, else every race with a post time chosen (others keep `cell`).
[[nodiscard]] std::string CourseCheckAfterHeaderClick(bool allChosen, std::string_view postTime, std::string_view cell);

// What the current cell opens: "DE" (race card) or "RA" (race result) with its race key, or in
// the search list "UM" with the horse id from the horse's columns. Nothing for the header row,
// column 0, a blank cell, the post-time and check columns and the search list's horse number.
struct WeekLink {
    std::string kind;
    std::string key;
    friend bool operator==(const WeekLink &, const WeekLink &) = default;
};
[[nodiscard]] std::optional<WeekLink> WeekCellLink(const WeekCellText &cell, bool searchMode, int col, int row,
                                                   std::string_view kind);

// Whether the hover selection passes over a column: the race list's check columns, whose
// selection would toggle the mark.
[[nodiscard]] bool HoverSkipsColumn(bool searchMode, int col);

} // namespace kv::calendar
