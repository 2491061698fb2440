/*
 * Decides how one grid cell looks, what a click makes of a check mark and what a cell opens,
 * working from the cell texts alone. The texts double as data: the surface sign in a distance cell
 * colours its neighbours, and the bytes behind a title carry the race key. Both look functions
 * start from a default WeekCellLook, change what the column needs and share ClassLook and
 * SurfaceColour. The only state kept between calls is a few converted CP932 literals. The race
 * list's byte offsets and columns must agree with the cells BuildWeekRaceList writes.
 */
#include "calendar/weekgrid.h"

#include "calendar/monthgrid.h"
#include "platform/look/bracketcolours.h"
#include "platform/look/placecolours.h"
#include "platform/text/cp932.h"
#include "records/field.h"

namespace kv::calendar {

namespace {

constexpr look::Rgb kDarkGreen{48, 112, 48};
constexpr look::Rgb kGreen{0, 128, 0};
constexpr look::Rgb kRed{255, 0, 0};
constexpr look::Rgb kBlue{0, 0, 255};
constexpr look::Rgb kGrey{128, 128, 128};
constexpr look::Rgb kLightGrey{192, 192, 192};
constexpr look::Rgb kCheckBlue{0, 128, 240};

// Converts a literal on first use and keeps it in the caller's static slot, so the returned
// reference outlives the call. Each literal needs its own slot, because a filled slot is returned
// whatever `utf8` says.
const std::string &Sj(const char *utf8, std::string &slot)
{
    if (slot.empty())
        slot = text::sj(utf8);
    return slot;
}

const std::string &CheckMark()
{
    static std::string s;
    return Sj("◎", s);
}

const std::string &FullWidthBlank()
{
    static std::string s;
    return Sj("　", s);
}

// Titles and distances take the colour of the course's surface.
look::Rgb SurfaceColour(std::string_view distanceCell)
{
    // The first sign found decides, so a cell with both 芝 and 障 comes out green; a cell with none
    // of the three is black like dirt.
    static std::string turf, dirt, jump;
    if (text::ContainsText(distanceCell, Sj("芝", turf)))
        return kGreen;
    if (text::ContainsText(distanceCell, Sj("ダ", dirt)))
        return look::kBlack;
    if (text::ContainsText(distanceCell, Sj("障", jump)))
        return kRed;
    return look::kBlack;
}

// Field positions count from 1, with the colon at 3: "14:35" gives 14 * 60 + 35 = 875.
int Minutes(std::string_view hhmm)
{
    // "hh:mm"; "中止" reads as 00:00.
    return records::FieldInt(hhmm, 1, 2) * 60 + records::FieldInt(hhmm, 4, 2);
}

WeekCellLook ClassLook(std::string_view cell)
{
    WeekCellLook look;
    look.background = ClassCellColour(cell);
    look.text = look::kWhite;
    look.bold = true;
    look.paint = WeekCellPaint::Badge;
    return look;
}

} // namespace

WeekColumn WeekColumnOf(int col)
{
    // After column 0 the parts repeat every six columns: column 9 gives (9 - 1) % 6 + 1 = 3,
    // Distance. The cast relies on the order of the enumerators in WeekColumn.
    if (col <= 0)
        return WeekColumn::Number;
    return static_cast<WeekColumn>((col - 1) % 6 + 1);
}

look::Rgb PostTimeColour(std::string_view cell, const WeekClock &clock)
{
    const int chosen = records::TextToIntDef(clock.chosenDate);
    const int today = records::TextToIntDef(clock.today);
    if (chosen > today)
        return look::kBlack;
    if (chosen < today)
        return kLightGrey;
    // At 14:30 (870) a post time of 14:35 leaves m = 5, red. The limits belong to the nearer
    // colour: 0 and 10 are red, 30 is blue.
    const int m = Minutes(cell) - clock.nowMinutes;
    if (m < 0)
        return kGrey;
    if (m <= 10)
        return kRed;
    if (m <= 30)
        return kBlue;
    return kGreen;
}

look::Rgb ClassCellColour(std::string_view cell)
{
    static std::string open;
    // This is only the fallback handed to GradeMarkColour. An empty text is not the full-width
    // blank, so its fallback is grey, not white.
    const look::Rgb other = cell == Sj("ＯＰ", open) ? look::kBlack : cell != FullWidthBlank() ? kGrey : look::kWhite;
    return GradeMarkColour(cell, other);
}

WeekCellLook RaceListCellLook(const WeekCellText &cell, int col, int row, const WeekClock &clock)
{
    const std::string &text = cell(col, row);
    WeekCellLook look;
    if (text.empty()) {
        look.text = look::kWhite;
        look.highlight = false;
        return look;
    }
    // First column of the cell's block, from which the distance cell lies two further on: column
    // 10 gives (9 / 6) * 6 + 1 = 7, so its colour comes from column 9.
    const int blockStart = col <= 0 ? 0 : ((col - 1) / 6) * 6 + 1;
    switch (WeekColumnOf(col)) {
    case WeekColumn::Number:
        look.background = kDarkGreen;
        look.text = look::kWhite;
        look.bold = true;
        look.highlight = false;
        look.paint = WeekCellPaint::RaceNumber;
        break;
    case WeekColumn::Class:
        look = ClassLook(text);
        break;
    case WeekColumn::Title:
        look.textLength = 12;   // the race key follows the title
        look.text = SurfaceColour(cell(blockStart + 2, row));
        break;
    case WeekColumn::Distance:
    case WeekColumn::Runners:
        look.text = SurfaceColour(cell(blockStart + 2, row));
        break;
    case WeekColumn::Check:
        look.highlight = false;
        look.paint = WeekCellPaint::Check;
        if (text::ContainsText(text, CheckMark()))
            look.text = kCheckBlue;
        break;
    case WeekColumn::PostTime:
        look.highlight = false;
        look.text = PostTimeColour(text, clock);
        break;
    }
    return look;
}

WeekCellLook SearchListCellLook(const WeekCellText &cell, int col, int row)
{
    const std::string &text = cell(col, row);
    WeekCellLook look;
    switch (col) {
    case 0:
        look.background = kDarkGreen;
        look.text = look::kWhite;
        look.bold = true;
        look.highlight = false;
        look.paint = WeekCellPaint::Badge;
        look.textLength = 10;   // racecourse and race number; the horse id follows
        break;
    case 1:
        look.textLength = 18;   // the race key follows the title
        look.text = SurfaceColour(cell(3, row));
        break;
    case 2:
        look = ClassLook(text);
        break;
    case 3:
        look.text = SurfaceColour(text);
        break;
    case 4: {
        look.bold = true;
        look.highlight = false;
        look.paint = WeekCellPaint::Badge;
        look.fillWhole = true;
        look.text = look::kWhite;
        // The bracket is stored as a full-width digit, so it is found by comparing with 1 to 8;
        // without a match the default white background stays.
        for (int bracket = 1; bracket <= 8; ++bracket) {
            if (text == text::DigitToFullWidth(bracket)) {
                look.background = look::BracketColour(bracket);
                if (bracket == 1 || bracket == 5)
                    look.text = look::kBlack;
            }
        }
        break;
    }
    case 5:
        look.bold = true;
        break;
    case 8:
    case 9: {
        look.highlight = false;
        // Text that is not a number counts as 0 and stays uncoloured; the range test also keeps
        // place - 1 inside the three colours.
        const int place = records::TextToIntDef(text::TrimmedAscii(text), 0);
        if (place >= 1 && place <= 3)
            look.background = look::kPlaceColours[place - 1];
        break;
    }
    default:
        break;
    }
    return look;
}

WeekHeaderColours RaceListHeaderColours(int col)
{
    if (IsCheckColumn(col))
        return {{240, 240, 255}, kCheckBlue};
    return {{255, 240, 224}, {255, 128, 64}};
}

bool IsCheckColumn(int col)
{
    // Columns 6, 12 and 18. Column 0 must be excluded by hand, since 0 % 6 is 0 too.
    return col > 0 && col % 6 == 0;
}

std::string ToggledCheckMark(std::string_view cell)
{
    // Only the exact full-width blank turns into a mark; an empty text becomes the blank.
    return cell == FullWidthBlank() ? CheckMark() : FullWidthBlank();
}

std::string CourseCheckAfterHeaderClick(bool allChosen, std::string_view postTime, std::string_view cell)
{
    if (allChosen)
        return FullWidthBlank();
    // A cancelled race holds "中止" here, which is not empty, so it is ticked as well.
    return postTime.empty() ? std::string(cell) : CheckMark();
}

std::optional<WeekLink> WeekCellLink(const WeekCellText &cell, bool searchMode, int col, int row, std::string_view kind)
{
    if (row <= 0 || col <= 0 || text::TrimmedAscii(cell(col, row)).empty())
        return std::nullopt;
    auto link = [](std::string_view k, std::string key, std::size_t length) -> std::optional<WeekLink> {
        // A cell too short to hold the full key opens nothing instead of passing on a cut key.
        if (key.size() != length)
            return std::nullopt;
        return WeekLink{std::string(k), std::move(key)};
    };
    // Has to come before the next test, whose columns from 6 on are meant for the race list;
    // column 5 opens nothing in either mode.
    if (searchMode && col > 5)
        return link("UM", records::Field(cell(0, row), 11, 10), 10);
    if (col == 5 || col == 6 || col == 11 || col == 12 || col == 17 || col == 18)
        return std::nullopt;
    if (searchMode)
        return link(kind, records::Field(cell(1, row), 19, 16), 16);
    // Any linking column of a block leads back to its title cell: column 9 reads column 7, where
    // the key fills bytes 13 to 28.
    return link(kind, records::Field(cell(((col - 1) / 6) * 6 + 1, row), 13, 16), 16);
}

bool HoverSkipsColumn(bool searchMode, int col)
{
    return !searchMode && IsCheckColumn(col);
}

} // namespace kv::calendar
