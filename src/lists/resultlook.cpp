/*
 * Decides a cell's colours, weight and highlight from its column, its caption and the row's texts,
 * without reading a record. ResultCellLookOf settles column 0 of both layouts first, then runs one
 * chain in which the first matching test wins, caption tests mixed with column numbers. Those
 * numbers and captions must stay in step with ResultHeaders and with the cell formats of
 * FormatResultRow.
 */
#include "lists/resultlook.h"

#include "platform/look/bracketcolours.h"
#include "platform/look/placecolours.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"

namespace kv::lists {

namespace {

using text::sj;

constexpr look::Rgb kBlue{0x00, 0x00, 0xFF};
constexpr look::Rgb kRed{0xFF, 0x00, 0x00};
constexpr look::Rgb kDarkGreen{0x00, 0x50, 0x00};
constexpr look::Rgb kPurple{0x80, 0x00, 0x80};

bool Has(std::string_view text, const char *utf8)
{
    return text::ContainsText(text, sj(utf8));
}

// With otherGreen a text with neither 牡 nor 牝 is green; without it such a text needs ｾﾝ, so an
// empty cell stays black.
look::Rgb SexColour(std::string_view text, bool otherGreen)
{
    if (Has(text, "牡"))
        return kBlue;
    if (Has(text, "牝"))
        return kRed;
    if (otherGreen || Has(text, "ｾﾝ"))
        return kDarkGreen;
    return look::kBlack;
}

// A three-furlong time under 35 s.
bool FastThreeF(std::string_view text)
{
    // "34.9" gives 34 and passes, "35.0" does not; a blank cell falls back to 99 and fails.
    return text::TextToIntDef(text::FieldView(text, 1, 2), 99) <= 34;
}

} // namespace

look::Rgb MarkColour(int mark)
{
    static constexpr look::Rgb kMarks[10] = {{0xFF, 0x00, 0x00}, {0x00, 0x00, 0xFF}, {0x00, 0x80, 0x00},
                                             {0x80, 0x00, 0x80}, {0xFF, 0x80, 0x00}, {0xFF, 0x00, 0xFF},
                                             {0xFF, 0x00, 0x80}, {0x00, 0x00, 0xA0}, {0x00, 0xC0, 0x80},
                                             {0x80, 0x00, 0x00}};
    return mark >= 1 && mark <= 10 ? kMarks[mark - 1] : look::kBlack;
}

ResultCellLook ResultCellLookOf(bool horseUnit, int col, const ResultCellTexts &cell, bool selectedRow,
                                bool selectArmed)
{
    ResultCellLook k;
    const std::string_view h = cell.header;
    if (horseUnit && col == 0) {
        k.nameCell = true;
        k.background = selectedRow ? look::Rgb{0xEF, 0xCF, 0xFF} : look::kWhite;
        k.text = SexColour(cell.sexAgeCell, true);
        return k;
    }
    if (!horseUnit && col == 0) {
        k.bold = true;
        k.highlight = false;
        k.text = look::kWhite;
        // FormatResultRow writes "99" here, which lies outside 1 to 10 and so leaves the cell
        // unfilled.
        const int mark = text::TextToIntDef(cell.text, 0);
        if (mark >= 1 && mark <= 10) {
            k.filled = true;
            k.background = MarkColour(mark);
        }
        return k;
    }
    // The name takes its colour from the class cell of the same row, not from its own text.
    if (Has(h, "レース名")) {
        if (Has(cell.classCell, "Ⅰ"))
            k.text = kBlue;
        else if (Has(cell.classCell, "Ⅱ"))
            k.text = kRed;
        else if (Has(cell.classCell, "Ⅲ"))
            k.text = kDarkGreen;
    } else if (Has(h, "距離")) {
        if (Has(cell.text, "芝"))
            k.text = kDarkGreen;
        else if (Has(cell.text, "ダ"))
            k.text = kBlue;
        else if (Has(cell.text, "障"))
            k.text = kRed;
    } else if (h == "P") {
        if (Has(cell.text, "H"))
            k.text = kBlue;
        else if (Has(cell.text, "M"))
            k.text = kRed;
        else if (Has(cell.text, "S"))
            k.text = kDarkGreen;
    } else if (h == sj("調教師名")) {
        if (Has(cell.text, "美浦・"))
            k.text = {0xDF, 0x60, 0x00};
        else if (Has(cell.text, "栗東・"))
            k.text = kPurple;
    } else if ((!horseUnit && (col == 11 || col == 12)) || (horseUnit && col == 21)) {
        // Front and back lap sums of a race row, or the last three furlongs of a runner row.
        if (FastThreeF(cell.text))
            k.text = kPurple;
    } else if (horseUnit && col == 1) {
        k.text = SexColour(cell.text, true);
    } else if (horseUnit && col == 9) {
        k.bold = true;
        k.highlight = false;
        k.filled = true;
        static const char *const kDigits[8] = {"１", "２", "３", "４", "５", "６", "７", "８"};
        // Stays 0 when the cell is no full-width digit from 1 to 8.
        int bracket = 0;
        for (int b = 0; b < 8; ++b)
            if (cell.text == sj(kDigits[b]))
                bracket = b + 1;
        k.background = look::BracketColour(bracket);
        k.plainText = bracket == 1 || bracket == 5;
        k.text = k.plainText ? look::kBlack : look::kWhite;
    } else if (horseUnit && col == 10) {
        k.bold = true;
    } else if (horseUnit && (col == 11 || col == 12)) {
        k.highlight = false;
        // An abnormal result such as 消 is no number, so it reads as 0 and gets no place colour.
        const int place = text::TextToIntDef(cell.text, 0);
        if (place >= 1 && place <= 3)
            k.background = look::PlaceColour(place);
    } else if (horseUnit && col == 15) {
        k.bold = true;
        k.text = kBlue;
    } else if (horseUnit && col == 24) {
        // The sign takes the first character, so "+12" gives 12 and turns red; FillRunner writes
        // changes of 100 or more as 99, which turn red too.
        if (text::TextToIntDef(text::FieldView(cell.text, 2, 2), 0) >= 10)
            k.text = kRed;
    } else if (!horseUnit && col >= 13 && col <= 15) {
        // These cells hold the first three horses with their sex; a race with fewer runners leaves
        // some empty, and those stay black.
        k.text = SexColour(cell.text, false);
    } else if (Has(h, "条件")) {
        // A cell holding just a full-width space keeps the white background; other classes without
        // a grade numeral turn grey, except ＯＰ, which is black.
        k.bold = true;
        k.highlight = false;
        k.filled = true;
        k.text = look::kWhite;
        if (Has(cell.text, "Ⅰ"))
            k.background = kBlue;
        else if (Has(cell.text, "Ⅱ"))
            k.background = kRed;
        else if (Has(cell.text, "Ⅲ"))
            k.background = {0x00, 0x80, 0x00};
        else if (cell.text == sj("ＯＰ"))
            k.background = look::kBlack;
        else if (cell.text != sj("　"))
            k.background = {0x80, 0x80, 0x80};
    } else if (text::TrimmedAscii(cell.text).empty()) {
        k.highlight = false;
    }
    if (!selectArmed)
        k.highlight = false;
    return k;
}

} // namespace kv::lists
