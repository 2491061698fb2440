/*
 * Activates a race card from made-up race, runner and odds records and checks the card state that
 * results: caption and hint, button bars, odds and weights, past-run ratings and the banner. Tests
 * change the records first and then activate, since the card is filled from them at that moment.
 * Texts are held in CP932 and turned into UTF-8 for comparison.
 */
#include <gtest/gtest.h>

#include "cardworld.h"
#include "platform/text/cp932.h"
#include "racecard/cardactivation.h"

using namespace kv::racecard;
using namespace kv::racecard::test;
using kv::text::Cp932ToUtf8;
using kv::text::sj;

namespace {

// Sets up a named grade race with three runners. A test that calls race() again gets a fresh
// record, so the names and grade set here are gone from it.
class ActivationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.race(3).set("raceName", sj("テスト記念ステークス")).set("shortName10", sj("テスト記念")).set("gradeCode", "C");
        w.raceLine->set("raceName", sj("サブ"), 1);
        for (int i = 0; i < 3; ++i)
            w.runner(i).set("horseName", sj("ホース") + std::to_string(i));
    }
    CardWorld w;
};

TEST_F(ActivationTest, RunsOnlyForANewRaceAndShowsTheSnapshotBoxBySetting)
{
    w.settings.UseTimeSeriesOdds = true;
    ASSERT_TRUE(w.activate());
    EXPECT_FALSE(w.newRaceLoaded);
    EXPECT_EQ(w.bakenRaceKey, kRaceKey);
    const std::string caption = w.card.Controls.caption;
    w.settings.UseTimeSeriesOdds = false;
    // Called directly while newRaceLoaded is still false from the first activation. It returns
    // false and leaves caption and race alone, yet the snapshot box still follows the changed
    // setting.
    EXPECT_FALSE(ActivateCard(w.card, w.cache, w.settings, w.services, w.newRaceLoaded, w.bakenRaceKey));
    EXPECT_FALSE(w.card.Controls.jikeiVisible);
    EXPECT_EQ(w.card.Controls.caption, caption);
    EXPECT_TRUE(w.card.holdsRace());
}

TEST_F(ActivationTest, CaptionKindWordAndHint)
{
    ASSERT_TRUE(w.activate());
    EXPECT_EQ(Cp932ToUtf8(w.card.Controls.caption),
              "出馬表：東京11R テスト記念(G3)（３歳以上ＧⅢ  定量） 芝1600m  15:40発走");
    // The hint puts the sub name before the full main name, while the caption uses the short name.
    EXPECT_EQ(Cp932ToUtf8(w.card.Controls.hint), "サブ テスト記念ステークス");

    // A blank main name: only the weight rule in brackets; no post time at 00:00.
    w.race(3).set("startHour", 0).set("startMinute", 0);
    ASSERT_TRUE(w.activate());
    EXPECT_EQ(Cp932ToUtf8(w.card.Controls.caption), "出馬表：東京11R ３歳以上1600万以下（定量） 芝1600m  ");

    w.race(3, "1");
    ASSERT_TRUE(w.activate());
    EXPECT_EQ(Cp932ToUtf8(w.card.Controls.caption).substr(0, 15), "出走馬名表");
    EXPECT_FALSE(w.card.Controls.boxVisible);
    EXPECT_FALSE(w.card.Controls.boxEnabled);
}

TEST_F(ActivationTest, SpecialRegistrationCard)
{
    w.race(3, "T");
    for (int i = 0; i < 3; ++i)
        w.runner(i).set("bracket", 0).set("horseNumber", 0);
    ASSERT_TRUE(w.activate());
    EXPECT_TRUE(w.card.FromSpecialRegistration);
    // Lengths are in UTF-8 bytes, three to a character here, so 21 covers the seven characters of
    // the kind word.
    EXPECT_EQ(Cp932ToUtf8(w.card.Controls.caption).substr(0, 21), "特別登録馬名表");
    EXPECT_EQ(w.card.Bars[BarMenu2].Enabled, "0000");
    // 成績 Ｑｅｌ レース off; コース on (turf).
    EXPECT_EQ(w.card.Bars[BarMenu3].Enabled, "000111");
    EXPECT_FALSE(w.card.Controls.bakenchouEnabled);
    EXPECT_FALSE(w.card.Controls.stakeVisible);
    EXPECT_FALSE(w.card.Controls.boxVisible);

    // One numbered runner is enough to turn the list of names into a runners' card. The card is
    // reset first so that nothing from the earlier activation can carry over.
    w.runner(0).set("bracket", 1).set("horseNumber", 1);
    w.card = CardState();
    ASSERT_TRUE(w.activate());
    EXPECT_EQ(Cp932ToUtf8(w.card.Controls.caption).substr(0, 21), "特別登録出馬表");
    EXPECT_EQ(w.card.Bars[BarMenu3].Enabled, "000111");   // no prediction for 3 runners
    // The banner has no post time and no suggested bets for a registration.
    ASSERT_EQ(w.card.Controls.banner.size(), 4u);
    EXPECT_EQ(Cp932ToUtf8(w.card.Controls.banner[0].text), "2015年６月13日 （３歳以上1600万下   定量）");
}

