#pragma once

#include <string>

// The four buttons of the viewer's top bar, "終了", "再生", "停止" and "設定": which is enabled, which
// one the pointer is over and which was pressed. A command fires only when the button is released
// over the button it was pressed on.
namespace kv::replay {

enum class QelCommand { None, Close, Play, Stop, Settings };

class QelMenu {
public:
    static constexpr int kColumns = 4;
    static constexpr int kCellWidth = 50;
    static constexpr int kCellHeight = 22;
    static constexpr int kGridLine = 1;

    // The button under x of the bar, -1 on a grid line or outside.
    [[nodiscard]] static int ColumnAt(int x);
    [[nodiscard]] static const char *Caption(int column);  // UTF-8

    [[nodiscard]] bool enabled(int column) const;
    // Pointer over `column` (-1: a grid line or outside every button).
    void mouseMove(int column);
    // Pointer over the bar outside the buttons.
    void leaveButtons();
    void mouseDown();
    [[nodiscard]] QelCommand mouseUp();

    std::string mask = "1111";  // "1"/"0" per button
    int hover = -1;             // -1 none
    int pressed = -2;           // -2 none, -1 a press that began outside the buttons
    bool pressedShown = false;
};

} // namespace kv::replay
