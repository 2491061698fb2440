/*
 * Tests how the horse search treats foals, first condition by condition on single progeny records,
 * then as whole searches over a small database, and last in the captions. Condition lines go
 * through ReadHorseSearchRange, and the same lines and range are then given to FoalPasses or
 * RunHorseSearch. FoalWorld writes its records before a search reads them, and RowOf finds a
 * result by its id. Year and day are fixed, so ages and the days since an update do not drift with
 * the clock.
 */
#include "lists/foalsearch.h"

#include <gtest/gtest.h>

#include "lists/horselist.h"
#include "platform/text/cp932.h"
#include "records/jv_sk.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "records/textutil.h"
#include "support/fixturetree.h"
#include "support/racelines.h"

namespace {

using kv::lists::HorseRow;
using kv::records::JV_SK;
using kv::records::RecordBuilder;
using kv::text::sj;

constexpr int kYear = 2024;

// FoalBuilder dates its records 20241001, six days earlier, so an update limit of 6 days passes
// and one of 5 fails.
double Today()
{
    return kv::records::DateKeyToDateTime("20241007").dateTime;
}

// A condition line as the search window writes it: the label in 10 bytes, a blank, the value.
std::string Condition(const char *label, const char *value)
{
    // The label is padded in bytes, not characters: 馬齢・性別 fills all ten in CP932, while 母馬No takes
    // six and gets four blanks.
    return kv::records::PadText(false, 10, sj(label)) + " " + sj(value);
}

// A filly born on 15 April of the year in the id's first four digits. Ancestor 0 is the sire, 1
// the dam, 4 and 5 the dam's parents. Tests vary a foal by further set calls on the returned
// builder.
RecordBuilder FoalBuilder(const std::string &id)
{
    RecordBuilder b("SK");
    b.set("foalId", id).set("dataDivision", "1").set("createdDate", 20241001LL);
    b.set("birthDate", id.substr(0, 4) + "0415").set("sexCode", 2).set("coatColourCode", 3);
    b.set("importKind", 0).set("breederCode", "00001234").set("birthPlace", sj("浦河町"));
    b.set("ancestorNumber", "1110000001", 0).set("ancestorNumber", "2220000002", 1);
    b.set("ancestorNumber", "1110000005", 4).set("ancestorNumber", "2220000006", 5);
    return b;
}

bool FoalPasses(const JV_SK &foal, const std::string &line)
{
    const std::vector<std::string> lines{line};
    return kv::lists::FoalPasses(foal, lines, kv::lists::ReadHorseSearchRange(lines, kYear), Today());
}

// Each condition stands alone, so a failure names the test at fault. Sex must be listed: the ages
// 0～2 without any sex refuse the one-year-old filly. Coat colours go by position; the foals have
// code 3, so a blank in the third place refuses them. The two foals differ in importKind, which
// only the 馬記号 lines look at.
TEST(FoalConditions, EachFoalTest)
{
    const JV_SK foal(FoalBuilder("2023100003").localLine(), true);
    const JV_SK carriedIn(FoalBuilder("2023100004").set("importKind", 1).localLine(), true);
    ASSERT_TRUE(foal.Valid);
    struct Case {
        std::string line;
        bool plain;     // the foal born here
        bool imported;  // the carried-in foal
    } cases[] = {
        {Condition("馬齢・性別", " 0～ 2歳(牝)"), true, true},
        {Condition("馬齢・性別", " 0～ 2歳(牡)(ｾﾝ)"), false, false},
        {Condition("馬齢・性別", " 0～ 2歳"), false, false},
        {Condition("生月日", " 4～ 4月  15～15日"), true, true},
        {Condition("生月日", " 5～12月   1～31日"), false, false},
        {Condition("生月日", " 1～12月  16～31日"), false, false},
        {Condition("毛色", "栗栃鹿黒青青芦栗鹿青白"), true, true},
        {Condition("毛色", "栗栃　黒青青芦栗鹿青白"), false, false},
        {Condition("馬記号", "(抽)"), true, false},
        {Condition("馬記号", "(持込)"), false, true},
        {Condition("父馬No", "1110000001"), true, true},
        {Condition("父馬No", "1110000009"), false, false},
        {Condition("母馬No", "2220000002"), true, true},
        {Condition("母馬No", "1110000001"), false, false},
        {Condition("産地名", "浦河"), true, true},
        {Condition("産地名", "静内"), false, false},
        {Condition("生産者No", "00001234"), true, true},
        {Condition("生産者No", "00009999"), false, false},
        // Created six days before today.
        {Condition("更新日", "   6日以内(現役)(産駒)"), true, true},
        {Condition("更新日", "   5日以内(現役)(産駒)"), false, false},
        // Racehorse conditions are no test for a foal.
        {Condition("馬主名", "テスト"), true, true},
        {Condition("調教師", "01234"), true, true},
        {Condition("勝利数", "  1～  9"), true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FoalPasses(foal, c.line), c.plain) << kv::text::Cp932ToUtf8(c.line);
        EXPECT_EQ(FoalPasses(carriedIn, c.line), c.imported) << kv::text::Cp932ToUtf8(c.line);
    }
}

std::string BreedingLine(const char *number, const char *name)
{
    RecordBuilder b("HN");
    b.set("breedingNumber", number).set("dataDivision", "1").set("createdDate", 20240101LL).set("horseName", sj(name));
    return b.localLine();
}

struct FoalWorld {
    kv::testsupport::FixtureTree tree;
    kv::records::RecordCache cache;
    // Members are built in the order they are declared, so tree and cache have to stand above
    // readers, which is made from both. The files are written later, in the constructor body.
    kv::records::RecordReaders readers{tree.folders(), cache};

