/*
 * Checks the condition lines of the horse search against one made-up racehorse, and the cells and
 * links of its list row. Passes is the usual route: it takes one condition line, derives the
 * search range from that same line and asks HorsePasses. The lines are fixed-column CP932 text, so
 * the padding inside the literals is part of what is tested. The range, row and request readers
 * are also called directly.
 */
#include "lists/horselist.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/jv_um.h"
#include "records/textutil.h"

namespace {

using kv::lists::HorsePasses;
using kv::lists::ReadHorseSearchRange;
using kv::records::JV_UM;
using kv::text::sj;

// The numbers are chosen to tell the fields apart. 2+1+5 makes 8 starts in the first counts and
// 1+1+2 makes 4 in the second, so a start condition shows which set it read. Prize values appear
// in the list divided by 100: 50000 becomes 500.
JV_UM Horse()
{
    JV_UM h;
    h.Valid = true;
    h.horseId = "2020101234";
    h.horseName = sj("サクラ　ハナコ");
    h.birthDate = "20200415";
    h.sexCode = 2;
    h.coatColourCode = 1;
    h.affiliationCode = 1;
    h.trainerCode = "01234";
    h.ownerCode = "123456";
    h.ownerName = sj("テスト馬主");
    h.ancestorName[0] = "Deep Sire";
    h.prize = {50000, 10000, 0, 0, 30000, 2000};
    h.finishCounts[0] = {2, 1, 0, 0, 0, 5};
    h.finishCounts[1] = {1, 1, 0, 0, 0, 2};
    h.createdDate = 20261220;
    return h;
}

// The search year is fixed at 2027, which makes the horse of 2020 seven years old. Tests without a
// day limit leave today at 0.
bool Passes(const JV_UM &h, const std::string &line, double today = 0.0)
{
    const std::vector<std::string> lines{line};
    return HorsePasses(h, lines, ReadHorseSearchRange(lines, 2027), today);
}

TEST(HorseConditions, LinesByLabel)
{
    const JV_UM h = Horse();
    // Several pairs differ in one thing only. 栗 passes in the first slot but not one slot later,
    // so position decides the coat colour. An age line without a sex mark passes no horse here,
    // and 8 starts pass only with (地方含む), since the other count is 4. The acquired prizes are 300
    // and 20; 300～300 with both marks passes, so their sum of 320 is not what is compared.
    struct Case {
        const char *line;
        bool passes;
    } cases[] = {
        {"馬名　　　 サクラ  ハナコ                        (完全)", true},
        {"馬名　　　 サクラ                                (完全)", false},
        {"馬名　　　 サクラ                                (前方)", true},
        {"馬名　　　 ハナコ                                (前方)", false},
        {"馬名　　　 ハナコ                                (後方)", true},
        {"馬名　　　 サクラ  ハナコ                        (後方)", false},
        {"馬名　　　 サクラ  ハナコＸ                      (部分)", false},
        {"馬齢・性別  3～ 8歳(牝)", true},
        {"馬齢・性別  3～ 8歳(牡)(ｾﾝ)", false},
        {"馬齢・性別  3～ 8歳", false},
        {"毛色　　　 栗　　　　　　　　　　　　　　", true},
        {"毛色　　　 　栗　　　　　　　　　　　　　", false},
        {"調教師名　 01234", true},
        {"調教師名　 01235", false},
        {"馬主No　　 123456:テスト", true},
        {"馬主名　　 123456", false},
        {"馬主名　　 馬主", true},
        {"本賞金　　    500～   600", true},
        {"本賞金　　    700～   900", false},
        {"収得賞金　    300～   300(平地)(障害)", true},
        {"収得賞金　      0～     0", true},
        {"出走数　　   8～  8(地方含む)", true},
        {"出走数　　   4～  4", true},
        {"出走数　　   8～  8(中央)", false},
        {"勝利数　　   1～  1", true},
        {"東西　　　 (関東馬)", true},
    };
    // The pointer difference prints the index of the failing case.
    for (const Case &c : cases)
        EXPECT_EQ(Passes(h, sj(c.line)), c.passes) << &c - cases;
}

TEST(HorseConditions, NamesSentWithTheirSecondCodesMatchTheTypedName)
{
    // The record holds 纊 and ⅰ with their NEC-selected codes (ED 40, EE EF); the name typed in the
    // search window comes through Unicode with the IBM extension codes.
    JV_UM h = Horse();
    h.horseName = sj("テスト") + "\xED\x40" + "\xEE\xEF";
    h.ancestorName[0] = sj("サイアー") + "\xED\x40";
    const std::string typed = sj("テスト纊ⅰ");
    // Guards the fixture: if both spellings had the same bytes, the cases below would pass without
    // any conversion.
    ASSERT_NE(typed, h.horseName);
    // The name field is 36 bytes wide and the mark follows it. The typed name takes 10 bytes and
    // pad the other 26; shorter names add the missing blanks, so テスト纊 with 8 bytes gets two more.
    const std::string pad(36 - typed.size(), ' ');
    struct Case {
        std::string line;
        bool passes;
    } cases[] = {
        {sj("馬名　　　 ") + typed + pad + sj(" (完全)"), true},
        {sj("馬名　　　 ") + sj("テスト纊") + pad + "  " + sj(" (前方)"), true},
        {sj("馬名　　　 ") + sj("纊ⅰ") + pad + "      " + sj(" (後方)"), true},
        {sj("馬名　　　 ") + sj("纊") + pad + "        " + sj(" (部分)"), true},
        {sj("馬名　　　 ") + sj("テスト纊") + pad + "  " + sj(" (後方)"), false},
        {sj("父馬名　　 ") + sj("纊"), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Passes(h, c.line), c.passes) << c.line;
}

TEST(HorseConditions, UpdateDayAndActivity)
{
    JV_UM h = Horse();
    // From 20 December 2026 to 4 January 2027 is 15 days, inside a limit of 30 and outside one of
    // 10.
    const double today = kv::records::DateKeyToDateTime("20270104").dateTime;
    EXPECT_TRUE(Passes(h, sj("更新日　　   30日以内(現役)"), today));
    EXPECT_FALSE(Passes(h, sj("更新日　　   10日以内(現役)"), today));
    EXPECT_FALSE(Passes(h, sj("更新日　　   30日以内(抹消)"), today));
    h.deregistered = true;
    EXPECT_TRUE(Passes(h, sj("更新日　　   30日以内(抹消)"), today));
    EXPECT_TRUE(Passes(h, sj("更新日　　   30日以内(現役)(抹消)"), today));
}

TEST(HorseConditions, MarksAndCarriedIn)
{
    JV_UM h = Horse();
    h.horseMarkCode = 10;
    EXPECT_TRUE(Passes(h, sj("馬記号　　 (地)")));
    EXPECT_FALSE(Passes(h, sj("馬記号　　 (外)")));
    h.horseMarkCode = 0;
    EXPECT_FALSE(Passes(h, sj("馬記号　　 (外)")));
    // A Latin sire name counts as carried in unless the code says foreign-bred.
    EXPECT_TRUE(Passes(h, sj("馬記号　　 (持込)")));
    h.horseMarkCode = 6;
    EXPECT_FALSE(Passes(h, sj("馬記号　　 (持込)")));
}

TEST(HorseSearchRange, AgesSexesAndAffiliations)
{
    // The ages are given in reverse and still yield an ordered range: 2027-8 is 2019 and 2027-3 is
    // 2024.
    const auto r = ReadHorseSearchRange({sj("馬齢・性別  8～ 3歳(牡)"), sj("東西　　　 (関西馬)")}, 2027);
    EXPECT_EQ(r.from, 2019);
    EXPECT_EQ(r.to, 2024);
    EXPECT_TRUE(r.male);
    EXPECT_FALSE(r.female);
    EXPECT_FALSE(r.east);
    EXPECT_TRUE(r.west);
    // Without an age line the range covers 50 years back from the search year.
    const auto all = ReadHorseSearchRange({sj("更新日　　 9999日以内(現役)(産駒)")}, 2027);
    EXPECT_EQ(all.from, 1977);
    EXPECT_EQ(all.to, 2027);
    EXPECT_TRUE(all.progeny);
    // 2027-99 would be 1928, but the first year is held at 1971.
    EXPECT_EQ(ReadHorseSearchRange({sj("馬齢・性別 99～99歳")}, 2027).from, 1971);
}

TEST(HorseRows, CellsAndLinks)
{
    const JV_UM h = Horse();
    const auto row = kv::lists::HorseRowCells(h, 2027);
    EXPECT_EQ(row[1], " 7" + sj("牝"));
    EXPECT_EQ(row[2], "2020/ 4/15");
    EXPECT_EQ(row[11], "  8");
    EXPECT_EQ(row[12], "  2");
    EXPECT_EQ(row[13], "   500   100");
    EXPECT_EQ(row[14], "   300    20");
    EXPECT_EQ(row[17], " ");
    EXPECT_EQ(kv::lists::HorseCellLink(row, 0).kind, "UM");
    EXPECT_EQ(kv::lists::HorseCellLink(row, 0).key, "2020101234");
    EXPECT_EQ(kv::lists::HorseCellLink(row, 8).key, "01234");
    EXPECT_EQ(kv::lists::HorseCellLink(row, 10).key, "123456");
    // The first line is taken as the command and removed, so only "x" remains as a condition line.
    const auto request = kv::lists::ReadHorseListRequest({sj("新規馬"), "x"});
    EXPECT_TRUE(request.newList);
    EXPECT_TRUE(request.horseLines);
    EXPECT_EQ(request.lines.size(), 1U);
    EXPECT_FALSE(kv::lists::ReadHorseListRequest({sj("追加000")}).newList);
}

} // namespace
