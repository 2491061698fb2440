/*
 * Turns pointer events into commands: moves set hover, a press copies it into pressed, and a
 * release compares the two before setting pressed back to -2.
 */
#include "replay/qelmenu.h"

namespace kv::replay {

int QelMenu::ColumnAt(int x)
{
    // Tested first because -1 / 51 is 0, which would pass for the first button.
    if (x < 0)
        return -1;
    const int pitch = kCellWidth + kGridLine;
    const int column = x / pitch;
    if (column >= kColumns || x % pitch >= kCellWidth)
        return -1;
    return column;
}

const char *QelMenu::Caption(int column)
{
    static const char *const captions[kColumns] = {"終了", "再生", "停止", "設定"};
    return column >= 0 && column < kColumns ? captions[column] : "";
}

bool QelMenu::enabled(int column) const
{
    return column >= 0 && column < kColumns && static_cast<std::size_t>(column) < mask.size()
        && mask[static_cast<std::size_t>(column)] == '1';
}

void QelMenu::mouseMove(int column)
{
    if (pressed == -1)
        return;
    if (column < 0 || !enabled(column)) {
        hover = -1;
        pressedShown = false;
        return;
    }
    // With a button held hover is not set again, so crossing a grid line cancels the press even if
    // the pointer returns.
    if (pressed == -2)
        hover = column;
}

void QelMenu::leaveButtons()
{
    hover = -1;
    pressedShown = false;
}

void QelMenu::mouseDown()
{
    pressed = hover;
    pressedShown = enabled(hover);
}

QelCommand QelMenu::mouseUp()
{
    QelCommand command = QelCommand::None;
    if (pressed >= 0 && pressed == hover && enabled(pressed))
        command = static_cast<QelCommand>(pressed + 1);
    pressed = -2;
    pressedShown = false;
    return command;
}

} // namespace kv::replay
