/*
 * Decides which command a click on a button bar means and runs the action registered for it. The
 * click's bar and caption are looked up together through CommandOf, and the command found is the
 * index into the action array. The captions are written as UTF-8 and encoded once, because clicks
 * carry CP932 text. The print button's state is a '0' or '1' among the bar's Enabled characters,
 * changed through one helper that reports whether a repaint is due.
 */
#include "racecard/cardcommands.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/text/cp932.h"

namespace kv::racecard {

namespace {

struct CaptionCommand {
    int bar;
    const char *caption;   // UTF-8
    CardCommand command;
};

// A caption must match the bar's grid byte for byte, half-width kana included; on a mismatch
// CommandOf answers None and the click does nothing.
constexpr CaptionCommand kTable[] = {
    {BarMenu1, "固定", CardCommand::Freeze},
    {BarMenu1, "マスク", CardCommand::Mask},
    {BarMenu2, "↑前", CardCommand::Navigate},
    {BarMenu2, "↓次", CardCommand::Navigate},
    {BarMenu2, "←別", CardCommand::Navigate},
    {BarMenu2, "→別", CardCommand::Navigate},
    {BarMenu3, "成績", CardCommand::Seiseki},
    {BarMenu3, "Ｑｅｌ", CardCommand::QelReplay},
    {BarMenu3, "レース", CardCommand::Simulation},
    {BarMenu3, "コース", CardCommand::Course},
    {BarMenu3, "印刷", CardCommand::Print},
    {BarMenu3, "閉じる", CardCommand::Close},
    {BarOdds2, "ｵｯｽﾞﾏｽｸ", CardCommand::OddsMask},
    {BarSankou1, "自動", CardCommand::Sankou},
    {BarSankou1, "距離", CardCommand::Sankou},
    {BarSankou1, "全", CardCommand::Sankou},
    {BarSankou1, "消去", CardCommand::Sankou},
    {BarSankou2, "平均", CardCommand::Sankou},
    {BarKako, "ﾘｽﾄ追加", CardCommand::KakoList},
    {BarKako, "馬ﾘｽﾄ追加", CardCommand::KakoHorseList},
    {BarRitu, "勝率", CardCommand::Rate},
    {BarRitu, "連対", CardCommand::Rate},
    {BarRitu, "複勝", CardCommand::Rate},
    {BarBox, "決定", CardCommand::BoxDecide},
    {BarBox, "クリア", CardCommand::BoxClear},
    {BarBox, "総流し", CardCommand::BoxAll},
    {BarBox, "オッズ", CardCommand::BoxOdds},
};

struct EncodedCaption {
    int bar;
    std::string caption;   // CP932
    CardCommand command;
};

const std::vector<EncodedCaption> &EncodedTable()
{
    static const std::vector<EncodedCaption> table = [] {
        std::vector<EncodedCaption> out;
        for (const CaptionCommand &c : kTable)
            out.push_back({c.bar, text::sj(c.caption), c.command});
        return out;
    }();
    return table;
}

// The print button is the fifth of bar 3.
constexpr int kPrintIndex = ButtonPrint - 1;

bool SetPrintEnabled(look::GridButtonState &menu3, char flag)
{
    // A short Enabled is filled up with '0', so on an empty one a disable reports no change and an
    // enable reports one.
    if (menu3.Enabled.size() <= static_cast<std::size_t>(kPrintIndex))
        menu3.Enabled.resize(static_cast<std::size_t>(kPrintIndex) + 1, '0');
    char &c = menu3.Enabled[static_cast<std::size_t>(kPrintIndex)];
    return std::exchange(c, flag) != flag;
}

} // namespace

CardCommand CommandOf(int bar, std::string_view caption)
{
    if (IsNumberBar(bar))
        return CardCommand::NumberSelection;
    for (const EncodedCaption &c : EncodedTable()) {
        if (c.bar == bar && c.caption == caption)
            return c.command;
    }
    return CardCommand::None;
}

bool IsPushBar(int bar)
{
    return bar == BarMenu2 || bar == BarMenu3 || bar == BarSankou1 || bar == BarKako || bar == BarBox;
}

bool IsNumberBar(int bar)
{
    return bar == BarJiku || bar == BarAite || bar == Bar3tan;
}

bool BarClickRefused(bool busy, bool leftButton, const std::function<bool()> &dataAccessBlocked)
{
    // The guard is asked last: it talks to the user itself, so a click ignored for Busy or the
    // wrong button raises no message.
    if (busy || !leftButton)
        return true;
    return dataAccessBlocked && dataAccessBlocked();
}

bool DisablePrintButton(look::GridButtonState &menu3)
{
    return SetPrintEnabled(menu3, '0');
}

bool ReenablePrintButton(look::GridButtonState &menu3)
{
    // While the pointer rests on the print button it stays disabled.
    if (menu3.Hot == kPrintIndex)
        return false;
    return SetPrintEnabled(menu3, '1');
}

void CardCommands::on(CardCommand command, Action action)
{
    // The enumerator is the array index, so NumberSelection has to stay the last command; one
    // added after it would lie past the end.
    m_actions[static_cast<std::size_t>(command)] = std::move(action);
}

bool CardCommands::has(CardCommand command) const
{
    return static_cast<bool>(m_actions[static_cast<std::size_t>(command)]);
}

CardCommand CardCommands::run(const CardClick &click) const
{
    const CardCommand command = CommandOf(click.bar, click.caption);
    if (command == CardCommand::None)
        return CardCommand::None;
    const Action &action = m_actions[static_cast<std::size_t>(command)];
    if (!action)
        return CardCommand::None;
    // Called through a reference into the table, so an action must not replace its own entry while
    // it runs.
    action(click);
    return command;
}

} // namespace kv::racecard
