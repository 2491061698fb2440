#pragma once

#include <functional>
#include <map>
#include <type_traits>

#include <QObject>
#include <QPointer>

#include "app/screencontext.h"
#include "app/screenhost.h"

class QMdiArea;
class QWidget;
class QMdiSubWindow;

namespace kv::app {

// The child windows kept in the main window's MDI area. Each screen kind that is built into the
// program registers a factory (src/app/ui/screens.cpp); a kind without one opens nothing. A screen
// is a QWidget that is also a ScreenWindow. A child that becomes the active one (by the dispatcher
// or by a click) runs its activation handler.
class MdiScreenHost : public QObject, public ScreenHost {
    Q_OBJECT
public:
    // Makes the window; it must derive from both QWidget and ScreenWindow.
    using Factory = std::function<QWidget *(QWidget *parent)>;

    explicit MdiScreenHost(QMdiArea *area);

    void registerFactory(ScreenKind kind, Factory factory);
    // The usual factory: `new Window(context, parent)`.
    template <class Window>
    void registerScreen(ScreenKind kind, const ScreenContext &context)
    {
        static_assert(std::is_base_of_v<QWidget, Window> && std::is_base_of_v<ScreenWindow, Window>,
                      "a screen is a QWidget and a ScreenWindow");
        registerFactory(kind, [&context](QWidget *parent) -> QWidget * { return new Window(context, parent); });
    }
    [[nodiscard]] bool hasFactory(ScreenKind kind) const;

    ScreenWindow *FindScreen(ScreenKind kind) override;
    void BringForward(ScreenWindow &window) override;
    ScreenWindow *CreateScreen(ScreenKind kind) override;

    // The MDI frame of an open screen.
    [[nodiscard]] QMdiSubWindow *frameOf(ScreenWindow &window) const;

private:
    void onActivated(QMdiSubWindow *sub);

    QMdiArea *m_area;
    std::map<ScreenKind, Factory> m_factories;
    QPointer<QMdiSubWindow> m_lastActive;
};

} // namespace kv::app
