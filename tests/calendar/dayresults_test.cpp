/*
 * Checks the result list and the statistics tables of one race meeting by writing small record
 * files and loading them again. TheDay describes six races, Write turns each into race, runner and
 * payout lines, and the fixture stores them before a test calls load(). The loaded races then go
 * to the row builder or to one of the statistics tables, and the expected cells follow from the
 * same race data. A change to one runner in TheDay therefore shifts expected values in several
 * tests at once. The tests of cell styles and running styles need no records and call their
 * functions directly.
 */
#include "calendar/dayresults.h"
#include "calendar/daystatistics.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "support/fixturetree.h"
#include "support/racelines.h"

namespace {

using namespace kv::calendar;
using kv::testsupport::FixtureTree;
using kv::text::sj;

constexpr const char *kMeeting = "2024100605";

// One runner as the record stores it. Odds and carried weight are digits in tenths, so "0035"
// reads as 3.5 and "555" as 55.5. A place of 0 means the horse was not placed.
struct Runner {
    int number;
    int place;
    int popularity;
    const char *odds;
    int bodyWeight;
    // Places at corners one to four; 0 means that no place is recorded for that corner.
    std::array<int, 4> corners;
    const char *jockey;
    const char *weight = "570";
    const char *margin = "1  ";
};

// One entry of the payout record. The index decides the ticket: win entries start at 0, place at
// 3, quinella at 11, trio at 27 and trifecta at 30. A second entry of the same kind follows
// directly, so the two winners of a dead heat take 0 and 1.
struct Payout {
    int index;   // into the record's 36 entries
    std::array<int, 3> horses;
    int amount;
    int popularity;
};

struct Race {
    int number;
    // State of the race data: in TheDay "7" marks final results, "3" provisional ones, "9" a
    // cancelled race and "2" a race without results.
    const char *division;
    // Decides the surface that the filters go by: 11 is turf, 24 dirt and 51 a jump race.
    int track;
    int distance;
    // Has to agree with the number of runner lines for the race to be listed: race 4 registers 3,
    // has 2 runners and is left out.
    int registered;
    std::vector<Runner> runners;
    std::vector<Payout> payouts;   // no HR line when empty
    // Write looks at this flag, not at the vector, to decide on the HR line, so a race with
    // payouts must set it to true.
    bool hasPayout = false;
};

// Builds the 16-character race key from date and racecourse, the fixed 0401 and a two-digit race
// number. Race 1 of kMeeting becomes 2024100605040101, the key that the link test expects.
std::string KeyOf(const char *meeting, int number)
{
    char key[32];
    std::snprintf(key, sizeof key, "%s0401%02d", meeting, number);
    return key;
}

// Adds a race line, one line for each runner and, if wanted, a payout line, all under the same
// race key. The ASSERT macros return from this function only, so a rejected field ends the lines
// of this race while SetUp goes on with the next one.
void Write(FixtureTree &tree, const char *meeting, const Race &r)
{
    const std::string key = KeyOf(meeting, r.number);
    auto ra = kv::testsupport::RaceBuilder(key, r.division);
    ra.set("raceName", sj("テスト特別")).set("shortName10", sj("テスト特別")).set("trackCode", r.track)
        .set("distance", r.distance).set("registeredCount", r.registered).set("condition", 999, 4).set("weatherCode", 1)
        .set("turfGoing", 1).set("dirtGoing", 3);
    ASSERT_TRUE(ra.ok()) << ra.error();
    tree.add(ra.localLine());
    for (const Runner &u : r.runners) {
        char id[16];
        // Horse ids end in the runner number, so horse 1 is 2020100001 in each race. Tests look
        // for these ten characters behind the visible name.
        std::snprintf(id, sizeof id, "20201000%02d", u.number);
        auto se = kv::testsupport::RunnerBuilder(key, id, u.number, r.division);
        // The sex code follows from the number: horse 1 gets 1 % 3 + 1 = 2, shown as 牝 in the
        // rows. Trainer and jockey code are the same for all runners, so the jockey table can only
        // tell the riders apart by name, while the trainer table puts everybody into one row.
        se.set("horseName", sj("テストホース")).set("sexCode", u.number % 3 + 1).set("jockeyShortName", sj(u.jockey))
            .set("trainerShortName", sj("調教師")).set("jockeyCode", "01126").set("weightCarried", u.weight)
            .set("finalPlace", u.place).set("arrivalOrder", u.place).set("timeText", "1345").set("popularity", u.popularity)
            .set("winOddsText", u.odds).set("bodyWeight", u.bodyWeight).set("marginCode", u.margin, 0);
        for (std::size_t c = 0; c < 4; ++c)
            se.set("cornerPosition", u.corners[c], c);
        ASSERT_TRUE(se.ok()) << se.error();
        tree.add(se.localLine());
    }
    if (!r.hasPayout)
        return;
    auto hr = kv::testsupport::RaceKeyedBuilder("HR", key, r.division);
    for (const Payout &p : r.payouts) {
        const auto i = static_cast<std::size_t>(p.index);
        // A 0 marks an unused place, as in the one-horse ticket {1, 0, 0}. It is skipped so that
        // the field keeps what the builder put there.
        for (std::size_t h = 0; h < 3; ++h)
            if (p.horses[h] != 0)
                hr.set("payout.combination[" + std::to_string(h) + "]", p.horses[h], i);
        hr.set("payout.amount", p.amount, i).set("payout.popularity", p.popularity, i);
    }
    ASSERT_TRUE(hr.ok()) << hr.error();
    tree.add(hr.localLine());
}

// Tokyo, 6 October 2024: a turf race with a dead heat for first and every ticket sold, a cancelled
// race, a dirt race with provisional results (three placed, no payouts), a race whose runner lines
// fall short, a race without results, and a jump race of an old kind (win and place only).
std::vector<Race> TheDay()
{
    // Race 1 gathers the edge cases: two winners, odds of exactly 50.0 and 100.0, body weights of
    // 0 and 999, and a fifth horse without a place. The tickets that a dead heat doubles, such as
    // win and trifecta, have two entries each.
    return {
        {1, "7", 11, 1600, 5,
         {{1, 1, 2, "0035", 480, {1, 1, 1, 1}, "騎手Ａ", "550"},
          {2, 1, 1, "0021", 500, {3, 3, 2, 2}, "騎手Ｂ", "555", "D  "},
          {3, 3, 3, "1000", 0, {5, 5, 5, 3}, "騎手Ａ"},
          {4, 4, 5, "0500", 999, {2, 2, 3, 4}, "騎手Ｃ"},
          {5, 0, 0, "0000", 0, {0, 0, 0, 0}, "騎手Ｄ"}},
         {{0, {1, 0, 0}, 350, 2}, {1, {2, 0, 0}, 210, 1},
          {3, {1, 0, 0}, 130, 2}, {4, {2, 0, 0}, 110, 1}, {5, {3, 0, 0}, 240, 3},
          {8, {1, 1, 0}, 800, 1},
          {11, {1, 2, 0}, 500, 1},
          {14, {1, 2, 0}, 300, 1}, {15, {1, 3, 0}, 400, 2}, {16, {2, 3, 0}, 350, 3},
          {21, {1, 2, 0}, 900, 2}, {22, {2, 1, 0}, 700, 1},
          {27, {1, 2, 3}, 1200, 1},
          {30, {1, 2, 3}, 5000, 2}, {31, {2, 1, 3}, 4000, 1}},
         true},
        {2, "9", 11, 2000, 2, {{1, 0, 0, "0000", 0, {}, "騎手Ａ"}, {2, 0, 0, "0000", 0, {}, "騎手Ｂ"}}, {}},
        {3, "3", 24, 1200, 4,
         {{1, 2, 1, "0015", 460, {2, 0, 2, 2}, "騎手Ａ"},
          {2, 1, 2, "0030", 470, {1, 0, 1, 1}, "騎手Ｂ"},
          {3, 0, 4, "0100", 440, {4, 0, 4, 4}, "騎手Ｃ"},
          {4, 3, 3, "0050", 450, {3, 0, 3, 3}, "騎手Ｃ"}},
         {}},
        {4, "7", 11, 1400, 3, {{1, 1, 1, "0015", 460, {}, "騎手Ａ"}, {2, 2, 2, "0030", 470, {}, "騎手Ｂ"}}, {}},
        {5, "2", 11, 1400, 2, {{1, 0, 0, "0000", 0, {}, "騎手Ａ"}, {2, 0, 0, "0000", 0, {}, "騎手Ｂ"}}, {}},
        {6, "7", 51, 3000, 3,
         {{1, 2, 2, "0040", 490, {0, 0, 0, 0}, "騎手Ｂ"}, {2, 1, 1, "0020", 500, {0, 0, 0, 0}, "騎手Ａ"},
          {3, 3, 3, "0080", 510, {0, 0, 0, 0}, "騎手Ｃ"}},
         {{0, {2, 0, 0}, 150, 1}, {3, {2, 0, 0}, 100, 1}, {4, {1, 0, 0}, 120, 2}},
         true},
    };
}

class DayFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const Race &r : TheDay())
            Write(tree, kMeeting, r);
        // Another racecourse that day.
        Write(tree, "2024100608", {1, "7", 11, 1600, 1, {{1, 1, 1, "0015", 460, {}, "騎手Ａ"}}, {{0, {1, 0, 0}, 150, 1}}, true});
        // Comes after the last line has been added; the readers go to the folders only when a test
        // calls load().
        tree.write();
    }

    // Loads the meeting afresh for each test. A failure is recorded by EXPECT, since ASSERT cannot
    // be used in a function that returns a value, and an empty vector comes back so that the
    // failed result is not dereferenced.
    std::vector<DayRace> load()
    {
        auto races = LoadDayRaces(readers, kMeeting);
        EXPECT_TRUE(races);
        return races ? std::move(*races) : std::vector<DayRace>{};
    }

    // Members are constructed in the order of their declaration. The readers take the folders and
    // the cache, so they have to stay last.
    FixtureTree tree;
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers{tree.folders(), cache};
};

