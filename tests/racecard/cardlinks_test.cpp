/*
 * Checks where a click on a cell leads: a CardLink names the kind of window, the key to open and
 * what is handed over to it. CardCellLink works from the card's records and, on the big card, from
 * the position inside the cell. The links of the reference and past-result grids instead cut their
 * keys out of cell text at fixed offsets, often from a column other than the one clicked. Row 0 is
 * the header, so row r belongs to runner r - 1.
 */
#include "racecard/cardlinks.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cardworld.h"
#include "platform/text/cp932.h"

namespace kv::racecard {
namespace {

using test::CardWorld;

class CardLinksTest : public ::testing::Test {
protected:
    CardLinksTest()
    {
        world.race(3);
        for (int i = 0; i < 3; ++i)
            world.runner(i).set("trainerCode", "T000" + std::to_string(i)).set("jockeyCode", "J000" + std::to_string(i))
                .set("ownerCode", "OWN00" + std::to_string(i));
        // Only runner 0 has past runs, newest first; the other two serve as horses without any.
        world.run(0, 0, "2015051005020311");
        world.run(0, 1, "2015041205020511");
        EXPECT_TRUE(world.activate());
        records::JV_UM &horse = *world.cache.horses[0];
        horse.ancestorNumber[0] = "1110000001";
        horse.ancestorNumber[1] = "2220000002";
        horse.breederCode = "BRD00001";
        // No grid is built in these tests, so the number of past-run columns is set by hand; it
        // has to match the two runs above.
        world.card.PastColumnCount = 2;
    }

