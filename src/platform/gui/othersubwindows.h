#pragma once

#include <vector>

#include <QPointer>

class QWidget;

namespace kv::gui {

// While a long job of one screen runs, the other screens of the MDI area wait: made with the
// screen's widget (an MDI sub-window's child), this disables every other sub-window that is
// enabled and enables them again when it goes out of scope (a window closed meanwhile is
// skipped). Outside an MDI area it does nothing.
class OtherSubWindowsDisabled {
public:
    explicit OtherSubWindowsDisabled(QWidget &screen);
    ~OtherSubWindowsDisabled();
    OtherSubWindowsDisabled(const OtherSubWindowsDisabled &) = delete;
    OtherSubWindowsDisabled &operator=(const OtherSubWindowsDisabled &) = delete;

private:
    std::vector<QPointer<QWidget>> m_disabled;
};

} // namespace kv::gui
