#include <gtest/gtest.h>

#include "horses/breedingrecord.h"
#include "horses/finderfilter.h"
#include "horses/ownerrecord.h"
#include "platform/text/cp932.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "records/textutil.h"
#include "support/fixturetree.h"
#include "support/recordlines.h"

namespace kv::horses {
namespace {

using testsupport::FixtureTree;
using testsupport::LocalLine;
using text::sj;

TEST(FinderFilterLine, ReadAndWritten)
{
    const struct {
        const char *line;
        int youngestDefault;
        FinderFilter filter;
        const char *written;
    } cases[] = {
        {" 299110", 2, {2, 99, true, true, false}, " 299110"},
        {" 099110", 0, {0, 99, true, true, false}, " 099110"},
        {"", 2, {2, 99, false, false, false}, " 299000"},     // too short: defaults, boxes clear
        {"", 0, {0, 99, false, false, false}, " 099000"},
        {" 3 5011", 2, {3, 5, false, true, true}, " 3 5011"},
        {"xx!!2x1", 2, {2, 99, false, false, true}, " 299001"},  // only "1" checks a box
    };
    for (const auto &c : cases) {
        const FinderFilter f = ReadFinderFilter(c.line, c.youngestDefault);
        EXPECT_EQ(f.youngest, c.filter.youngest) << c.line;
        EXPECT_EQ(f.oldest, c.filter.oldest) << c.line;
        EXPECT_EQ(f.deregistered, c.filter.deregistered) << c.line;
        EXPECT_EQ(f.active, c.filter.active) << c.line;
        EXPECT_EQ(f.progeny, c.filter.progeny) << c.line;
        EXPECT_EQ(FinderFilterLine(f), c.written) << c.line;
    }
}

std::string OwnerLine(const char *silks)
{
    return LocalLine("BN", {{"ownerCode", "000123"},
                            {"nameWithCorporation", sj("（株）　ケルバ　ファーム")},
                            {"nameKana", sj("ｹﾙﾊﾞ  ﾌｧｰﾑ")},
                            {"silks", sj(silks)},
                            {"mainPrize", 1234, 0},
                            {"addedPrize", 56, 0},
                            {"mainPrize", 98765, 1},
                            {"addedPrize", 4321, 1},
                            {"finishes", 3, 0},
                            {"finishes", 1, 5},
                            {"finishes", 120, 6},
                            {"finishes", 999, 11}});
}

TEST(OwnerRecord, OwnerTextsAndPeriods)
{
    const OwnerRecordView v = ReadOwnerRecord(OwnerLine("赤，白袖"));
    ASSERT_TRUE(v.valid);
    EXPECT_TRUE(v.isOwner);
    EXPECT_EQ(v.caption, sj("馬主：（株）  ケルバ  ファーム"));
    EXPECT_EQ(v.nameHint, sj("000123:（株）  ケルバ  ファーム (ｹﾙﾊﾞ ﾌｧｰﾑ)"));
    EXPECT_EQ(v.silksHint, sj("赤，白袖"));
    EXPECT_EQ(v.silksCode.size(), 12u);
    EXPECT_EQ(PrizeText(v.fields, 0), sj("    1234万円 /       56万円 計    1290万円"));
    EXPECT_EQ(PrizeText(v.fields, 1), sj("   98765万円 /     4321万円 計  103086万円"));
    EXPECT_EQ(PlacingsText(v.fields, 0), "     3/     0/     0/     0/     0/     1");
    EXPECT_EQ(PlacingsText(v.fields, 1), "   120/     0/     0/     0/     0/   999");
}

TEST(OwnerRecord, BreederHasNoSilksAndCutsItsCaption)
{
    const std::string longName = sj("ながいながいながいながいながいながいながいながいなまえ");
    const OwnerRecordView v = ReadOwnerRecord(
        LocalLine("BR", {{"breederCode", "00000777"}, {"nameWithCorporation", longName}, {"nameKana", sj("ﾅｶﾞｲ")}}));
    ASSERT_TRUE(v.valid);
    EXPECT_FALSE(v.isOwner);
    EXPECT_EQ(v.caption, sj("生産者：") + longName);
    EXPECT_EQ(v.nameCaption, longName.substr(0, 46));
    EXPECT_TRUE(v.silksCode.empty());
    EXPECT_FALSE(ReadOwnerRecord("BN000123").valid);
}

TEST(OwnerRecord, KanaHint)
{
    // The field's trailing blanks go; one blank stays where the first stood.
    EXPECT_EQ(KanaHintName(sj("ｹﾙﾊﾞ  ﾌｧｰﾑ        ")), sj("ｹﾙﾊﾞ ﾌｧｰﾑ"));
    EXPECT_EQ(KanaHintName(sj("ｹﾙﾊﾞﾌｧｰﾑ")), sj("ｹﾙﾊﾞﾌｧｰﾑ"));
}

TEST(OwnerRecord, ListSearchLines)
{
    OwnerRecordView owner = ReadOwnerRecord(OwnerLine(""));
    FinderFilter f{0, 5, true, true, true};
    const std::vector<std::string> lines = OwnerListSearch(owner, f);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], sj("新規00"));
    EXPECT_EQ(lines[1], sj("馬齢・性別  0～ 5歳 牡牝ｾﾝ"));
    EXPECT_EQ(lines[2], sj("馬主No　　 000123:") + std::string(30 - owner.nameText.size(), ' ') + owner.nameText);
    EXPECT_EQ(lines[3], sj("更新日　　 9999日以内(現役)(抹消)"));   // 産駒 is a breeder's only

