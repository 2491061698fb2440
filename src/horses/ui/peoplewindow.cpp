/*
 * Supplies the frame shared by the windows derived from it: a gradient panel on top, a grid
 * filling the rest, and the placing in the main window's corner. A derived window fills the grid,
 * then calls widenToGrid, or changes the panel's height, then calls layoutGrid. Both sizing paths
 * work from m_client, the wanted client size, and adjust the surrounding MDI frame when there is
 * one.
 */
#include "horses/ui/peoplewindow.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QScrollBar>

#include "shell/screencontext.h"
#include "horses/ui/screenparts.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/stringgrid.h"

namespace kv::horses {

PeopleWindow::PeopleWindow(const shell::ScreenContext &context, QSize client, QWidget *parent)
    : QWidget(parent), m_ctx(context), m_client(client)
{
    gui::RefuseCloseWhile(*this, [this] { return m_ctx.state.Busy; });
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);
    setFixedWidth(client.width());
    resize(client);

    m_back = new gui::BorderedGradientPanel(this);
    m_back->setObjectName(QStringLiteral("GP_Back"));
    m_back->SetABorderSize(3);
    m_back->setGeometry(0, 0, client.width(), 40);

    m_grid = new gui::StringGrid(this);
    m_grid->setFixedCols(0);
    m_grid->setFixedRows(1);
    m_grid->setDefaultRowHeight(18);
    m_grid->setRowSelect(true);
    connect(m_grid, &gui::StringGrid::mouseMoved, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) {
        FollowMouse(*m_grid, m_ctx, pos, 1, 0);
    });
    m_grid->hide();
}

void PeopleWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutGrid();
}

void PeopleWindow::layoutGrid()
{
    // A window lower than the panel would give a negative height; the grid then gets 0.
    m_grid->setGeometry(0, m_back->height(), width(), std::max(0, height() - m_back->height()));
}

void PeopleWindow::widenToGrid()
{
    // With a frame of 1, a scroll bar of 17 and three columns of 100 with lines of 1, this gives 2
    // + 17 + 303 = 322. A window 300 wide then grows by 22.
    int needed = 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < m_grid->colCount(); ++col)
        needed += m_grid->colWidth(col) + m_grid->gridLineWidth();
    const int grow = needed - width();
    if (grow <= 0)
        return;
    // Kept for placeOnce, which would otherwise return to the narrower width if it ran later.
    m_client.setWidth(needed);
    setFixedWidth(needed);
    m_back->resize(needed, m_back->height());
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->resize(frame->width() + grow, frame->height());
    layoutGrid();
}

// The frame's extra size is its own size less the client's. A frame of 570 x 330 around a client
// of 558 x 300 becomes 570 x 470 for an m_client of 558 x 440.
void PeopleWindow::placeOnce()
{
    if (m_placed)
        return;
    m_placed = true;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // The frame adds its title and borders around the client area.
        frame->resize(frame->size() - size() + m_client);
        frame->move(0, 0);
    } else {
        resize(m_client);
        move(0, 0);
    }
}

void PeopleWindow::closeWindow()
{
    // Inside an MDI area the frame is closed, since closing the client alone is not the same as
    // closing its subwindow.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

} // namespace kv::horses
