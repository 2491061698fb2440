#include "platform/gui/screenframe.h"

#include <QMdiSubWindow>
#include <QPainter>
#include <QWidget>

#include "platform/gui/buttonbar.h"

namespace kv::gui {

void ConnectButtonBar(QWidget &owner, StringGrid &grid, look::TGridBtn &bar,
                      std::function<void(const std::string &caption, int hot)> clicked, bool onPress)
{
    StringGrid *g = &grid;
    look::TGridBtn *b = &bar;
    QWidget *w = &owner;
    g->setDrawCell([g, b, w](QPainter &p, int col, int row, const QRect &rect, CellState) {
        DrawButtonBarCell(*g, p, col, row, rect, *b, w->isActiveWindow());
    });
    QObject::connect(g, &StringGrid::mouseMoved, w,
                     [g, b](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) { ButtonBarMouseMove(*g, pos.x(), pos.y(), *b); });
    auto click = [g, b, clicked](QPoint pos) {
        const int hot = b->Hot;
        std::string caption = ButtonBarClick(*g, pos.x(), pos.y(), *b);
        if (!caption.empty() && clicked)
            clicked(caption, hot);
    };
    QObject::connect(g, &StringGrid::mousePressed, w, [g, b, click, onPress](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
        if (button != Qt::LeftButton)
            return;
        ButtonBarMouseDown(*g, *b);
        if (onPress)
            click(pos);
    });
    if (!onPress) {
        QObject::connect(g, &StringGrid::mouseReleased, w, [click](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
            if (button == Qt::LeftButton)
                click(pos);
        });
    }
}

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