    CardWorld world;
};

TEST_F(CardLinksTest, HotZonesOfTheBigCard)
{
    // The points lie in pairs on both sides of a border, so moving a zone by one pixel shows up
    // here. In the horse cell the trainer's zone starts at x 82 and ends at y 12; the sire's
    // covers x 82 to 129 and y 13 to 25. What no zone claims goes to the horse in column 1 and to
    // the owner in column 3. An ancestor's key is its number behind a 1 for the sire or a 2 for
    // the dam: 1 + 1110000001.
    const std::string horse = CardWorld::HorseId(0);
    const struct {
        int col;
        int x;
        int y;
        const char *kind;
        std::string key;
    } cases[] = {
        {1, 82, 12, "CH", "T0000"},          // top right of the horse cell: the trainer
        {1, 81, 12, "UM", horse},
        {1, 82, 13, "HN", "11110000001"},    // second line: the sire
        {1, 129, 13, "HN", "11110000001"},
        {1, 130, 13, "UM", horse},
        {1, 129, 25, "HN", "11110000001"},
        {1, 10, 26, "UM", horse},
        {1, 10, 52, "HN", "22220000002"},    // the bottom: the dam
        {3, 124, 20, "KS", "J0000"},         // top left of the jockey cell: the jockey
        {3, 125, 20, "BN", "OWN000"},
        {3, 124, 21, "BN", "OWN000"},
        {3, 128, 43, "BR", "BRD00001"},      // bottom left: the breeder
        {3, 129, 43, "BN", "OWN000"},        // and right of it the owner
    };
    for (const auto &c : cases) {
        const CardLink link = CardCellLink(world.card, TabDenma, c.col, 1, c.x, c.y);
        EXPECT_EQ(link.kind, c.kind) << c.col << " " << c.x << "," << c.y;
        EXPECT_EQ(link.key, c.key) << c.col << " " << c.x << "," << c.y;
        EXPECT_FALSE(link.handOver.markHorses) << "record links hand nothing over";
    }
}

TEST_F(CardLinksTest, PastRunCellsOpenTheResultWithTheRunnerSelected)
{
    // Each runner's id follows its own star, in card order, with no separator at the end.
    const std::string marked = "*" + CardWorld::HorseId(0) + "*" + CardWorld::HorseId(1) + "*" + CardWorld::HorseId(2);
    EXPECT_EQ(MarkedRunners(world.card), marked);
    // Past runs start at column 5 on the big card and at column 7 on the small one, so both 6 and
    // 8 mean the second run.
    for (const auto &[tab, col] : std::vector<std::pair<int, int>>{{TabDenma, 6}, {TabDenmaMini, 8}}) {
        const CardLink link = CardCellLink(world.card, tab, col, 1, 0, 0);
        EXPECT_EQ(link.kind, "RA");
        EXPECT_EQ(link.key, "2015041205020511");
        EXPECT_EQ(link.handOver.selectHorseId, CardWorld::HorseId(0));
        EXPECT_EQ(link.handOver.selectHorsePending, true);
        EXPECT_EQ(link.handOver.markHorses, true);
        EXPECT_EQ(link.handOver.markedHorseIds, marked);
    }
    // Beyond the past columns shown, a run of year 0 and a row that is no runner's: nothing.
    EXPECT_TRUE(CardCellLink(world.card, TabDenma, 7, 1, 0, 0).empty());
    EXPECT_TRUE(CardCellLink(world.card, TabDenma, 5, 2, 0, 0).empty());
    EXPECT_TRUE(CardCellLink(world.card, TabDenma, 1, 4, 0, 0).empty());
    EXPECT_TRUE(CardCellLink(world.card, TabDenma, 1, 0, 0, 0).empty());
}

TEST_F(CardLinksTest, OtherCellsOfTheCards)
{
    const struct {
        int tab;
        int col;
        const char *kind;
        std::string key;
    } cases[] = {
        {TabDenmaMini, 2, "UM", CardWorld::HorseId(1)},
        {TabGaitou, 2, "UM", CardWorld::HorseId(1)},
        {TabMemo, 2, "UM", CardWorld::HorseId(1)},
        {TabDenmaMini, 5, "KS", "J0001"},
        {TabDenmaMini, 6, "CH", "T0001"},
        {TabDenma, 2, "", ""},
        {TabDenma, 4, "", ""},
        {TabGaitou, 3, "", ""},
    };
    for (const auto &c : cases) {
        // Row 2 is runner 1, hence the codes ending in 1. The position 0, 0 is enough because only
        // the big card's columns 1 and 3 are divided into zones here.
        const CardLink link = CardCellLink(world.card, c.tab, c.col, 2, 0, 0);
        EXPECT_EQ(link.kind, c.kind) << c.tab << "/" << c.col;
        EXPECT_EQ(link.key, c.key) << c.tab << "/" << c.col;
    }
    // The trainer of the small card counts from the race date.
    EXPECT_EQ(CardCellLink(world.card, TabDenmaMini, 6, 2, 0, 0).handOver.referenceDate, "20150613");
    // The flag chooses the jockey (KSData) or the trainer (CHData). Row 3 is the last runner, so 4
    // and 0 link nowhere.
    const CardLink analysis = AnalysisLink(world.card, 3, true);
    EXPECT_EQ(analysis.kind, "KSData");
    EXPECT_EQ(analysis.key, "J0002");
    EXPECT_EQ(analysis.handOver.referenceDate, "20150613");
    EXPECT_EQ(AnalysisLink(world.card, 3, false).kind, "CHData");
    EXPECT_TRUE(AnalysisLink(world.card, 4, true).empty());
    EXPECT_TRUE(AnalysisLink(world.card, 0, false).empty());
}

TEST_F(CardLinksTest, LinksOfTheReferenceAndPastResultGrids)
{
    std::map<std::pair<int, int>, std::string> cells;
    // Reads the map at the time of the call, so cells filled in later are seen; a cell never set
    // reads as an empty string.
    auto cell = [&cells](int c, int r) { return cells[{c, r}]; };
    cells[{0, 1}] = "xxxxxxxxxxxx2014061305030411";
    cells[{1, 1}] = "1234567" + std::string("2013061505030411");
    cells[{2, 1}] = std::string(26, ' ') + "2010105555";
    cells[{4, 1}] = "ABCDEFGHIJ01234xx";

    // Five characters from offset 10; the xx behind them must not get into the key.
    EXPECT_EQ(KakoCellLink(world.card, cell, 4, 1).key, "01234");
    // Column 7 takes its race from column 0, behind 12 characters. Likewise column 0 takes its
    // race from column 1 at offset 7, and column 3 its horse from column 2 at offset 26.
    const CardLink previous = KakoCellLink(world.card, cell, 7, 1);
    EXPECT_EQ(previous.kind, "RA");
    EXPECT_EQ(previous.key, "2014061305030411");
    // Unlike a past run on the card, the race opens without a horse to select.
    EXPECT_EQ(previous.handOver.selectHorseId, "");
    EXPECT_EQ(previous.handOver.selectHorsePending, false);
    EXPECT_EQ(KakoCellLink(world.card, cell, 0, 1).key, "2013061505030411");
    const CardLink horse = KakoCellLink(world.card, cell, 3, 1);
    EXPECT_EQ(horse.kind, "UM");
    EXPECT_EQ(horse.key, "2010105555");
    EXPECT_EQ(horse.handOver.selectRaceDate, "");
    // Long enough to hold a key at offset 7, so it is the blanks that are refused and not a text
    // that is too short.
    cells[{1, 2}] = std::string(30, ' ');
    EXPECT_TRUE(KakoCellLink(world.card, cell, 1, 2).empty()) << "a blank key links nowhere";

    // In this grid the horse id stands at offset 22 of the clicked column 9, and the race key for
    // column 2 at offset 4 of column 4. The horse link also hands over the card's race date, which
    // the past-result grid leaves empty.
    cells[{9, 3}] = std::string(22, ' ') + "2011100001";
    cells[{4, 3}] = "1234" + std::string("2012050605020311");
    const CardLink sankouHorse = SankouCellLink(world.card, cell, 9, 3);
    EXPECT_EQ(sankouHorse.key, "2011100001");
    EXPECT_EQ(sankouHorse.handOver.selectRaceDate, "20150613");
    const CardLink sankouRace = SankouCellLink(world.card, cell, 2, 3);
    EXPECT_EQ(sankouRace.key, "2012050605020311");
    EXPECT_EQ(sankouRace.handOver.markHorses, true);
    // Nothing was set in row 4, so the texts are empty and there is no key to cut out.
    EXPECT_TRUE(SankouCellLink(world.card, cell, 10, 4).empty());

    // Here the horse id is at offset 10 of column 1 and the race key at offset 2 of column 3.
    cells[{1, 5}] = "0123456789" + std::string("2009100002");
    cells[{3, 5}] = "12" + std::string("2012050605020312");
    EXPECT_EQ(KyoriCellLink(world.card, cell, 6, 5).key, "2009100002");
    EXPECT_EQ(KyoriCellLink(world.card, cell, 0, 5).key, "2012050605020312");
}

TEST_F(CardLinksTest, RaceListRequests)
{
    const std::string header = text::sj("追加成績");
    // The last argument limits the number of runs: 5 gives both runs there are, 1 only the newest.
    // A click on a past-run column asks for that run alone.
    EXPECT_EQ(RaceListRequest(world.card, TabDenma, 2, 1, 5),
              (std::vector<std::string>{header, "2015051005020311", "2015041205020511"}));
    EXPECT_EQ(RaceListRequest(world.card, TabDenma, 2, 1, 1), (std::vector<std::string>{header, "2015051005020311"}));
    EXPECT_EQ(RaceListRequest(world.card, TabDenma, 6, 1, 5), (std::vector<std::string>{header, "2015041205020511"}));
    // A runner without runs still gives the heading, while the header row gives an empty list;
    // callers can tell the two apart.
    EXPECT_EQ(RaceListRequest(world.card, TabDenma, 2, 2, 5), (std::vector<std::string>{header}));
    EXPECT_TRUE(RaceListRequest(world.card, TabDenma, 2, 0, 5).empty());
}

TEST(CardLinkGeometry, OddsCellsThatBook)
{
    // Only columns 3 and 4 book, and only when the cell holds a number. A dash alone does not rule
    // a cell out, since a place range such as 1.2-1.5 contains one.
    const struct {
        int col;
        const char *cell;
        bool books;
    } cases[] = {
        {3, "  5.2", true},  {3, " 12.3", true}, {3, "123.4", true}, {3, "---.-", false},
        {3, "", false},      {3, "   ", false},  {4, " 1.2-1.5", true}, {4, "12.0", true},
        {4, "--", false},    {2, "12", false},   {5, "12", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OddsCellBooks(c.col, c.cell), c.books) << c.col << " '" << c.cell << "'";
}

TEST(CardLinkGeometry, OffsetsAndHeaderRow)
{
    // Fixed column 40, scrolled so that column 3 is the first shown: column 4 starts at 40 + 30.
    const std::vector<int> widths{40, 10, 20, 30, 50};
    EXPECT_EQ(OffsetInCell(widths, 1, 3, 4, 75), 5);
    // Not scrolled: column 1 follows the fixed 40 pixels directly, so 45 - 40 = 5.
    EXPECT_EQ(OffsetInCell(widths, 1, 1, 1, 45), 5);
    // The popup's tick: the big card shows its race-information row or none; every other tab
    // gets back the height it built.
    EXPECT_EQ(HeaderRowHeight(true, TabDenma, 0), 72);
    // On the big card the tick alone decides: 0 passed in still gave 72 above, and 72 passed in
    // gives 0 here.
    EXPECT_EQ(HeaderRowHeight(false, TabDenma, 72), 0);
    EXPECT_EQ(HeaderRowHeight(false, TabDenmaMini, 18), 18);
    EXPECT_EQ(HeaderRowHeight(true, TabGaitou, 18), 18);
}

} // namespace
} // namespace kv::racecard
