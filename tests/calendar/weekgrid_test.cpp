/*
 * Checks the rules behind the week screen's two tables, the race list and the search list, without
 * opening a window. The functions get cell texts through a callback taking column and row, and
 * often judge a cell by another one in its row, such as a title coloured by the course beside it.
 * Keys and horse ids are stored behind the visible text of a cell, so the tests cover both what is
 * painted and what a click opens.
 */
#include "calendar/weekgrid.h"

#include <map>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace {

using namespace kv::calendar;
using kv::look::Rgb;
using kv::text::sj;

// A sparse grid: (col, row) -> text.
struct Cells {
    std::map<std::pair<int, int>, std::string> texts;
    // Returned by reference for cells that were not set, so it has to be a member and not a
    // temporary.
    std::string empty;
    Cells &set(int col, int row, std::string text)
    {
        texts[{col, row}] = std::move(text);
        return *this;
    }
    WeekCellText fn() const
    {
        // The return type is written out because a deduced one would copy the string. The callback
        // keeps a pointer to this object, so the Cells must outlive it.
        return [this](int col, int row) -> const std::string & {
            auto it = texts.find({col, row});
            return it == texts.end() ? empty : it->second;
        };
    }
};

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 128, 0}, kGrey{128, 128, 128}, kLightGrey{192, 192, 192};

TEST(WeekGrid, PostTimeColoursByMinutesLeftOnTheDay)
{
    // The race day, today, and the time now in minutes after midnight: 15 * 60 = 900, that is
    // 15:00.
    const WeekClock onTheDay{"20241006", "20241006", 15 * 60};
    struct Case {
        const char *cell;
        Rgb colour;
    } cases[] = {
        {"15:10", kRed}, {"15:00", kRed}, {"15:11", kBlue}, {"15:30", kBlue}, {"15:31", kGreen}, {"14:59", kGrey},
    };
    // The cases sit on the limits: 0 to 10 minutes left is red, 11 to 30 blue, 31 and more green,
    // and one minute past grey.
    for (const auto &c : cases)
        EXPECT_EQ(PostTimeColour(c.cell, onTheDay), c.colour) << c.cell;
    EXPECT_EQ(PostTimeColour(sj("中止"), onTheDay), kGrey);   // counts as 00:00
    // On another day the minutes do not count: a coming day is black, a past one light grey.
    EXPECT_EQ(PostTimeColour("09:00", {"20241007", "20241006", 15 * 60}), kv::look::kBlack);
    EXPECT_EQ(PostTimeColour("23:00", {"20241005", "20241006", 15 * 60}), kLightGrey);
}

// The grade decides the colour, and a jump race's JGⅠ counts as ＧⅠ. A blank class is white, so
// nothing shows.
TEST(WeekGrid, ClassCellsByGradeMark)
{
    struct Case {
        const char *cell;
        Rgb colour;
    } cases[] = {
        {"ＧⅠ", kBlue}, {"JGⅠ", kBlue}, {"ＧⅡ", kRed}, {"ＧⅢ", kGreen}, {"ＯＰ", kv::look::kBlack},
        {"新馬", kGrey}, {"1勝", kGrey}, {"　", kv::look::kWhite},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClassCellColour(sj(c.cell)), c.colour) << c.cell;
}

TEST(WeekGrid, RaceListLooks)
{
    Cells cells;
    cells.set(0, 1, sj(" 1Ｒ"))
        .set(7, 1, sj("秋華賞      ") + "2024101308040211")
        .set(8, 1, sj("ＧⅠ"))
        .set(9, 1, sj("芝") + "2000" + sj("右"))
        .set(10, 1, sj("18"))
        .set(11, 1, "15:40")
        .set(12, 1, sj("◎"))
        .set(9, 2, sj("ダ") + "1200" + sj("右"))
        .set(7, 2, sj("一般"));
    const WeekClock clock{"20241013", "20241006", 0};
    auto look = [&](int col, int row) { return RaceListCellLook(cells.fn(), col, row, clock); };

    EXPECT_EQ(look(0, 1).paint, WeekCellPaint::RaceNumber);
    EXPECT_FALSE(look(0, 1).highlight);
    EXPECT_EQ(look(7, 1).textLength, 12);   // the race key is never shown
    // The title has no surface of its own: 芝 or ダ in column 9 of the same row settles its colour.
    EXPECT_EQ(look(7, 1).text, kGreen);     // turf
    EXPECT_EQ(look(7, 2).text, kv::look::kBlack);   // dirt
    EXPECT_EQ(look(10, 1).text, kGreen);
    EXPECT_EQ(look(8, 1).paint, WeekCellPaint::Badge);
    EXPECT_EQ(look(8, 1).background, kBlue);
    EXPECT_EQ(look(12, 1).paint, WeekCellPaint::Check);
    EXPECT_EQ(look(12, 1).text, (Rgb{0, 128, 240}));
    EXPECT_FALSE(look(12, 1).highlight);
    EXPECT_FALSE(look(11, 1).highlight);
    // The course cell lights up under the pointer, unlike the race number, the post time and the
    // check mark.
    EXPECT_TRUE(look(9, 1).highlight);
    // A cell without text (a race that does not exist) stays blank and never lights up.
    EXPECT_EQ(look(8, 3).text, kv::look::kWhite);
    EXPECT_FALSE(look(8, 3).highlight);
}

