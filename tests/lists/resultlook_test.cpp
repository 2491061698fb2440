/*
 * Pins the colours and the two flags that ResultCellLookOf returns for a cell of the result list,
 * in race rows and in horse rows. A table pairs each cell's texts with the look expected, and two
 * checks after it cover a first place and a call whose last argument is false.
 */
#include "lists/resultlook.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace {

using kv::lists::ResultCellLookOf;
using kv::look::Rgb;
using kv::text::sj;

TEST(ResultCellLook, ColoursByCaptionAndRow)
{
    // A column number means different cells in the two units: 11 is 前 with horseUnit false but 人
    // with it true. No row expects filled and highlight together. The pair "+12" (red) and "+ 9"
    // (black) holds a limit from both sides.
    struct Case {
        bool horseUnit;
        int col;
        const char *text;
        const char *header;
        const char *classCell;
        Rgb text_;
        Rgb background;
        bool filled;
        bool highlight;
    } cases[] = {
        {false, 3, "テスト特別", "レース名", "ＧⅡ", {0xFF, 0, 0}, {255, 255, 255}, false, true},
        {false, 4, "ダ1200", "距離", "", {0, 0, 0xFF}, {255, 255, 255}, false, true},
        {false, 5, "ＧⅢ", "条件", "ＧⅢ", {255, 255, 255}, {0, 0x80, 0}, true, false},
        {false, 5, "ＯＰ", "条件", "ＯＰ", {255, 255, 255}, {0, 0, 0}, true, false},
        {false, 5, "　", "条件", "　", {255, 255, 255}, {255, 255, 255}, true, false},
        {false, 11, "34.9", "前", "", {0x80, 0, 0x80}, {255, 255, 255}, false, true},
        {false, 12, "35.0", "後", "", {0, 0, 0}, {255, 255, 255}, false, true},
        {false, 0, " 2", "No", "", {255, 255, 255}, {0, 0, 0xFF}, true, false},
        {true, 9, "５", "枠", "", {0, 0, 0}, {255, 255, 0}, true, false},
        {true, 9, "２", "枠", "", {255, 255, 255}, {0, 0, 0}, true, false},
        {true, 16, "栗東・調教", "調教師名", "", {0x80, 0, 0x80}, {255, 255, 255}, false, true},
        {true, 17, "SA", "P", "", {0, 0x50, 0}, {255, 255, 255}, false, true},
        {true, 24, "+12", "±", "", {0xFF, 0, 0}, {255, 255, 255}, false, true},
        {true, 24, "+ 9", "±", "", {0, 0, 0}, {255, 255, 255}, false, true},
        {true, 11, " 4", "人", "", {0, 0, 0}, {255, 255, 255}, false, false},
    };
    for (const Case &c : cases) {
        const std::string text = sj(c.text), header = sj(c.header), classCell = sj(c.classCell);
        const auto k = ResultCellLookOf(c.horseUnit, c.col, {text, header, classCell, ""}, false, true);
        // Failures print the UTF-8 text from the table, not the converted one.
        EXPECT_EQ(k.text, c.text_) << c.text;
        EXPECT_EQ(k.background, c.background) << c.text;
        EXPECT_EQ(k.filled, c.filled) << c.text;
        EXPECT_EQ(k.highlight, c.highlight) << c.text;
    }
    // The top three places take the place colours; before the first selection nothing highlights.
    const std::string first = " 1", header = sj("着");
    // The parentheses keep the commas inside the braces from splitting the macro's arguments. Any
    // background but white passes.
    EXPECT_NE(ResultCellLookOf(true, 12, {first, header, "", ""}, false, true).background, (Rgb{255, 255, 255}));
    // The table's first row highlights this same column and header with the last argument true.
    EXPECT_FALSE(ResultCellLookOf(false, 3, {first, sj("レース名"), "", ""}, false, false).highlight);
}

} // namespace
