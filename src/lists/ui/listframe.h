#pragma once

class QCheckBox;
class QLabel;
class QWidget;

namespace kv::gui {
class GradientPanel;
class GradientProgressBar;
} // namespace kv::gui

namespace kv::lists {

// What the list windows (the horse list, the race result list) share of their frame: the menu
// panel on top, the result caption panel on it, and the progress panel at the foot with its
// caption, its bar and 中止.
inline constexpr int kListMenuHeight = 40;
inline constexpr int kListProgressHeight = 20;

struct ListProgress {
    gui::GradientPanel *panel = nullptr;         // GP_Progress
    QLabel *caption = nullptr;
    gui::GradientProgressBar *bar = nullptr;     // PB_Bar
    QCheckBox *chushi = nullptr;                 // CB_Chushi
};

// The progress panel, hidden until a search shows it.
[[nodiscard]] ListProgress BuildListProgress(QWidget &window);

// Lays the progress panel along the foot of a window of `width` x `height`.
void LayOutListProgress(const ListProgress &progress, int width, int height);

// The result caption panel "GP_Kekka" on the menu panel at `x`, hidden until a search ends.
[[nodiscard]] gui::GradientPanel *BuildListResultPanel(gui::GradientPanel &menu, int x);

// The lowest y the list's grid may reach: above the progress panel while it shows.
[[nodiscard]] int ListGridBottom(const ListProgress &progress, int height);

} // namespace kv::lists
