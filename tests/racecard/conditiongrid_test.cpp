/*
 * Builds condition grids from a made-up race and compares their cells with literal texts. SetUp
 * prepares three runners, a test adds past runs or memos, and build activates the card on first
 * use, fills a grid and hands it back. Cells are read column first, then row, with headings in row
 * 0 and runner i in row i + 1. The card outlives a build, so counted results carry over to the
 * next one unless the test puts in a fresh CardState. Japanese cells are held as CP932 and turned
 * into UTF-8 before they are compared.
 */
#include <gtest/gtest.h>

#include <map>

#include "cardworld.h"
#include "platform/text/cp932.h"
#include "racecard/conditiongrid.h"

using namespace kv::racecard;
using namespace kv::racecard::test;
using kv::text::Cp932ToUtf8;
using kv::text::sj;

namespace {

class ConditionGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.race(3);
        for (int i = 0; i < 3; ++i)
            w.runner(i).set("bracket", i + 3).set("horseName", sj("ホース")).set("weightCarried", "520");
    }
    CardGridModel build(int tab, int subTab = 0)
    {
        // Activation happens only while the card holds no race. A test that changes runners or
        // runs after its first build must assign a fresh CardState, or the change is not loaded.
        if (!w.card.holdsRace()) {
            EXPECT_TRUE(w.activate());
        }
        ConditionGridOptions options;
        options.subTab = subTab;
        options.gridWidth = 700;
        // Kind and key are joined into one lookup string. A key that is not in memos gives an
        // empty text, which is the case of a runner without a memo.
        options.readMemo = [this](std::string_view kind, std::string_view key) {
            auto it = memos.find(std::string(kind) + std::string(key));
            return it == memos.end() ? std::string() : it->second;
        };
        options.progress = [this](int step, int count, const std::string &caption) {
            steps.push_back(std::to_string(step) + "/" + std::to_string(count) + " " + Cp932ToUtf8(caption));
        };
        CardGridModel grid;
        BuildConditionGrid(w.card, tab, options, grid);
        return grid;
    }
    CardWorld w;
    std::map<std::string, std::string> memos;
    std::vector<std::string> steps;
};

TEST_F(ConditionGridTest, ResultsAreCountedOncePerRace)
{
    w.run(0, 0, RunKey("20150514"), 1).set("trackCode", 11).set("distance", 1600).set("weightCarried", "520");
    w.run(0, 1, RunKey("20150415"), 4).set("trackCode", 11).set("distance", 1800).set("weightCarried", "560");
    CardGridModel grid = build(TabGaitou, 0);
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0], "1/3 ホース              集計中...");   // the name as stored, 20 bytes
    EXPECT_EQ(grid.colCount, 6);
    // The fifth column takes what the others leave: 386 here. All six add up to 680, 20 less than
    // the grid width.
    EXPECT_EQ(grid.colWidths, (std::vector<int>{18, 18, 142, 68, 700 - 36 - 142 - 68 - 48 - 20, 48}));
    EXPECT_EQ(Cp932ToUtf8(grid.at(2, 1)), "ホース              ");
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 1)), "芝");
    EXPECT_EQ(grid.at(3, 2), "");   // the race's category is named once
    // Runner 0 finished 1st and 4th, so the first and the fourth of the six fields count one each.
    EXPECT_EQ(grid.at(4, 1), "  1-  0-  0-  1  0  0");
    EXPECT_EQ(grid.at(5, 1), "  2/  2");
    // Without past runs: nothing over nothing.
    EXPECT_EQ(grid.at(4, 2), "  0-  0-  0-  0  0  0");
    EXPECT_EQ(grid.at(5, 2), "  0/  0");
    EXPECT_EQ(w.card.MaxStatsCount, 2);

    steps.clear();
    grid = build(TabGaitou, 10);   // 52 kg: only the runs carried 51 to 53 kg
    // No progress call came in, so a change of sub-tab reuses the counts of the first build.
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 1)), "51～53キロ");
    // The win at 520 lies inside the band; the 4th place at 560 does not and drops out.
    EXPECT_EQ(grid.at(4, 1), "  1-  0-  0-  0  0  0");
    w.card.StatsBuilt = true;
    w.runner(0).set("weightCarried", "565");
    // Makes build activate the race again, so that the 565 set above is taken in.
    w.card = CardState();
    grid = build(TabGaitou, 10);   // 56.5 kg: 54 to 56 kg
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 1)), "54～56キロ");
    EXPECT_EQ(grid.at(4, 1), "  0-  0-  0-  1  0  0");

    grid = build(TabGaitou, 1);
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 1)), "芝1600m");
    // The first 15 characters are the first four fields; only the win over 1600 m is left in them.
    EXPECT_EQ(grid.at(4, 1).substr(0, 15), "  1-  0-  0-  0");
}

TEST_F(ConditionGridTest, IntervalSubTab)
{
    // 5 March to 13 June is 100 days, so n is the day count less 2.
    w.run(0, 0, RunKey("20150305"), 2);   // n = 98: bands 7 to 16
    w.run(0, 1, RunKey("20141125"), 1);   // gap 98 days: counted in a band from 7 on
    w.run(1, 0, RunKey("20140608"), 3);   // n = 368: bands 10 to 16
    w.run(2, 0, RunKey("20150603"), 1).set("abnormalCode", 1);
    w.run(2, 1, RunKey("20150530"), 1).set("abnormalCode", 2);
    CardGridModel grid = build(TabGaitou, 3);
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 1)), "3～6ヶ月");
    // The 2nd place counts because an earlier run gives it a gap. The win in November has no run
    // before it to measure from and adds nothing.
    EXPECT_EQ(grid.at(4, 1), "  0-  1-  0-  0  0  0");
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 2)), "１年以上");
    // Only cancelled or excluded runs: nothing to show.
    EXPECT_EQ(grid.at(3, 3), "");
    EXPECT_EQ(grid.at(4, 3), "");

    // 14 days: n = 12, band 1; 7 days: band 0; 59 days: band 5.
    w.runLines.clear();
    w.card = CardState();
    w.run(0, 0, RunKey("20150530"), 1);
    w.run(1, 0, RunKey("20150606"), 1);
    w.run(2, 0, RunKey("20150415"), 1);
    grid = build(TabGaitou, 3);
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 1)), "中１週");
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 2)), "連闘");
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 3)), "1～2ヶ月");
}

