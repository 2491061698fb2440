#include "racecard/ticketselection.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "racecard/oddspage.h"
#include "support/recordingnotifier.h"

namespace kv::racecard {
namespace {

using text::sj;

// Twelve runners in the usual brackets: 1-4 one runner each, 5-8 two each (5-6, 7-8, 9-10, 11-12).
struct Panel {
    std::array<records::JV_SE, 12> runners;
    CardState card;
    TicketPanel panel;
    int lastBoxKind = 0;
    testsupport::RecordingNotifier notifier;

    explicit Panel(std::vector<int> withdrawn = {})
    {
        card.RunnerCount = 12;
        for (int i = 0; i < 12; ++i) {
            auto s = static_cast<std::size_t>(i);
            runners[s].horseNumber = static_cast<std::uint16_t>(i + 1);
            runners[s].bracket = static_cast<std::uint8_t>(i < 4 ? i + 1 : 5 + (i - 4) / 2);
            card.CardRunners[s] = &runners[s];
        }
        for (int n : withdrawn)
            card.Scratched[static_cast<std::size_t>(n - 1)] = true;
    }

    // Chooses item `item` of the box-kind list of the bet kind.
    Panel &choose(int betKind, int item)
    {
        const std::vector<std::string> items = BoxKindItems(betKind);
        BoxTypeChange(panel, card, betKind, item, items.at(static_cast<std::size_t>(item)), lastBoxKind);
        return *this;
    }
    Panel &click(int row, std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            ClickSelectionRow(panel, card, row, n - 1, notifier);
        return *this;
    }
    std::string tickets(bool multi = false) const { return ExpandTickets(panel, card, multi).tickets; }
    const look::GridButtonState &row(int r) const { return SelectionRow(card, r); }
};

struct ExpansionCase {
    const char *name;
    int betKind;
    int item;
    std::vector<int> row1, row2, row3;
    bool multi;
    const char *tickets;
};

class Expansion : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(Expansion, GivesTheTicketsInTheirOrder)
{
    const ExpansionCase &c = GetParam();
    Panel p;
    p.choose(c.betKind, c.item);
    for (int n : c.row1)
        ClickSelectionRow(p.panel, p.card, 0, n - 1, p.notifier);
    for (int n : c.row2)
        ClickSelectionRow(p.panel, p.card, 1, n - 1, p.notifier);
    for (int n : c.row3)
        ClickSelectionRow(p.panel, p.card, 2, n - 1, p.notifier);
    EXPECT_EQ(p.tickets(c.multi), c.tickets);
    EXPECT_TRUE(p.notifier.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryClass, Expansion,
    ::testing::Values(
        ExpansionCase{"QuinellaFlowSmallerFirst", OddsQuinella, 1, {5}, {2, 7}, {}, false, " 2- 5, 5- 7,"},
        ExpansionCase{"ExactaFirstPlaceFlow", OddsExacta, 1, {5}, {2, 7}, {}, false, " 5- 2, 5- 7,"},
        ExpansionCase{"ExactaFlowMulti", OddsExacta, 1, {5}, {2, 7}, {}, true, " 5- 2, 2- 5, 5- 7, 7- 5,"},
        ExpansionCase{"ExactaSecondPlaceFlow", OddsExacta, 2, {5}, {2, 7}, {}, false, " 2- 5, 7- 5,"},
        ExpansionCase{"ExactaBoxBothOrders", OddsExacta, 0, {1, 2, 3}, {}, {}, false,
                      " 1- 2, 2- 1, 1- 3, 3- 1, 2- 3, 3- 2,"},
        ExpansionCase{"BracketBoxNeverPairsItself", OddsBracket, 0, {1, 5}, {}, {}, false, " 1- 5,"},
        ExpansionCase{"BracketFlowOfTwoRunnersPairsItself", OddsBracket, 1, {5}, {1, 5}, {}, false, " 1- 5, 5- 5,"},
        ExpansionCase{"TrioBoxAscending", OddsTrio, 0, {1, 2, 3, 4}, {}, {}, false,
                      " 1- 2- 3, 1- 2- 4, 1- 3- 4, 2- 3- 4,"},
        ExpansionCase{"TrifectaBoxAllOrders", OddsTrifecta, 0, {1, 2, 3}, {}, {}, false,
                      " 1- 2- 3, 1- 3- 2, 2- 1- 3, 2- 3- 1, 3- 1- 2, 3- 2- 1,"},
        ExpansionCase{"TrioOneAxis", OddsTrio, 1, {4}, {1, 6, 9}, {}, false, " 1- 4- 6, 1- 4- 9, 4- 6- 9,"},
        ExpansionCase{"TrioTwoAxes", OddsTrio, 2, {8, 3}, {1, 12}, {}, false, " 1- 3- 8, 3- 8-12,"},
        ExpansionCase{"TrifectaAxisSecond", OddsTrifecta, 2, {3}, {1, 5}, {}, false, " 1- 3- 5, 5- 3- 1,"},
        ExpansionCase{"TrifectaAxisMulti", OddsTrifecta, 1, {3}, {1, 5}, {}, true,
                      " 3- 1- 5, 1- 3- 5, 1- 5- 3, 3- 5- 1, 5- 3- 1, 5- 1- 3,"},
        ExpansionCase{"TrifectaTwoAxesFirstAndThird", OddsTrifecta, 5, {3}, {8}, {1, 5}, false, " 3- 1- 8, 3- 5- 8,"},
        ExpansionCase{"TrifectaTwoAxesMulti", OddsTrifecta, 4, {3}, {8}, {1}, true,
                      " 3- 8- 1, 3- 1- 8, 1- 3- 8, 8- 3- 1, 8- 1- 3, 1- 8- 3,"},
        ExpansionCase{"ExactaFormation", OddsExacta, 3, {1, 2}, {2, 3}, {}, false, " 1- 2, 1- 3, 2- 3,"},
        ExpansionCase{"QuinellaFormationDeduplicated", OddsQuinella, 2, {1, 2}, {1, 2}, {}, false, " 1- 2,"},
        ExpansionCase{"TrioFormationDeduplicated", OddsTrio, 3, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, false, " 1- 2- 3,"},
        ExpansionCase{"TrifectaFormation", OddsTrifecta, 7, {1}, {2, 3}, {2, 3}, false, " 1- 2- 3, 1- 3- 2,"},
        ExpansionCase{"OneNumberBoxGivesNothing", OddsQuinella, 0, {4}, {}, {}, false, ""},
        ExpansionCase{"FlowWithoutAxisGivesNothing", OddsQuinella, 1, {}, {2, 7}, {}, false, ""}),
    [](const auto &test) { return std::string(test.param.name); });

TEST(TicketSelection, ConfirmationTextsPinned)
{
    struct Case {
        int betKind, item;
        std::vector<int> row1, row2;
        bool multi;
        const char *utf8;
    };
    const Case cases[] = {
        {OddsQuinella, 0, {1, 2, 3}, {}, false, "以下を馬券帳に記録します。\n\n馬連 ボックス\n1、2、3\n\n3点　各500円　計1500円"},
        {OddsExacta, 1, {5}, {2, 7}, true,
         "以下を馬券帳に記録します。\n\n馬単 軸１頭流し(マルチ)\n軸：5\n相手：2、7\n\n4点　各500円　計2000円"},
        {OddsTrio, 2, {8, 3}, {1, 12}, false,
         "以下を馬券帳に記録します。\n\n３連複 軸２頭流し\n軸：3、8\n相手：1、12\n\n2点　各500円　計1000円"},
        {OddsExacta, 3, {1, 2}, {2, 3}, false,
         "以下を馬券帳に記録します。\n\n馬単 フォーメーション\n１着：1、2\n２着：2、3\n\n3点　各500円　計1500円"},
    };
    for (const Case &c : cases) {
        Panel p;
        p.choose(c.betKind, c.item);
        for (int n : c.row1)
            ClickSelectionRow(p.panel, p.card, 0, n - 1, p.notifier);
        for (int n : c.row2)
            ClickSelectionRow(p.panel, p.card, 1, n - 1, p.notifier);
        const TicketExpansion e = ExpandTickets(p.panel, p.card, c.multi);
        EXPECT_EQ(TicketConfirmationText(e, 5), sj(c.utf8)) << c.utf8;
    }
}

TEST(TicketSelection, EveryOpponentMarkedIsTheAllFlow)
{
    Panel p;
    p.choose(OddsQuinella, 1).click(0, {5});
    SelectAllOpponents(p.panel, p.card);
    const TicketExpansion e = ExpandTickets(p.panel, p.card, false);
    EXPECT_EQ(e.count, 11);
    EXPECT_EQ(TicketConfirmationText(e, 1),
              sj("以下を馬券帳に記録します。\n\n馬連 総流し\n軸：5\n\n11点　各100円　計1100円"));
    // The stake arithmetic does not overflow for the largest stakes.
    TicketExpansion big;
    big.count = 4896;
    EXPECT_EQ(TicketConfirmationText(big, 32767), sj("\n4896点　各3276700円　計16042723200円"));
}

TEST(TicketSelection, AxisBracketOfOneRunnerLeavesTheOpponents)
{
    Panel single;
    single.choose(OddsBracket, 1).click(0, {1});
    EXPECT_EQ(single.row(1).Enabled, "01111111");
    Panel pair;
    pair.choose(OddsBracket, 1).click(0, {5});
    EXPECT_EQ(pair.row(1).Enabled, "11111111");
    // A horse axis always leaves the opponents; moving the axis gives the old one back.
    Panel horses;
    horses.choose(OddsQuinella, 1).click(0, {5}).click(1, {4, 6}).click(0, {6});
    EXPECT_EQ(horses.row(1).Enabled, "111110111111");
    EXPECT_EQ(horses.row(1).States, "000100000000");
}

TEST(TicketSelection, WithdrawnRunnersCannotBeChosen)
{
    Panel p({2, 9, 10});
    p.choose(OddsQuinella, 0);
    EXPECT_EQ(p.row(0).Enabled, "101111110011");
    EXPECT_EQ(p.row(1).Enabled, "000000000000");   // a box takes numbers on its first row only
    p.click(0, {1, 2, 3});
    EXPECT_EQ(p.tickets(), " 1- 3,");
    // A bracket whose runners are all withdrawn is unusable; one left of two makes a single runner.
    Panel b({9, 10, 11});
    b.choose(OddsBracket, 1);
    EXPECT_EQ(b.row(0).Enabled, "11111101");
    b.click(0, {8});
    EXPECT_EQ(b.row(1).Enabled, "11111100");
}

TEST(TicketSelection, AThirdAxisIsRefused)
{
    Panel p;
    p.choose(OddsTrio, 2).click(0, {1, 2, 3});
    ASSERT_EQ(p.notifier.messages.size(), 1u);
    EXPECT_EQ(p.notifier.messages[0].text, sj("３頭以上選択できません。"));
    EXPECT_EQ(p.notifier.messages[0].title, sj("ケルバ"));
    EXPECT_EQ(p.row(0).States, "110000000000");
    EXPECT_EQ(p.row(1).Enabled, "001111111111");
}

TEST(TicketSelection, TwoAxesCarryOverBetweenTrioAndTrifecta)
{
    Panel p;
    p.choose(OddsTrifecta, 4).click(0, {3}).click(1, {8}).click(2, {1, 5});
    p.choose(OddsTrio, 2);
    EXPECT_EQ(p.panel.BoxKind, 5);
    EXPECT_EQ(p.row(0).States, "001000010000");
    EXPECT_EQ(p.row(1).Enabled, "110111101111");
    EXPECT_EQ(p.row(1).States, "100010000000");
    EXPECT_EQ(p.tickets(), " 1- 3- 8, 3- 5- 8,");

    p.choose(OddsTrifecta, 6);
    EXPECT_EQ(p.panel.BoxKind, 8);
    EXPECT_EQ(p.row(0).Hot, 2);
    EXPECT_EQ(p.row(1).Hot, 7);
    EXPECT_EQ(p.row(2).States, "100010000000");
    EXPECT_EQ(p.row(2).Enabled, "110111101111");
    EXPECT_EQ(p.tickets(), " 1- 3- 8, 5- 3- 8,");
}

TEST(TicketSelection, MarksSurviveOnlyBetweenKindsThatShareRows)
{
    struct Case {
        int fromBet, fromItem, toBet, toItem;
        bool survive;
    };
    const Case cases[] = {
        {OddsQuinella, 1, OddsWide, 1, true},      // the same kind
        {OddsExacta, 1, OddsTrio, 1, true},        // 流し and 軸１頭 share their rows
        {OddsTrio, 1, OddsTrifecta, 2, true},
        {OddsTrio, 3, OddsTrifecta, 7, true},      // the three-row formations
        {OddsQuinella, 1, OddsQuinella, 2, false}, // 流し to formation
        {OddsBracket, 1, OddsQuinella, 1, false},  // 枠連 never keeps marks
        {OddsQuinella, 1, OddsBracket, 1, false},
    };
    for (const Case &c : cases) {
        Panel p;
        p.choose(c.fromBet, c.fromItem).click(0, {2}).click(1, {3});
        p.choose(c.toBet, c.toItem);
        EXPECT_EQ(p.row(1).States.find('1') != std::string::npos, c.survive)
            << c.fromBet << "/" << c.fromItem << " -> " << c.toBet << "/" << c.toItem;
    }
}

TEST(TicketSelection, BoxKindSetsRowsLabelsAndPanel)
{
    struct Case {
        int betKind, item;
        int kind, height;
        std::array<int, 3> modes;
        std::array<const char *, 3> labels;
        bool allEnabled, multi;
    };
    const Case cases[] = {
        {OddsQuinella, 0, 0, 46, {0, -1, -1}, {"ﾎﾞｯｸｽ", "", ""}, false, false},
        {OddsExacta, 2, 3, 68, {1, 0, -1}, {"２着", "１着", ""}, true, true},
        {OddsExacta, 3, 6, 68, {0, 0, -1}, {"１着", "２着", ""}, false, false},
        {OddsWide, 2, 6, 68, {0, 0, -1}, {"１頭目", "２頭目", ""}, false, false},
        {OddsTrio, 2, 5, 68, {2, 0, -1}, {"軸", "相手", ""}, true, false},
        {OddsTrifecta, 3, 7, 68, {1, 0, -1}, {"軸３着", "相手", ""}, true, true},
        {OddsTrifecta, 6, 8, 90, {1, 1, 0}, {"軸２着", "軸３着", "１着"}, true, true},
        {OddsTrifecta, 7, 10, 90, {0, 0, 0}, {"１着", "２着", "３着"}, false, false},
    };
    for (const Case &c : cases) {
        Panel p;
        p.choose(c.betKind, c.item);
        EXPECT_EQ(p.panel.BoxKind, c.kind);
        EXPECT_EQ(p.lastBoxKind, c.kind);
        EXPECT_EQ(p.panel.PanelHeight, c.height);
        EXPECT_EQ(p.panel.RowMode, c.modes);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(p.panel.Labels[static_cast<std::size_t>(r)], sj(c.labels[static_cast<std::size_t>(r)])) << c.kind;
        EXPECT_EQ(p.card.Bars[BarBox].Enabled[2] == '1', c.allEnabled) << c.kind;
        EXPECT_EQ(p.panel.MultiEnabled, c.multi) << c.kind;
    }
}

TEST(TicketSelection, LabelMarksOrClearsItsRow)
{
    Panel p({4});
    p.choose(OddsQuinella, 2);
    EXPECT_TRUE(ClickRowLabel(p.panel, p.card, 0));
    EXPECT_EQ(p.row(0).States, "111011111111");
    EXPECT_TRUE(ClickRowLabel(p.panel, p.card, 0));
    EXPECT_EQ(p.row(0).States, "000000000000");
    EXPECT_FALSE(ClickRowLabel(p.panel, p.card, 2));   // an unused row
    p.choose(OddsTrio, 2);
    EXPECT_FALSE(ClickRowLabel(p.panel, p.card, 0));   // two axes are chosen one by one
}

} // namespace
} // namespace kv::racecard
