#include "horses/pedigree.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/jv_hn.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "records/textutil.h"
#include "support/fixturetree.h"
#include "support/recordlines.h"

namespace {

using namespace kv::horses;
using kv::testsupport::FixtureTree;
using kv::testsupport::LocalLine;
using kv::text::sj;

// The breeding number of the ancestor in row r of generation g of the test tree: the sex digit
// first, so that sires and dams never share a number.
std::string Number(int g, int r)
{
    char s[16];
    std::snprintf(s, sizeof s, "%c%d%08d", r % 2 == 0 ? '1' : '2', g, r);
    return s;
}

std::string Name(int g, int r)
{
    return sj("祖先") + std::to_string(g) + "-" + std::to_string(r);
}

std::string Hn(const std::string &number, const std::string &name, int year, int sex, const std::string &sire,
               const std::string &dam)
{
    return LocalLine("HN", {{"breedingNumber", number}, {"horseName", name}, {"birthYear", year}, {"sexCode", sex},
                            {"sireNumber", sire}, {"damNumber", dam}});
}

// Every ancestor of five generations, each a horse of its own; `skip` leaves one out.
void AddTree(FixtureTree &tree, int skipG = 0, int skipR = -1)
{
    for (int g = 1; g <= kPedigreeGenerations; ++g) {
        for (int r = 0; r < (2 << (g - 1)); ++r) {
            if (g == skipG && r == skipR)
                continue;
            tree.addHN(r % 2 == 0 ? '1' : '2',
                       Hn(Number(g, r), Name(g, r), 1990 - g, r % 2 == 0 ? 1 : 2, Number(g + 1, 2 * r), Number(g + 1, 2 * r + 1)));
        }
    }
}

struct Reading {
    FixtureTree tree;
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers{tree.folders(), cache};
};

TEST(Pedigree, PlacesEveryAncestorAboveItsChild)
{
    Reading w;
    AddTree(w.tree);
    w.tree.write();
    const Pedigree p = BuildPedigree(Number(1, 0), Number(1, 1), w.readers);
    for (int g = 1; g <= kPedigreeGenerations; ++g) {
        ASSERT_EQ(p.generations[static_cast<std::size_t>(g - 1)].size(), std::size_t{2} << (g - 1));
        for (int r = 0; r < (2 << (g - 1)); ++r) {
            const std::string &cell = p.cell(g, r);
            EXPECT_EQ(PedigreeBreedingNumber(cell), Number(g, r)) << g << "/" << r;
            EXPECT_EQ(PedigreeName(cell).substr(0, Name(g, r).size()), Name(g, r)) << g << "/" << r;
        }
    }
    // Number, "%4d", the mark's blank, the name field's first 20 bytes as they stand.
    EXPECT_EQ(p.cell(3, 5), Number(3, 5) + "1987 " + kv::text::FitToWidth(Name(3, 5), 20));
    EXPECT_TRUE(p.damFound);
    EXPECT_EQ(kv::records::TrimRight(p.damName), Name(1, 1));
}

TEST(Pedigree, AMissingOrDamagedAncestorEmptiesItsBranch)
{
    for (bool damaged : {false, true}) {
        Reading w;
        AddTree(w.tree, 1, 1);
        if (damaged)
            w.tree.addHN('2', Hn(Number(1, 1), Name(1, 1), 1989, 2, Number(2, 2), Number(2, 3)).substr(0, 200));
        w.tree.write();
        const Pedigree p = BuildPedigree(Number(1, 0), Number(1, 1), w.readers);
        EXPECT_FALSE(p.damFound);
        EXPECT_EQ(p.cell(1, 1), "");
        EXPECT_EQ(PedigreeBreedingNumber(p.cell(1, 0)), Number(1, 0));
        // Generation g: the first half is the sire's side, the second the dam's.
        for (int g = 2; g <= kPedigreeGenerations; ++g) {
            const int half = 1 << (g - 1);
            for (int r = 0; r < 2 * half; ++r)
                EXPECT_EQ(p.cell(g, r).empty(), r >= half) << damaged << " " << g << "/" << r;
        }
    }
}

TEST(Pedigree, CellCutsTheNameBeforeASplitCharacter)
{
    // A half-width kana first: the 20th byte would be the lead byte of a double-byte character.
    const std::string name = sj("ｱ") + sj("イロハニホヘトチリヌルヲ");
    kv::records::JV_HN horse(Hn("1100000001", name, 2001, 1, "", ""), true);
    ASSERT_TRUE(horse.Valid);
    const std::string cell = PedigreeCell(horse);
    EXPECT_EQ(cell, "11000000012001 " + name.substr(0, 19) + " ");
    EXPECT_EQ(PedigreeYearText(cell), "2001");
}

// A pedigree of distinct ancestors with `a` placed into the given cells.
Pedigree WithCopies(const std::string &a, std::initializer_list<std::pair<int, int>> at)
{
    Pedigree p;
    for (int g = 1; g <= kPedigreeGenerations; ++g)
        for (int r = 0; r < (2 << (g - 1)); ++r)
            p.generations[static_cast<std::size_t>(g - 1)].push_back(Number(g, r) + "1980 " + Name(g, r));
    for (const auto &[g, r] : at)
        p.generations[static_cast<std::size_t>(g - 1)][static_cast<std::size_t>(r)] = a;
    return p;
}

TEST(Pedigree, MarksCrossesInFiveOrderedPasses)
{
    const std::string a = "11999999991970 " + sj("インブリード");
    const std::string b = "21888888881972 " + sj("クロス牝馬");
    using Cells = std::initializer_list<std::pair<int, int>>;
    struct Case {
        const char *what;
        Cells copies;
        Cells marked;
    } cases[] = {
        // The later copy is compared with a partner that already carries its mark.
        {"sire's sire and dam's sire's sire", {{2, 0}, {3, 4}}, {{2, 0}}},
        {"once in each of generations 3, 4 and 5", {{3, 0}, {4, 6}, {5, 30}}, {{3, 0}, {4, 6}}},
        {"twice in generation 4 and once in 5", {{4, 0}, {4, 8}, {5, 20}}, {{4, 0}, {4, 8}}},
        {"generations 1, 2 and 3", {{1, 0}, {2, 2}, {3, 4}}, {{1, 0}, {2, 2}}},
        {"generations 1 and 5", {{1, 0}, {5, 16}}, {{1, 0}}},
        // The fifth pass looks only at generation 5.
        {"twice in generation 5", {{5, 0}, {5, 12}}, {{5, 0}}},
    };
    for (const Case &c : cases) {
        Pedigree p = WithCopies(a, c.copies);
        p.generations[4][3] = b;   // a dam that stands once
        p.generations[4][5] = "";  // an empty cell stays empty
        MarkCrosses(p);
        int marked = 0;
        for (const auto &cells : p.generations)
            for (const std::string &cell : cells)
                marked += PedigreeMarked(cell) ? 1 : 0;
        EXPECT_EQ(marked, static_cast<int>(c.marked.size())) << c.what;
        for (const auto &[g, r] : c.marked)
            EXPECT_TRUE(PedigreeMarked(p.cell(g, r))) << c.what << " " << g << "/" << r;
        for (const auto &[g, r] : c.copies)
            EXPECT_EQ(PedigreeName(p.cell(g, r)), sj("インブリード"));
        EXPECT_FALSE(PedigreeMarked(p.cell(5, 3)));
        EXPECT_EQ(p.cell(5, 5), "");
        // Marking again from the cells as they stand gives the same marks.
        Pedigree again = p;
        MarkCrosses(again);
        EXPECT_EQ(again.generations, p.generations) << c.what;
    }
}

TEST(Pedigree, CellLooks)
{
    const std::string cell = "11000000012001 " + sj("テスト");
    const std::string noYear = "1100000001   0 " + sj("テスト");
    struct Case {
        int generation, row, height;
        std::string cell;
        kv::look::Rgb frame, fill;
        bool openLeft;
        int textTop, points;
        const char *year;
    } cases[] = {
        {1, 0, 144, cell, {63, 79, 255}, {248, 255, 255}, false, 60, 9, "(2001)"},
        {1, 1, 144, "11000000012001" + std::string("1") + sj("テスト"), {255, 79, 63}, {255, 200, 200}, false, 60, 9, "(2001)"},
        {2, 0, 72, cell, {63, 79, 255}, {248, 255, 255}, true, 24, 9, "(2001)"},
        {2, 2, 72, "11000000012001" + std::string("1") + sj("テスト"), {63, 79, 255}, {216, 216, 255}, false, 24, 9, "(2001)"},
        {3, 3, 36, noYear, {255, 79, 63}, {255, 248, 255}, true, 6, 9, ""},
        {4, 7, 18, cell, {255, 79, 63}, {255, 248, 255}, true, 4, 9, ""},
        {5, 4, 9, cell, {63, 79, 255}, {248, 255, 255}, true, 0, 8, ""},
    };
    for (const Case &c : cases) {
        const PedigreeCellLook look = PedigreeCellLookOf(c.generation, c.row, c.height, c.cell);
        const std::string where = std::to_string(c.generation) + "/" + std::to_string(c.row);
        EXPECT_EQ(look.frame, c.frame) << where;
        EXPECT_EQ(look.fill, c.fill) << where;
        EXPECT_EQ(look.openLeft, c.openLeft) << where;
        EXPECT_EQ(look.textTop, c.textTop) << where;
        EXPECT_EQ(look.fontPoints, c.points) << where;
        EXPECT_EQ(look.year, c.year) << where;
    }
    EXPECT_EQ(PedigreeCellLookOf(1, 0, 144, cell).name, sj("テスト"));
}

TEST(Pedigree, RecentreKeyNamesSireOrDam)
{
    EXPECT_EQ(RecentreKey(4, "11000000012001 X"), "HN11100000001");
    EXPECT_EQ(RecentreKey(7, "21000000022001 X"), "HN22100000002");
    EXPECT_EQ(RecentreKey(3, ""), "HN2");
}

} // namespace