TEST_F(ConditionGridTest, BracketsWeightsAndPaces)
{
    // Without a bracket there is no band to pick, so this runner falls back to the results of all
    // brackets.
    w.runner(1).set("bracket", 0);
    w.run(1, 0, RunKey("20150530"), 1).set("bracket", 2);
    CardGridModel grid = build(TabGaitou, 9);
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 1)), "３・４枠");
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 2)), "全成績");
    EXPECT_EQ(grid.at(4, 2), "  1-  0-  0-  0  0  0");   // all eight brackets added
    grid = build(TabGaitou, 7);
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 1)), "Ｍペース");
    grid = build(TabGaitou, 12);
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 1)), "複勝時");
    // The caption is split over the rows of the first two runners, while column 4 still shows each
    // runner's own results.
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 2)), "　馬体重");
    EXPECT_EQ(grid.at(4, 2), "  1-  0-  0-  0  0  0");
}

TEST_F(ConditionGridTest, BodyWeightTab)
{
    // Replaces the three-runner race of SetUp; this works because nothing has activated the card
    // yet.
    w.race(30);
    for (int i = 0; i < 30; ++i)
        w.runner(i).set("bodyWeight", 480);
    w.runner(1).set("bodyWeight", 999);
    w.runner(2).set("bodyWeight", 0);
    // A past weight of 0 is passed over, so the change is measured against the next run: 480 - 476
    // = +4.
    w.run(0, 0, RunKey("20150530")).set("bodyWeight", 0);
    w.run(0, 1, RunKey("20150425")).set("bodyWeight", 476);
    w.run(3, 0, RunKey("20150530")).set("bodyWeight", 480);
    w.run(4, 0, RunKey("20150530")).set("bodyWeight", 492);
    CardGridModel grid = build(TabTaijyu);
    EXPECT_EQ(grid.colCount, 4);
    EXPECT_EQ(grid.at(3, 1), "480(+ 4)");
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 2)), "計量不能");
    EXPECT_EQ(grid.at(3, 3), "");
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 4)), "480(±0)");
    EXPECT_EQ(grid.at(3, 5), "480(-12)");
    EXPECT_EQ(grid.at(3, 6), "480");
    EXPECT_EQ(grid.at(3, 29), "");   // runners from the 29th on have no weight
    EXPECT_TRUE(w.card.StatsBuilt);
}

TEST_F(ConditionGridTest, MemoTab)
{
    const std::string head = "20150601" + std::string(29, ' ') + "1";   // date, then the check flag at 38
    memos["MM" + CardWorld::HorseId(0)] = head + sj("良い馬\\nです。長いメモの続き");
    memos["RM2015061305" + std::string("11")] = sj("レースメモ");
    CardGridModel grid = build(TabMemo);
    EXPECT_EQ(grid.colCount, 5);
    EXPECT_EQ(grid.colWidths[4], 700 - 236);
    EXPECT_EQ(Cp932ToUtf8(grid.at(3, 0)), "更新日");
    EXPECT_EQ(grid.at(3, 1), "2015/06/01");
    EXPECT_TRUE(w.card.RunnerMemoChecked[0]);
    EXPECT_EQ(Cp932ToUtf8(grid.at(4, 1)), "良い馬です。長いメモの続き");
    // The card keeps the memo with its "\n" pair; only the text in the grid has it removed.
    EXPECT_EQ(Cp932ToUtf8(w.card.RunnerMemoTexts[0]), "良い馬\\nです。長いメモの続き");
    EXPECT_EQ(grid.at(3, 2), "   ----   ");
    EXPECT_FALSE(w.card.RunnerMemoChecked[1]);
    EXPECT_EQ(Cp932ToUtf8(w.card.RaceMemo), "レースメモ");
}

TEST(FitMemoTextTest, CutsWholeCharactersOnly)
{
    // Eight bytes in all, measured by a width function that counts one per byte. A limit of 7
    // would split the last character, so all of it goes and 6 bytes stay.
    const std::string text = sj("ソ表") + "ab" + sj("能");   // trail bytes 0x5C and 0x5C
    auto bytes = [](std::string_view s) { return static_cast<int>(s.size()); };
    EXPECT_EQ(FitMemoText(text, 8, bytes), text);
    EXPECT_EQ(FitMemoText(text, 7, bytes), sj("ソ表") + "ab");
    EXPECT_EQ(FitMemoText(text, 5, bytes), sj("ソ表") + "a");
    EXPECT_EQ(FitMemoText(text, 3, bytes), sj("ソ"));
    EXPECT_EQ(FitMemoText(text, 1, bytes), "");
    // "\n" pairs go, a trail byte 0x5C followed by "n" stays.
    EXPECT_EQ(FitMemoText(sj("表") + "n" + "\\n" + "x", 99, bytes), sj("表") + "nx");
}

} // namespace