TEST_F(DayFixture, ListsTheRacesWithResultsAndAllTheirRunners)
{
    const std::vector<DayRace> races = load();
    // Four of the six: race 4 drops out for its missing runner line and race 5 for its division.
    // The race at racecourse 08 belongs to another meeting.
    ASSERT_EQ(races.size(), 4u);
    EXPECT_EQ(races[0].race.raceNumber, 1);
    EXPECT_EQ(races[1].race.raceNumber, 2);
    EXPECT_EQ(races[2].race.raceNumber, 3);
    EXPECT_EQ(races[3].race.raceNumber, 6);
    EXPECT_TRUE(races[0].payout);
    EXPECT_FALSE(races[2].payout);
    // The order holds positions in the runner list, counted from 0. Race 3 with the places 2, 1,
    // 0, 3 therefore gives {1, 0, 3, 2}.
    EXPECT_EQ(FinishingOrder(races[0]), (std::vector<int>{0, 1, 2, 3, 4}));   // the dead heat by horse number
    EXPECT_EQ(FinishingOrder(races[2]), (std::vector<int>{1, 0, 3, 2}));      // the unplaced runner last

    EXPECT_FALSE(LoadDayRaces(readers, "2024100705"));
    EXPECT_EQ(MeetingDayItem(kMeeting), sj("2024年10月 6日　東京"));
}

