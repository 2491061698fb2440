#pragma once

#include <functional>
#include <map>

#include <QObject>
#include <QPointer>

#include "app/screenhost.h"
#include "app/ui/screenwidget.h"

class QMdiArea;
class QMdiSubWindow;

namespace kv::app {

// The child windows kept in the main window's MDI area. Each screen kind that is built into the
// program registers a factory; a kind without one opens nothing. A child that becomes the active
// one (by the dispatcher or by a click) runs its activation handler.
class MdiScreenHost : public QObject, public ScreenHost {
    Q_OBJECT
public:
    using Factory = std::function<ScreenWidget *(QWidget *parent)>;

    explicit MdiScreenHost(QMdiArea *area);

    void registerFactory(ScreenKind kind, Factory factory);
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
