/*
 * Checks how a record line of a horse turns into the texts, links and history key of its pedigree.
 * Fixed UM, HN and SK lines go through ReadPedigreeSubject; the subject then goes with a hand-made
 * Pedigree and the year 2024 into PedigreeHeaderOf, while the key and link functions need the
 * subject alone. PedigreeHistory is tested by itself with literal keys of the same form. Expected
 * Japanese texts pass through sj, so they are compared as CP932 bytes.
 */
#include "horses/pedigreesubject.h"

#include <optional>

#include <gtest/gtest.h>

#include "horses/pedigree.h"
#include "horses/pedigreehistory.h"
#include "platform/text/cp932.h"
#include "support/recordlines.h"

namespace {

using namespace kv::horses;
using kv::testsupport::LocalLine;
using kv::text::sj;

// The one year in this line is at the head of horseId: 2019 against 2024 gives the expected age 5.
// The full-width blank in the name has to come out as two half-width ones.
const std::string kUm = LocalLine("UM", {{"horseId", "2019104567"},
                                         {"horseName", sj("テスト　ホース")},
                                         {"horseNameLatin", "Test Horse"},
                                         {"sexCode", 1},
                                         {"coatColourCode", 3},
                                         {"ancestorNumber", "1100000001", 0},
                                         {"ancestorNumber", "1200000002", 1}});
// A zero horseId leaves no racehorse to link to, and birth year 0 turns the age into a question
// mark.
const std::string kDamHn = LocalLine("HN", {{"breedingNumber", "1200000002"},
                                            {"horseId", "0000000000"},
                                            {"horseName", sj("ハハウマ")},
                                            {"birthYear", 0},
                                            {"sexCode", 2},
                                            {"coatColourCode", 1},
                                            {"sireNumber", "1100000009"},
                                            {"damNumber", "1200000010"}});
// horseId gives the UM link here, while breedingNumber still makes up the name link and the hint.
// Birth year 2005 gives age 19 in 2024.
const std::string kSireHn = LocalLine("HN", {{"breedingNumber", "1100000001"},
                                             {"horseId", "2005100001"},
                                             {"horseName", sj("チチウマ")},
                                             {"horseNameLatin", "Chichi Uma"},
                                             {"birthYear", 2005},
                                             {"sexCode", 1},
                                             {"coatColourCode", 2}});
// A foal line carries no name, so the header builds one from the dam's name and the 2023 that
// foalId starts with.
const std::string kSk = LocalLine("SK", {{"foalId", "2023190001"},
                                         {"sexCode", 3},
                                         {"coatColourCode", 4},
                                         {"ancestorNumber", "1100000001", 0},
                                         {"ancestorNumber", "1200000002", 1}});

// A null name leaves the dam not found, which makes a foal fall back on its foalId.
Pedigree WithDam(const char *name)
{
    Pedigree p;
    if (name) {
        p.damFound = true;
        // Blanks from the fitting must not reach the header: ハハウマ2023 is expected with nothing
        // between name and year.
        p.damName = kv::text::FitToWidth(sj(name), 36);
    }
    return p;
}

TEST(PedigreeSubject, TextsAndLinksOfEachKind)
{
    struct Case {
        const char *what;
        std::string line;
        Pedigree pedigree;
        const char *caption, *name, *hint, *seirei;
        std::optional<kv::look::Rgb> frame;
        const char *historyKey;
        PedigreeLink nameLink;
        std::optional<PedigreeLink> horseLink;
    } cases[] = {
        {"racehorse", kUm, WithDam("ハハウマ"), "血統：テスト  ホース", "テスト  ホース",
         "2019104567:テスト  ホース(Test Horse)", "牡  5鹿毛", kv::look::Rgb{0, 0, 255}, "UM2019104567",
         {"UM", "2019104567"}, PedigreeLink{"UM", "2019104567"}},
        {"sire that raced", kSireHn, {}, "血統：チチウマ", "チチウマ", "1100000001:チチウマ(Chichi Uma)", "牡 19栃栗",
         kv::look::Rgb{0, 0, 255}, "HN11100000001", {"HN", "11100000001"}, PedigreeLink{"UM", "2005100001"}},
        {"dam without a birth year or a race", kDamHn, {}, "血統：ハハウマ", "ハハウマ", "1200000002:ハハウマ",
         "牝  ?栗毛", kv::look::Rgb{255, 0, 0}, "HN21200000002", {"HN", "21200000002"}, std::nullopt},
        {"foal whose dam is known", kSk, WithDam("ハハウマ"), "血統：ハハウマ2023", "ハハウマ2023",
         "2023190001:ハハウマ2023", "ｾﾝ  1黒鹿", kv::look::Rgb{0, 128, 0}, "SK2023190001", {"SK", "2023190001"},
         std::nullopt},
        {"foal whose dam is not", kSk, WithDam(nullptr), "血統：2023190001", "2023190001", "2023190001:2023190001",
         "ｾﾝ  1黒鹿", kv::look::Rgb{0, 128, 0}, "SK2023190001", {"SK", "2023190001"}, std::nullopt},
    };
    for (const Case &c : cases) {
        const PedigreeSubject s = ReadPedigreeSubject(c.line);
        // The year is passed in, so the ages do not depend on the day the tests run. An age takes
        // three columns: two blanks before 5, one before 19.
        const PedigreeHeader h = PedigreeHeaderOf(s, c.pedigree, 2024);
        EXPECT_EQ(h.caption, sj(c.caption)) << c.what;
        EXPECT_EQ(h.name, sj(c.name)) << c.what;
        EXPECT_EQ(h.hint, sj(c.hint)) << c.what;
        EXPECT_EQ(h.seirei, sj(c.seirei)) << c.what;
        EXPECT_EQ(h.seireiFrame, c.frame) << c.what;
        // For an HN subject a digit stands between the kind and the breeding number, 1 for the
        // sire and 2 for the dam: HN, 1 and 1100000001 give HN11100000001.
        EXPECT_EQ(PedigreeHistoryKey(s), c.historyKey) << c.what;
        EXPECT_EQ(PedigreeNameLink(s), c.nameLink) << c.what;
        EXPECT_EQ(PedigreeRacehorseLink(s), c.horseLink) << c.what;
    }
}

TEST(PedigreeSubject, ParentsComeFromTheRecord)
{
    for (const std::string &line : {kUm, kSk}) {
        // UM and SK lines keep the parents in one indexed field, entry 0 for the sire and 1 for
        // the dam, whereas HN has two named fields. The subject hides that difference.
        const PedigreeSubject s = ReadPedigreeSubject(line);
        EXPECT_EQ(s.sireNumber, "1100000001");
        EXPECT_EQ(s.damNumber, "1200000002");
    }
    const PedigreeSubject dam = ReadPedigreeSubject(kDamHn);
    EXPECT_EQ(dam.sireNumber, "1100000009");
    EXPECT_EQ(dam.damNumber, "1200000010");
}

TEST(PedigreeSubject, FoalNameIsCutToThirtyFourBytesBeforeItsYear)
{
    // Eighteen full-width characters: 36 bytes, of which 34 stay.
    const std::string dam = "アイウエオカキクケコサシスセソタチツ";
    const PedigreeHeader h = PedigreeHeaderOf(ReadPedigreeSubject(kSk), WithDam(dam.c_str()), 2024);
    // 34 bytes are 17 whole characters, so the cut splits none of them, and the year brings the
    // name to 38 bytes. The caption keeps the dam's 36 bytes uncut.
    EXPECT_EQ(h.name, sj(dam).substr(0, 34) + "2023");
    EXPECT_EQ(h.caption, sj("血統：") + sj(dam) + "2023");
}

TEST(PedigreeHistory, KeepsTwentyNewestFirstWithoutRepeats)
{
    PedigreeHistory history;
    EXPECT_TRUE(history.add("UM2019100001", "a"));
    EXPECT_TRUE(history.add("HN11100000001", "b"));
    // Shown again: neither added nor moved.
    EXPECT_FALSE(history.add("UM2019100001", "a"));
    EXPECT_EQ(history.keys(), (std::vector<std::string>{"HN11100000001", "UM2019100001"}));
    // Item n is the key at n - 1; a number outside the list gives an empty optional.
    EXPECT_EQ(history.keyOfItem(1), "HN11100000001");
    EXPECT_EQ(history.keyOfItem(2), "UM2019100001");
    EXPECT_EQ(history.keyOfItem(0), std::nullopt);   // the caption item
    EXPECT_EQ(history.keyOfItem(3), std::nullopt);
    EXPECT_EQ(history.keyOfItem(-1), std::nullopt);

    // Two entries and 18 foals reach the limit of 20. Starting at 10 keeps two digits, so the keys
    // run from SK2023190010 to SK2023190027 without a repeat.
    for (int i = 0; i < 18; ++i)
        history.add("SK20231900" + std::to_string(10 + i), "foal");
    ASSERT_EQ(history.keys().size(), 20u);
    EXPECT_EQ(history.keys().back(), "UM2019100001");
    // The 21st subject pushes the oldest out.
    history.add("SK2023199999", "last");
    ASSERT_EQ(history.keys().size(), 20u);
    // Texts must be cut along with the keys, or an item's text would no longer belong to the key
    // that keyOfItem returns for it.
    ASSERT_EQ(history.texts().size(), 20u);
    EXPECT_EQ(history.keys().front(), "SK2023199999");
    EXPECT_EQ(history.texts().front(), "last");
    EXPECT_EQ(history.keys().back(), "HN11100000001");
    EXPECT_EQ(history.keyOfItem(20), "HN11100000001");
    EXPECT_EQ(history.keyOfItem(21), std::nullopt);
}

} // namespace
