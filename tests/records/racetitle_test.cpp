/*
 * Checks the race titles built in CP932 from race records, registration records and loose calendar
 * fields, and the replacement of certain jockey names. A RaceSpec is written into an RA line and a
 * TK line with the same field names, both are parsed, and their titles must agree before one is
 * compared with the expected text. Named races test the edition number, grade mark and cutting;
 * unnamed ones test the title made from age group and class. The last tests cover short or empty
 * input and name replacement.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/jockeynames.h"
#include "records/jv_ra.h"
#include "records/jv_tk.h"
#include "records/racetitle.h"
#include "records/recordbuilder.h"

using namespace kv::records;
using kv::text::sj;

namespace {

// The case tables fill this by position, so the order of the members is part of every row. Members
// left out keep the defaults: no grade mark, no edition, an open race for ages three and up.
struct RaceSpec {
    std::string name;
    std::string shortName10;
    const char *grade = " ";
    const char *symbol = "000";
    int edition = 0;
    int raceType = 13;
    int condition = 999;
    const char *date = "20050612";
};

std::string Line(const char *kind, const RaceSpec &s)
{
    RecordBuilder b(kind);
    // The date and eight more digits make up the 16-character race key. The date also decides how
    // a class is worded.
    b.set("raceKey", std::string(s.date) + "05030211").set("raceName", s.name, 0);
    b.set("shortName10", s.shortName10).set("gradeCode", s.grade).set("raceSymbolCode", s.symbol);
    b.set("gradedRaceCount", s.edition).set("raceTypeCode", s.raceType).set("condition", s.condition, 4);
    b.set("trackCode", 11);
    EXPECT_TRUE(b.ok()) << b.error();
    return b.localLine();
}

std::string Title(const RaceSpec &s, bool withNumber, bool withGrade, bool shortName = false)
{
    const JV_RA race(Line("RA", s), true);
    const JV_TK registration(Line("TK", s), true);
    const std::string title = RaceTitleText(race, withNumber, withGrade, shortName);
    // Runs in every case, so each table row tests the registration record as well.
    EXPECT_EQ(RaceTitleTextTK(registration, withNumber, withGrade, shortName), title);
    return title;
}

// A name of n bytes of full-width letters.
std::string NameOfBytes(std::size_t n)
{
    std::string name;
    while (name.size() < n)
        name += sj("ア");
    // Each character is two bytes, so an odd n ends in a lone lead byte: 39 gives 19 characters
    // and half of another.
    return name.substr(0, n);
}

} // namespace

TEST(RaceTitle, NamedRaces)
{
    // The edition is one full-width digit for 7, two half-width digits for 72, and has a
    // half-width space in front for 100; 0 gives none. A 40-byte name is cut to 36 bytes before
    // "(G1)" and to 34 before "(JG1)", while grade E adds no mark and cuts nothing. "X" and 39
    // bytes cut at 36 would split a character: 35 bytes stay, and a space fills the gap before the
    // mark.
    struct Case {
        RaceSpec race;
        bool withNumber;
        bool withGrade;
        bool shortName;
        std::string title;
    } cases[] = {
        {{sj("東京優駿"), "", "A", "000", 72}, true, true, false, sj("第72回東京優駿") + "(G1)"},
        {{sj("東京優駿"), "", "A", "000", 72}, false, false, false, sj("東京優駿")},
        {{sj("東京優駿"), "", "A", "000", 7}, true, false, false, sj("第７回東京優駿")},
        {{sj("東京優駿"), "", "A", "000", 100}, true, false, false, sj("第") + " 100" + sj("回東京優駿")},
        {{sj("優駿牝馬"), "", "A", "A20", 66}, true, true, false, sj("(牝)第66回優駿牝馬") + "(G1)"},
        {{sj("優駿牝馬"), "", "L", "A20", 0}, true, true, false, sj("(牝)優駿牝馬") + "(L)"},
        {{sj("中山大障害"), "", "F", "000", 0}, false, true, false, sj("中山大障害") + "(JG1)"},
        {{sj("東京優駿（日本ダービー）"), sj("日本ダービー"), "A"}, false, true, true, sj("日本ダービー") + "(G1)"},
        // Full-width spaces turn half-width, blanks before and after go.
        {{sj("　東京　優駿　　"), "", "E"}, false, true, false, sj("東京") + "  " + sj("優駿")},
        // The name is cut to leave room for the mark.
        {{NameOfBytes(36), "", "A"}, false, true, false, NameOfBytes(36) + "(G1)"},
        {{NameOfBytes(40), "", "A"}, false, true, false, NameOfBytes(36) + "(G1)"},
        {{NameOfBytes(40), "", "F"}, false, true, false, NameOfBytes(34) + "(JG1)"},
        {{NameOfBytes(34), "", "F"}, false, true, false, NameOfBytes(34) + "(JG1)"},
        {{NameOfBytes(40), "", "E"}, false, true, false, NameOfBytes(40)},
        // A cut through a double-byte character falls before it.
        {{"X" + NameOfBytes(39), "", "A"}, false, true, false, "X" + NameOfBytes(34) + " (G1)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Title(c.race, c.withNumber, c.withGrade, c.shortName), c.title)
            << kv::text::Cp932ToUtf8(c.title);
}

TEST(RaceTitle, UnnamedRacesGiveTheirClass)
{
    // Race types 11 to 14 give the age group, and condition codes 701, 702, 703 and 999 the fixed
    // classes. Other codes count in units of 1,000,000 yen up to 2019-05-31: 5 is 500万, 100 is
    // 1億円. From 2019-06-01 codes 5, 10 and 16 read as one, two and three wins.
    struct Case {
        RaceSpec race;
        std::string title;
    } cases[] = {
        {{"", "", " ", "000", 0, 12, 701}, sj("３歳新馬")},
        {{"", "", " ", "000", 0, 12, 702}, sj("３歳未出走")},
        {{"", "", " ", "000", 0, 12, 703}, sj("３歳未勝利")},
        {{"", "", " ", "000", 0, 13, 999}, sj("３歳以上オープン")},
        {{"", "", " ", "A20", 0, 14, 703}, sj("(牝)４歳以上未勝利")},
        {{"", "", " ", "000", 0, 13, 10, "20190531"}, sj("３歳以上1000万以下")},
        {{"", "", " ", "000", 0, 13, 5, "20190531"}, sj("３歳以上") + " 500" + sj("万以下")},
        {{"", "", " ", "000", 0, 13, 10, "20190601"}, sj("３歳以上") + " 2" + sj("勝クラス")},
        {{"", "", " ", "000", 0, 13, 5, "20200101"}, sj("３歳以上") + " 1" + sj("勝クラス")},
        {{"", "", " ", "000", 0, 13, 16, "20200101"}, sj("３歳以上") + " 3" + sj("勝クラス")},
        {{sj("　　"), "", " ", "000", 0, 11, 701}, sj("２歳新馬")}, // a name of spaces is no name
        // No digit of a class limit is dropped.
        {{"", "", " ", "000", 0, 13, 16, "20190531"}, sj("３歳以上1600万以下")},
        {{"", "", " ", "000", 0, 13, 100, "20190531"}, sj("３歳以上1億円以下")},
        {{"", "", " ", "000", 0, 13, 150, "20190531"}, sj("３歳以上15000万以下")},
    };
    for (const Case &c : cases) {
        // Asked for or not, number and grade leave a class title unchanged.
        EXPECT_EQ(Title(c.race, true, true), c.title) << kv::text::Cp932ToUtf8(c.title);
        EXPECT_EQ(Title(c.race, false, false), c.title) << kv::text::Cp932ToUtf8(c.title);
    }
}

TEST(RaceTitle, AnEmptyOrShortRecordGivesATitleWithoutThrowing)
{
    EXPECT_NO_THROW((void)RaceTitleText(JV_RA(), true, true, false));
    EXPECT_NO_THROW((void)RaceTitleTextTK(JV_TK("RA", false), true, true, false));
    RaceTitleFields fields;
    // The fields are views: the name must outlive them.
    const std::string name = sj("有馬記念");
    fields.raceName = name;
    fields.raceSymbolCode = "";
    // Symbol codes shorter than three characters add no mark, and the untouched grade and edition
    // fields add nothing either.
    EXPECT_EQ(RaceTitleTextCalendar(fields, true, true, false), sj("有馬記念"));
    fields.raceSymbolCode = "A";
    EXPECT_EQ(RaceTitleTextCalendar(fields, true, true, false), sj("有馬記念"));
}

TEST(RaceTitle, CalendarFields)
{
    RaceTitleFields fields;
    fields.raceName = "";
    fields.conditionCode = 703;
    // Calendar fields without a name give an empty title, even with condition 703, which a race
    // record would turn into a class.
    EXPECT_EQ(RaceTitleTextCalendar(fields, true, true, false), "");

    const std::string name = sj("有馬記念");
    fields.raceName = name;
    fields.gradeCode = "A";
    fields.gradedRaceCount = 50;
    fields.raceSymbolCode = "000";
    EXPECT_EQ(RaceTitleTextCalendar(fields, true, true, false), sj("第50回有馬記念") + "(G1)");
}

TEST(FixJockeyName, ReplacesOnlyTheTablesJockeys)
{
    std::string name = sj("Ｒ．ベル");
    FixJockeyName("05501", name);
    EXPECT_EQ(name, sj("ベルク　"));
    // Four full-width characters replace four, the last a full-width space, so the name keeps its
    // 8 bytes.
    EXPECT_EQ(name.size(), 8u);

    std::string other = sj("武士沢　");
    FixJockeyName("01126", other);
    EXPECT_EQ(other, sj("武士沢　"));
    FixJockeyName("0550", other); // a code must match whole
    EXPECT_EQ(other, sj("武士沢　"));
}
