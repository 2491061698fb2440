/*
 * Tests the search over a list of race keys, from the request header to the finished rows and the
 * links behind their cells. World runs a search over the fixture's races and gathers the rows
 * through a callback; a search gives either one row per race or one per horse. Expected cells are
 * worked out from the fixture's runner table, so a change there changes the numbers here.
 */
#include "lists/racesearch.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "lists/raceresultlistfixture.h"
#include "support/fixturetree.h"

namespace {

using kv::lists::ResultRow;
using kv::testsupport::FixtureTree;
using namespace kv::lists::testing;
using kv::text::sj;

// The readers are built from tree and cache and must stay declared after them.
struct World {
    FixtureTree tree;
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers{tree.folders(), cache};
    std::vector<ResultRow> rows;

    // With false the tree stays empty and unwritten; the test adds its own races and calls write()
    // itself.
    explicit World(bool testRaces = true)
    {
        if (testRaces)
            AddTestRaces(tree);
    }

    // Clears the rows first, so references into rows from an earlier search are no longer valid.
    // Every race is rated 101.7, whatever its key.
    int search(bool horseUnit, const std::vector<std::string> &keys, std::string name = {})
    {
        rows.clear();
        kv::lists::KeyListSearch s{readers, [](std::string_view, bool) { return 101.7f; }, horseUnit, std::move(name),
                                   true, 0, {}, [this](ResultRow row) { rows.push_back(std::move(row)); }, {}};
        return kv::lists::RunKeyListSearch(s, keys);
    }
};

TEST(RListRequest, HeaderWordsAndFlags)
{
    struct Case {
        const char *header;
        bool newList, reset, raceKeys, horseRuns;
        const char *name;
        bool raceInfo, recordTime;
    } cases[] = {
        {"新規成績", true, true, true, false, "", false, false},
        {"追加成績", false, false, true, false, "", false, false},
        {"新規競走馬", true, true, false, true, "", false, false},
        {"新規競走馬テストホース　　", true, true, false, true, "テストホース", false, false},
        {"追加201", false, false, false, false, "", false, true},
        {"新規210", true, true, false, false, "", true, false},
    };
    // The first line is the header and the rest come back as lines. 新規 starts a new list and
    // resets the aggregates, 追加 does neither. A horse name after the header word loses its
    // full-width padding.
    for (const Case &c : cases) {
        const auto r = kv::lists::ReadRListRequest({sj(c.header), "2024100605040511"});
        EXPECT_EQ(r.newList, c.newList) << c.header;
        EXPECT_EQ(r.resetAggregates, c.reset) << c.header;
        EXPECT_EQ(r.raceKeys, c.raceKeys) << c.header;
        EXPECT_EQ(r.horseRuns, c.horseRuns) << c.header;
        EXPECT_EQ(r.horseName, sj(c.name)) << c.header;
        EXPECT_EQ(r.raceInfoOnly, c.raceInfo) << c.header;
        EXPECT_EQ(r.recordTime, c.recordTime) << c.header;
        EXPECT_EQ(r.lines, std::vector<std::string>{"2024100605040511"}) << c.header;
    }
}

TEST(KeyListSearch, OneRowPerFinalRaceOnce)
{
    World w;
    // The same race twice, a race without results final and a key without a race line.
    EXPECT_EQ(w.search(false, {kRace, kDirt, "2024100605040599", kRace}), 1);
    ASSERT_EQ(w.rows.size(), 1u);
    const ResultRow &r = w.rows[0];
    ASSERT_EQ(r.size(), 25u);
    EXPECT_EQ(r[0], "99");
    // The race key follows the visible date in the same cell, where ResultCellLink can find it.
    EXPECT_EQ(r[1], sj("2024/10/ 6") + kRace);
    EXPECT_EQ(r[2], sj("東京11R"));
    EXPECT_EQ(r[3], sj("テスト特別"));
    EXPECT_EQ(r[4], sj("芝1500(内) "));
    EXPECT_EQ(r[5], sj("ＯＰ"));
    EXPECT_EQ(r[6], " 4");
    EXPECT_EQ(r[7], sj("良"));
    EXPECT_EQ(r[9], "1.29.9");
    // The index 101.7 loses its fraction instead of being rounded to 102.
    EXPECT_EQ(r[10], "101");
    // First 600 m: 7.0 + 11.0 + 11.5 and half of the fourth lap; the last three laps.
    EXPECT_EQ(r[11], "35.5");
    // Laps six to eight: 11.9 + 11.8 + 11.7 = 35.4.
    EXPECT_EQ(r[12], "35.4");
    EXPECT_EQ(r[13], " 2" + kv::text::FitToWidth(sj("テストホース2"), 14) + sj("牡") + "2021100002");
    EXPECT_EQ(r[14].substr(0, 2), " 1");
    EXPECT_EQ(r[16], "   350");
    // The fixture holds a win payout only, so the cells of other bets show a dash.
    EXPECT_EQ(r[17], "     -");
    EXPECT_EQ(r[24], "     -");
}

TEST(KeyListSearch, HorseRowsMeasureAgainstTheRace)
{
    World w;
    EXPECT_EQ(w.search(true, {kRace}), 4);
    ASSERT_EQ(w.rows.size(), 4u);
    // Rows come in finishing order.
    const ResultRow &winner = w.rows[0];
    const ResultRow &second = w.rows[1];
    const ResultRow &third = w.rows[2];
    const ResultRow &last = w.rows[3];
    // Horse rows have 27 columns and race rows 25, so a column number means something only
    // together with the kind of row.
    ASSERT_EQ(winner.size(), 27u);
    EXPECT_EQ(winner[0].substr(0, 12), sj("テストホース"));
    EXPECT_EQ(winner[1], sj(" 3牡"));
    EXPECT_EQ(winner[2], sj("2024/10/ 6") + kRace);
    EXPECT_EQ(winner[9], sj("２"));
    EXPECT_EQ(winner[12], " 1");
    EXPECT_EQ(winner[13], sj("騎手    ") + "01126");
    EXPECT_EQ(winner[14], "57.0");
    EXPECT_EQ(winner[16], sj("美浦・調教    ") + "01001");
    EXPECT_EQ(winner[18], "1.29.9");
    // 1:29.9 against 1:30.1 for the second horse. The others are measured against the winner.
    EXPECT_EQ(winner[20], "-0.2");   // the winner's lead
    EXPECT_EQ(winner[21], "33.8");
    // 33.8 against 34.5; the remaining horses are compared with the best, hence +0.7 for the
    // second.
    EXPECT_EQ(winner[22], "-0.7");   // against the second best
    EXPECT_EQ(winner[23], "502");
    EXPECT_EQ(winner[24], "-12");
    EXPECT_EQ(winner[25], " 12.3");
    // The horse id starts at offset 19, after the corner positions; the horse name test cuts it
    // out there.
    EXPECT_EQ(winner[26], "          2-  1    2021100002");
    EXPECT_EQ(second[20], "+0.2");
    EXPECT_EQ(second[22], "+0.7");
    EXPECT_EQ(second[24], "+ 4");
    // Body weight 999 shows as a question mark, and a blank change text gives an empty cell, not a
    // zero.
    EXPECT_EQ(third[23], "  ?");
    EXPECT_EQ(third[24], "");
    EXPECT_EQ(last[20], "+9.9");     // 11.2 s behind, capped
    EXPECT_EQ(last[24], "+99");
    EXPECT_EQ(last[19], "  ?");      // its runner line is not final
}

TEST(KeyListSearch, HorseNameChoosesTheRuns)
{
    World w;
    // The name keeps one of the four runs in the race.
    EXPECT_EQ(w.search(true, {kRace}, sj("テストホース3")), 1);
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0][26].substr(19), "2021100003");
}

