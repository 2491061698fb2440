#pragma once

#include <array>

#include <QWidget>

#include "platform/look/gridbutton.h"

class QTimer;

namespace kv::gui {
class StringGrid;
}

namespace kv::gui {
class GradientProgressBar;
class BorderedGradientPanel;
} // namespace kv::gui

namespace kv::kitviewer {

// One window with each kit piece: button bars of the three kinds, a table with its header, silks
// of a few owners and a progress bar that steps.
class KitWindow : public QWidget {
    Q_OBJECT

public:
    explicit KitWindow(QWidget *parent = nullptr);

private:
    kv::gui::StringGrid *addBar(QWidget *parent, int index, int x, int y, bool flat);
    void barReleased(int index, const std::string &caption);
    void stepProgress();

    std::array<kv::look::GridButtonState, 4> m_bars;
    std::array<kv::gui::StringGrid *, 4> m_barGrids{};
    kv::gui::StringGrid *m_table = nullptr;
    int m_sortedColumn = -1;
    bool m_ascending = true;
    kv::gui::BorderedGradientPanel *m_status = nullptr;
    kv::gui::GradientProgressBar *m_progress = nullptr;
    QTimer *m_timer = nullptr;
};

} // namespace kv::kitviewer
