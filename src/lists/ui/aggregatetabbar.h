#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QPoint>
#include <QWidget>

#include "platform/look/gridbutton.h"

namespace kv::gui {
class StringGrid;
}

// The tab row of the aggregate tables: owner-drawn button tabs of a fixed width that wrap onto as
// many lines as the width needs. The selected tab has the warm gradient and an outlined caption.
namespace kv::lists {

// How one screen's tab row differs.
struct AggregateTabLook {
    int tabWidth = 48;
    bool viaBitmap = true;        // the gradients cut at the tab's edge
    QPoint plainCaptionOffset;    // where an unselected caption stands beside the selected one's place
    bool pressSelects = true;     // a left press selects the tab; otherwise the owner does on `pressed`
};

class AggregateTabBar : public QWidget {
    Q_OBJECT

public:
    AggregateTabBar(std::vector<std::string> captions, AggregateTabLook look, QWidget *parent = nullptr);

    [[nodiscard]] int currentIndex() const { return m_current; }
    // Selects a tab; `notify` sends currentChanged when it changes.
    void setCurrentIndex(int index, bool notify = true);
    [[nodiscard]] int count() const { return static_cast<int>(m_captions.size()); }
    // The height the tabs need at a width.
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return {width(), heightForWidth(width())}; }
    [[nodiscard]] QRect tabRect(int index) const;

signals:
    void currentChanged(int index);
    // Any button pressed on a tab.
    void pressed(int index, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] int perLine(int width) const;

    std::vector<std::string> m_captions;
    AggregateTabLook m_look;
    int m_current = 0;
};

// The rate bar "SG_RituBtn" on the aggregates' strip at height `y`: "勝率" "連対" "複勝", the rate
// `rate` lit. It acts as a button goes down (`chosen`, the state's Hot then the new rate); the
// chosen rate stays lit.
gui::StringGrid *BuildRateButtons(QWidget &owner, QWidget &strip, look::GridButtonState &state, int rate, int y,
                                  std::function<void()> chosen);

} // namespace kv::lists