    const OwnerRecordView breeder = ReadOwnerRecord(LocalLine("BR", {{"breederCode", "00000777"}}));
    f.deregistered = false;
    const std::vector<std::string> b = OwnerListSearch(breeder, f);
    EXPECT_EQ(b[2], sj("生産者No　 00000777:") + std::string(30, ' '));
    EXPECT_EQ(b[3], sj("更新日　　 9999日以内(現役)(産駒)"));
}

TEST(OwnerSilks, GroundFrameAndPatterns)
{
    // Red body, white sleeves: green ground at the top, white at the bottom, a black frame.
    const look::SilksPicture plain = OwnerSilksPicture("020000000000");
    EXPECT_EQ(plain.at(0, 0), look::kBlack);
    EXPECT_EQ(plain.at(63, 40), look::kBlack);
    EXPECT_LT(plain.at(2, 1).r, 8);
    EXPECT_EQ(plain.at(2, 1).g, 161);
    EXPECT_GT(plain.at(2, 62).g, 240);
    EXPECT_EQ(plain.at(32, 32).g, 0);   // the body in red
    EXPECT_GT(plain.at(32, 32).r, 100);
    // A body pattern past the sheets draws none: the same picture as no pattern.
    EXPECT_EQ(OwnerSilksPicture("020344000000").bgr, plain.bgr);
    EXPECT_NE(OwnerSilksPicture("020343000000").bgr, plain.bgr);
}

// ---- Breeding horses --------------------------------------------------------------------------

struct BreedingWorld {
    FixtureTree tree;
    records::RecordCache cache;
    records::RecordReaders readers{tree.folders(), cache};
};

std::string HNLine(const char *number, int sex, const char *name, int birthYear, const char *sire, const char *dam,
                   const char *origin = "", int importYear = 0)
{
    return LocalLine("HN", {{"breedingNumber", number}, {"horseId", "0000000000"}, {"horseName", sj(name)},
                            {"horseNameLatin", ""}, {"birthYear", birthYear}, {"sexCode", sex},
                            {"coatColourCode", 3}, {"birthPlace", sj(origin)}, {"importYear", importYear},
                            {"sireNumber", sire}, {"damNumber", dam}});
}

TEST(BreedingRecord, DamWithParentsAndOrigin)
{
    BreedingWorld w;
    w.tree.addHN('1', HNLine("1111111111", 1, "チチ", 1990, "0000000001", "0000000002"));
    w.tree.write();
    const BreedingRecordView v =
        ReadBreedingRecord(HNLine("2222222222", 2, "ハハ", 2000, "1111111111", "3333333333", "アメリカ合衆国", 1998),
                           w.readers, 2024);
    ASSERT_TRUE(v.valid);
    EXPECT_EQ(v.caption, sj("繁殖牝馬：ハハ"));
    EXPECT_EQ(v.nameHint, "2222222222:" + sj("ハハ"));
    EXPECT_EQ(v.profileText, sj("牝 24鹿毛"));
    EXPECT_EQ(v.profileFrame, (look::Rgb{255, 0, 0}));
    EXPECT_EQ(v.originText, sj("2000年 アメリカ合産(1998年輸入)"));
    EXPECT_EQ(v.sireLabel, sj("父 チチ"));
    EXPECT_EQ(v.damLabel, sj("母 (3333333333)"));   // no line: the number
    EXPECT_EQ(PedigreeKey(v.horse), "HN22222222222");
    EXPECT_EQ(RacehorseIdOf(v.horse), "");

    const std::vector<std::string> lines = BreedingListSearch(v.horse, {0, 99, true, true, true}, 2024);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], sj("馬齢・性別  0～22歳 牡牝ｾﾝ"));
    EXPECT_EQ(lines[2], sj("母馬No　　 2222222222"));
    EXPECT_EQ(lines[3], sj("更新日　　 9999日以内(現役)(抹消)(産駒)"));
}

TEST(BreedingRecord, SireWithoutOriginOrBirthYear)
{
    BreedingWorld w;
    w.tree.write();
    BreedingRecordView v = ReadBreedingRecord(HNLine("1111111111", 1, "チチ", 1990, "", ""), w.readers, 2024);
    EXPECT_EQ(v.caption, sj("種牡馬：チチ"));
    EXPECT_EQ(v.originText, sj("1990年生"));
    EXPECT_EQ(PedigreeKey(v.horse), "HN11111111111");
    EXPECT_EQ(BreedingListSearch(v.horse, {3, 5, false, true, false}, 2024)[2], sj("父馬No　　 1111111111"));
    v = ReadBreedingRecord(HNLine("1111111111", 1, "チチ", 0, "", ""), w.readers, 2024);
    EXPECT_EQ(v.profileText, sj("牡  ?鹿毛"));
    EXPECT_EQ(v.originText, sj("生"));
    EXPECT_EQ(BreedingListSearch(v.horse, {3, 99, false, true, false}, 2024)[1], sj("馬齢・性別  3～99歳 牡牝ｾﾝ"));
}

} // namespace
} // namespace kv::horses
