/*
 * Works out how one odds cell is painted and which horses a click on a cell or label picks. The
 * functions keep no state: they read the odds back out of the cell text by fixed character
 * positions, so they depend on the exact widths with which the page builder writes each kind. The
 * matrix and the list share one mask test, and in both its grey is laid last, over the selection
 * colour.
 */
#include "racecard/oddsdrawing.h"

#include "platform/look/bracketcolours.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"

namespace kv::racecard {

namespace {

using text::Field;

bool Blank(std::string_view t)
{
    return text::TrimmedAscii(t).empty();
}

bool Torikeshi(std::string_view t)
{
    static const std::string word = text::sj("ﾄﾘｹｼ");
    return t.find(word) != std::string_view::npos;
}

// The number of a field; -1 when it is none (no votes, a dash).
int NumberOf(std::string_view t, std::size_t pos, std::size_t len)
{
    return text::TextToIntDef(Field(t, pos, len), -1);
}

// Odds x 10 of a field: its integer part (positions pos .. pos + len - 1) and the tenths digit
// after the point; 0 when it is none.
int TimesTen(std::string_view t, std::size_t pos, std::size_t len)
{
    // The point itself is skipped: "  12.3" with pos 1 and len 4 joins "  12" and "3", which gives
    // 123.
    return text::TextToIntDef(Field(t, pos, len) + Field(t, pos + len + 1, 1), 0);
}

} // namespace

bool MaskedOut(int k, std::string_view t, const OddsMask &mask)
{
    if (!mask.on)
        return false;
    // A wide text holds two odds, as in "  1.2～  3.4". The wave takes two CP932 bytes, so the high
    // end starts at character 8. One end within the range is enough to keep the cell from being
    // greyed.
    if (k == 2) {
        auto inside = [&](int v) { return v >= mask.lo && v <= mask.hi; };
        return !inside(TimesTen(t, 1, 3)) && !inside(TimesTen(t, 8, 3));
    }
    int v = 0;
    switch (k) {
    case 0: v = TimesTen(t, 1, 4); break;
    case 5: v = TimesTen(t, 1, 6); break;
    default: v = TimesTen(t, 1, 5); break;
    }
    if (k == 0)
        return v < mask.lo || v > mask.hi;
    if (mask.bothAtTop)
        return v < 100000;
    return v < mask.lo || (!mask.upperAtTop && v > mask.hi);
}

look::Rgb OddsTextColour(int k, std::string_view t)
{
    struct Rule {
        std::size_t blueBlank;    // characters 1..n blank give blue (0: by the number instead)
        std::size_t digits;       // characters 1..digits are the integer part
        int blue, red, green;     // below these
    };
    Rule r{};
    switch (k) {
    case 0: r = {3, 4, 0, 30, 50}; break;
    case 1: r = {4, 5, 0, 30, 50}; break;
    case 2: r = {2, 3, 0, 30, 50}; break;
    case 3:
    case 4: r = {0, 5, 20, 50, 80}; break;
    case 5: r = {0, 6, 50, 100, 200}; break;
    default: return look::kBlack;
    }
    // Blank leading characters mean a one-digit integer part. For kind 0, "   4.5" is blue without
    // being parsed, while "  12.3" goes on to the number and turns red, as 12 is below 30.
    if (r.blueBlank > 0 && Blank(Field(t, 1, r.blueBlank)))
        return kOddsBlue;
    const int v = NumberOf(t, 1, r.digits);
    if (v < 0)
        return look::kBlack;
    if (r.blueBlank == 0 && v < r.blue)
        return kOddsBlue;
    if (v < r.red)
        return kOddsRed;
    if (v < r.green)
        return kOddsGreen;
    return look::kBlack;
}

OddsCellLook MatrixCellLook(int k, int col, int row, std::string_view t, int bracketOfNumber, bool selected,
                            const OddsMask &mask)
{
    OddsCellLook l;
    if (col == 0 || row == 0) {
        l.bold = true;
        l.textY = 4;
        if (col == 0 && row == 0) {
            l.fill = kOddsHeaderCorner;
            l.outlined = true;
            l.text = look::kWhite;
        } else {
            const int b = bracketOfNumber;
            l.fill = look::BracketColour(b);
            l.outlined = b != 1 && b != 5;
            l.text = l.outlined ? look::kWhite : look::kBlack;
        }
        if (col == 0)
            l.textX = 2;
        else
            l.textX = k == 0 ? 15 : k == 2 ? 32 : k == 5 ? 19 : 17;
        return l;
    }
    if (selected && !Blank(t))
        l.fill = kOddsSelection;
    // Comes after the selection fill on purpose: a blank or scratched cell stays grey even when
    // selected.
    if (Blank(t) || Torikeshi(t)) {
        l.fill = kOddsGrey;
        return l;
    }
    l.text = OddsTextColour(k, t);
    if (MaskedOut(k, t, mask))
        l.fill = kOddsGrey;
    return l;
}

OddsCellLook ListCellLook(int k, int col, int row, std::string_view t, int sortColumn, bool selected,
                          const OddsMask &mask)
{
    OddsCellLook l;
    if (row == 0) {
        l.header = true;
        l.bold = true;
        return l;
    }
    // Column 0 is banded by tens of rows (1-10 blue, 11-20 yellow, 21-30 green, then grey), unless
    // the list is sorted by that column itself, where row numbers are no ranking by odds.
    if (col == 0) {
        if (sortColumn == 0)
            l.fill = kListPink;
        else if (row <= 10)
            l.fill = kListBlue;
        else if (row <= 20)
            l.fill = kListYellow;
        else if (row <= 30)
            l.fill = kListGreen;
        else
            l.fill = kListGrey;
    }
    if (selected && !Blank(t))
        l.fill = kOddsSelection;
    if (col == 1 && MaskedOut(k, t, mask))
        l.fill = kOddsGrey;
    return l;
}

std::array<std::int32_t, 3> PickFromList(int k, int runnerCount, std::string_view label)
{
    if (k == 0 && runnerCount >= 9)
        return {-1, -1, -1};
    // Labels are fixed in width: " 3-12" has its numbers at characters 1 and 4, and a triple has
    // its third at 7.
    const bool three = k == 4 || k == 5;
    return {text::FieldInt(label, 1, 2, -1), text::FieldInt(label, 4, 2, -1),
            three ? text::FieldInt(label, 7, 2, -1) : -1};
}

std::array<std::int32_t, 3> PickFromMatrix(int k, int runnerCount, int layout, int col, int row, int runnerRow,
                                           std::string_view cellText)
{
    if ((k == 0 && runnerCount >= 9) || Blank(cellText))
        return {-1, -1, -1};
    // Mirrors how the trifecta matrix is filled: layout 1 fixes the second horse and layout 2 the
    // third, while otherwise the first is fixed. The runner row supplies the fixed horse, the cell
    // the other two.
    if (k == 5) {
        switch (layout) {
        case 1: return {col, runnerRow, row};
        case 2: return {col, row, runnerRow};
        default: return {runnerRow, col, row};
        }
    }
    return {row, col, k == 4 ? runnerRow : -1};
}

} // namespace kv::racecard
