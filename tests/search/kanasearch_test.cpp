/*
 * Runs the kana search over a small database in a temporary folder and compares the rows found.
 * Horses come from yearly UM index files, breeding horses from an HN index file, and jockeys and
 * breeders from record files. The fixture writes them all before a test starts, and run() turns a
 * cell's text into its index, performs the search and sorts the rows so that the comparisons do
 * not depend on the order of finding. The last test needs no files and checks the tables of keys,
 * headers and links.
 */
#include "search/kanasearch.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/recordcache.h"
#include "records/textutil.h"
#include "support/fixturetree.h"
#include "support/recordlines.h"

namespace kv::search {
namespace {

using testsupport::FixtureTree;
using testsupport::LocalLine;
using text::sj;
using T = KensakuTab;

// A line of a UM index file: id, 18-byte name, retired flag at 98, sex at 99.
std::string HorseIndex(const char *id, const char *name, bool retired, char sex)
{
    // Ten bytes of id, 18 of name and 69 blanks make 97, which puts the retired flag at position
    // 98 and the sex at 99, counted from one.
    return std::string(id) + records::PadTextFullWidth(false, 18, sj(name)) + std::string(69, ' ') +
           (retired ? '1' : '0') + sex;
}

// A line of an HN index file: breeding number, birth year (blank when unknown), name.
std::string BreedingIndex(const char *number, const char *year, const char *name)
{
    // The year must be four characters even when unknown, or the name behind it would shift.
    return std::string(number) + year + records::PadText(false, 36, sj(name));
}

// The names are chosen in groups: plain, voiced and semi-voiced forms of one initial, one retired
// horse, one born long ago, and people with and without a kana name.
class KanaSearch : public ::testing::Test {
protected:
    KanaSearch()
    {
        const auto root = tree.folders().dataFolder;
        // The index files are written directly and not through the tree's records, so their
        // folders are made here first.
        for (const char *folder : {"UM", "HN"})
            std::filesystem::create_directories(root / folder);
        FixtureTree::WriteLines(root / "UM/UM2024.idx",
                                {HorseIndex("2024100001", "カイト", false, '1'), HorseIndex("2024100002", "キング", false, '1'),
                                 HorseIndex("2024100003", "ハヤテ", false, '2'), HorseIndex("2024100004", "バクシン", false, '1'),
                                 HorseIndex("2024100005", "パンサー", false, '3'), HorseIndex("2024100006", "ウララ", false, '2'),
                                 HorseIndex("2024100007", "ヴィクトリー", false, '2')});
        FixtureTree::WriteLines(root / "UM/UM2023.idx", {HorseIndex("2023100001", "ガッツ", false, '2'),
                                                         HorseIndex("2023100002", "カゼノコ", true, '1')});
        // A horse born in 1920 has no file of its own year and lies in UM0000.idx.
        FixtureTree::WriteLines(root / "UM/UM0000.idx", {HorseIndex("1920100001", "カブト", false, '1')});
        FixtureTree::WriteLines(root / "HN/HN10.idx",
                                {BreedingIndex("0000000001", "1986", "サンデー"), BreedingIndex("0000000002", "1983", "Storm Cat"),
                                 BreedingIndex("0000000003", "    ", "サクラ")});
        // The two blanks inside the kana name are deliberate: a test expects them to come out as
        // one.
        tree.add(LocalLine("KS", {{"jockeyCode", "01001"}, {"personName", sj("武　豊")}, {"personNameKana", sj("ﾀｹ  ﾕﾀｶ")},
                                  {"affiliationCode", 2}}));
        tree.add(LocalLine("KS", {{"jockeyCode", "01002"}, {"personName", sj("大五郎")}, {"personNameKana", sj("ﾀﾞｲｺﾞﾛｳ")},
                                  {"affiliationCode", 1}}));
        tree.add(LocalLine("KS", {{"jockeyCode", "01003"}, {"personName", sj("千葉")}, {"personNameKana", sj("ﾁﾊﾞ")},
                                  {"affiliationCode", 1}}));
        tree.add(LocalLine("BR", {{"breederCode", "00000001"}, {"nameWithCorporation", "ABC Farm"}}));
        tree.add(LocalLine("BR", {{"breederCode", "00000002"}, {"nameWithCorporation", "Alpha Stud"},
                                  {"nameKana", sj("ｱﾙﾌｧ ｽﾀｯﾄﾞ")}, {"nameLatin", "Alpha Stud"}}));
        // Comes after the last add(), so that all the records reach the disk.
        tree.write();
    }

