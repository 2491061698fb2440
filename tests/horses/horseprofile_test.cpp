#include "horses/horseprofile.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/jv_hn.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "records/textutil.h"
#include "support/fixturetree.h"
#include "support/racelines.h"
#include "support/recordlines.h"

namespace {

using kv::text::sj;

kv::records::JV_UM Horse(std::initializer_list<kv::testsupport::FieldValue> fields)
{
    auto b = kv::testsupport::HorseBuilder("2019100001");
    b.set("horseName", sj("テスト　ホース")).set("birthDate", "20190425");
    for (const auto &f : fields)
        std::visit([&](const auto &v) { b.set(f.name, v, f.index); }, f.value);
    kv::records::JV_UM um(b.localLine(), true);
    EXPECT_TRUE(um.Valid);
    return um;
}

TEST(HorseProfile, NameMarksAndStable)
{
    EXPECT_EQ(kv::horses::HorseMarkText(8), sj("(父)(市)"));
    EXPECT_EQ(kv::horses::HorseMarkText(27), sj("(父)[外]"));
    for (int none : {0, 13, 14, 28, 99})
        EXPECT_EQ(kv::horses::HorseMarkText(none), "") << none;

    auto marked = kv::horses::HorseHeader(Horse({{"horseMarkCode", 8}, {"horseNameLatin", "Test Horse"}}), 2024);
    EXPECT_EQ(marked.name, kv::records::PadText(false, 40, sj("(父)(市)テスト  ホース")));
    EXPECT_EQ(marked.nameHint, "2019100001:" + sj("テスト  ホース") + "(Test Horse)");
    EXPECT_EQ(kv::horses::HorseHeader(Horse({{"horseMarkCode", 13}}), 2024).name,
              kv::records::PadText(false, 40, sj("テスト  ホース")));

    struct Case {
        int affiliation;
        const char *area;
        const char *expected;
    };
    for (const Case &c : {Case{1, "", "美浦・大原厩舎"}, Case{4, "", "招待・大原 厩舎"},
                          Case{3, "フランス共和国", "フランス共・大原 厩舎"}}) {
        auto header = kv::horses::HorseHeader(
            Horse({{"affiliationCode", c.affiliation}, {"trainerShortName", sj("大原")}, {"invitedFrom", sj(c.area)}}), 2024);
        EXPECT_EQ(header.kyusha, kv::records::PadText(false, 30, sj(c.expected))) << c.affiliation;
    }

    auto header = kv::horses::HorseHeader(Horse({{"sexCode", 2}, {"coatColourCode", 3}, {"createdDate", 20240105},
                                                 {"deregistered", "1"}, {"birthPlace", sj("日高町")},
                                                 {"breederName", sj("山崎　翼")}}),
                                          2024);
    EXPECT_EQ(header.seirei, sj("牝５鹿毛"));
    EXPECT_EQ(header.seireiFrame, (kv::look::Rgb{255, 0, 0}));
    EXPECT_EQ(header.update, "2024/ 1/ 5" + sj("更新(抹消)"));
    EXPECT_EQ(header.seisan, sj("日高町・山崎  翼(2019/ 4/25生)"));
    EXPECT_FALSE(kv::horses::HorseHeader(Horse({{"sexCode", 0}}), 2024).seireiFrame);
}

TEST(HorseProfile, SummaryPrizeAndWeights)
{
    kv::records::ResultStats stats;
    kv::records::ResetResultStats(stats);
    stats.surface[0].counts = {1, 2, 0, 5};
    stats.surface[2].counts = {0, 0, 1, 0};
    const auto lines = kv::horses::SummaryTexts(stats);
    EXPECT_EQ(lines[1], sj("芝  8戦 ") + " 1- 2- 0-  5");
    EXPECT_EQ(lines[0], sj("全  9戦 ") + " 1- 2- 1-  5");
    EXPECT_EQ(lines[2], sj("ダ  0戦 ") + " 0- 0- 0-  0");
    EXPECT_EQ(kv::horses::BodyWeightText(stats), "");
    stats.minPlacedWeight = 462;
    stats.maxPlacedWeight = 478;
    EXPECT_EQ(kv::horses::BodyWeightText(stats), "462" + sj(" ～ ") + "478" + sj("キロ"));

    // Hundreds of yen on the record, 10,000 yen on the panel.
    const auto horse = Horse({{"prize", 12345678, 4}, {"prize", 500000, 0}, {"prize", 20000, 2}});
    kv::horses::PrizeInput input{&horse, nullptr, "", false, 2024};
    EXPECT_EQ(kv::horses::PrizeText(input), sj("収得賞金 123456万 / 本賞金・付加賞金   5200万"));
    // Class earnings halved in June 2006 but not yet on a record written before then.
    const auto old = Horse({{"prize", 4000, 4}, {"createdDate", 20060101}, {"deregisteredDate", 20070101}});
    input.horse = &old;
    EXPECT_EQ(kv::horses::PrizeText(input).substr(0, 15), sj("収得賞金     20"));
    input.debutWasJump = true;
    EXPECT_EQ(kv::horses::PrizeText(input).substr(0, 15), sj("収得賞金     40"));
    // Before the horse's first run it had earned nothing.
    const kv::records::HistoryList none;
    kv::horses::PrizeInput before{&horse, &none, "20190101", false, 2024};
    EXPECT_EQ(kv::horses::PrizeText(before), sj("収得賞金      0万 / 本賞金・付加賞金      0万"));
}

TEST(HorseProfile, AncestorsWithoutANameComeFromTheBreedingHorse)
{
    kv::testsupport::FixtureTree tree;
    tree.addHN('1', kv::testsupport::LocalLine("HN", {{"breedingNumber", "1234567890"}, {"horseName", sj("ハハチチ")}}));
    tree.write();
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers(tree.folders(), cache);
    const auto horse = Horse({{"ancestorName", sj("チチ"), 0}, {"ancestorNumber", "1234567890", 4},
                              {"ancestorNumber", "1234567890", 5}});
    EXPECT_EQ(kv::horses::AncestorText(horse, 0, readers), sj("父　 ") + kv::records::PadText(false, 28, sj("チチ")));
    EXPECT_EQ(kv::horses::AncestorText(horse, 2, readers), sj("母父 ") + kv::records::PadText(false, 28, sj("ハハチチ")));
    // The dam's dam is looked for in the dam file, where there is none.
    EXPECT_EQ(kv::horses::AncestorText(horse, 3, readers), sj("母母 "));
}

} // namespace
