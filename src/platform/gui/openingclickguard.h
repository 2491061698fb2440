#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace kv::gui {

// Keeps the rest of a click that opened a window away from that window. A list that opens a
// screen on one click puts the new window under the pointer while the user's hand may still be
// in a double click: the second click would land on the new window and open whatever lies under
// it there. For the system's double-click interval after the window opened, it ignores a release
// whose press went elsewhere, and the second press of a double click (as near and as soon after
// the first press as the system counts one) whose first press came before the window opened.
// Every other press reaches it at once. Installed on the application while it lives.
class OpeningClickGuard : public QObject {
    Q_OBJECT

public:
    // `now` gives milliseconds on a steady clock (tests pass their own); by default a timer's.
    explicit OpeningClickGuard(QObject *parent = nullptr, std::function<qint64()> now = {});
    ~OpeningClickGuard() override;

    // The window (its frame) has just opened or come forward.
    void opened(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] bool inside(QObject *watched) const;

    std::function<qint64()> m_now;
    QElapsedTimer m_timer;
    QPointer<QWidget> m_window;
    qint64 m_openedAt = 0;
    qint64 m_lastPressAt = -1;   // the last press anywhere, -1 before the first
    QPoint m_lastPressPos;       // where it was, in global coordinates
    bool m_pressHeld = false;    // the window was shown the press of the current click
    // Presses and openings in the order they came, which a clock of milliseconds cannot tell.
    quint64 m_steps = 0;
    quint64 m_openedStep = 0;
    quint64 m_lastPressStep = 0;
};

} // namespace kv::gui
