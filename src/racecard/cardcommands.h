#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "racecard/cardstate.h"

// The commands of the race card's button bars: which caption of which bar does what, and the one
// table through which every bar's click runs. The window fills the table with its operations; a
// test fills it with recording fakes.
namespace kv::racecard {

enum class CardCommand : int {
    None,
    Freeze,           // 固定: rebuild the tab with the leading columns frozen or not
    Mask,             // マスク: rebuild the tab with masked past races drawn or not
    Navigate,         // ↑前 ↓次 ←別 →別: the direction is the bar's Hot button
    Seiseki,          // 成績: the race's result window
    QelReplay,        // Ｑｅｌ: replay of the finished race
    Simulation,       // レース: simulated replay from the prediction
    Course,           // コース: the course analysis of the race's course
    Print,            // 印刷: the odds on the odds tab, else the card
    Close,            // 閉じる
    OddsMask,         // ｵｯｽﾞﾏｽｸ: repaint the odds grids
    Sankou,           // 自動 距離 全 消去 and 平均 of the reference races
    KakoList,         // ﾘｽﾄ追加: the past runnings into the race result list
    KakoHorseList,    // 馬ﾘｽﾄ追加: their placed horses into the horse list
    Rate,             // 勝率 連対 複勝: rebuild the results-by-condition tab
    BoxDecide,        // 決定: book the selected tickets
    BoxClear,         // クリア
    BoxAll,           // 総流し
    BoxOdds,          // オッズ: list the selected tickets' odds
    NumberSelection,  // a press on a horse- or bracket-number bar
};
inline constexpr int kCardCommandCount = static_cast<int>(CardCommand::NumberSelection) + 1;

// The command of a caption (CP932, as the bar's grid holds it) on a bar; None for a caption the
// bar does not carry. The number bars answer NumberSelection whatever the caption.
[[nodiscard]] CardCommand CommandOf(int bar, std::string_view caption);

// Push bars fire on the release of a press that stayed on the bar; the toggle, one-of-three and
// number bars act on the press itself and track no hover.
[[nodiscard]] bool IsPushBar(int bar);
[[nodiscard]] bool IsNumberBar(int bar);

// The guard of every bar click: nothing runs while Busy is set, for any but the left button, or
// when the data-access guard refuses (it tells the user itself). An empty guard allows.
[[nodiscard]] bool BarClickRefused(bool busy, bool leftButton, const std::function<bool()> &dataAccessBlocked);

// The print button is disabled after a print and enabled again by the first movement that is not
// over it. Returns true when the bar changed (to be repainted).
bool DisablePrintButton(look::GridButtonState &menu3);
bool ReenablePrintButton(look::GridButtonState &menu3);

// One click as the table hands it to an action.
struct CardClick {
    int bar = -1;
    std::string_view caption;   // CP932
    int column = -1;            // the button clicked (push bars: the bar's Hot button)
};

// The dispatch table: one action per command, given the click.
class CardCommands {
public:
    using Action = std::function<void(const CardClick &click)>;

    // Sets (or with an empty action removes) the action of a command.
    void on(CardCommand command, Action action);
    [[nodiscard]] bool has(CardCommand command) const;

    // Runs the action of the click's command. Returns the command when an action ran, else None
    // (no such caption on that bar, or no action for it yet).
    CardCommand run(const CardClick &click) const;

private:
    std::array<Action, kCardCommandCount> m_actions;
};

} // namespace kv::racecard