TEST(WeekGrid, SearchListLooks)
{
    Cells cells;
    cells.set(0, 1, sj("東京11Ｒ  ") + "2021104567")
        .set(3, 1, sj("障") + "3000" + sj("　"))
        .set(4, 1, sj("１"))
        .set(4, 2, sj("２"))
        .set(4, 3, " ")
        .set(8, 1, " 1")
        .set(9, 1, sj("消"));
    auto look = [&](int col, int row) { return SearchListCellLook(cells.fn(), col, row); };
    // 東京 (4 bytes), 11 (2), Ｒ (2) and two blanks make 10; the id follows.
    EXPECT_EQ(look(0, 1).textLength, 10);   // the horse id is never shown
    EXPECT_EQ(look(1, 1).text, kRed);       // the jump course of column 3
    EXPECT_EQ(look(4, 1).background, kv::look::kWhite);
    EXPECT_EQ(look(4, 1).text, kv::look::kBlack);
    // Column 4 takes its colours from the number in it: １ is black on white, ２ white on black. A
    // blank gives white on white.
    EXPECT_EQ(look(4, 2).background, kv::look::kBlack);
    EXPECT_EQ(look(4, 2).text, kv::look::kWhite);
    EXPECT_EQ(look(4, 3).background, kv::look::kWhite);
    EXPECT_EQ(look(4, 3).text, kv::look::kWhite);
    EXPECT_EQ(look(8, 1).background, (Rgb{0xD8, 0xF8, 0xFF}));
    EXPECT_EQ(look(9, 1).background, kv::look::kWhite);
    EXPECT_TRUE(look(5, 1).bold);
}

TEST(WeekGrid, CheckMarks)
{
    EXPECT_EQ(ToggledCheckMark(sj("　")), sj("◎"));
    EXPECT_EQ(ToggledCheckMark(sj("◎")), sj("　"));
    // An empty cell becomes a blank, not a mark, so a first toggle cannot choose it.
    EXPECT_EQ(ToggledCheckMark(""), sj("　"));
    // The header click: all cleared, or every race with a post time chosen.
    EXPECT_EQ(CourseCheckAfterHeaderClick(true, "10:00", sj("◎")), sj("　"));
    // The post time is the sign that a race exists. Without one the cell comes back as it was, so
    // a header click cannot choose an empty row.
    EXPECT_EQ(CourseCheckAfterHeaderClick(false, "10:00", sj("　")), sj("◎"));
    EXPECT_EQ(CourseCheckAfterHeaderClick(false, "", ""), "");   // no race in that row
    // The check column is the last of each block of six.
    EXPECT_TRUE(IsCheckColumn(6) && IsCheckColumn(12) && IsCheckColumn(18));
    EXPECT_FALSE(IsCheckColumn(0) || IsCheckColumn(5) || IsCheckColumn(7));
    EXPECT_TRUE(HoverSkipsColumn(false, 12));
    // In the search list column 6 holds data, so hovering may stop there.
    EXPECT_FALSE(HoverSkipsColumn(true, 6));
}

TEST(WeekGrid, WhatACellOpens)
{
    Cells list;
    list.set(0, 1, sj(" 1Ｒ"))
        .set(7, 1, sj("一般        ") + "2024101308040201")
        .set(9, 1, "x")
        .set(11, 1, "10:00")
        .set(12, 1, sj("◎"))
        .set(8, 2, "  ");
    Cells search;
    // The horse id sits behind column 0 and the race key behind column 1, so a row of the search
    // list can lead to either.
    search.set(0, 1, sj("京都 1Ｒ  ") + "2021104567")
        .set(1, 1, sj("一般              ") + "2024101308040201")
        .set(3, 1, "x")
        .set(5, 1, " 3")
        .set(7, 1, "x");
    struct Case {
        const Cells *cells;
        bool search;
        int col, row;
        const char *kind;
        std::optional<WeekLink> link;
    } cases[] = {
        {&list, false, 7, 1, "DE", WeekLink{"DE", "2024101308040201"}},
        {&list, false, 9, 1, "RA", WeekLink{"RA", "2024101308040201"}},
        {&list, false, 11, 1, "DE", std::nullopt},   // post time
        {&list, false, 12, 1, "DE", std::nullopt},   // check mark
        {&list, false, 0, 1, "DE", std::nullopt},
        {&list, false, 7, 0, "DE", std::nullopt},
        {&list, false, 8, 2, "DE", std::nullopt},    // blank
        {&search, true, 3, 1, "RA", WeekLink{"RA", "2024101308040201"}},
        {&search, true, 7, 1, "DE", WeekLink{"UM", "2021104567"}},
        {&search, true, 5, 1, "DE", std::nullopt},   // horse number
    };
    // The requested kind, DE or RA, is passed on for a race, but column 7 of the search list gives
    // UM even when DE is asked for. Header, blank, post time, check mark and number cells give no
    // link.
    for (const auto &c : cases)
        EXPECT_EQ(WeekCellLink(c.cells->fn(), c.search, c.col, c.row, c.kind), c.link) << c.col << "," << c.row;
}

} // namespace
