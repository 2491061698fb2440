/*
 * Tests the jockey list from record files to finished cell texts. ListWorld writes seven jockeys
 * and a damaged line into a fixture tree, and its list method runs BuildPersonList over them with
 * the given options and the fixed day kToday. The tests read the rows by column number, and Codes
 * reduces them to jockey codes where the order alone matters. Tests that need data build a
 * ListWorld of their own, so they share no cache.
 */
#include "horses/personlist.h"

#include <gtest/gtest.h>

#include "horses/personlines.h"
#include "platform/text/cp932.h"
#include "records/recordcache.h"
#include "support/fixturetree.h"
#include "support/recordlines.h"

namespace {

using namespace kv::horses;
using kv::testsupport::FixtureTree;
using kv::testsupport::LocalLine;
using kv::text::sj;

// Decides both which statistics block is current and the ages: in June 2025 a person born on 12
// May 1990 is 35.
constexpr const char *kToday = "20250615";

struct Person {
    const char *code;
    const char *name;
    int affiliation;
    int year0;                  // the year block 0 stands for
    std::array<int, 6> flat;    // this year's flat counts
    bool retired = false;
    const char *birth = "19900512";
};

std::string JockeyLine(const Person &p)
{
    // Block 0 carries the person's own flat counts and block 2, the career, gets one win. The
    // single jump third place in block 0 makes the jump switch visible in the sums. licenceEndDate
    // is filled in for active people too, so it says nothing by itself about retirement.
    return LocalLine("KS", {{"jockeyCode", p.code},
                            {"personShortName", sj(p.name)},
                            {"affiliationCode", p.affiliation},
                            {"deregistered", p.retired ? "1" : "0"},
                            {"licenceEndDate", "20240331"},
                            {"birthDate", p.birth},
                            {"createdDate", 20250601},
                            {"statsYear", p.year0, 0},
                            {"statsYear", p.year0 - 1, 1},
                            {"flatFinishes", Finishes(p.flat), 0},
                            {"flatFinishes", Finishes({1, 0, 0, 0, 0, 0}), 2},
                            {"jumpFinishes", Finishes({0, 0, 1, 0, 0, 0}), 0}});
}

struct ListWorld {
    FixtureTree tree;
    kv::records::RecordCache cache;