    FoalWorld()
    {
        // Racehorses of the east and of the west, each with its own progeny record too.
        tree.add(kv::testsupport::HorseBuilder("2021100001").set("affiliationCode", 1).set("birthDate", "20210301")
                     .set("horseName", sj("トウザイ")).localLine());
        tree.add(kv::testsupport::HorseBuilder("2021100002").set("affiliationCode", 2).set("birthDate", "20210302")
                     .set("horseName", sj("ニシノウマ")).localLine());
        tree.add(FoalBuilder("2021100001").localLine());
        tree.add(FoalBuilder("2021100002").localLine());
        // Foals without a racehorse record: one whose names are all known, one whose dam and
        // breeder are not.
        tree.add(FoalBuilder("2023100003").localLine());
        tree.add(FoalBuilder("2023100004").set("ancestorNumber", "2220000009", 1).set("breederCode", "00009999")
                     .localLine());
        // The first argument is 1 for a sire and 2 for a dam; the same digit leads the key of an
        // HN link, as in 1 followed by 1110000001.
        tree.addHN('1', BreedingLine("1110000001", "チチウマ"));
        tree.addHN('2', BreedingLine("2220000002", "ハハウマ　ノ　ナ"));
        tree.addHN('1', BreedingLine("1110000005", "ハハノチチ"));
        tree.addHN('2', BreedingLine("2220000006", "ハハノハハ"));
        RecordBuilder breeder("BR");
        breeder.set("breederCode", "00001234").set("dataDivision", "1").set("name", sj("テスト牧場"));
        tree.add(breeder.localLine());
        tree.write();
    }

