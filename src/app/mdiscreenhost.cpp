/*
 * Finds, opens and raises the screens that live as child windows of a QMdiArea. An open screen is
 * known by its object name: CreateScreen gives it the name of its kind and FindScreen searches the
 * children for that name, so there is no separate table of open screens to keep in step.
 * CreateScreen and BringForward end alike: show, activate, fit into the viewport, then tell the
 * click guard. Activation comes back through the area's signal to onActivated, which runs the
 * screen's own handler.
 */
#include "app/mdiscreenhost.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "shell/windowplacement.h"

namespace kv::app {

MdiScreenHost::MdiScreenHost(QMdiArea *area)
    : QObject(area), m_area(area), m_clickGuard(new gui::OpeningClickGuard(this))
{
    connect(m_area, &QMdiArea::subWindowActivated, this, &MdiScreenHost::onActivated);
}

void MdiScreenHost::registerFactory(shell::ScreenKind kind, Factory factory)
{
    m_factories[kind] = std::move(factory);
}

bool MdiScreenHost::hasFactory(shell::ScreenKind kind) const
{
    return m_factories.count(kind) != 0;
}

shell::ScreenWindow *MdiScreenHost::FindScreen(shell::ScreenKind kind)
{
    const QString name = QString::fromLatin1(shell::WindowName(kind).data(), static_cast<int>(shell::WindowName(kind).size()));
    // Creation order: the first child of that name counts.
    for (QMdiSubWindow *sub : m_area->subWindowList(QMdiArea::CreationOrder)) {
        QWidget *widget = sub->widget();
        if (widget && widget->objectName() == name)
            if (auto *screen = dynamic_cast<shell::ScreenWindow *>(widget))
                return screen;
    }
    return nullptr;
}

QMdiSubWindow *MdiScreenHost::frameOf(shell::ScreenWindow &window) const
{
    // ScreenWindow is no QWidget, so the cast goes across to the object's other base; the frame is
    // then found by comparing pointers.
    auto *widget = dynamic_cast<QWidget *>(&window);
    if (!widget)
        return nullptr;
    for (QMdiSubWindow *sub : m_area->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget() == widget)
            return sub;
    return nullptr;
}

void MdiScreenHost::BringForward(shell::ScreenWindow &window)
{
    QMdiSubWindow *sub = frameOf(window);
    if (!sub)
        return;
    // Has to come before keepInside, which leaves a minimised or maximised frame alone.
    sub->showNormal();
    sub->widget()->update();
    m_area->setActiveSubWindow(sub);
    keepInside(*sub);
    m_clickGuard->opened(*sub);
}

void MdiScreenHost::keepInside(QMdiSubWindow &sub) const
{
    if (sub.isMaximized() || sub.isMinimized())
        return;
    const QSize room = m_area->viewport()->size();
    // The larger minimum in each direction: 200 x 100 and a hint of 160 x 120 give 200 x 120.
    const QSize least = sub.minimumSize().expandedTo(sub.minimumSizeHint());
    const QRect g = sub.geometry();
    const shell::ScreenArea fitted = shell::FitFrameInArea({g.x(), g.y(), g.width(), g.height()},
                                                           {0, 0, room.width(), room.height()}, least.width(),
                                                           least.height());
    const QRect wanted(fitted.left, fitted.top, fitted.width, fitted.height);
    if (wanted != g)
        sub.setGeometry(wanted);
}

shell::ScreenWindow *MdiScreenHost::CreateScreen(shell::ScreenKind kind)
{
    auto it = m_factories.find(kind);
    if (it == m_factories.end())
        return nullptr;
    // Made without a parent; addSubWindow takes it over later, so until then a failed cast has to
    // delete it here.
    QWidget *screen = it->second(nullptr);
    auto *window = dynamic_cast<shell::ScreenWindow *>(screen);
    if (!window) {
        delete screen;
        return nullptr;
    }
    screen->setObjectName(QString::fromLatin1(shell::WindowName(kind).data(), static_cast<int>(shell::WindowName(kind).size())));
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_area->addSubWindow(screen);
    // Closing then deletes the frame. A frame that was merely hidden would stay in the area, and
    // FindScreen would still return its screen.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    m_area->setActiveSubWindow(sub);
    // Wherever the area's cascade or the screen's own placement put it, the whole frame shows.
    keepInside(*sub);
    m_clickGuard->opened(*sub);
    return window;
}

void MdiScreenHost::onActivated(QMdiSubWindow *sub)
{
    // Qt reports a change of the active child; the same child again is no activation.
    if (!sub || sub == m_lastActive)
        return;
    // A null report returns above and leaves this as it was, so the same child becoming active
    // again afterwards does not rerun FormActivate. The QPointer clears itself when the frame is
    // deleted.
    m_lastActive = sub;
    if (auto *screen = dynamic_cast<shell::ScreenWindow *>(sub->widget()))
        screen->FormActivate();
}

} // namespace kv::app
