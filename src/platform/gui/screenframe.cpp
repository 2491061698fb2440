#include "platform/gui/screenframe.h"

#include <algorithm>
#include <utility>

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace kv::gui {

namespace {

class CloseRefusal : public QObject {
public:
    CloseRefusal(QWidget &window, std::function<bool()> refuse) : QObject(&window), m_refuse(std::move(refuse)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close || !m_refuse())
            return false;
        event->ignore();
        return true;
    }

private:
    std::function<bool()> m_refuse;
};

} // namespace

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

void RefuseCloseWhile(QWidget &window, std::function<bool()> refuse)
{
    window.installEventFilter(new CloseRefusal(window, std::move(refuse)));
}

void MakeFixedScreenFrame(QWidget &window)
{
    auto *frame = qobject_cast<QMdiSubWindow *>(window.parentWidget());
    if (!frame)
        return;
    frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    frame->move(0, 0);
    frame->show();
}

bool PlaceOverClientArea(QWidget &window, QSize minimum)
{
    auto *frame = qobject_cast<QMdiSubWindow *>(window.parentWidget());
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    if (!frame || !area)
        return false;
    const QSize client = area->viewport()->size();
    frame->setGeometry(0, 0, std::max(client.width() - 4, minimum.width()), std::max(client.height() - 4, minimum.height()));
    return true;
}

} // namespace kv::gui
