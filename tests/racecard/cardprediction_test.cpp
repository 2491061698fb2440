/*
 * Runs a whole card activation against a made-up prediction engine and checks the results: runner
 * texts, bets line, banner and menu states. A test fills a CardWorld through Field, installs
 * services.predict, calls activate() and then reads w.card, so data and engine have to be in place
 * before that call. The engine writes scores into the TYosouArray and bets into one flat block,
 * from which ranks, marks and captions follow.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cardworld.h"
#include "platform/text/cp932.h"
#include "racecard/cardprediction.h"
#include "records/textutil.h"

using namespace kv::racecard;
using namespace kv::racecard::test;
using kv::text::Cp932ToUtf8;
using kv::text::sj;
using ::testing::StartsWith;

namespace {

// A field of n runners, each with one past run (fourth corner i + 1) and counted results.
void Field(CardWorld &w, int n, const char *division = "2")
{
    w.race(n, division);
    for (int i = 0; i < n; ++i) {
        w.runner(i).set("bodyWeight", 470 + i).set("weightChangeText", "+002");
        w.run(i, 0).set("starterCount", 16).set("cornerPosition", i + 1, 3);
    }
}

// An engine that hands out the given scores and bets.
PredictFunction Engine(std::vector<float> score1, std::vector<float> score2, std::vector<int> singles = {},
                       std::vector<std::pair<int, int>> pairs = {}, int pace = 3)
{
    // Capturing by value keeps the vectors alive after Engine returns and lets a test copy the
    // function into a second world.
    return [=](const PredictionInput &input, kv::prediction::TYosouArray &y,
               std::array<std::int32_t, kBetBlockSize> &bets) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(input.runnerCount); ++i) {
            y[i].firstScore = i < score1.size() ? score1[i] : 0.0f;
            y[i].secondScore = i < score2.size() ? score2[i] : 0.0f;
            // Printed in tenths without a point: 12.34 appears as 123 and 5.0 as 50.
            y[i].firstShare = 12.34f;
            y[i].secondShare = 5.0f;
            // In the expected texts classes 0 to 3 read 逃, 先, 差 and 追, and runner 4 starts again
            // at 逃.
            y[i].styleClass = static_cast<int>(i % 4);
        }
        // Singles start at slot 30 and the pace sits in slot 37, so there is room for seven; an
        // eighth would be overwritten below.
        for (std::size_t k = 0; k < singles.size(); ++k)
            bets[30 + k] = singles[k];
        // A pair takes three slots and leaves the third alone: pair 1 fills slots 3 and 4. An
        // eleventh pair would run into the singles.
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            bets[3 * p] = pairs[p].first;
            bets[3 * p + 1] = pairs[p].second;
        }
        bets[37] = pace;
        return true;
    };
}

std::string Text(const CardWorld &w, int i)
{
    return Cp932ToUtf8(w.card.PredictionTexts[static_cast<std::size_t>(i)]);
}

TEST(CardPredictionTest, RanksWithTiesMarksAndWeights)
{
    CardWorld w;
    Field(w, 9);
    // The two first scores of 70 share rank 1, so rank 2 is missing and the 50 of runner 0 gets
    // rank 3 and ▲. The second scores fall from 9 to 1 and rank in order.
    w.services.predict = Engine({50, 70, 70, 40, 30, 20, 10, 5, 1}, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {2, 3},
                                {{2, 3}, {2, 1}});
    ASSERT_TRUE(w.activate());
    EXPECT_TRUE(w.card.Predicted);
    EXPECT_EQ(w.services.lastRunnerCount, 9);
    // Style, rank (2) share x10 (3) mark, twice, then the weight (4) and its change.
    EXPECT_EQ(Text(w, 0), "逃 3123▲ 1 50◎ 470(+  2)");
    EXPECT_EQ(Text(w, 1), "先 1123◎ 2 50○ 471(+  2)");
    EXPECT_EQ(Text(w, 2), "差 1123◎ 3 50▲ 472(+  2)");
    EXPECT_EQ(Text(w, 3), "追 4123△ 4 50△ 473(+  2)");
    EXPECT_EQ(Text(w, 5), "先 6123× 6 50× 475(+  2)");
    EXPECT_EQ(Text(w, 6), "差 7123… 7 50… 476(+  2)");
    EXPECT_EQ(Cp932ToUtf8(w.card.KaimeText), "単勝 ２ ３ 馬連 ２－３　２－１　");
    EXPECT_TRUE(w.card.Controls.kaimeEnabled);
    EXPECT_EQ(Cp932ToUtf8(w.card.Controls.kaimeCaption), " 単勝 ２ ３ 馬連 ２－３　２－１　");
    EXPECT_EQ(Cp932ToUtf8(w.card.Controls.banner.back().text), "推奨馬券 単勝 ２ ３ 馬連 ２－３　２－１　");
    EXPECT_NE(Cp932ToUtf8(w.card.Controls.banner[3].text).find("予想ペース MA"), std::string::npos);
    EXPECT_EQ(w.card.Bars[BarMenu3].Enabled, "001111");   // レース on; no results before the race
}

TEST(CardPredictionTest, EightRunningGetFourMarksAndLeftOutRunnersADash)
{
    CardWorld w;
    Field(w, 9);
    // Runner 8 withdrawn before the race: its odds text shows dashes.
    w.odds({{"0020", 1}, {"0030", 2}, {"0040", 3}, {"0050", 4}, {"0060", 5}, {"0070", 6}, {"0080", 7},
            {"0090", 8}, {"----", 0}});
    // The withdrawn runner has the best first score, 99, yet runner 3 must still come out fourth,
    // not fifth. With eight left, rank 5 gets … where nine runners would give △.
    w.services.predict = Engine({90, 80, 70, 60, 50, 40, 30, 20, 99}, {9, 8, 7, 6, 5, 4, 3, 2, 1});
    ASSERT_TRUE(w.activate());
    EXPECT_TRUE(w.card.Scratched[8]);
    EXPECT_EQ(w.card.WinOdds[0], 20);
    EXPECT_EQ(w.card.Popularity[1], 2);
    EXPECT_EQ(w.card.WinOdds[8], 0);
    EXPECT_THAT(Text(w, 8), StartsWith("逃－123…－ 50…"));
    EXPECT_THAT(Text(w, 3), StartsWith("追 4123△ 4 50△"));
    EXPECT_THAT(Text(w, 4), StartsWith("逃 5123… 5 50…"));
}

TEST(CardPredictionTest, AllEqualComparesWithTheSecondRunner)
{
    CardWorld w;
    Field(w, 5);
    // Every runner after the first has the second's score or none: no ranks, no marks, though
    // the first stands apart (kept as it was: "no differentiation").
    w.services.predict = Engine({90, 40, 40, 0, -3}, {5, 4, 3, 2, 1});
    ASSERT_TRUE(w.activate());
    EXPECT_THAT(Text(w, 0), StartsWith("逃？123…"));
    EXPECT_THAT(Text(w, 1), StartsWith("先？123…"));
    // Each score is judged by itself: the second scores 5 to 1 differ, so that half keeps its rank
    // and mark.
    EXPECT_EQ(Text(w, 0), "逃？123… 1 50◎ 470(+  2)");
}

TEST(CardPredictionTest, RunnersWithoutRecordOrUsableRunGetAQuestionMark)
{
    CardWorld w;
    Field(w, 5);
    w.runLines.erase(4);   // a debutant: no past run and no counted results
    // This engine sets neither style nor shares, hence the 0 shares in the texts and the fallback
    // for the style.
    w.services.predict = [](const PredictionInput &, kv::prediction::TYosouArray &y,
                            std::array<std::int32_t, kBetBlockSize> &bets) {
        for (int i = 0; i < 5; ++i) {
            y[static_cast<std::size_t>(i)].firstScore = static_cast<float>(50 - i);
            y[static_cast<std::size_t>(i)].secondScore = static_cast<float>(50 - i);
        }
        // Runner 3 has a past run and a first score of 47, yet with this flag both its ranks read
        // ？, as for the debutant.
        y[3].noUsablePastRun = true;
        y[3].secondScore = 0.0f;
        bets[37] = -1;
        return true;
    };
    ASSERT_TRUE(w.activate());
    // No style class from the engine: the newest run's fourth corner, "？" without one.
    EXPECT_THAT(Text(w, 0), StartsWith("逃 1  0◎"));
    EXPECT_THAT(Text(w, 2), StartsWith("先 3  0▲"));
    EXPECT_THAT(Text(w, 3), StartsWith("？？  0…？  0…"));
    EXPECT_THAT(Text(w, 4), StartsWith("？？  0…？  0…"));
    EXPECT_NE(Cp932ToUtf8(w.card.Controls.banner[3].text).find("予想ペース ？"), std::string::npos);
    EXPECT_EQ(w.card.KaimeText, "");
    EXPECT_FALSE(w.card.Controls.kaimeEnabled);
}

TEST(CardPredictionTest, ASkippedFieldKeepsNoBetsOfThePreviousRace)
{
    CardWorld w;
    Field(w, 9, "5");
    w.services.predict = Engine({9, 8, 7, 6, 5, 4, 3, 2, 1}, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {1}, {{1, 2}});
    ASSERT_TRUE(w.activate());
    // Without a prediction and bets on the first card, the empty values checked below would prove
    // nothing.
    ASSERT_TRUE(w.card.Predicted);
    ASSERT_FALSE(w.card.KaimeText.empty());

    for (int n : {4, 19}) {
        SCOPED_TRACE(n);
        CardWorld next;
        // Hands over the old card with its bets and texts, so anything the skipped race fails to
        // reset shows up below.
        next.card = w.card;
        Field(next, n, "5");
        // The same working engine is installed, so zero predictCalls shows that the field size
        // stopped the call.
        next.services.predict = w.services.predict;
        ASSERT_TRUE(next.activate());
        EXPECT_EQ(next.services.predictCalls, 0);
        EXPECT_FALSE(next.card.Predicted);
        for (std::int32_t bet : next.card.SuggestedBets)
            EXPECT_EQ(bet, -1);
        EXPECT_EQ(next.card.KaimeText, "");
        EXPECT_FALSE(next.card.Controls.kaimeEnabled);
        // レース off; 成績 still follows its rule for a race with results; no Qel before "6".
        EXPECT_EQ(next.card.Bars[BarMenu3].Enabled, "100111");
        EXPECT_EQ(next.card.PredictionTexts[0], "");
        EXPECT_NE(Cp932ToUtf8(next.card.Controls.banner[3].text).find("予想ペース ？"), std::string::npos);
        EXPECT_EQ(Cp932ToUtf8(next.card.Controls.banner.back().text), "推奨馬券 なし");
    }
}

TEST(CardPredictionTest, SnapshotListEndsWithTheFinalOdds)
{
    CardWorld w;
    Field(w, 5);
    w.settings.UseTimeSeriesOdds = true;
    auto line = [](const char *time) {
        kv::records::RecordBuilder b("O1", true);
        b.set("key", kRaceKey).set("announceTime", time).set("dataDivision", "1").set("createdDate", 20150613);
        return b.localLine();
    };
    // The damaged line gives no entry, so three lines make two times, and the final odds come
    // third.
    w.services.timeSeries = {line("06131005"), "damaged", line("06131530")};
    w.odds({{"0020", 1}}, "5");
    ASSERT_TRUE(w.activate());
    ASSERT_EQ(w.card.Controls.jikeiItems.size(), 3u);
    EXPECT_EQ(w.card.Controls.jikeiItems[0], "06/13 10:05");
    EXPECT_EQ(w.card.Controls.jikeiItems[1], "06/13 15:30");
    EXPECT_EQ(w.card.Controls.jikeiItems[2], sj("確定オッズ"));
    EXPECT_EQ(w.card.Controls.jikeiIndex, 2);
    EXPECT_TRUE(w.card.Controls.jikeiVisible);

    // A second activation in the same world has to drop the earlier entries: no stored lines and
    // odds of division "4" leave the list empty and hidden.
    w.services.timeSeries.clear();
    w.odds({{"0020", 1}}, "4");
    ASSERT_TRUE(w.activate());
    EXPECT_TRUE(w.card.Controls.jikeiItems.empty());
    EXPECT_FALSE(w.card.Controls.jikeiVisible);
}

TEST(CardPredictionTest, AFirstRunnerWithoutNumberLeavesRaceOff)
{
    CardWorld w;
    Field(w, 6);
    w.runner(0).set("horseNumber", 0);
    w.services.predict = Engine({6, 5, 4, 3, 2, 1}, {6, 5, 4, 3, 2, 1}, {2});
    ASSERT_TRUE(w.activate());
    EXPECT_TRUE(w.card.Predicted);
    EXPECT_EQ(w.card.Bars[BarMenu3].Enabled, "000111");
    EXPECT_FALSE(w.card.Controls.kaimeEnabled);
    // The bets text is still built while its control stays off, so a non-empty text does not imply
    // an enabled control.
    EXPECT_FALSE(w.card.KaimeText.empty());
}

} // namespace