TEST_F(ActivationTest, ButtonsOfAFinishedRace)
{
    w.race(3, "7");
    ASSERT_TRUE(w.activate());
    EXPECT_EQ(w.card.Bars[BarMenu2].Enabled, "1111");
    // 3 runners: no prediction, so no レース; results and Qel for a finished turf race.
    EXPECT_EQ(w.card.Bars[BarMenu3].Enabled, "110111");
    // Each character of Enabled is one button, 1 for on. The second, Ｑｅｌ, goes off here on the
    // straight course and below on dirt; the jump track also turns off the fourth, コース.
    w.race(3, "7").set("trackCode", 10);
    ASSERT_TRUE(w.activate());
    EXPECT_EQ(w.card.Bars[BarMenu3].Enabled, "100111");
    w.race(3, "5").set("trackCode", 24);
    ASSERT_TRUE(w.activate());
    EXPECT_EQ(w.card.Bars[BarMenu3].Enabled, "100111");
    w.race(3, "7").set("trackCode", 54);
    ASSERT_TRUE(w.activate());
    EXPECT_EQ(w.card.Bars[BarMenu3].Enabled, "100011");
    EXPECT_EQ(w.card.Bars[BarSankou1].Enabled, "0111");
    w.race(3, "2");
    ASSERT_TRUE(w.activate());
    EXPECT_EQ(w.card.Bars[BarMenu3].Enabled, "000111");
    EXPECT_EQ(w.card.Bars[BarSankou1].Enabled, "1111");
}

TEST_F(ActivationTest, OddsPopularityAndWeightsFallBackToTheOddsRecord)
{
    // Runner 0 has odds of its own and keeps 35 although the odds record says 40. The other two
    // have none and take both odds and popularity from the record.
    w.runner(0).set("winOddsText", "0035").set("popularity", 1).set("bodyWeight", 480).set("weightChangeText", "+012");
    w.runner(1).set("bodyWeight", 466).set("weightChangeText", " 000");
    w.runner(2).set("bodyWeight", 502).set("weightChangeText", "-004");
    // Only runners 0 and 1 get a past run. Runner 2 has a change of -004 on record, but its text
    // stays empty.
    w.run(0, 0);
    w.run(1, 0);
    w.odds({{"0040", 2}, {"0120", 3}, {"0071", 1}});
    ASSERT_TRUE(w.activate());
    EXPECT_EQ(w.card.WinOdds[0], 35);
    EXPECT_EQ(w.card.Popularity[0], 1);
    EXPECT_EQ(w.card.WinOdds[1], 120);
    EXPECT_EQ(w.card.Popularity[1], 3);
    EXPECT_EQ(w.card.WinOdds[2], 71);
    EXPECT_EQ(w.card.BodyWeight[0], 480);
    EXPECT_EQ(w.card.WeightChangeText[0], "(+ 12)");
    EXPECT_EQ(w.card.WeightChangeText[1], sj("(± 0)"));
    EXPECT_EQ(w.card.WeightChangeText[2], "");   // no past runs
    EXPECT_EQ(w.card.WinOdds[3], -1);           // beyond the runners: as cleared

    // With neither source left, a runner's odds become 0, unlike the -1 of slots beyond the
    // runners.
    w.oddsLine.clear();
    w.runner(0).set("winOddsText", "    ").set("popularity", 0);
    ASSERT_TRUE(w.activate());
    EXPECT_EQ(w.card.WinOdds[0], 0);
    EXPECT_EQ(w.card.Popularity[0], 0);
}