    ListWorld()
    {
        // Between them the people cover the affiliation codes 1 to 4, a tie at five wins, a stale
        // record, a retired person without a birth date and one whose flat rides all ended sixth
        // or lower.
        const Person people[] = {
            {"01001", "美浦一", 1, 2025, {5, 3, 2, 1, 1, 8}},
            {"01002", "栗東二", 2, 2025, {9, 1, 0, 0, 0, 10}},
            {"01003", "美浦三", 1, 2025, {5, 0, 0, 0, 0, 0}},     // as many wins as 01001
            {"05001", "外国四", 4, 2025, {1, 0, 0, 0, 0, 0}},
            {"05002", "地方五", 3, 2025, {0, 1, 0, 0, 0, 0}, true, "00000000"},
            {"01004", "古い六", 1, 2024, {7, 0, 0, 0, 0, 0}},     // not rolled over
            {"01005", "下位七", 2, 2025, {0, 0, 0, 0, 0, 4}},
        };
        for (const Person &p : people)
            tree.add(JockeyLine(p));
        // A damaged line is passed over.
        tree.addTo("KS/KS10.dat", "KS01999" + std::string(100, ' '));
        // Has to come before the first call of list, which reads the files.
        tree.write();
    }
    std::vector<PersonListRow> list(PersonListOptions o)
    {
        // The same cache serves repeated calls, so a test can change the options and list again
        // without rebuilding the files.
        return BuildPersonList(cache, tree.folders().dataFolder, true, o, kToday);
    }
};

// The first cell of a row ends in the code, behind the name; CodeOfRow takes it from there.
std::vector<std::string> Codes(const std::vector<PersonListRow> &rows)
{
    std::vector<std::string> codes;
    for (const auto &r : rows)
        codes.push_back(CodeOfRow(r[0]));
    return codes;
}

TEST(PersonList, SortedByWinsInReadingOrder)
{
    ListWorld w;
    PersonListOptions o;
    o.jumpOn = false;
    // Files in name order (KS10.dat, KS50.dat), lines in key order; equal wins keep that order.
    const auto rows = w.list(o);
    // 01004 is absent because its block 0 stands for 2024. 01005 and 05002 both have no win, so
    // reading order decides between them, as it does for 01001 and 01003.
    EXPECT_EQ(Codes(rows), (std::vector<std::string>{"01002", "01001", "01003", "05001", "01005", "05002"}));
    const PersonListRow &first = rows[0];
    EXPECT_EQ(first[0], sj("栗東二  ") + "01002");
    EXPECT_EQ(first[1], sj("栗東"));
    EXPECT_EQ(first[2], sj("1990.05.12 (35歳)"));
    EXPECT_EQ(first[3], "     9");
    // Rides are the sum of the six counts: 9 + 1 + 10 = 20.
    EXPECT_EQ(first[9], "    20");
    EXPECT_EQ(first[10], "     -");   // fewer races than 100
    EXPECT_EQ(first[13], "    -");
    EXPECT_EQ(first[15], sj("2025/ 6/ 1"));
    EXPECT_EQ(first[16], sj("現"));
}

TEST(PersonList, PeriodsSwitchesAndMinimum)
{
    ListWorld w;
    PersonListOptions o;
    o.minimumRaces = 0;
    // The jump switch adds the one third place of each current record.
    auto rows = w.list(o);
    EXPECT_EQ(rows[0][5], "     1");
    // 9 wins in 21 rides, 20 flat and 1 jump, make 42.86; with the second place it is 10 in 21, or
    // 47.62. Cell 14 counts the first three places: 9 + 1 + 1 = 11.
    EXPECT_EQ(rows[0][10], " 42.86");
    EXPECT_EQ(rows[0][11], " 47.62");
    EXPECT_EQ(rows[0][14], "   11");
    // Only 6th or lower: listed, win rate 0.
    const auto low = std::find_if(rows.begin(), rows.end(), [](const auto &r) { return CodeOfRow(r[0]) == "01005"; });
    ASSERT_NE(low, rows.end());
    // A rate without a win is a bare 0, not 0.00.
    EXPECT_EQ((*low)[10], "     0");
    // Career counts every record, the stale one too.
    o.yearItem = 3;
    // The career is not tied to the current year, so 01004 joins the other six.
    EXPECT_EQ(w.list(o).size(), 7u);
    // Last year: no record carries 2024 in block 1 (the stale one holds 2023 there).
    o.yearItem = 1;
    EXPECT_TRUE(w.list(o).empty());
    o.yearItem = 2;
    EXPECT_EQ(w.list(o).size(), 6u);
}

TEST(PersonList, AffiliationFilter)
{
    ListWorld w;
    // Item 1 covers codes 1, 2 and 4, and item 4 covers 3 and 4, so 05001 appears under both. The
    // order by wins holds inside a filter too.
    struct Case {
        int item;
        std::vector<std::string> codes;
    } cases[] = {
        {1, {"01002", "01001", "01003", "05001", "01005"}},  // 中央 keeps 4, drops 3
        {2, {"01001", "01003"}},
        {3, {"01002", "01005"}},
        {4, {"05001", "05002"}},
    };
    for (const Case &c : cases) {
        PersonListOptions o;
        o.affiliationItem = c.item;
        o.jumpOn = false;
        EXPECT_EQ(Codes(w.list(o)), c.codes) << c.item;
    }
}

TEST(PersonList, RetiredInvitedPerson)
{
    ListWorld w;
    PersonListOptions o;
    o.affiliationItem = 4;
    const auto rows = w.list(o);
    ASSERT_EQ(rows.size(), 2u);
    // 05002 has no win and so follows 05001, which has one.
    const PersonListRow &retired = rows[1];
    EXPECT_EQ(retired[1], sj("招待"));
    EXPECT_EQ(retired[2], "");                       // no birth date
    // The licence end of 31 March 2024 is in the record and must not show up here.
    EXPECT_EQ(retired[15], sj("2025/ 6/ 1"));        // created, not retired: not a centre's person
    EXPECT_EQ(retired[16], "");
}

TEST(PersonList, NothingToList)
{
    FixtureTree empty;
    kv::records::RecordCache cache;
    EXPECT_TRUE(BuildPersonList(cache, empty.folders().dataFolder, false, {}, kToday).empty());
    EXPECT_EQ(NothingListedMessage(true), sj("騎手データがありません。"));
    EXPECT_EQ(NothingListedMessage(false), sj("調教師データがありません。"));
}

TEST(PersonList, CellColours)
{
    // The colour function gets the column heading along with the text, so the real headings are
    // passed in.
    const auto &h = PersonListHeaders();
    EXPECT_EQ(PersonListCellColour(h[1], sj("美浦")), (kv::look::Rgb{223, 96, 0}));
    EXPECT_EQ(PersonListCellColour(h[1], sj("栗東")), (kv::look::Rgb{128, 0, 128}));
    EXPECT_EQ(PersonListCellColour(h[1], sj("招待")), kv::look::kBlack);
    EXPECT_EQ(PersonListCellColour(h[10], " 13.00"), kRateBlue);
    EXPECT_EQ(PersonListCellColour(h[0], sj("現太郎  01001")), kRateBlue);
    EXPECT_EQ(PersonListCellColour(h[16], sj("現")), kRateBlue);
    EXPECT_EQ(PersonListCellColour(h[16], sj("消")), kRateRed);
    EXPECT_EQ(PersonListCellColour(h[3], "     9"), kv::look::kBlack);
}

} // namespace
