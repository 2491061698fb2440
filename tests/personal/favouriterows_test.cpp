/*
 * Checks how stored favourite lines become grid rows. FavouriteRows cuts each fixed-width line
 * into cells, with ages and marks reckoned from the day it is given, and the helpers for marks,
 * tones, texts and double clicks then work from those cells alone. The status digit at offset 142
 * decides what the last column says and where a double click leads; the fixture has one line for
 * each status from 1 to 5.
 */
#include "personal/favouriterows.h"

#include <gtest/gtest.h>

#include "personal/unreadablelines.h"
#include "platform/text/cp932.h"

namespace kv::personal {
namespace {

using text::sj;

std::string Head(const char *id, const char *date, char sex, bool racehorse)
{
    std::string l = std::string(id) + text::FitToWidth(sj("ホシ"), 18) + date + sex + "01234" + "TRAINER1" +
                    text::FitToWidth(sj("チチ"), 36) + text::FitToWidth(sj("ハハ"), 34);
    l += racehorse ? "*2002007001234500098760" : std::string(22, ' ');
    // The columns before the tail add up to 120 characters. A racehorse's tail is 23 long, so the
    // cut to 142 drops its last digit and the status appended by the caller lands at offset 142,
    // as it does after a foal's 22 blanks.
    return l.substr(0, 142);
}

const std::string kResultRace = "2024042805020311";

StringList Lines()
{
    // The empty first element stands in the place of the file's index line, which gives no row and
    // is not counted as unreadable.
    return {"",
            Head("2019100001", "20240430", '1', true) + "2" + kResultRace + "07" + sj("皐月賞") + "2000" + "10" + "4" + "05" + "01" + "01" + "0",
            Head("2019100002", "20240426", '2', true) + "1" + "2024050405020301" + "09" + sj("天皇賞") + "3200" + "11" + "5" + "RIDER   " + "560",
            Head("2019100003", "20240101", '1', true) + "3",
            Head("2019100004", "20240101", '1', true) + "4",
            Head("2023100005", "20240301", '2', false) + "5"};
}

TEST(FavouriteRows, ColumnsAndAgeMarks)
{
    std::vector<FavouriteRow> rows = FavouriteRows(Lines(), "20240502");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][0], text::FitToWidth(sj("ホシ"), 18) + "2019100001");
    EXPECT_EQ(FavouriteRowId(rows[0]), "2019100001");
    EXPECT_EQ(rows[0][1], " 5" + sj("牡"));
    EXPECT_EQ(rows[0][2], sj("栗東・") + "TRAINER1");
    EXPECT_EQ(rows[0][5], "007");
    EXPECT_EQ(rows[0][6], "002");
    // A foal has no affiliation code, so six blanks keep the trainer's name in line with the rows
    // that show three full-width characters.
    EXPECT_EQ(rows[4][2], std::string(6, ' ') + "TRAINER1");
    EXPECT_EQ(rows[4][5], "  -");
    // 2 days: a star; 6 days: a dot; older: nothing.
    EXPECT_EQ(FavouriteAgeMark(rows[0][9]), '0');
    EXPECT_EQ(FavouriteAgeMark(rows[1][9]), '1');
    EXPECT_EQ(FavouriteAgeMark(rows[2][9]), '2');
    EXPECT_NE(FavouriteUpdateText(rows[0][9]).find(sj(" 1着")), std::string::npos);
    EXPECT_EQ(FavouritePlaceTone(rows[0][9]), 1);
    EXPECT_NE(FavouriteUpdateText(rows[1][9]).find("RIDER    56.0"), std::string::npos);
    EXPECT_EQ(FavouriteUpdateText(rows[2][9]), text::FitToWidth(sj("2024/ 1/ 1 抹消　"), 23));
    EXPECT_EQ(FavouriteUpdateText(rows[3][9]).substr(0, 17), "2024/ 1/ 1 " + sj("未出走"));
    EXPECT_EQ(FavouriteSexTone(rows[0]), SexTone::Colt);
    EXPECT_EQ(FavouriteSexTone(rows[1]), SexTone::Filly);
    EXPECT_EQ(FavouritesCaption(rows.size()), sj("お気に入り馬（5頭）"));
}

TEST(FavouriteRows, LinesWithoutTheirLayoutAreCountedNotListed)
{
    StringList lines = Lines();
    lines.insert(lines.begin() + 2, "garbage");
    lines.push_back(std::string(300, '\xff'));
    lines.push_back("");
    lines.push_back("20191000" + std::string(200, ' '));  // the id cut short
    // Starting at 99 shows that the function sets the count and does not add to it.
    std::size_t unreadable = 99;
    std::vector<FavouriteRow> rows = FavouriteRows(lines, "20240502", &unreadable);
    EXPECT_EQ(unreadable, 4u);
    ASSERT_EQ(rows.size(), 5u);
    // The garbage stood between the first two horses, so the second one must move up without
    // leaving a gap.
    EXPECT_EQ(FavouriteRowId(rows[1]), "2019100002");
    EXPECT_EQ(UnreadableLinesMessage("List.dat", 4), sj("List.datに、読めない行が4行ありました。\nこれらの行は表示していません。"));
}

TEST(FavouriteRows, DoubleClickTargets)
{
    std::vector<FavouriteRow> rows = FavouriteRows(Lines(), "20240502");
    // Only the last column can lead to a race, and only for a result (status 2) or an entry
    // (status 1). Deregistered and unraced horses have no race, so their last column opens the
    // horse, and a foal opens its own kind from either column.
    struct Case {
        std::size_t row;
        int column;
        const char *kind;
        std::string key;
    } cases[] = {
        {0, 9, "RA", kResultRace},       {0, 0, "UM", "2019100001"},
        {1, 9, "DE", "2024050405020301"}, {1, 3, "UM", "2019100002"},
        {2, 9, "UM", "2019100003"},       {3, 9, "UM", "2019100004"},
        {4, 0, "SK", "2023100005"},       {4, 9, "SK", "2023100005"},
    };
    for (const Case &c : cases) {
        FavouriteLink l = FavouriteDoubleClick(rows[c.row], c.column);
        EXPECT_EQ(l.kind, c.kind) << c.row << "," << c.column;
        EXPECT_EQ(l.key, c.key) << c.row << "," << c.column;
    }
    EXPECT_TRUE(FavouriteDoubleClick(rows[0], 9).markHorse);
}

} // namespace
} // namespace kv::personal
