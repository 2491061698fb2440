/*
 * Tests the card of a foal, which MakeProgenyCard builds from an SK record and from the HN and BR
 * records the readers find for its parents and breeder. Foal makes the SK record and World
 * supplies the files, so what a test writes decides whether names or bare numbers appear.
 */
#include "horses/progenycard.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/jv_sk.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "support/fixturetree.h"
#include "support/recordlines.h"

namespace kv::horses {
namespace {

using testsupport::LocalLine;
using text::sj;

struct World {
    testsupport::FixtureTree tree;
    records::RecordCache cache;
    // Must stay behind tree and cache: members are initialised in the order of their declaration,
    // and readers is built from both.
    records::RecordReaders readers{tree.folders(), cache};
};

records::JV_SK Foal(int sex, int origin, const char *dam = "1200000002")
{
    return records::JV_SK(LocalLine("SK", {{"foalId", "2024105555"},
                                           {"birthDate", "20240305"},
                                           {"sexCode", sex},
                                           {"coatColourCode", 3},
                                           {"importKind", origin},
                                           {"breederCode", "00001234"},
                                           {"birthPlace", sj("浦河町")},
                                           {"ancestorNumber", "1100000001", 0},
                                           {"ancestorNumber", dam, 1}}),
                          true);
}

TEST(ProgenyCard, NamesFromTheParentAndBreederRecords)
{
    World w;
    w.tree.addHN('1', LocalLine("HN", {{"breedingNumber", "1100000001"}, {"horseName", sj("サイアー")}}));
    w.tree.addHN('2', LocalLine("HN", {{"breedingNumber", "1200000002"}, {"horseName", sj("ダム　スター")}}));
    w.tree.add(LocalLine("BR", {{"breederCode", "00001234"}, {"nameWithCorporation", sj("ＡＢＣ牧場")}}));
    w.tree.write();

    // Birth in 2024 and the year 2026 give age 2. Full-width letters and blanks come out
    // half-width, so ＡＢＣ turns into ABC.
    const ProgenyCard card = MakeProgenyCard(Foal(1, 0), w.readers, 2026);
    EXPECT_EQ(card.sexAgeCoat, sj("牡  2鹿毛"));
    EXPECT_EQ(card.producer, sj("内国 浦河町・ABC牧場(2024/ 3/ 5生)"));
    EXPECT_EQ(card.sireLabel, sj("父 サイアー"));
    EXPECT_EQ(card.damLabel, sj("母 ダム  スター"));
    EXPECT_EQ(card.caption, sj("産駒：ダム  スター 2024"));
    EXPECT_EQ(card.name, sj("ダム  スター 2024"));
    EXPECT_EQ(card.hint, sj("2024105555:ダム  スター 2024"));
}

TEST(ProgenyCard, MissingRecordsLeaveTheNumbers)
{
    World w;
    w.tree.write();
    // Born this year: age 0; an origin outside 0-3 leaves the blank before the area first.
    const ProgenyCard card = MakeProgenyCard(Foal(9, 7), w.readers, 2024);
    // Comparing the end alone leaves open what stands for sex code 9.
    EXPECT_TRUE(card.sexAgeCoat.ends_with(sj("  0鹿毛")));
    // Without a breeder's name the ・ in front of it goes too.
    EXPECT_EQ(card.producer, sj(" 浦河町(2024/ 3/ 5生)"));
    // The labels put a missing parent's number in brackets, while the caption and the name use the
    // dam's number bare.
    EXPECT_EQ(card.sireLabel, sj("父 (1100000001)"));
    EXPECT_EQ(card.damLabel, sj("母 (1200000002)"));
    EXPECT_EQ(card.caption, sj("産駒：1200000002 2024"));
    EXPECT_EQ(card.name, "1200000002 2024");
}

TEST(ProgenyCard, SexFrameColours)
{
    EXPECT_EQ(SexFrameColour(1), (look::Rgb{0, 0, 255}));
    EXPECT_EQ(SexFrameColour(2), (look::Rgb{255, 0, 0}));
    EXPECT_EQ(SexFrameColour(3), (look::Rgb{0, 128, 0}));
    // Codes outside 1 to 3 give an empty optional, not a default colour.
    EXPECT_FALSE(SexFrameColour(0));
    EXPECT_FALSE(SexFrameColour(4));
}

} // namespace
} // namespace kv::horses
