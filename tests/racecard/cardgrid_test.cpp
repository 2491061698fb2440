#include <gtest/gtest.h>

#include "cardworld.h"
#include "platform/text/cp932.h"
#include "racecard/cardgrid.h"

using namespace kv::racecard;
using namespace kv::racecard::test;
using kv::text::Cp932ToUtf8;
using kv::text::sj;

namespace {

class CardGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.race(3, "2").set("year", 2015);
        for (int i = 0; i < 3; ++i)
            w.runner(i).set("bracket", i + 1).set("horseName", sj("ホース")).set("weightCarried", "550");
    }
    // Runner 0's newest run a number of days before the race (see the dates below).
    kv::records::RecordBuilder &lastRun(const char *date, int k = 0) { return w.run(0, k, RunKey(date)); }

    CardGridModel build(bool big, int count = 5)
    {
        EXPECT_TRUE(w.activate());
        CardGridModel grid;
        BuildCardGrid(w.card, big, {count, true}, grid);
        return grid;
    }
    CardWorld w;
};

TEST_F(CardGridTest, IntervalAndSeries)
{
    struct Case {
        const char *date;
        const char *interval;
    } cases[] = {
        {"20150310", " ３ヶ月 "},   // 95 days: w 13, t 102, r 12
        {"20150305", "３ヶ月半"},   // 100 days: r 17
        {"20150603", " 連　闘 "},   // 10 days: w 1
        {"20150530", " 中１週 "},   // 14 days: w 2
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        w.runLines.clear();
        lastRun(c.date);
        build(true);
        EXPECT_EQ(Cp932ToUtf8(IntervalText(w.card, 0, 5)), c.interval);
        EXPECT_EQ(Cp932ToUtf8(IntervalText(w.card, 1, 5)), " 初出走 ");
    }
    // The newest run cancelled: the interval from the next; only cancelled runs: a debut.
    w.runLines.clear();
    lastRun("20150603").set("abnormalCode", 1);
    lastRun("20150530", 1);
    build(true);
    EXPECT_EQ(Cp932ToUtf8(IntervalText(w.card, 0, 5)), " 中１週 ");
    w.runLines.clear();
    lastRun("20150603").set("abnormalCode", 2);
    build(true);
    EXPECT_EQ(Cp932ToUtf8(IntervalText(w.card, 0, 5)), " 初出走 ");
    EXPECT_EQ(SeriesCount(w.card, 0, 5, IntervalText(w.card, 0, 5)), 1);

    // Three runs a month apart after a layoff: the fourth run of the campaign.
    w.runLines.clear();
    lastRun("20150514");
    lastRun("20150415", 1);
    lastRun("20150310", 2);
    lastRun("20141201", 3);
    build(true);
    EXPECT_EQ(SeriesCount(w.card, 0, 5, IntervalText(w.card, 0, 5)), 4);
    EXPECT_EQ(Cp932ToUtf8(PrizeCell(w.card, 0, 5)), "     0     0 中３週 ４");
    // Only the first two runs are shown: the campaign is counted among them.
    EXPECT_EQ(SeriesCount(w.card, 0, 2, IntervalText(w.card, 0, 2)), 3);
}

TEST_F(CardGridTest, HorseAndJockeyCells)
{
    w.runner(0).set("sexCode", 2).set("coatColourCode", 3).set("affiliationCode", 1)
        .set("trainerShortName", sj("調教師")).set("blinkers", 1).set("jockeyShortName", sj("騎手一"))
        .set("apprenticeCode", 3).set("ownerName", sj("馬主")).set("weightCarried", "555").set("horseId", "2012100000");
    w.run(0, 0).set("jockeyShortName", sj("騎手二"));
    CardGridModel grid = build(true);
    ASSERT_EQ(grid.at(1, 1).size(), 123u);
    EXPECT_EQ(Cp932ToUtf8(grid.at(1, 1).substr(0, 49)), "牝３鹿毛      美浦・調教師  Bホース              ");
    // Without a horse record the pedigree gives way to the message.
    w.cache.horses[0].reset();
    w.card.CardHorses[0] = nullptr;
    EXPECT_EQ(Cp932ToUtf8(HorseCell(w.card, 0).substr(49)), std::string(36, ' ') + "競走馬データがありません");
    const std::string jockey = grid.at(3, 1);
    ASSERT_EQ(jockey.size(), 49u);
    EXPECT_EQ(Cp932ToUtf8(jockey.substr(0, 16)), "騎手一  ▲55.5替");
    // 55.0 kg: two full-width digits; the same jockey as last time: no mark.
    w.runner(0).set("weightCarried", "550");
    w.run(0, 0).set("jockeyShortName", sj("騎手一"));
    grid = build(true);
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 1).substr(8, 8)), "▲５５　");
    EXPECT_EQ(grid.at(4, 1).size(), 22u);
}

TEST_F(CardGridTest, PastRunCellByteForByte)
{
    lastRun("20150530")
        .set("starterCount", 16).set("horseNumber", 7).set("condition", 999).set("gradeCode", " ")
        .set("shortName3", sj("　　　")).set("weightCarried", "570").set("jockeyShortName", sj("騎手"))
        .set("trackCode", 11).set("distance", 1800).set("going", 1).set("timeText", "1475").set("popularity", 3)
        .set("bodyWeight", 480).set("lastThreeFText", "345").set("cornerPosition", 3, 2).set("cornerPosition", 2, 3)
        .set("firstHorseName", sj("ウィナー")).set("timeDiffText", "+003");
    lastRun("20150425", 1);
    w.services.defaultIndex = 72.0f;
    w.services.pace[RunKey("20150530")] = "5340345";
    CardGridModel grid = build(true);
    ASSERT_EQ(w.card.PastColumnCount, 2);
    const std::string cell = grid.at(5, 1);
    ASSERT_EQ(cell.size(), 98u);
    EXPECT_EQ(Cp932ToUtf8(cell),
              "１東京 5/30 ＯＰ16ﾄ７番 ｵｰﾌﾟﾝ  57.0騎手  芝18良1475 ３人480MC34.5      ３-２ウィナー  (0.3)  72 35");
    // The older run has no field size: only course and date.
    EXPECT_EQ(Cp932ToUtf8(grid.at(6, 1)), "？東京 4/25");
    EXPECT_EQ(grid.at(7, 1).size(), 56u);   // the summaries
    EXPECT_EQ(grid.at(8, 1).size(), 56u);
}

