/*
 * Wires string grids that act as button bars to the shared drawing and hit-testing helpers, and
 * lets a grid's selection follow the mouse. PaintBar installs the drawing for both kinds of bar,
 * and the connect functions add mouse handlers that work on the same bar state. The lambdas keep
 * plain pointers to that state, so it must stay alive as long as the grid can paint or send mouse
 * signals.
 */
#include "horses/ui/screenparts.h"

#include <QPainter>
#include <QWidget>

#include "shell/screencontext.h"
#include "platform/gui/hovercell.h"
#include "platform/gui/buttonbar.h"

namespace kv::horses {

namespace {

// The owner's active state is read at each paint, not stored, so a repaint shows the bar as it
// fits the window at that moment.
void PaintBar(QWidget &owner, gui::StringGrid &grid, look::GridButtonState &bar)
{
    gui::StringGrid *g = &grid;
    look::GridButtonState *b = &bar;
    QWidget *w = &owner;
    g->setDrawCell([g, b, w](QPainter &p, int col, int row, const QRect &rect, gui::CellState) {
        gui::DrawButtonBarCell(*g, p, col, row, rect, *b, w->isActiveWindow());
    });
}

} // namespace

void ConnectCommandBar(QWidget &owner, gui::StringGrid &grid, look::GridButtonState &bar,
                       std::function<void(const std::string &caption)> clicked)
{
    PaintBar(owner, grid, bar);
    gui::StringGrid *g = &grid;
    look::GridButtonState *b = &bar;
    // The owner is the context object of the connection, so Qt drops the handler when the owner is
    // destroyed.
    QObject::connect(g, &gui::StringGrid::mouseMoved, &owner,
                     [g, b](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) { gui::ButtonBarMouseMove(*g, pos.x(), pos.y(), *b); });
    QObject::connect(g, &gui::StringGrid::mousePressed, &owner, [g, b](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
        if (button == Qt::LeftButton)
            gui::ButtonBarMouseDown(*g, *b);
    });
    QObject::connect(g, &gui::StringGrid::mouseReleased, &owner,
                     [g, b, clicked](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
                         if (button != Qt::LeftButton)
                             return;
                         // The position of the release, not of the press, is what gets tested; an
                         // empty caption runs nothing.
                         const std::string caption = gui::ButtonBarClick(*g, pos.x(), pos.y(), *b);
                         if (!caption.empty() && clicked)
                             clicked(caption);
                     });
}

void ConnectSwitchBar(QWidget &owner, gui::StringGrid &grid, look::GridButtonState &bar, std::function<bool()> refused,
                      std::function<void(const std::string &caption)> clicked)
{
    PaintBar(owner, grid, bar);
    gui::StringGrid *g = &grid;
    look::GridButtonState *b = &bar;
    QObject::connect(g, &gui::StringGrid::mousePressed, &owner,
                     [g, b, refused, clicked](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
                         // Refusal is asked before ButtonBarClick, so a refused press never
                         // reaches the switches. An empty `refused` means no refusal.
                         if (button != Qt::LeftButton || (refused && refused()))
                             return;
                         const std::string caption = gui::ButtonBarClick(*g, pos.x(), pos.y(), *b);
                         if (!caption.empty() && clicked)
                             clicked(caption);
                     });
}

void FollowMouse(gui::StringGrid &grid, const shell::ScreenContext &context, QPoint pos, int firstRow, int firstCol)
{
    // A data job and a download count as one busy flag here. When HoverCell returns no cell, the
    // current selection stays.
    if (const auto cell = gui::HoverCell(grid, context.state.Busy || context.state.DownloadBusy,
                                         context.settings.GridClickMode, pos, firstRow, firstCol))
        grid.setCurrentCell(cell->first, cell->second);
}

} // namespace kv::horses
