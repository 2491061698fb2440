/*
 * Turns the stored text lines of favourite horses into table rows, and reads ids, click targets
 * and colours back out of the finished cells. FavouriteRows cuts each line at fixed 1-based byte
 * positions and packs unseen data at the end of two cells: the id after the name, and status, race
 * key and age mark after the update text. The functions after it work from a row or cell alone,
 * without the source line, so they rely on those exact widths. A change to either cell's layout
 * has to be made in the builder and in its readers together.
 */
#include "personal/favouriterows.h"

#include <cstdio>

#include "personal/favourites.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/textutil.h"

namespace kv::personal {

namespace {

using records::FieldInt;
using records::FieldView;
using text::sj;

std::string Right(long long v, int width)
{
    return records::PadText(true, width, std::to_string(v));
}

std::string Slashed(std::string_view date)
{
    return records::FormatDateKey(date);
}

char AgeMark(std::string_view updateDate, std::string_view todayKey)
{
    records::DateKeyDate d = records::DateKeyToDateTime(updateDate);
    records::DateKeyDate t = records::DateKeyToDateTime(todayKey);
    // A date that does not parse counts as old. Otherwise an update of 20240105 seen on 20240110
    // is 5 days away and gets '1'.
    if (!d.valid || !t.valid)
        return '2';
    int days = records::DaysBetween(t.dateTime, d.dateTime);
    return days <= 2 ? '0' : days <= 7 ? '1' : '2';
}

// Both return paths end in exactly 17 bytes that are not for display. FavouriteRows adds the age
// mark, which makes the 18 bytes that FavouriteUpdateText cuts off.
std::string UpdateContent(std::string_view line)
{
    const std::string_view status = FieldView(line, 143, 1);
    std::string text;
    if (status == "1" || status == "2") {
        const std::string_view key = FieldView(line, 144, 16);
        text = Slashed(FieldView(key, 1, 8)) + " " + records::RacecourseName(FieldView(key, 9, 2)) +
               Right(FieldInt(key, 15, 2), 2) + sj("Ｒ ") + text::FitToWidth(FieldView(line, 162, 6), 6) + " " +
               records::SurfaceText(FieldInt(line, 172, 2)) + Right(FieldInt(line, 168, 4), 4) + " ";
        if (status == "1") {
            // The last of the three digits is the decimal place, so "570" is shown as "57.0". A
            // field of another length is shown as it stands.
            std::string_view w = FieldView(line, 183, 3);
            std::string weight = w.size() == 3 ? records::TrimRight(std::string(records::SwapSpacesAndZeros(false, w.substr(0, 2)))) + "." + std::string(w.substr(2, 1))
                                               : std::string(w);
            text += std::to_string(FieldInt(line, 174, 1)) + sj("枠") + Right(FieldInt(line, 160, 2), 2) + sj("番 ") +
                    std::string(FieldView(line, 175, 8)) + " " + weight;
        } else {
            int abnormal = FieldInt(line, 181, 1);
            int place = FieldInt(line, 179, 2);
            text += Right(FieldInt(line, 175, 2), 2) + sj("人 ") +
                    (abnormal != 0 ? records::AbnormalResultText(place, abnormal, false) : Right(place, 2) + sj("着"));
        }
        // Bytes 143-159 are the status and the 16-byte race key, copied raw so that
        // FavouriteDoubleClick can open the race from the cell.
        return text + std::string(FieldView(line, 143, 17));
    }
    if (status == "3")
        text = sj("抹消　");
    else if (status == "4")
        text = sj("未出走");
    else if (status == "5")
        text = sj("産駒");
    // The date here is the line's update date, whereas an entry or a result shows its race date.
    // The 17 spaces keep the cell's layout, and a double click finds no '1' or '2' in them.
    text = Slashed(FieldView(line, 29, 8)) + " " + text;
    return records::PadText(false, 23, text) + std::string(17, ' ');
}

} // namespace

const std::array<std::string, kFavouriteColumns> &FavouriteHeaders()
{
    static const std::array<std::string, kFavouriteColumns> h = {
        sj("馬名"), sj("齢性"), sj("調教師名"), sj("父馬名"), sj("母馬名"),
        sj("戦"), sj("勝"), sj("収賞"), sj("本賞"), sj("更新内容")};
    return h;
}

const std::array<int, kFavouriteColumns> &FavouriteWidths()
{
    static const std::array<int, kFavouriteColumns> w = {128, 30, 92, 116, 116, 24, 24, 40, 40, 360};
    return w;
}

bool HasFavouriteId(std::string_view line)
{
    return line.size() >= 10 && text::AllDigits(line.substr(0, 10));
}

bool IsFavouriteLine(std::string_view line)
{
    return line.size() >= kFavouriteHeadLength && HasFavouriteId(line);
}

std::vector<FavouriteRow> FavouriteRows(const StringList &lines, std::string_view todayKey, std::size_t *unreadable)
{
    std::vector<FavouriteRow> rows;
    const int thisYear = FieldInt(todayKey, 1, 4);
    if (unreadable)
        *unreadable = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        if (!IsFavouriteLine(line)) {
            if (unreadable)
                ++*unreadable;
            continue;
        }
        FavouriteRow row;
        // Fitting the name to 18 bytes puts the id at 19-28, where FavouriteRowId reads it.
        row[0] = text::FitToWidth(FieldView(line, 11, 18), 18) + std::string(FieldView(line, 1, 10));
        // The first four digits of the id serve as the birth year: an id starting 2019 seen in
        // 2024 gives " 5" before the sex.
        row[1] = Right(thisYear - FieldInt(line, 1, 4), 2) + records::SexText(FieldInt(line, 37, 1));
        // A foal's line has spaces from 121 to 142, so it has no mark here and its counts and
        // money are shown as dashes.
        const bool racehorse = FieldView(line, 121, 1) == "*";
        if (racehorse) {
            std::string_view aff = FieldView(line, 122, 1);
            row[2] = (aff == "1" ? sj("美浦・") : aff == "2" ? sj("栗東・") : std::string()) +
                     std::string(FieldView(line, 43, 8));
        } else {
            row[2] = std::string(6, ' ') + std::string(FieldView(line, 43, 8));
        }
        row[3] = records::LatinToHalfWidthPadded(FieldView(line, 51, 36), 36);
        // The dam's name is 34 bytes; the two after it are the racehorse mark and east/west.
        row[4] = records::LatinToHalfWidthPadded(FieldView(line, 87, 34), 36);
        if (racehorse) {
            // The line stores wins before runs, but the table shows runs first, so the positions
            // go 126 and then 123.
            row[5] = std::string(FieldView(line, 126, 3));
            row[6] = std::string(FieldView(line, 123, 3));
            row[7] = std::string(FieldView(line, 129, 7));
            row[8] = std::string(FieldView(line, 136, 7));
        } else {
            row[5] = row[6] = row[7] = row[8] = "  -";
        }
        row[9] = UpdateContent(line) + AgeMark(FieldView(line, 29, 8), todayKey);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string FavouritesCaption(std::size_t horses)
{
    return sj("お気に入り馬（") + std::to_string(horses) + sj("頭）");
}

std::string FavouriteUpdateText(std::string_view cell)
{
    // A 41-byte cell shows its first 23 bytes. A cell shorter than the hidden part gives ""
    // instead of wrapping the unsigned subtraction.
    return std::string(cell.substr(0, cell.size() >= 18 ? cell.size() - 18 : 0));
}

char FavouriteAgeMark(std::string_view cell)
{
    return cell.empty() ? '2' : cell.back();
}

std::string FavouriteRowId(const FavouriteRow &row)
{
    return std::string(FieldView(row[0], 19, 10));
}

FavouriteLink FavouriteDoubleClick(const FavouriteRow &row, int column)
{
    const std::string id = FavouriteRowId(row);
    const std::string &update = row[9];
    // The foal test comes first and ignores the column, because a foal's id must not be opened as
    // a racehorse's.
    if (update.find(sj("産駒")) != std::string::npos)
        return {"SK", id, false};
    if (column == 9 && update.size() >= 18) {
        // The 17 bytes before the age mark are the status at index 0 and then the race key. A
        // status other than '1' or '2' falls through to the horse itself.
        std::string_view hidden = std::string_view(update).substr(update.size() - 18, 17);
        char status = hidden[0];
        if (status == '1')
            return {"DE", std::string(hidden.substr(1)), false};
        if (status == '2')
            return {"RA", std::string(hidden.substr(1)), true};
    }
    return {"UM", id, false};
}

SexTone FavouriteSexTone(const FavouriteRow &row)
{
    if (row[1].find(sj("牡")) != std::string::npos)
        return SexTone::Colt;
    if (row[1].find(sj("牝")) != std::string::npos)
        return SexTone::Filly;
    return SexTone::Other;
}

int FavouritePlaceTone(std::string_view updateCell)
{
    // The leading space is part of the match: places are padded to two characters, so " 1着" is
    // found for first place but not in "11着".
    for (int p = 1; p <= 3; ++p)
        if (updateCell.find(" " + std::to_string(p) + sj("着")) != std::string_view::npos)
            return p;
    return 0;
}

} // namespace kv::personal