TEST_F(CardGridTest, ColumnsFollowTheRunsAndTheRace)
{
    // No runner has a past run: no past-run columns and no summaries.
    CardGridModel big = build(true);
    EXPECT_EQ(w.card.PastColumnCount, 0);
    EXPECT_EQ(big.colCount, 5);
    EXPECT_EQ(big.rowCount, 4);
    EXPECT_EQ(build(false).colCount, 7);

    // Ten runs with a past-results count of 3: three columns and the summaries.
    for (int k = 0; k < 10; ++k)
        w.run(1, k, RunKey(("2015" + std::to_string(10 + k) + "01").c_str()));
    big = build(true, 3);
    EXPECT_EQ(w.card.PastColumnCount, 3);
    EXPECT_EQ(big.colCount, 10);
    EXPECT_EQ(big.colWidths, (std::vector<int>{24, 236, 0, 188, 52, 128, 128, 128, 102, 102}));
    EXPECT_EQ(big.fixedCols, 0);
    EXPECT_EQ(big.defaultRowHeight, 64);
    EXPECT_EQ(big.row0Height, 72);
    CardGridModel small = build(false, 3);
    EXPECT_EQ(small.colCount, 10);
    EXPECT_EQ(small.colWidths, (std::vector<int>{18, 18, 142, 30, 0, 84, 0, 120, 120, 120}));

    // No bracket: the number columns take no width; the fixed button keeps columns in place.
    for (int i = 0; i < 3; ++i)
        w.runner(i).set("bracket", 0);
    w.card.Bars[BarMenu1].States = "11";
    big = build(true, 3);
    EXPECT_EQ(big.colWidths[0], 0);
    EXPECT_EQ(big.fixedCols, 2);
    EXPECT_EQ(big.leftCol, 2);
    small = build(false, 3);
    EXPECT_EQ(small.colWidths[0], 0);
    EXPECT_EQ(small.colWidths[1], 0);
    EXPECT_EQ(small.fixedCols, 3);
}

TEST_F(CardGridTest, PredictionColumnOnlyForPredictedFieldsFrom2000)
{
    auto predicted = [](const PredictionInput &, kv::prediction::TYosouArray &, std::array<std::int32_t, 38> &) {
        return true;
    };
    w.services.predict = predicted;
    w.race(6).set("year", 2015);
    for (int i = 0; i < 6; ++i)
        w.runner(i).set("bracket", 1);
    EXPECT_EQ(build(true).colWidths[2], 76);
    EXPECT_EQ(build(false).colWidths[4], 48);
    // The state says so, whatever made it: more than 18 runners or a race before 2000.
    w.card.RunnerCount = 19;
    CardGridModel grid;
    BuildCardGrid(w.card, true, {5, true}, grid);
    EXPECT_EQ(grid.colWidths[2], 0);
}

TEST_F(CardGridTest, ARunWithoutFieldSize)
{
    lastRun("20150530").set("starterCount", 0);
    CardGridModel big = build(true);
    EXPECT_EQ(Cp932ToUtf8(big.at(5, 1)), "？東京 5/30");
    CardGridModel small = build(false);
    EXPECT_EQ(Cp932ToUtf8(small.at(7, 1)), " 14     ？    ");
}

TEST_F(CardGridTest, ShortPastRun)
{
    lastRun("20150530").set("starterCount", 16).set("trackCode", 24).set("distance", 1400).set("condition", 10)
        .set("finalPlace", 2);
    lastRun("20150425", 1).set("starterCount", 16).set("trackCode", 11).set("distance", 1600).set("gradeCode", "B")
        .set("abnormalCode", 4);
    w.services.defaultIndex = 65.0f;
    CardGridModel small = build(false);
    EXPECT_EQ(Cp932ToUtf8(small.at(7, 1)), " 14D1410２ 65");
    EXPECT_EQ(Cp932ToUtf8(small.at(8, 1)), " 35T16G2止 65");
    EXPECT_EQ(Cp932ToUtf8(small.at(2, 1)), "ホース              ");
    EXPECT_EQ(Cp932ToUtf8(small.at(5, 1)), "         55　");
}

TEST(SummaryLineTest, FourCountsAndTheRateInFourteenBytes)
{
    EXPECT_EQ(Cp932ToUtf8(SummaryLine(1, 0, 2, 5)), "１０２５  37.5");
    EXPECT_EQ(Cp932ToUtf8(SummaryLine(0, 0, 0, 3)), "０００３     0");
    EXPECT_EQ(Cp932ToUtf8(SummaryLine(12, 10, 11, 40)), "12101140  45.2");
    // A count of 100 or more is shown as 99 so that the line keeps its 14 bytes.
    EXPECT_EQ(SummaryLine(100, 0, 0, 150).size(), 14u);
    EXPECT_EQ(Cp932ToUtf8(SummaryLine(100, 0, 0, 150)), "99００99  40.0");
}

} // namespace
