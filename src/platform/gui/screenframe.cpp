#include "platform/gui/screenframe.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace kv::gui {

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

} // namespace kv::gui