TEST_F(ActivationTest, TimeIndexPaceClassAndStyleOfPastRuns)
{
    const std::string earlier = "2015051005020311";
    // The final argument of cornerPosition is the corner's index: first at all four gives style 1,
    // while tenth of twelve at the last corner gives style 4 for the next run.
    w.run(0, 0, earlier, 1)
        .set("distance", 1800).set("trackCode", 11).set("going", 1).set("timeText", "1475")
        .set("timeDiffText", "-002").set("raceTypeCode", 12).set("condition", 16).set("lastThreeFText", "345")
        .set("starterCount", 16).set("cornerPosition", 1, 0).set("cornerPosition", 1, 1)
        .set("cornerPosition", 1, 2).set("cornerPosition", 1, 3);
    w.run(0, 1, "2015042605020311", 3).set("starterCount", 12).set("cornerPosition", 10, 3);
    w.run(1, 0, earlier, 2).set("trackCode", 11).set("distance", 1800).set("timeText", "1477");
    w.services.pace[earlier] = "8345350";
    w.services.index["201505100518001111475002010101"] = 0;   // not the key used; see below
    // Served for keys without an entry, and cut to 70 before any pace correction.
    w.services.defaultIndex = 70.6f;
    w.runner(1).set("abnormalCode", 1);
    w.race(3, "7");
    ASSERT_TRUE(w.activate());

    const kv::records::JV_KRS &best = w.card.GetPastRace(0, 0);
    // The key: race key 1-10, distance, track, going, time, the three digits of the difference,
    // arrival order and final place.
    EXPECT_EQ(w.services.keys.front(), "2015051005180011114750020101");
    EXPECT_EQ(best.paceClass, 8);
    EXPECT_EQ(w.card.PastPaceClass[0][0], 8);
    EXPECT_EQ(w.card.PastPaceClass[0][1], -1);   // no pace record for that race
    // 70 + 10 for the best finish 5 tenths ahead against pace 8 (34.5 is not below 34.0).
    EXPECT_EQ(best.timeIndex, 80);
    EXPECT_EQ(best.indexCorrection, 1);
    // Runner 1 is scratched in a finished race: its 70 is not the field's best... and runner 0's
    // corrected 80 is not counted either, only the index as computed.
    EXPECT_TRUE(w.card.Scratched[1]);
    EXPECT_FLOAT_EQ(w.card.MaxTimeIndex, 70.0f);
    EXPECT_EQ(w.card.PastRunStyle[0][0], 1);   // led at every corner
    EXPECT_EQ(w.card.PastRunStyle[0][1], 4);
    EXPECT_EQ(w.card.PastRunStyle[0][2], -1);  // no run
    EXPECT_EQ(w.services.jumpCalls, 0);
}

TEST_F(ActivationTest, BannerLinesAndShisu)
{
    // The earlier post time, distance and track differ from the present ones, so the banner shows
    // old and new with an arrow: 15:25 to 15:40, and dirt 1400 to turf 1600.
    w.race(3).set("prevStartHour", 15).set("prevStartMinute", 25).set("courseDivision", "A ")
        .set("prevDistance", 1400).set("prevTrackCode", 23).set("condition", 999, 4);
    ASSERT_TRUE(w.activate());
    const auto &b = w.card.Controls.banner;
    ASSERT_EQ(b.size(), 5u);
    // The expected line borrows its text from the actual one, so only the three numbers are tested
    // here; the text follows on its own.
    EXPECT_EQ(b[0], (BannerLine{4, 4, 10, b[0].text}));
    EXPECT_EQ(Cp932ToUtf8(b[0].text), "2015年６月13日 15:25→15:40発走（３歳以上ＯＰ   定量）");
    EXPECT_EQ(Cp932ToUtf8(b[1].text), "東京");
    EXPECT_EQ((std::pair{b[2].x, b[2].y}), (std::pair{44, 16}));
    EXPECT_EQ(Cp932ToUtf8(b[2].text), "11Ｒ３歳以上オープン");
    EXPECT_EQ(Cp932ToUtf8(b[3].text), "ダ1400→芝左A 1600m  予想ペース ？");
    EXPECT_EQ(Cp932ToUtf8(b[4].text), "推奨馬券 なし");
    // Older horses' open turf race: 76.
    EXPECT_EQ(w.card.Controls.shisu, 76);
}

} // namespace
