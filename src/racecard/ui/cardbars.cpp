/*
 * Turns mouse input on the card's button grids into commands and keeps what the bars show in the
 * shared CardState. Each callback holds only a bar index and looks the state up again on every
 * event, so a change made elsewhere shows at the next paint. A press on a push bar is only
 * recorded and the command waits for the release; on the other bars the press goes straight to
 * click, which applies the guard and then calls the command table.
 */
#include "racecard/ui/cardbars.h"

#include <string>
#include <vector>

#include "shell/screencontext.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/stringgrid.h"

namespace kv::racecard {

CardBars::CardBars(CardState &card, CardCommands &commands, const shell::ScreenContext &context, QWidget *window)
    : QObject(window), m_card(card), m_commands(commands), m_context(context), m_window(window)
{
}

void CardBars::attach(gui::StringGrid &grid, int bar)
{
    // Stored first, since press, hover, repaint and click reach the grid only through this slot.
    // For a bar that was not attached it stays null and they skip the grid work.
    m_grids[static_cast<std::size_t>(bar)] = &grid;
    look::GridButtonState &bs = state(bar);
    gui::SetUpButtonBarGrid(grid, bs);
    const std::vector<std::string> captions = BarCaptions(bar);
    for (std::size_t c = 0; c < captions.size(); ++c)
        grid.setCell(static_cast<int>(c), 0, captions[c]);
    grid.setFixedSize(bs.Width * bs.Count, 22);
    const bool flat = IsNumberBar(bar);
    grid.setDrawCell([this, &grid, bar, flat](QPainter &painter, int col, int row, const QRect &rect, gui::CellState) {
        const look::GridButtonState &b = m_card.Bars[static_cast<std::size_t>(bar)];
        if (flat)
            gui::DrawButtonBarCellFlat(grid, painter, col, row, rect, b, m_window->isActiveWindow());
        else
            gui::DrawButtonBarCell(grid, painter, col, row, rect, b, m_window->isActiveWindow());
    });
    connect(&grid, &gui::StringGrid::mousePressed, this,
            [this, bar](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) { press(bar, button, pos); });
    // The other bars already run click from the press; binding the release too would run their
    // command twice per click.
    if (!IsPushBar(bar))
        return;
    connect(&grid, &gui::StringGrid::mouseMoved, this,
            [this, bar](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) { hover(bar, pos); });
    connect(&grid, &gui::StringGrid::mouseReleased, this,
            [this, bar](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) { click(bar, button, pos); });
}

void CardBars::press(int bar, Qt::MouseButton button, QPoint pos)
{
    if (!IsPushBar(bar)) {
        click(bar, button, pos);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    if (gui::StringGrid *g = grid(bar))
        gui::ButtonBarMouseDown(*g, state(bar));
}

void CardBars::hover(int bar, QPoint pos)
{
    // While busy the hover is frozen: nothing is set, and a call with (-1, -1) clears nothing
    // either.
    if (m_context.state.Busy || m_context.state.DownloadBusy)
        return;
    auto move = [this](int b, QPoint p) {
        if (gui::StringGrid *g = grid(b))
            gui::ButtonBarMouseMove(*g, p.x(), p.y(), state(b));
    };
    const QPoint none(-1, -1);
    switch (bar) {
    case BarMenu2:
        move(BarMenu2, pos);
        move(BarMenu3, none);
        break;
    case BarMenu3:
        move(BarMenu2, none);
        move(BarMenu3, pos);
        ReenablePrintButton(state(BarMenu3));
        repaint(BarMenu3);
        break;
    case BarSankou1:
    case BarKako:
    case BarBox:
        move(bar, pos);
        break;
    default:
        break;
    }
}

void CardBars::clearHovers()
{
    for (int bar : {BarMenu2, BarMenu3, BarSankou1, BarKako})
        hover(bar, QPoint(-1, -1));
}

void CardBars::repaint(int bar)
{
    if (gui::StringGrid *g = grid(bar))
        g->invalidateGrid();
}

void CardBars::click(int bar, Qt::MouseButton button, QPoint pos)
{
    gui::StringGrid *g = grid(bar);
    if (!g)
        return;
    if (BarClickRefused(m_context.state.Busy, button == Qt::LeftButton, m_context.dataAccessBlocked)) {
        // A refused release still ends the press, or the next click would count for nothing.
        if (IsPushBar(bar) && button == Qt::LeftButton) {
            state(bar).Pressed = -2;
            state(bar).Down = 0;
            repaint(bar);
        }
        return;
    }
    // Number bars take the caption straight from the cell under the pointer and leave the bar's
    // state as it is.
    if (IsNumberBar(bar)) {
        int col = -1;
        int row = -1;
        g->cellAt(pos, &col, &row);
        m_commands.run({bar, g->cell(col, 0), col});
        return;
    }
    const std::string caption = gui::ButtonBarClick(*g, pos.x(), pos.y(), state(bar));
    if (caption.empty())
        return;
    // Read only after ButtonBarClick, so it is the value that call leaves behind. A bar that is no
    // push bar replaces it with the column under the pointer.
    int column = state(bar).Hot;
    if (!IsPushBar(bar)) {
        int row = -1;
        g->cellAt(pos, &column, &row);
    }
    m_commands.run({bar, caption, column});
}

} // namespace kv::racecard
