#include "platform/gui/openingclickguard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

namespace kv::gui {

OpeningClickGuard::OpeningClickGuard(QObject *parent, std::function<qint64()> now)
    : QObject(parent), m_now(std::move(now))
{
    m_timer.start();
    if (!m_now)
        m_now = [this] { return m_timer.elapsed(); };
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

OpeningClickGuard::~OpeningClickGuard()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void OpeningClickGuard::opened(QWidget &window)
{
    m_window = &window;
    m_openedAt = m_now();
    m_openedStep = ++m_steps;
    m_pressHeld = false;
}

bool OpeningClickGuard::inside(QObject *watched) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget && m_window && (widget == m_window || m_window->isAncestorOf(widget));
}

bool OpeningClickGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease) ||
        !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const qint64 now = m_now();
    const QStyleHints *hints = QGuiApplication::styleHints();
    const bool guarding = m_window && now - m_openedAt <= hints->mouseDoubleClickInterval() && inside(watched);
    if (type == QEvent::MouseButtonRelease) {
        // The release of a press the window never saw ends the click that opened it.
        return guarding && !m_pressHeld;
    }
    // A press (or the second press of a double click, which Qt gives as a double click).
    const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
    const bool secondOfDouble = m_lastPressAt >= 0 && m_lastPressStep < m_openedStep &&
                                now - m_lastPressAt <= hints->mouseDoubleClickInterval() &&
                                (at - m_lastPressPos).manhattanLength() <= hints->mouseDoubleClickDistance();
    if (guarding && secondOfDouble)
        return true;
    // A press that a widget ignores is offered to its parents too: each offer is the same press.
    if (m_lastPressAt != now || m_lastPressPos != at) {
        m_lastPressAt = now;
        m_lastPressPos = at;
        m_lastPressStep = ++m_steps;
    }
    if (inside(watched))
        m_pressHeld = true;
    return false;
}

} // namespace kv::gui