    kv::lists::HorseSearchResult search(std::vector<std::string> lines)
    {
        // The range must be read before the lines are moved into the search.
        const kv::lists::HorseSearchRange range = kv::lists::ReadHorseSearchRange(lines, kYear);
        kv::lists::HorseSearch s{cache, readers, tree.folders().dataFolder, std::move(lines), range, kYear,
                                 Today(), 0, [](const kv::lists::HorseSearchProgress &) { return true; }};
        return kv::lists::RunHorseSearch(s);
    }
};

// Column 15 holds the id. The pointer leads into result.rows, so it is valid only while result
// lives; nullptr means no such row. A second row with the same id would go unnoticed here, which
// is what the checks of rows.size() catch.
const HorseRow *RowOf(const kv::lists::HorseSearchResult &result, const std::string &id)
{
    for (const HorseRow &row : result.rows)
        if (row[15] == id)
            return &row;
    return nullptr;
}

TEST(FoalSearch, FoalRowsWithResolvedAndMissingNames)
{
    FoalWorld w;
    const auto result = w.search({Condition("更新日", "9999日以内(現役)(産駒)")});
    // Both racehorses once as racehorses, the two unregistered foals as foals.
    ASSERT_EQ(result.rows.size(), 4u);
    EXPECT_EQ(RowOf(result, "2021100001")->at(17), " ");
    EXPECT_EQ(RowOf(result, "2021100002")->at(17), " ");
    EXPECT_EQ(result.skippedLines, 0);

    const HorseRow &known = *RowOf(result, "2023100003");
    // An unnamed foal is called after its dam and its birth year, and each full-width blank of the
    // dam's name becomes two plain ones. The dam column keeps the name as recorded.
    EXPECT_EQ(known[0], sj("ハハウマ  ノ  ナ2023"));
    EXPECT_EQ(known[1], sj(" 1牝"));
    // The name takes 20 bytes and the number follows, so the number begins at byte 20 whatever the
    // name's length; the breeder column uses 16.
    EXPECT_EQ(known[4], kv::records::PadText(false, 20, sj("チチウマ")) + "1110000001");
    EXPECT_EQ(known[5], kv::records::PadText(false, 20, sj("ハハウマ　ノ　ナ")) + "2220000002");
    EXPECT_EQ(known[6], kv::records::PadText(false, 20, sj("ハハノチチ")) + "1110000005");
    EXPECT_EQ(known[9], kv::records::PadText(false, 16, sj("テスト牧場")) + "00001234");
    EXPECT_EQ(known[17], sj("駒"));

    // A dam and a breeder without records: the numbers stay where the links read them.
    const HorseRow &unknown = *RowOf(result, "2023100004");
    EXPECT_EQ(unknown[0], "*");
    // The star and ten digits fill 11 bytes, and nine blanks bring the number to byte 20 as for a
    // known dam.
    EXPECT_EQ(unknown[5], "*2220000009         2220000009");
    EXPECT_EQ(unknown[9], "*00009999       00009999");
    struct Link {
        int col;
        const char *kind;
        const char *key;
    } links[] = {{0, "SK", "2023100004"}, {4, "HN", "11110000001"}, {5, "HN", "22220000009"},
                 {9, "BR", "00009999"},   {15, "SK", "2023100004"}};
    for (const Link &l : links) {
        const kv::lists::HorseLink link = kv::lists::HorseCellLink(unknown, l.col);
        EXPECT_EQ(link.kind, l.kind) << l.col;
        EXPECT_EQ(link.key, l.key) << l.col;
    }
}

TEST(FoalSearch, RacehorseLeftOutByAffiliationIsNoFoal)
{
    FoalWorld w;
    const auto result = w.search({Condition("東西", "(関東馬)"), Condition("更新日", "9999日以内(現役)(産駒)")});
    EXPECT_NE(RowOf(result, "2021100001"), nullptr);
    // The western horse's progeny record must not list it as a foal.
    EXPECT_EQ(RowOf(result, "2021100002"), nullptr);
    // Affiliation is no test for a foal, so both foals stay beside the one eastern racehorse,
    // which makes three rows.
    EXPECT_NE(RowOf(result, "2023100003"), nullptr);
    EXPECT_EQ(result.rows.size(), 3u);
}

TEST(FoalSearch, FoalConditionsChooseFoals)
{
    FoalWorld w;
    const auto result = w.search({Condition("馬齢・性別", " 0～ 1歳(牡)(牝)(ｾﾝ)"), Condition("母馬No", "2220000009"),
                                  Condition("更新日", "9999日以内(現役)(産駒)")});
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0][15], "2023100004");
}

TEST(FoalSearch, DamagedLinesAreSkippedAndCounted)
{
    FoalWorld w;
    // A progeny line cut short, and the breeding-horse line of a known dam cut short.
    w.tree.add(FoalBuilder("2023100007").localLine().substr(0, 150));
    // Foal 2023100003 is whole and only its dam's line is cut, so its row stays in the list with
    // an unresolved dam. Together with the cut progeny line that makes two skipped lines.
    w.tree.addHN('2', BreedingLine("2220000002", "ハハウマ").substr(0, 200));
    w.tree.add(FoalBuilder("2023100003").localLine());
    w.tree.add(FoalBuilder("2023100004").localLine());
    w.tree.write();
    const auto result = w.search({Condition("更新日", "9999日以内(現役)(産駒)")});
    EXPECT_EQ(result.skippedLines, 2);
    const HorseRow &foal = *RowOf(result, "2023100003");
    EXPECT_EQ(foal[0], "*");
    EXPECT_EQ(foal[5], "*2220000002         2220000002");
    EXPECT_EQ(kv::lists::HorseSearchDoneCaption(3, 2), sj("検索終了（3頭）　壊れた行 2行を除外"));
    EXPECT_EQ(kv::lists::HorseSearchDoneCaption(3, 0), sj("検索終了（3頭）"));
}

TEST(FoalSearch, ProgressCaptions)
{
    // The age is kYear less the birth year: 2024 - 2021 = 3 and 2024 - 2023 = 1. The leading flag
    // picks the wording, false for racehorses and true for foals, and the count is padded to five
    // places.
    EXPECT_EQ(kv::lists::HorseSearchCaption({false, 1, 3, 2021, 12}, kYear), sj("  3歳 競走馬検索中...(   12頭)"));
    EXPECT_EQ(kv::lists::HorseSearchCaption({true, 1, 3, 2023, 0}, kYear), sj("  1歳 　産駒検索中...(    0頭)"));
}

} // namespace
