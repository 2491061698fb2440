#pragma once

#include <string>
#include <vector>

#include "platform/gui/stringgrid.h"
#include "platform/look/gridbutton.h"

namespace kv::gui {

// A button bar drawn on a one-row string grid: the shared bar look and mouse steps, and the
// caption of the released enabled button as a signal. The window decides what runs.
class CommandBar : public StringGrid {
    Q_OBJECT

public:
    // Captions are Shift-JIS; width is the pixel width of one button. A bar that acts on the press
    // (a selection bar) follows no hover: the mouse passing over it changes nothing.
    CommandBar(const std::vector<std::string> &captions, int width, QWidget *parent, bool actsOnPress = false);

    [[nodiscard]] look::GridButtonState &bar() { return m_bar; }
    // One "1" or "0" per button.
    void setEnabledMask(const std::string &mask);
    // Clears the highlight (the mouse went over the window's background).
    void clearHover();
    // A latched bar (a view switch): the selected button.
    void setLatched(int selected);
    // Runs the command of button i as a click on it would.
    void click(int i);

signals:
    void command(const std::string &caption);

private:
    look::GridButtonState m_bar;
};

} // namespace kv::gui
