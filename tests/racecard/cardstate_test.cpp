/*
 * Exercises the card's state and the switch between its tabs. CardWorld loads a race into an
 * in-memory cache and activates the card, after which lookups, clearing and row mapping are
 * checked directly. Tab changes go through Page_DenmaChange, which does nothing, falls back to
 * another tab with a message, or builds the one asked for. The builders only log their calls and
 * share the busy flag by reference, so the log shows both the order and the flag's state at each
 * call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cardworld.h"
#include "platform/text/cp932.h"
#include "racecard/cardtabs.h"
#include "support/recordingnotifier.h"

using namespace kv::racecard;
using namespace kv::racecard::test;
using kv::testsupport::RecordingNotifier;
using kv::text::sj;

namespace {

TEST(CardStateTest, StartsWithTheBarsOfTheTable)
{
    CardState card(2);
    EXPECT_EQ(card.Bars[BarMenu1].Enabled, "11");
    EXPECT_EQ(card.Bars[BarMenu1].States, "01");
    EXPECT_EQ(card.Bars[BarMenu1].Hot, 1);
    EXPECT_EQ(card.Bars[BarMenu3].Count, 6);
    EXPECT_EQ(card.Bars[BarMenu3].Width, 46);
    EXPECT_EQ(card.Bars[BarRitu].Hot, 2);
    EXPECT_EQ(card.Bars[BarJiku].Count, 18);
    EXPECT_EQ(card.Bars[BarJiku].Latched, 1);
    // The bar has 18 buttons but an empty Enabled string, so Enabled cannot be indexed up to
    // Count.
    EXPECT_EQ(card.Bars[BarJiku].Enabled, "");
    EXPECT_EQ(BarCaptions(BarMenu3).size(), 6u);
    EXPECT_EQ(BarCaptions(BarMenu3)[1], sj("Ｑｅｌ"));
    EXPECT_EQ(card.Controls.caption, sj("出馬表"));
    EXPECT_EQ(card.ActiveTab, TabDenma);
}

TEST(CardStateTest, GetPastRaceNeverFails)
{
    CardWorld w;
    w.race(3);
    w.runner(0);
    w.run(0, 0).set("distance", 1800);
    w.run(0, 1);
    w.run(0, 2);
    w.runner(1);
    ASSERT_TRUE(w.activate());
    EXPECT_EQ(w.card.GetPastRace(0, 2).year, 2015);
    // Comparing addresses shows that the cache's own record is returned, not a copy.
    EXPECT_EQ(&w.card.GetPastRace(0, 0), w.cache.histories[0]->front().get());
    // Covers a runner index below zero, one past the three slots and one far outside, then run
    // indices past the three runs and below zero. Slot 2 lies inside the race but was never given
    // a runner. All of them yield the cache's shared empty record.
    for (auto [i, j] : std::vector<std::pair<int, int>>{{-1, 0}, {3, 0}, {49, 0}, {0, 5}, {0, 3}, {0, -1}, {2, 0}})
        EXPECT_EQ(&w.card.GetPastRace(i, j), &w.empty) << i << "," << j;
    // A card that was never activated has no cache to take an empty record from, yet must still
    // return one with year 0.
    CardState empty;
    EXPECT_EQ(empty.GetPastRace(0, 0).year, 0);
}

TEST(CardStateTest, ClearCardDataForgetsTheRaceButNotTheLaterPastIndices)
{
    CardWorld w;
    w.race(3);
    w.runner(0).set("bodyWeight", 480);
    ASSERT_TRUE(w.activate());
    // Indices 7 and 9 must survive the clearing while index 2 of the same array goes back to -1,
    // so a plain reset of the whole array would fail here.
    w.card.PastPaceClass[0][7] = 4;
    w.card.PastRunStyle[0][9] = 2;
    w.card.PastPaceClass[0][2] = 4;
    w.card.PastMasked[0][1] = true;
    w.card.CardFinishCounts[0].counters[0] = 3;
    w.card.ClearCardData();
    EXPECT_FALSE(w.card.holdsRace());
    // The card only points at records that the cache owns, so clearing drops the pointers and
    // frees nothing.
    EXPECT_EQ(w.card.CardRunners[0], nullptr);
    EXPECT_EQ(w.card.CardHistories[0], nullptr);
    EXPECT_EQ(w.card.CardFinishCounts[0].counters[0], 0);
    EXPECT_EQ(w.card.PastPaceClass[0][2], -1);
    EXPECT_FALSE(w.card.PastMasked[0][1]);
    EXPECT_EQ(w.card.PastPaceClass[0][7], 4);
    EXPECT_EQ(w.card.PastRunStyle[0][9], 2);
    // Unknown is -1 here, not 0 as in the finish counters.
    EXPECT_EQ(w.card.BodyWeight[0], -1);
    EXPECT_EQ(w.card.WinOdds[0], -1);
    // The cache itself is untouched.
    EXPECT_NE(w.cache.runners[0], nullptr);
}

// Row 0 is no runner, so row r maps to runner r - 1 for rows 1 to RunnerCount; with three runners,
// row 3 gives 2 and row 4 gives -1.
TEST(CardStateTest, RunnerOfRowTakesOnlyRunnerRows)
{
    CardState card;
    card.RunnerCount = 3;
    EXPECT_EQ(card.RunnerOfRow(0), -1);
    EXPECT_EQ(card.RunnerOfRow(1), 0);
    EXPECT_EQ(card.RunnerOfRow(3), 2);
    EXPECT_EQ(card.RunnerOfRow(4), -1);
    EXPECT_EQ(card.RunnerOfRow(-1), -1);
}

// Records which builder ran, with Busy as it stood.
class RecordingBuilders : public CardTabBuilders {
public:
    // Holds a reference because the flag changes during a tab change and must be read at the
    // moment a builder runs. The flag has to outlive this object.
    explicit RecordingBuilders(const bool &busy) : m_busy(busy) {}
    void BuildCardGrid(int tab) override { calls.push_back("card" + std::to_string(tab) + busyMark()); }
    void BuildOddsPage() override { calls.push_back("odds" + busyMark()); }
    void BuildReferenceRaces(int mode) override { calls.push_back("reference" + std::to_string(mode) + busyMark()); }
    // Leaves no entry in calls, so the expected logs need not account for it.
    int ReferenceDistanceCount() override { return distances; }
    void CB_KyoriChange() override { calls.push_back("kyori" + busyMark()); }
    void BuildPastResults() override { calls.push_back("past" + busyMark()); }

    std::vector<std::string> calls;
    int distances = 0;

private:
    std::string busyMark() const { return m_busy ? "*" : ""; }
    const bool &m_busy;
};

class CardTabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A blank short name and bracket 0 make this a race for which past results, odds and memo
        // are refused.
        w.race(3).set("shortName3", sj("　　　"));
        for (int i = 0; i < 3; ++i)
            w.runner(i).set("bracket", 0);
        ASSERT_TRUE(w.activate());
    }
    // The blocked state is passed as a function and so is asked for during the call, while busy
    // and help are written back to the fixture.
    CardTabOutcome change(int tab, std::string_view sender = "Page_Denma")
    {
        CardTabContext context{busy, help, [this] { return blocked; }, notifier};
        return Page_DenmaChange(w.card, tab, sender, context, builders);
    }
    CardWorld w;
    bool busy = false;
    bool blocked = false;
    int help = -1;
    RecordingNotifier notifier;
    RecordingBuilders builders{busy};
};

TEST_F(CardTabsTest, RefusesWhatTheRaceCannotShowAndBuildsTabZero)
{
    struct Case {
        int tab;
        const char *message;
    } cases[] = {
        {TabKako, "過去の結果は、特別競走以外では、表示することができません。"},
        {TabOdds, "特別登録・出走馬名表では、オッズページは表示することができません。"},
        {TabMemo, "特別登録・出走馬名表では、メモは使用することができません。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        notifier.messages.clear();
        builders.calls.clear();
        CardTabOutcome out = change(c.tab);
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].text, sj(c.message));
        EXPECT_EQ(notifier.messages[0].title, sj("ケルバ"));
        EXPECT_EQ(out.tab, TabDenma);
        EXPECT_EQ(help, TabDenma);
        // After the message, tab 0 is built in place of the refused one, still under busy, and the
        // flag is down again on return.
        EXPECT_EQ(builders.calls, (std::vector<std::string>{"card0*"}));
        EXPECT_FALSE(busy);
    }
}

TEST_F(CardTabsTest, BuildsEachTabUnderBusy)
{
    EXPECT_EQ(change(TabDenmaMini).tab, TabDenmaMini);
    change(TabGaitou);
    change(TabShisu);
    change(TabTaijyu);
    EXPECT_EQ(builders.calls, (std::vector<std::string>{"card1*", "card5*", "card6*", "card7*"}));
    EXPECT_EQ(help, TabTaijyu);
    CardTabOutcome out = change(TabDenma);
    EXPECT_TRUE(out.bothScrollBars);
    EXPECT_FALSE(out.resetLeftColumn);
    EXPECT_FALSE(out.bakenchouVisible);
    EXPECT_FALSE(busy);
}

TEST_F(CardTabsTest, OddsPastResultsAndReferenceTabs)
{
    // A short name and real brackets lift the refusals; the card has to be activated again to pick
    // them up from the builders.
    w.race(3).set("shortName3", sj("安田記"));
    for (int i = 0; i < 3; ++i)
        w.runner(i).set("bracket", i + 1);
    ASSERT_TRUE(w.activate());

    CardTabOutcome odds = change(TabOdds, "CB_Jikei");
    EXPECT_TRUE(odds.bakenchouVisible);
    EXPECT_FALSE(odds.bothScrollBars);
    EXPECT_EQ(odds.focus, CardTabOutcome::Focus::Jikei);
    EXPECT_TRUE(w.card.SelectionHighlight);
    EXPECT_EQ(change(TabOdds, "RG_Odds").focus, CardTabOutcome::Focus::CardGrid);

    change(TabKako);
    // With the past results already visible, the second change must not build them again: the log
    // holds a single "past*".
    w.card.Controls.kakoVisible = true;
    change(TabKako);

    // No reference races: the message, then the small card.
    CardTabOutcome none = change(TabSankou);
    EXPECT_EQ(none.tab, TabDenmaMini);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, sj("参考レースはありません。"));
    EXPECT_FALSE(w.card.ReferenceTabBuilt);
    // With reference races the distance box runs free of Busy, and only once per race.
    builders.distances = 2;
    EXPECT_EQ(change(TabSankou).tab, TabSankou);
    change(TabSankou);
    EXPECT_TRUE(w.card.ReferenceTabBuilt);
    EXPECT_EQ(builders.calls, (std::vector<std::string>{"odds*", "odds*", "past*", "reference0*", "card1*",
                                                        "reference0*", "kyori"}));
}

TEST_F(CardTabsTest, DoesNothingWhileBusyOrBlocked)
{
    busy = true;
    EXPECT_FALSE(change(TabDenmaMini).built);
    busy = false;
    blocked = true;
    EXPECT_FALSE(change(TabDenmaMini).built);
    EXPECT_TRUE(builders.calls.empty());
    // The help index still has its starting value, so a refused change returns before touching it.
    EXPECT_EQ(help, -1);
}

TEST(TabLookTest, GradientsAndCaptionPlace)
{
    EXPECT_EQ(TabGradient(true).top, (kv::look::Rgb{0xEF, 0x50, 0x20}));
    EXPECT_EQ(TabGradient(false).bottom, (kv::look::Rgb{0xFF, 0xF0, 0xE0}));
    // The caption is centred: 10 + (74 - 40) / 2 = 27. A caption wider than the tab starts left of
    // it, 10 - 2 = 8.
    EXPECT_EQ(TabCaptionX(10, 74, 40), 27);
    EXPECT_EQ(TabCaptionX(10, 74, 79), 8);   // -5 / 2 toward zero
    EXPECT_EQ(TabCaption(TabDenma), sj("    出馬表    "));
    EXPECT_EQ(GraphTabCaption(12), sj("馬体重"));
}

} // namespace