TEST(KeyListSearch, LocalAndOverseasRacesWithTheirJraRunnersOnly)
{
    World w(false);
    // 大井 and Longchamp deliver two of twelve runners; a JRA race short of a runner line is dropped.
    const char *oi = "2024100644000101";
    const char *france = "2024100677000102";
    const char *shortJra = "2024100605040512";
    // The last argument sets twelve starters although only two runner lines exist.
    AddRace(w.tree, oi, "A", 1600, 23, {{1, 3, "1392", 380, 470, "+002", nullptr}, {5, 9, "1410", 395, 480, "-004", nullptr}}, 12);
    AddRace(w.tree, france, "B", 2400, 11, {{7, 1, "2264", 0, 0, "    ", nullptr}}, 12);
    // Two starters but one line: at a JRA course this counts as incomplete, while the same
    // shortage is accepted for the other two races.
    AddRace(w.tree, shortJra, "7", 1600, 11, {{1, 1, "1330", 340, 470, "+002", nullptr}}, 2);
    w.tree.write();
    EXPECT_EQ(w.search(false, {oi, france, shortJra}), 2);
    ASSERT_EQ(w.rows.size(), 2u);
    // The last 16 characters of the date cell are the race key.
    EXPECT_EQ(w.rows[0][1].substr(w.rows[0][1].size() - 16), oi);
    EXPECT_EQ(w.rows[0][6], "12");   // the head count as the race gives it
    EXPECT_EQ(w.rows[1][1].substr(w.rows[1][1].size() - 16), france);
    // Both rows come from the first race; the incomplete one adds none in horse rows either.
    EXPECT_EQ(w.search(true, {oi, shortJra}), 2);
}

TEST(ResultCellLink, KeysBehindTheText)
{
    World w;
    ASSERT_EQ(w.search(true, {kRace}), 4);
    const ResultRow &h = w.rows[0];
    struct Case {
        int col;
        bool namePressed;
        const char *kind;
        std::string key;
    } cases[] = {
        {13, false, "KS", "01126"}, {16, false, "CH", "01001"}, {16, true, "UM", "2021100002"},
        {0, false, "UM", "2021100002"}, {12, false, "UM", "2021100002"}, {4, false, "RA", kRace},
    };
    // Column 16 leads to two places: to the trainer normally, to the horse when namePressed is
    // set. Column 4 has no person or horse of its own and leads to the race.
    for (const Case &c : cases) {
        const auto link = kv::lists::ResultCellLink(true, h, c.col, c.namePressed);
        EXPECT_EQ(link.kind, c.kind) << c.col;
        EXPECT_EQ(link.key, c.key) << c.col;
    }
    // This search clears the rows that h refers to, so h must not be used from here on.
    ASSERT_EQ(w.search(false, {kRace}), 1);
    // Column 14 holds the second-placed horse, which is number 1 in the fixture.
    EXPECT_EQ(kv::lists::ResultCellLink(false, w.rows[0], 14, false).key, "2021100001");
    EXPECT_EQ(kv::lists::ResultCellLink(false, w.rows[0], 20, false).key, kRace);
    // An empty kind means that the cell has no link.
    EXPECT_EQ(kv::lists::ResultCellLink(false, w.rows[0], 0, false).kind, "");
}

} // namespace
