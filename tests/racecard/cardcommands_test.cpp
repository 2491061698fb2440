/*
 * Checks how a click on one of the card's button bars becomes an action. CommandOf turns bar and
 * caption into a command, and CardCommands looks up the action registered for that command and
 * runs it with the click. BarClickRefused decides whether a click counts at all, and the print
 * button is switched off and on through the state string of its bar.
 */
#include "racecard/cardcommands.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace kv::racecard {
namespace {

using text::sj;

TEST(CardCommands, EveryCaptionOfEveryBar)
{
    // Captions are written in UTF-8 here and converted by sj() for the lookup. On the number bars
    // the bar alone decides, so even an empty caption selects a number, while an empty caption on
    // BarMenu3 is no command.
    const struct {
        int bar;
        const char *caption;
        CardCommand command;
    } cases[] = {
        {BarMenu1, "固定", CardCommand::Freeze},      {BarMenu1, "マスク", CardCommand::Mask},
        {BarMenu2, "↑前", CardCommand::Navigate},     {BarMenu2, "→別", CardCommand::Navigate},
        {BarMenu3, "成績", CardCommand::Seiseki},     {BarMenu3, "Ｑｅｌ", CardCommand::QelReplay},
        {BarMenu3, "レース", CardCommand::Simulation}, {BarMenu3, "コース", CardCommand::Course},
        {BarMenu3, "印刷", CardCommand::Print},       {BarMenu3, "閉じる", CardCommand::Close},
        {BarOdds2, "ｵｯｽﾞﾏｽｸ", CardCommand::OddsMask},  {BarSankou1, "消去", CardCommand::Sankou},
        {BarSankou2, "平均", CardCommand::Sankou},    {BarKako, "ﾘｽﾄ追加", CardCommand::KakoList},
        {BarKako, "馬ﾘｽﾄ追加", CardCommand::KakoHorseList}, {BarRitu, "複勝", CardCommand::Rate},
        {BarBox, "決定", CardCommand::BoxDecide},     {BarBox, "クリア", CardCommand::BoxClear},
        {BarBox, "総流し", CardCommand::BoxAll},      {BarBox, "オッズ", CardCommand::BoxOdds},
        {BarJiku, "12", CardCommand::NumberSelection}, {Bar3tan, "", CardCommand::NumberSelection},
        // A caption counts only on its own bar.
        {BarMenu2, "成績", CardCommand::None},        {BarBox, "印刷", CardCommand::None},
        {BarMenu3, "", CardCommand::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CommandOf(c.bar, sj(c.caption)), c.command) << c.bar << " " << c.caption;
    // Bars 3 and 9 are no bars of the card.
    EXPECT_EQ(CommandOf(3, sj("成績")), CardCommand::None);
}

TEST(CardCommands, TheTableRunsTheRegisteredAction)
{
    CardCommands table;
    std::vector<std::string> ran;
    table.on(CardCommand::Seiseki, [&ran](const CardClick &c) { ran.push_back("seiseki " + std::to_string(c.column)); });
    table.on(CardCommand::NumberSelection, [&ran](const CardClick &c) { ran.push_back("number " + std::string(c.caption)); });
    // run() returns the command only when an action ran; None covers both an unknown caption and a
    // known command nobody registered.
    EXPECT_EQ(table.run({BarMenu3, sj("成績"), 0}), CardCommand::Seiseki);
    EXPECT_EQ(table.run({BarAite, "07", 6}), CardCommand::NumberSelection);
    // A command without an action and an unknown caption run nothing.
    EXPECT_EQ(table.run({BarMenu3, sj("印刷"), 4}), CardCommand::None);
    EXPECT_EQ(table.run({BarMenu3, "x", 4}), CardCommand::None);
    EXPECT_EQ(ran, (std::vector<std::string>{"seiseki 0", "number 07"}));
    EXPECT_TRUE(table.has(CardCommand::Seiseki));
    // Registering an empty function takes the action away again.
    table.on(CardCommand::Seiseki, {});
    EXPECT_FALSE(table.has(CardCommand::Seiseki));
}

TEST(CardCommands, GuardAndPrintButton)
{
    int asked = 0;
    // The comma counts the call first and then returns the guard's answer, so asked shows whether
    // the guard was reached.
    auto blocked = [&asked] { return ++asked, true; };
    auto allowed = [&asked] { return ++asked, false; };
    EXPECT_TRUE(BarClickRefused(true, true, allowed));
    EXPECT_TRUE(BarClickRefused(false, false, allowed));
    EXPECT_EQ(asked, 0) << "busy or another button refuse before the guard is asked";
    EXPECT_TRUE(BarClickRefused(false, true, blocked));
    EXPECT_FALSE(BarClickRefused(false, true, allowed));
    // An empty guard refuses nothing.
    EXPECT_FALSE(BarClickRefused(false, true, {}));

    look::GridButtonState menu3;
    // One character per button, 1 for enabled; the print button is the fifth, index 4, the same
    // index Hot uses.
    menu3.Enabled = "111111";
    EXPECT_TRUE(DisablePrintButton(menu3));
    EXPECT_EQ(menu3.Enabled, "111101");
    menu3.Hot = 4;   // still over the print button
    EXPECT_FALSE(ReenablePrintButton(menu3));
    EXPECT_EQ(menu3.Enabled, "111101");
    // With the pointer on another button the print button comes back. A further call returns false
    // because nothing is left to change.
    menu3.Hot = 2;
    EXPECT_TRUE(ReenablePrintButton(menu3));
    EXPECT_EQ(menu3.Enabled, "111111");
    EXPECT_FALSE(ReenablePrintButton(menu3));
}

TEST(CardCommands, BarKinds)
{
    for (int bar : {BarMenu2, BarMenu3, BarSankou1, BarKako, BarBox})
        EXPECT_TRUE(IsPushBar(bar)) << bar;
    // The number bars are among those that are not push bars, so the two kinds do not overlap.
    for (int bar : {BarMenu1, BarOdds2, BarSankou2, BarRitu, BarJiku, BarAite, Bar3tan})
        EXPECT_FALSE(IsPushBar(bar)) << bar;
    for (int bar : {BarJiku, BarAite, Bar3tan})
        EXPECT_TRUE(IsNumberBar(bar)) << bar;
    EXPECT_FALSE(IsNumberBar(BarBox));
}

} // namespace
} // namespace kv::racecard
