#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "platform/look/gridbutton.h"
#include "shell/menubuttons.h"

namespace kv::gui {
class StringGrid;
}

namespace kv::app {

// The main window's menu button bar: a one-row grid of 60 x 22 buttons, one per shown code.
class MenuButtonBar : public QWidget {
    Q_OBJECT
public:
    explicit MenuButtonBar(QWidget *parent = nullptr);

    // Rebuilds the cells from the flags and resets the bar's state.
    void load(const shell::MenuButtonFlags &flags);

    // Called with the command of a released button; `busy` is asked first: while it answers
    // true a release does nothing and the pressed state waits for the next click.
    void setHandlers(std::function<bool()> busy, std::function<void(shell::MenuCommand)> run)
    {
        m_busy = std::move(busy);
        m_run = std::move(run);
    }

    // Hover tracking; (-1, -1) clears the hover.
    void mouseMoveAt(int x, int y);
    void mouseDownAt(int x, int y);
    void mouseUpAt(int x, int y);

    [[nodiscard]] const look::GridButtonState &state() const { return m_bar; }
    [[nodiscard]] gui::StringGrid *grid() const { return m_grid; }
    [[nodiscard]] std::vector<int> codes() const { return m_codes; }

private:
    void paintCell(QPainter &painter, int col, const QRect &rect);
    [[nodiscard]] look::ButtonBarGeometry geometry() const;

    gui::StringGrid *m_grid;
    look::GridButtonState m_bar;
    std::vector<int> m_codes;
    std::function<bool()> m_busy;
    std::function<void(shell::MenuCommand)> m_run;
};

} // namespace kv::app
