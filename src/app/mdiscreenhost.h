#pragma once

#include <functional>
#include <map>
#include <type_traits>

#include <QObject>
#include <QPointer>

#include "platform/gui/openingclickguard.h"
#include "shell/screencontext.h"
#include "shell/screenhost.h"

class QMdiArea;
class QWidget;
class QMdiSubWindow;

namespace kv::app {

// The child windows kept in the main window's MDI area. Each screen kind that is built into the
// program registers a factory (src/app/screens.cpp); a kind without one opens nothing. A screen
// is a QWidget that is also a shell::ScreenWindow. A child that becomes the active one (by the dispatcher
// or by a click) runs its activation handler.
class MdiScreenHost : public QObject, public shell::ScreenHost {
    Q_OBJECT
public:
    // Makes the window; it must derive from both QWidget and shell::ScreenWindow.
    using Factory = std::function<QWidget *(QWidget *parent)>;

    explicit MdiScreenHost(QMdiArea *area);

    void registerFactory(shell::ScreenKind kind, Factory factory);
    // The usual factory: `new Window(context, parent)`.
    template <class Window>
    void registerScreen(shell::ScreenKind kind, const shell::ScreenContext &context)
    {
        static_assert(std::is_base_of_v<QWidget, Window> && std::is_base_of_v<shell::ScreenWindow, Window>,
                      "a screen is a QWidget and a shell::ScreenWindow");
        registerFactory(kind, [&context](QWidget *parent) -> QWidget * { return new Window(context, parent); });
    }
    [[nodiscard]] bool hasFactory(shell::ScreenKind kind) const;

    shell::ScreenWindow *FindScreen(shell::ScreenKind kind) override;
    void BringForward(shell::ScreenWindow &window) override;
    shell::ScreenWindow *CreateScreen(shell::ScreenKind kind) override;

    // The MDI frame of an open screen.
    [[nodiscard]] QMdiSubWindow *frameOf(shell::ScreenWindow &window) const;

private:
    void onActivated(QMdiSubWindow *sub);
    // Moves (and where needed shrinks) the frame so that all of it lies inside the area.
    void keepInside(QMdiSubWindow &sub) const;

    QMdiArea *m_area;
    gui::OpeningClickGuard *m_clickGuard;
    std::map<shell::ScreenKind, Factory> m_factories;
    QPointer<QMdiSubWindow> m_lastActive;
};

} // namespace kv::app
