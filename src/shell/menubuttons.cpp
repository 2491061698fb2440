/*
 * Holds the rules of the main menu bar: which codes have a button, how Menu.dat's bytes become
 * flags and back, and how codes, captions and commands map to each other. IsMenuButtonCode is the
 * common test that keeps the gaps in the numbering out of flags read from bytes, captions and the
 * list of shown codes. A caption carries its command word after a two-character code, and
 * MenuCommandOfWord finds the command by comparing against those same captions. The last functions
 * give the bar its starting state and its colours.
 */
#include "shell/menubuttons.h"

#include "platform/text/cp932.h"

namespace kv::shell {

// Four codes that do have a button start hidden: 3, 14, 17 and 18.
MenuButtonFlags DefaultMenuButtons()
{
    MenuButtonFlags f{};
    for (int code : {0, 1, 2, 4, 5, 7, 8, 9, 10, 11, 13, 15})
        f[code] = true;
    return f;
}

bool IsMenuButtonCode(int code)
{
    return code >= 0 && code < static_cast<int>(kMenuButtonCount) && code != 6 && code != 12 &&
           code != 16;
}

MenuButtonFlags MenuButtonsFromBytes(const std::string &bytes)
{
    MenuButtonFlags f{};
    // The size test comes first so that a short file is never read past its end. The bytes 1, 0, 1
    // show codes 0 and 2 and hide the rest. The character "0" counts as shown, since only a zero
    // byte hides.
    for (std::size_t i = 0; i < kMenuButtonCount; ++i)
        f[i] = i < bytes.size() && bytes[i] != 0 && IsMenuButtonCode(static_cast<int>(i));
    return f;
}

std::string MenuButtonBytes(const MenuButtonFlags &flags)
{
    std::string b;
    for (bool shown : flags)
        b.push_back(shown ? 1 : 0);
    return b;
}

std::string MenuButtonCaption(int code)
{
    static const std::array<std::string, kMenuButtonCount> captions = [] {
        const char *words[kMenuButtonCount] = {
            "終了", "ダウン", "速報", "作成", "検索", "日程", "", "今週", "成績", "コース",
            "騎手", "調教師", "", "お気入", "メモ", "馬券帳", "", "設定", "ヘルプ",
        };
        std::array<std::string, kMenuButtonCount> c;
        for (std::size_t i = 0; i < kMenuButtonCount; ++i) {
            if (!IsMenuButtonCode(static_cast<int>(i)))
                continue;
            // The padding keeps the code two bytes wide, which MenuCommandWord relies on when it
            // cuts the word out. Code 7 gives " 7" before its word, code 10 gives "10".
            std::string number = std::to_string(i);
            if (number.size() < 2)
                number = " " + number;
            c[i] = number + text::sj(words[i]);
        }
        return c;
    }();
    if (!IsMenuButtonCode(code))
        return {};
    return captions[static_cast<std::size_t>(code)];
}

std::string MenuCommandWord(const std::string &caption)
{
    return caption.size() > 2 ? caption.substr(2) : std::string();
}

// The codes are tested again because a caller can fill the flags by hand. A position in the result
// is not a code: with the default flags, index 3 holds code 4.
std::vector<int> ShownMenuButtonCodes(const MenuButtonFlags &flags)
{
    std::vector<int> codes;
    for (std::size_t i = 0; i < kMenuButtonCount; ++i)
        if (flags[i] && IsMenuButtonCode(static_cast<int>(i)))
            codes.push_back(static_cast<int>(i));
    return codes;
}

} // namespace kv::shell

namespace kv::shell {

// The numbering has gaps, so a code cannot be cast to MenuCommand: code 7 is Konshuu, whose enum
// value is 6. The cases have to agree with IsMenuButtonCode.
std::optional<MenuCommand> MenuCommandOfCode(int code)
{
    switch (code) {
    case 0: return MenuCommand::Exit;
    case 1: return MenuCommand::Download;
    case 2: return MenuCommand::Sokuhou;
    case 3: return MenuCommand::Sakusei;
    case 4: return MenuCommand::Kensaku;
    case 5: return MenuCommand::Nittei;
    case 7: return MenuCommand::Konshuu;
    case 8: return MenuCommand::Senshuu;
    case 9: return MenuCommand::Course;
    case 10: return MenuCommand::Kishu;
    case 11: return MenuCommand::Choukyoushi;
    case 13: return MenuCommand::Favorit;
    case 14: return MenuCommand::Memo;
    case 15: return MenuCommand::Baken;
    case 17: return MenuCommand::Option;
    case 18: return MenuCommand::Manual;
    default: return std::nullopt;
    }
}

std::optional<MenuCommand> MenuCommandOfWord(const std::string &word)
{
    for (std::size_t code = 0; code < kMenuButtonCount; ++code) {
        std::string caption = MenuButtonCaption(static_cast<int>(code));
        // Codes without a button have an empty caption and are passed over, so an empty word finds
        // no command.
        if (!caption.empty() && MenuCommandWord(caption) == word)
            return MenuCommandOfCode(static_cast<int>(code));
    }
    return std::nullopt;
}

} // namespace kv::shell

namespace kv::shell {

look::GridButtonState MenuBarState(int count)
{
    look::GridButtonState bar;
    bar.Hot = -1;
    bar.Count = count;
    bar.Width = kMenuButtonWidth;
    bar.Pressed = -2;
    bar.Down = 0;
    bar.Latched = 0;
    bar.States.clear();
    // One "1" per button. A negative count is taken as 0, since the cast would turn it into a huge
    // length.
    bar.Enabled.assign(static_cast<std::size_t>(count > 0 ? count : 0), '1');
    return bar;
}

look::Rgb MenuHoverColour(int column)
{
    // Stored blue-green-red, as the colour values of the settings are.
    static constexpr std::uint32_t colours[6] = {0xFFA0E0, 0xB0B0FF, 0x40EFEF, 0x40FFA0, 0xB0FF80, 0xFFA080};
    // The remainder of a negative number is negative in C++, so 6 is added before the second
    // remainder: column 7 takes colour 1 and column -1 takes colour 5.
    return look::Rgb::FromColorValue(colours[((column % 6) + 6) % 6]);
}

look::ButtonCellLook MenuButtonCellLook(const look::GridButtonState &bar, int column, bool active)
{
    look::ButtonCellLook look = ButtonBarCellLook(bar, column, active, look::ButtonBarStyle::Gradient);
    if (look.background == look::ButtonBackground::Lit) {
        look.fill = MenuHoverColour(column);
        look.shadow = look.fill;
    }
    look.edge = look::kWhite;
    look.outlined = false;
    return look;
}

} // namespace kv::shell