    // The defaults stand for a search over all ages from two up, without retired horses and
    // without a name filter.
    std::vector<FoundRow> run(T tab, const char *cell, int youngest = 2, int oldest = 99, bool retired = false,
                              const char *filter = "")
    {
        int index = -1;
        for (int i = 0; i < kKanaCells; ++i)
            if (KanaCellText(i) == sj(cell))
                index = i;
        EXPECT_GE(index, 0) << cell;
        // The search takes the current year from the request, so the ages stay fixed: a horse born
        // in 2023 is 4.
        KanaSearchRequest r{tab, index, sj(filter), youngest, oldest, retired, 2027};
        // Counted anew for each search, because a test may run several.
        steps = 0;
        KanaSearchProgress progress{[this](int n) { planned = n; }, [this](const std::string &) { ++steps; }};
        auto rows = RunKanaSearch(r, tree.folders().dataFolder, cache, progress);
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Takes the name column alone and trims the padding that fixed-width names carry.
    static std::vector<std::string> Names(const std::vector<FoundRow> &rows)
    {
        std::vector<std::string> names;
        for (const FoundRow &row : rows)
            names.push_back(records::TrimRight(row[0]));
        return names;
    }

    FixtureTree tree;
    records::RecordCache cache;
    // Starts at -1, which no plan can give, so a search that never reports its plan is noticed.
    int planned = -1;
    int steps = 0;
};

// Sorted after the conversion to CP932, to match the order that run() gives the rows.
std::vector<std::string> Sj(std::initializer_list<const char *> texts)
{
    std::vector<std::string> out;
    for (const char *t : texts)
        out.push_back(sj(t));
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(KanaSearch, HorsesByInitialWithVoicedForms)
{
    // The three names come from three different files. The retired カゼノコ is left out, as run() does
    // not ask for retired horses by default.
    EXPECT_EQ(Names(run(T::Horse, "カ")), Sj({"カイト", "ガッツ", "カブト"}));
    EXPECT_EQ(Names(run(T::Horse, "ハ")), Sj({"ハヤテ", "バクシン", "パンサー"}));
    // ヴ lies far from ウ in the file's order: it is found all the same.
    EXPECT_EQ(Names(run(T::Horse, "ウ")), Sj({"ウララ", "ヴィクトリー"}));
    // Birth years 1976 to 2025 make 50 steps. Only a few of those files exist here, and the
    // missing ones are counted as steps too.
    EXPECT_EQ(planned, 2027 - 2 - 1976 + 1);
    EXPECT_EQ(steps, planned);
}

TEST_F(KanaSearch, HorseRowsAgesAndRetired)
{
    const auto rows = run(T::Horse, "カ", 2, 99, true);
    // The retired horse joins the three found without it.
    ASSERT_EQ(rows.size(), 4u);
    const auto old = std::find_if(rows.begin(), rows.end(), [](const FoundRow &r) { return r[3] == "1920100001"; });
    ASSERT_NE(old, rows.end());
    // Born 1920: the 1976 file holds it, its age shows as 99.
    EXPECT_EQ(*old, (FoundRow{records::FullWidthSpacesToHalf(records::PadTextFullWidth(false, 18, sj("カブト"))),
                                 sj("99牡"), sj("　"), "1920100001"}));
    const auto retired = std::find_if(rows.begin(), rows.end(), [](const FoundRow &r) { return r[3] == "2023100002"; });
    ASSERT_NE(retired, rows.end());
    // 2027 less 2023 gives 4, padded to two places. The last mark, 消, tells a retired horse from
    // the others, which show a full-width blank.
    EXPECT_EQ((*retired)[1], sj(" 4牡"));
    EXPECT_EQ((*retired)[2], sj("消"));

    // Both bounds are inclusive: 3 to 3 still finds the horse born in 2024.
    EXPECT_EQ(Names(run(T::Horse, "カ", 3, 3)), Sj({"カイト"}));
    // An upper age of 99 has no real limit behind it, so lowering it to 98 drops the horse from
    // 1920.
    EXPECT_EQ(Names(run(T::Horse, "カ", 2, 98)), Sj({"カイト", "ガッツ"}));
    EXPECT_TRUE(run(T::Horse, "カ", 5, 3).empty());
    // The search reports a plan of 0 for an age range turned upside down. Without that report the
    // count of the search before would still stand here.
    EXPECT_EQ(planned, 0);
    // The filter text is sought anywhere in the name.
    EXPECT_EQ(Names(run(T::Horse, "カ", 2, 99, false, "ッツ")), Sj({"ガッツ"}));
}

TEST_F(KanaSearch, JockeysByHalfWidthInitial)
{
    const auto rows = run(T::Jockey, "タ");
    ASSERT_EQ(rows.size(), 2u);
    // In half-width kana the voiced mark is a character of its own, so ﾀﾞ begins with ﾀ and is
    // found under タ. The affiliation code 1 is shown as 美浦 and 2 as 栗東.
    EXPECT_EQ(rows[0], (FoundRow{sj("大五郎 (ﾀﾞｲｺﾞﾛｳ)"), sj("美浦"), "01002"}));
    // Blanks between the words of the kana name come out as one.
    EXPECT_EQ(rows[1], (FoundRow{sj("武  豊 (ﾀｹ ﾕﾀｶ)"), sj("栗東"), "01001"}));
    EXPECT_EQ(Names(run(T::Jockey, "チ")), Sj({"千葉 (ﾁﾊﾞ)"}));
}

TEST_F(KanaSearch, LettersFindNamesWithoutKana)
{
    EXPECT_FALSE(KanaCellWorks(T::Horse, 50));
    EXPECT_FALSE(KanaCellWorks(T::Owner, 50));
    EXPECT_TRUE(KanaCellWorks(T::Breeder, 50));
    EXPECT_FALSE(KanaCellWorks(T::Horse, 36));
    EXPECT_TRUE(run(T::Horse, "Ａ").empty());
    // A breeder with a kana name is listed under its kana only: Alpha Stud is missing here and
    // appears under ア. Without kana, the row shows the name with no brackets.
    EXPECT_EQ(run(T::Breeder, "Ａ"), (std::vector<FoundRow>{{"ABC Farm", "00000001"}}));
    EXPECT_EQ(run(T::Breeder, "ア"), (std::vector<FoundRow>{{sj("Alpha Stud (ｱﾙﾌｧ ｽﾀｯﾄﾞ)"), "00000002"}}));
}

TEST_F(KanaSearch, BreedingHorses)
{
    // The cell's letter is full-width, the name in the file half-width.
    EXPECT_EQ(run(T::Sire, "Ｓ"), (std::vector<FoundRow>{{records::PadText(false, 36, "Storm Cat"), "1983", "0000000002"}}));
    // Without a birth year a sire stays only while the upper age is 99.
    EXPECT_EQ(run(T::Sire, "サ").size(), 2u);
    // サンデー, born in 1986, is 41 and stays, while サクラ has no year and goes.
    EXPECT_EQ(run(T::Sire, "サ", 2, 98).size(), 1u);
    // サクラ sorts before サンデー, so the first row is the one without a year.
    EXPECT_EQ(run(T::Sire, "サ")[0][1], "   -");
    // The fixture's HN file serves the sires, and the same cell finds nothing for broodmares.
    EXPECT_TRUE(run(T::Broodmare, "サ").empty());
}

TEST(KanaSearchTables, KeysHeadersAndLinks)
{
    EXPECT_EQ(KanaSearchKeys(T::Horse, 25).voiced, sj("バ"));
    EXPECT_EQ(KanaSearchKeys(T::Horse, 25).semiVoiced, sj("パ"));
    // ア has no voiced form, so that key is empty.
    EXPECT_EQ(KanaSearchKeys(T::Horse, 0).voiced, "");
    EXPECT_EQ(KanaSearchKeys(T::Trainer, 47).key, sj("ｦ"));
    // The letters start at cell 50 with A, so Z, 25 further on, is cell 75.
    EXPECT_EQ(KanaSearchKeys(T::Breeder, 75).key, "Z");
    EXPECT_EQ(FoundNameHeader(T::Horse, 3), sj("馬名 (3頭)"));
    EXPECT_EQ(FoundNameHeader(T::Jockey, 0), sj("名前 (0人)"));
    EXPECT_EQ(FoundNameHeader(T::Owner, 12), sj("名前 (12件)"));
    // One digit before the breeding number, 1 for a sire and 2 for a broodmare, keeps the links of
    // the two tabs apart when the number is the same.
    EXPECT_EQ(FoundRowLink(T::Sire, "0000000002").key, "10000000002");
    EXPECT_EQ(FoundRowLink(T::Broodmare, "0000000002").key, "20000000002");
    EXPECT_EQ(FoundRowLink(T::Owner, "000123").kind, "BN");
}

} // namespace
} // namespace kv::search
