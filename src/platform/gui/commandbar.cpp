/*
 * Shows a row of buttons on a string grid and emits the clicked caption as a signal. The
 * constructor fills the bar state, shapes the grid from it and only then writes the captions into
 * the cells. A bar acting on release is wired by ConnectButtonBar, one acting on press by handlers
 * set here.
 */
#include "platform/gui/commandbar.h"

#include <QPainter>
#include <QWidget>

#include "platform/gui/buttonbar.h"

namespace kv::gui {

CommandBar::CommandBar(const std::vector<std::string> &captions, int width, QWidget *parent, bool actsOnPress)
    : StringGrid(parent)
{
    m_bar.Count = static_cast<int>(captions.size());
    m_bar.Width = width;
    m_bar.Enabled = std::string(captions.size(), '1');
    SetUpButtonBarGrid(*this, m_bar);
    for (int i = 0; i < m_bar.Count; ++i)
        setCell(i, 0, captions[static_cast<std::size_t>(i)]);
    setFixedSize(width * m_bar.Count, 22);
    if (!actsOnPress) {
        ConnectButtonBar(*this, *this, m_bar, [this](const std::string &caption, int) { emit command(caption); });
        return;
    }
    // A selection bar follows no hover: over a latched bar the hover would move its selection.
    setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, CellState) {
        DrawButtonBarCell(*this, p, col, row, rect, m_bar, isActiveWindow());
    });
    connect(this, &StringGrid::mousePressed, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p) {
        if (b != Qt::LeftButton)
            return;
        ButtonBarMouseDown(*this, m_bar);
        std::string caption = ButtonBarClick(*this, p.x(), p.y(), m_bar);
        if (!caption.empty())
            emit command(caption);
    });
}

void CommandBar::setEnabledMask(const std::string &mask)
{
    m_bar.Enabled = mask;
    invalidateGrid();
}

void CommandBar::clearHover()
{
    ButtonBarMouseMove(*this, -1, -1, m_bar);
}

// The selection is kept in Hot, the same field ConnectButtonBar reads as the pressed button.
void CommandBar::setLatched(int selected)
{
    m_bar.Latched = 1;
    m_bar.Down = 1;
    m_bar.Hot = selected;
    invalidateGrid();
}

void CommandBar::click(int i)
{
    // The range is checked before ButtonEnabled, so that gets only existing buttons. The bar state
    // is not touched: a call here shows no press and moves no latched selection.
    if (i < 0 || i >= m_bar.Count || !look::ButtonEnabled(m_bar, i))
        return;
    emit command(cell(i, 0));
}

} // namespace kv::gui
