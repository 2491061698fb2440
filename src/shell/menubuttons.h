#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kv::shell {

// The buttons of the main menu bar, by code 0-18. Menu.dat keeps one byte per code: 0 hidden,
// anything else shown.
inline constexpr std::size_t kMenuButtonCount = 19;
using MenuButtonFlags = std::array<bool, kMenuButtonCount>;

// The buttons shown when there is no Menu.dat (12 of them).
[[nodiscard]] MenuButtonFlags DefaultMenuButtons();

// Menu.dat's bytes to flags. A file shorter than 19 bytes counts its missing bytes as 0; bytes
// past 19 are ignored. Codes 6, 12 and 16 stay hidden whatever the file says.
[[nodiscard]] MenuButtonFlags MenuButtonsFromBytes(const std::string &bytes);

// The 19 bytes the customisation dialog writes: 1 shown, 0 hidden.
[[nodiscard]] std::string MenuButtonBytes(const MenuButtonFlags &flags);

// True for a code that has a button at all (not 6, 12, 16, within 0-18).
[[nodiscard]] bool IsMenuButtonCode(int code);

// The cell caption of a code (CP932): the code right-aligned in two characters, then the command
// word (" 0終了", "10騎手"); empty for a code without a button.
[[nodiscard]] std::string MenuButtonCaption(int code);

// The command word of a caption: the caption without its two-character code.
[[nodiscard]] std::string MenuCommandWord(const std::string &caption);

// The codes shown, ascending.
[[nodiscard]] std::vector<int> ShownMenuButtonCodes(const MenuButtonFlags &flags);

// The button bar's cell width in pixels.
inline constexpr int kMenuButtonWidth = 60;

} // namespace kv::shell

namespace kv::shell {

// The commands behind the bar's buttons, by code.
enum class MenuCommand {
    Exit, Download, Sokuhou, Sakusei, Kensaku, Nittei, Konshuu, Senshuu, Course, Kishu,
    Choukyoushi, Favorit, Memo, Baken, Option, Manual,
};

// The command of a button code; nothing for a code without a button.
[[nodiscard]] std::optional<MenuCommand> MenuCommandOfCode(int code);
// The command of a caption's command word (CP932, without the two-character code).
[[nodiscard]] std::optional<MenuCommand> MenuCommandOfWord(const std::string &word);

} // namespace kv::shell

#include "platform/look/gridbutton.h"

namespace kv::shell {

// The bar's state after it was (re)built for `count` buttons: nothing hot or pressed, all enabled.
[[nodiscard]] look::GridButtonState MenuBarState(int count);

// How one button of the main menu bar looks: the gradient bar's rules, with the hot button's face
// in the hover colour of its column.
[[nodiscard]] look::ButtonCellLook MenuButtonCellLook(const look::GridButtonState &bar, int column, bool active);

// The hover colour of a column: six colours taken in turn.
[[nodiscard]] look::Rgb MenuHoverColour(int column);

} // namespace kv::shell
