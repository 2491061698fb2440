#pragma once

#include <QSize>
#include <QWidget>

#include "shell/screenhost.h"

namespace kv::shell {
struct ScreenContext;
}

namespace kv::gui {
class StringGrid;
class BorderedGradientPanel;
} // namespace kv::gui

namespace kv::horses {

// What the jockey and trainer windows share: a white client of a fixed width with the gradient
// panel on top and the grid below it, the grid's hover selection, closing refused while a data
// job runs, and the corner of the main window as their place.
class PeopleWindow : public QWidget, public shell::ScreenWindow {
    Q_OBJECT

public:
    [[nodiscard]] gui::StringGrid *grid() const { return m_grid; }

protected:
    // `client` is the client area at the first showing; its width stays.
    PeopleWindow(const shell::ScreenContext &context, QSize client, QWidget *parent);

    void resizeEvent(QResizeEvent *event) override;
    // At the first activation the MDI area has placed the new frame: it goes to the corner, at
    // the design size.
    void placeOnce();
    // The grid takes the client area below the top panel.
    void layoutGrid();
    // Widens the window when the grid's columns, its lines and a vertical scroll bar need more
    // than its width, so that no column hides behind a horizontal scroll bar.
    void widenToGrid();
    void closeWindow();

    const shell::ScreenContext &m_ctx;
    gui::BorderedGradientPanel *m_back = nullptr; // GP_Back
    gui::StringGrid *m_grid = nullptr;        // hidden until it first holds a list

private:
    QSize m_client;
    bool m_placed = false;
};

} // namespace kv::horses