TEST_F(DayFixture, RowsOfRacesRunnersAndPayouts)
{
    const std::vector<DayResultRow> rows = BuildDayResultRows(load());
    // A race takes six rows, one for itself and five for runners, even if it has fewer: 4 x 6 =
    // 24. The races start at rows 0, 6, 12 and 18, which the indexes below rely on.
    ASSERT_EQ(rows.size(), 24u);
    const DayResultRow &race = rows[0];
    EXPECT_EQ(race[0], sj("東京 1R  テスト特別"));
    EXPECT_EQ(race[2], sj("芝1600"));
    // The race key sits behind the visible text. 頭 takes two bytes in CP932, so the visible part
    // is four bytes long, the textLength that the style test expects.
    EXPECT_EQ(race[3], sj(" 5頭") + "2024100605040101");
    EXPECT_EQ(race[5], sj("晴・良"));

    const DayResultRow winner = rows[1];
    EXPECT_EQ(winner[0], sj("１着 １ テストホース          ") + "2020100001");
    EXPECT_EQ(winner[1], sj("牝 4"));
    EXPECT_EQ(winner[2], sj("55  騎手Ａ") + "01126");
    EXPECT_EQ(winner[3], "1.34.5");
    EXPECT_EQ(winner[4], sj(" 2人"));
    EXPECT_EQ(winner[9], " 1- 1- 1- 1");
    EXPECT_EQ(rows[2][2].substr(0, 4), "55.5");
    EXPECT_EQ(rows[2][3], "1.34.5");   // both winners of the dead heat show the time
    // Third place shows its margin, code 1, as a full-width digit where the winners show the time.
    EXPECT_EQ(rows[3][3], sj("    １"));

    // Columns 5 to 8 of the five runner rows. The last column lists the place payouts, and the
    // trio and trifecta amounts stand below their combinations. Of the doubled dead-heat entries
    // only the first appears: win 350 without 210, and trifecta 5000 without 4000.
    const char *payouts[5][4] = {
        {"    1    350", " 1- 2    300", " 1- 2    900", "  130"},
        {" 1- 1    800", " 1- 3    400", " 1- 2- 3", "  110"},
        {" 1- 2    500", " 2- 3    350", "        1200", "  240"},
        {"", "", " 1- 2- 3", ""},
        {"", "", "        5000", ""},
    };
    for (int i = 0; i < 5; ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(rows[1 + static_cast<std::size_t>(i)][5 + static_cast<std::size_t>(c)], payouts[i][c]) << i << " " << c;
    // Seven bytes: four for ０着, one space and two for ５. The scratched horse is still listed,
    // after the placed ones.
    EXPECT_EQ(rows[5][0].substr(0, 7), sj("０着 ５"));

    // The cancelled race: its race row only.
    EXPECT_EQ(rows[6][3], sj("中止"));
    EXPECT_EQ(rows[6][5], "");
    EXPECT_EQ(rows[7][0], "");
    // Provisional results without payouts: a dirt going, nothing in the payout columns, the fifth
    // row of a four-runner race empty.
    EXPECT_EQ(rows[12][5], sj("晴・重"));
    for (int c = 5; c <= 8; ++c)
        EXPECT_EQ(rows[13][static_cast<std::size_t>(c)], "") << c;
    EXPECT_EQ(rows[16][0].substr(0, 7), sj("０着 ３"));
    EXPECT_EQ(rows[17][0], "");
    // An old race: the tickets that were not sold.
    const std::string notSold = sj("    発売なし");
    // Race 6 begins at row 18, so its winner, horse 2, is in row 19.
    EXPECT_EQ(rows[19][5], "    2    150");
    EXPECT_EQ(rows[21][5], notSold);
    EXPECT_EQ(rows[19][6], notSold);
    EXPECT_EQ(rows[19][7], notSold);
    EXPECT_EQ(rows[20][8], "  120");
    // All four corner places are 0, and the cell stays blank instead of showing zeros.
    EXPECT_EQ(rows[19][9], "");
}

TEST_F(DayFixture, CellsOpenRacesHorsesAndJockeys)
{
    const std::vector<DayResultRow> rows = BuildDayResultRows(load());
    // Positions are those of the grid, whose row 0 is the heading, so grid row 2 is rows[1]. A
    // payout column still opens the horse of its row, as {5, 3} shows. The heading, the cancelled
    // race in row 7, empty runner rows and row 25, one past the end, open nothing.
    struct Case {
        int col, row;
        const char *kind;
        const char *key;
    } cases[] = {
        {0, 1, "RA", "2024100605040101"}, {7, 1, "RA", "2024100605040101"}, {0, 2, "UM", "2020100001"},
        {5, 3, "UM", "2020100002"},       {2, 2, "KS", "01126"},            {0, 7, "", ""},
        {0, 8, "", ""},                   {3, 18, "", ""},                  {0, 0, "", ""},
        {0, 25, "", ""},
    };
    for (const Case &c : cases) {
        const ResultLink link = DayResultCellLink(rows, c.col, c.row);
        EXPECT_EQ(link.kind, c.kind) << c.col << "," << c.row;
        EXPECT_EQ(link.key, c.key) << c.col << "," << c.row;
    }
}

TEST(DayResultCells, StylesAndFilters)
{
    EXPECT_EQ(WeightCarriedText("550"), "55  ");
    EXPECT_EQ(WeightCarriedText("555"), "55.5");

    const auto race = DayResultCellStyleOf(3, 7, sj(" 5頭") + "2024100605040101", true);
    EXPECT_EQ(race.kind, DayCellKind::Race);
    EXPECT_EQ(race.background, (kv::look::Rgb{0x45, 0x6D, 0x43}));
    EXPECT_EQ(race.textLength, 4);
    // Backgrounds go by the position in the block of six: grid row 1 is a race row, while 8, 11
    // and 12 are the first, fourth and fifth runner rows of the second block.
    EXPECT_EQ(DayResultCellStyleOf(0, 1, "", false).background, (kv::look::Rgb{0x80, 0x80, 0x80}));
    EXPECT_EQ(DayResultCellStyleOf(0, 8, "", false).background, (kv::look::Rgb{0xD8, 0xF8, 0xFF}));
    EXPECT_EQ(DayResultCellStyleOf(0, 11, "", false).background, (kv::look::Rgb{0xFF, 0xE8, 0xE8}));
    EXPECT_EQ(DayResultCellStyleOf(0, 12, "", false).background, kv::look::kWhite);
    EXPECT_EQ(DayResultCellStyleOf(0, 12, "", false).textLength, 28);
    EXPECT_EQ(DayResultCellStyleOf(1, 2, sj("牡 4"), false).text, (kv::look::Rgb{0, 0, 255}));
    EXPECT_EQ(DayResultCellStyleOf(1, 2, sj("牝 4"), false).text, (kv::look::Rgb{255, 0, 0}));
    EXPECT_EQ(DayResultCellStyleOf(1, 2, sj("ｾﾝ 4"), false).text, (kv::look::Rgb{0, 128, 0}));
    // Four bytes of weight and six of jockey name, as in "55  騎手Ａ"; the jockey code behind them
    // stays out of sight.
    EXPECT_EQ(DayResultCellStyleOf(2, 2, "", false).textLength, 10);

    // The surface is read from the cell text itself. Filter 0 lets the dirt race pass, 2 selects
    // dirt and 3 jump races.
    EXPECT_TRUE(SurfaceCellPasses(sj("ダ1200"), 0));
    EXPECT_TRUE(SurfaceCellPasses(sj("ダ1200"), 2));
    EXPECT_FALSE(SurfaceCellPasses(sj("ダ1200"), 1));
    EXPECT_TRUE(SurfaceCellPasses(sj("障3000"), 3));
    EXPECT_FALSE(SurfaceCellPasses(sj("芝1600"), 3));
}

TEST(RunningStyle, ClassesFromTheCornerPlaces)
{
    // c1 to c4 are the corner places and n is the number of runners. Style 0 is the 逃げ of the
    // statistics table and 4 its 捲り; -1 means no class. A missing first or second corner does not
    // prevent a class, but a missing fourth corner or a field size of 0 does.
    struct Case {
        int c1, c2, c3, c4, n, style;
    } cases[] = {
        {12, 12, 8, 3, 16, 4},   // a long move from the back
        {0, 0, 3, 2, 10, 1},     // two corners only
        {1, 1, 1, 1, 12, 0},
        {15, 14, 12, 11, 16, 3},
        {9, 9, 8, 8, 18, 2},
        {8, 8, 8, 3, 12, 4},     // gained five places with the leaders in sight
        {2, 2, 2, 2, 16, 0},     // near the front from start to finish
        {0, 0, 0, 0, 12, -1},    // a straight course
        {3, 3, 3, 0, 12, -1},    // no fourth-corner place
        {1, 1, 1, 1, 0, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClassifyRunningStyle(c.c1, c.c2, c.c3, c.c4, c.n), c.style) << c.c1 << c.c2 << c.c3 << c.c4 << "/" << c.n;
}

TEST_F(DayFixture, PayoutTable)
{
    const auto races = load();
    const DayStatisticsTable t = BuildDayStatistics(races, DayStatistic::Payouts, 0);
    ASSERT_TRUE(t.shown);
    EXPECT_EQ(t.columnWidths, std::vector<int>(5, 56));
    ASSERT_EQ(t.rows.size(), 9u);
    EXPECT_EQ(t.rows[0][0], sj(" 2ﾚｰｽ"));
    // Win: 350 and 210 of the dead heat, 150 of the jump race.
    EXPECT_EQ(t.rows[1], (std::vector<std::string>{sj("単勝"), "     236", "     150", "     350", "    1.33"}));
    EXPECT_EQ(t.rows[4], (std::vector<std::string>{sj("馬連"), "     500", "     500", "     500", "    1.00"}));
    // Both trifecta entries of the dead heat count here, unlike in the result rows: (5000 + 4000)
    // / 2 = 4500.
    EXPECT_EQ(t.rows[8][1], "    4500");
    EXPECT_FALSE(BuildDayStatistics(races, DayStatistic::Payouts, 2).shown);   // no dirt race paid out
    const auto jump = BuildDayStatistics(races, DayStatistic::Payouts, 3);
    EXPECT_EQ(jump.rows[0][0], sj(" 1ﾚｰｽ"));
    EXPECT_EQ(jump.rows[3], (std::vector<std::string>{sj("枠連"), " ", " ", " ", " "}));
}

TEST_F(DayFixture, JockeyTableCountsFinalResultsOnlyAndComesSortedByWins)
{
    const auto races = load();
    const DayStatisticsTable t = BuildDayStatistics(races, DayStatistic::Jockeys, 0);
    ASSERT_TRUE(t.shown);
    EXPECT_EQ(t.columnWidths.front(), 96);
    ASSERT_EQ(t.rows.size(), 4u);   // the scratched runner's jockey is not tallied
    EXPECT_EQ(t.rows[0][0], sj(" 2ﾚｰｽ"));
    EXPECT_EQ(t.rows[0][11], sj("均着順"));
    // Ａ: 1st and 3rd in race 1, 1st in race 6; Ｂ: 1st in race 1, 2nd in race 6; Ｃ: 4th and 3rd.
    EXPECT_EQ(t.rows[1], (std::vector<std::string>{sj("騎手Ａ  "), "      2", "      0", "      1", "      0", "      0",
                                                   "      3", " 66.67%", " 66.67%", "100.00%", "   2.00", "   1.67"}));
    EXPECT_EQ(t.rows[2][0], sj("騎手Ｂ  "));
    EXPECT_EQ(t.rows[3][0], sj("騎手Ｃ  "));
    EXPECT_EQ(t.rows[3][4], "      1");
    // The dirt race has provisional results only.
    EXPECT_FALSE(BuildDayStatistics(races, DayStatistic::Jockeys, 2).shown);
    EXPECT_FALSE(BuildDayStatistics(races, DayStatistic::Trainers, 2).shown);
    // All runners share one trainer: four placed in race 1 and three in race 6 make 7.
    EXPECT_EQ(BuildDayStatistics(races, DayStatistic::Trainers, 0).rows[1][6], "      7");
}

TEST_F(DayFixture, BandTables)
{
    const auto races = load();
    // Popularity: ranks 1-3 counted, nobody was 4th favourite, so the 5th favourite is cut off.
    const auto popularity = BuildDayStatistics(races, DayStatistic::Popularity, 0);
    ASSERT_EQ(popularity.rows.size(), 4u);
    EXPECT_EQ(popularity.rows[1][0], sj(" 1番人気"));
    EXPECT_EQ(popularity.rows[1][1], "      2");
    // Dirt: the two paid races count, none of their runners.
    const auto dirt = BuildDayStatistics(races, DayStatistic::Popularity, 2);
    ASSERT_TRUE(dirt.shown);
    // The ranks stop before the first one without a runner. On dirt that is already rank 1, so
    // just the heading is left.
    ASSERT_EQ(dirt.rows.size(), 1u);
    EXPECT_EQ(dirt.rows[0][0], sj(" 2ﾚｰｽ"));

    const auto odds = BuildDayStatistics(races, DayStatistic::WinOdds, 0);
    // The heading, twenty bands of 5.0 and one for 100 and over. Bands without runners keep their
    // row, unlike the popularity ranks.
    ASSERT_EQ(odds.rows.size(), 22u);
    // Finds a row by its label, because the rows are sorted by wins and not by band. An unknown
    // label gives a row of empty strings, so the comparison fails without an index past the end.
    // That row is static because a reference to it is returned.
    auto rowOf = [](const DayStatisticsTable &t, const std::string &label) -> const std::vector<std::string> & {
        for (const auto &r : t.rows)
            if (r[0] == label)
                return r;
        static const std::vector<std::string> none(kStatisticsColumns);
        return none;
    };
    EXPECT_EQ(rowOf(odds, sj("  1.0～ 4.9倍"))[6], "      4");   // 2.1, 3.5, 4.0 and 2.0
    EXPECT_EQ(rowOf(odds, sj(" 50.0～54.9倍"))[4], "      1");
    EXPECT_EQ(rowOf(odds, sj("100倍以上"))[3], "      1");
    EXPECT_EQ(odds.rows[1][0], sj("  1.0～ 4.9倍"));   // most wins first
    const auto noOdds = BuildDayStatistics(races, DayStatistic::WinOdds, 2);
    EXPECT_EQ(noOdds.rows.size(), 22u);
    EXPECT_EQ(noOdds.rows[21], (std::vector<std::string>{sj("100倍以上"), "      0", "      0", "      0", "      0", "      0",
                                                         "      0", "     0%", "     0%", "     0%", " 100.00", " 100.00"}));

    const auto weight = BuildDayStatistics(races, DayStatistic::BodyWeight, 0);
    ASSERT_EQ(weight.rows.size(), 11u);
    // The upper limit belongs to the band: the 480 of the winner of race 1 counts here and not in
    // 481～500.
    EXPECT_EQ(rowOf(weight, sj("461～480キロ"))[1], "      1");
    EXPECT_EQ(rowOf(weight, sj("481～500キロ"))[6], "      3");   // 490 and two of 500; 0 and 999 not weighed
    EXPECT_EQ(rowOf(weight, sj("400キロ以下"))[6], "      0");
    EXPECT_EQ(rowOf(weight, sj("561キロ以上"))[6], "      0");

    const auto numbers = BuildDayStatistics(races, DayStatistic::HorseNumbers, 0);
    EXPECT_EQ(numbers.rows.size(), 5u);   // horse numbers 1-4 placed; 5 scratched
}

TEST_F(DayFixture, RunningStyleTableCountsEveryRaceWithResults)
{
    const auto races = load();
    const auto all = BuildDayStatistics(races, DayStatistic::RunningStyles, 0);
    ASSERT_TRUE(all.shown);
    ASSERT_EQ(all.rows.size(), 6u);
    EXPECT_EQ(all.rows[0][0], sj(" 4ﾚｰｽ"));
    EXPECT_EQ(all.rows[1][0], sj("逃げ"));
    EXPECT_EQ(all.rows[5][0], sj("捲り"));
    // Leaders: horse 1 of race 1 (corners 1-1-1-1) and horse 2 of race 3 (1-0-1-1); the jump race
    // has no corner places.
    EXPECT_EQ(all.rows[1][6], "      2");
    EXPECT_EQ(all.rows[3][6], "      3");   // 差し: 3-3-2-2 and 5-5-5-3 of five, 2-0-2-2 of four
    EXPECT_EQ(all.rows[4][6], "      2");   // 追込
    const auto jump = BuildDayStatistics(races, DayStatistic::RunningStyles, 3);
    // The race count in the heading does not follow the surface filter, but the runner counts
    // below it do.
    EXPECT_EQ(jump.rows[0][0], sj(" 4ﾚｰｽ"));
    for (std::size_t r = 1; r <= 5; ++r)
        EXPECT_EQ(jump.rows[r][6], "      0");
    EXPECT_FALSE(StatisticSortable(DayStatistic::RunningStyles));
    EXPECT_FALSE(StatisticSortable(DayStatistic::Payouts));
    EXPECT_TRUE(StatisticSortable(DayStatistic::BodyWeight));
}

} // namespace
