/*
 * Moves or closes a child window through the QMdiSubWindow that wraps it, and falls back to the
 * widget itself when its parent is no such frame.
 */
#include "calendar/ui/screenframe.h"

#include <QMdiSubWindow>
#include <QPainter>
#include <QWidget>

#include "platform/gui/buttonbar.h"

namespace kv::calendar {

void MoveScreenFrame(QWidget &window, QPoint at)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window.parentWidget()))
        frame->move(at);
    else
        window.move(at);
}

void CloseScreen(QWidget &window)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window.parentWidget()))
        frame->close();
    else
        window.close();
}

} // namespace kv::calendar
