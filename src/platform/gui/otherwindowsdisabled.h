#pragma once

#include <vector>

#include <QPointer>
#include <QWidget>

namespace kv::gui {

// While it lives, every other enabled child window of the MDI area that holds `window` is
// disabled; the ones it disabled are enabled again at its end (a window closed meanwhile is
// skipped). Nothing for a window outside an MDI area.
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(QWidget &window);
    ~OtherWindowsDisabled();
    OtherWindowsDisabled(const OtherWindowsDisabled &) = delete;
    OtherWindowsDisabled &operator=(const OtherWindowsDisabled &) = delete;

private:
    std::vector<QPointer<QWidget>> m_disabled;
};

} // namespace kv::gui
