/*
 * Draws and drives a row of menu buttons on top of a StringGrid. load turns the flags into a list
 * of codes, and column i of the grid stands for m_codes[i]. The grid's mouse signals go to
 * mouseMoveAt, mouseDownAt and mouseUpAt, which pass them to the look functions along with m_bar
 * and repaint when told to; paintCell then takes each cell's appearance from m_bar. A release that
 * yields a column is turned into a code, then a command, and handed to m_run.
 */
#include "app/menubuttonbar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>

#include "platform/look/gradient.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"

namespace kv::app {

namespace {

constexpr int kBarHeight = 22;

} // namespace

MenuButtonBar::MenuButtonBar(QWidget *parent) : QWidget(parent), m_grid(new gui::StringGrid(this))
{
    m_grid->setObjectName(QStringLiteral("SG_MainMenuBtn1"));
    m_grid->setFixedRows(0);
    m_grid->setFixedCols(0);
    m_grid->setRowCount(1);
    m_grid->setDefaultRowHeight(kBarHeight);
    m_grid->setDefaultColWidth(shell::kMenuButtonWidth);
    m_grid->setGridLineWidth(0);
    m_grid->setScrollBarsShown(false);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setFixedHeight(kBarHeight);
    m_grid->setMouseTracking(true);
    // Without tracking Qt sends moves only while a button is held, and hovering would go
    // unnoticed. The viewport needs it as well, because it is the widget under the mouse.
    m_grid->viewport()->setMouseTracking(true);
    // A click on the bar leaves the keyboard focus where it was.
    m_grid->setFocusPolicy(Qt::NoFocus);
    // The grid's own cell state is ignored; hover and press come from m_bar.
    m_grid->setDrawCell([this](QPainter &p, int col, int, const QRect &rect, gui::CellState) { paintCell(p, col, rect); });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    layout->addStretch(1);
    setMouseTracking(true);

    connect(m_grid, &gui::StringGrid::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) { mouseMoveAt(pos.x(), pos.y()); });
    connect(m_grid, &gui::StringGrid::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
                if (button == Qt::LeftButton)
                    mouseDownAt(pos.x(), pos.y());
            });
    connect(m_grid, &gui::StringGrid::mouseReleased, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
                if (button == Qt::LeftButton)
                    mouseUpAt(pos.x(), pos.y());
            });
}

void MenuButtonBar::load(const shell::MenuButtonFlags &flags)
{
    m_codes = shell::ShownMenuButtonCodes(flags);
    const int count = static_cast<int>(m_codes.size());
    m_grid->clearCells();
    m_grid->setColCount(count);
    for (int i = 0; i < count; ++i) {
        m_grid->setColWidth(i, shell::kMenuButtonWidth);
        m_grid->setCell(i, 0, shell::MenuButtonCaption(m_codes[static_cast<std::size_t>(i)]));
    }
    // The old state may refer to a column that no longer exists, so it starts afresh with the new
    // count.
    m_bar = shell::MenuBarState(count);
    // Exactly as wide as its buttons: five of them at 60 pixels make 300, and the layout's stretch
    // takes the rest.
    m_grid->setFixedWidth(count * shell::kMenuButtonWidth);
    m_grid->invalidateGrid();
}

look::ButtonBarGeometry MenuButtonBar::geometry() const
{
    look::ButtonBarGeometry g;
    // Must agree with the widths and height given to the grid, or the mouse would hit a different
    // button from the one drawn.
    g.columnWidths.assign(m_codes.size(), shell::kMenuButtonWidth);
    g.rowHeight = kBarHeight;
    return g;
}

void MenuButtonBar::mouseMoveAt(int x, int y)
{
    // The order matters: the move is recorded in m_bar even when no window of the program is
    // active, and only the repaint is left out.
    if (look::ButtonBarMouseMove(m_bar, geometry(), x, y) && QApplication::activeWindow())
        m_grid->invalidateGrid();
}

void MenuButtonBar::mouseDownAt(int, int)
{
    // The position is not used; the press goes by what m_bar already holds from earlier moves.
    if (look::ButtonBarMouseDown(m_bar))
        m_grid->invalidateGrid();
}

void MenuButtonBar::mouseUpAt(int x, int y)
{
    if (m_busy && m_busy())
        return;
    look::ButtonBarRelease release = ButtonBarClick(m_bar, geometry(), x, y);
    if (release.repaint)
        m_grid->invalidateGrid();
    // Checked after the repaint, so a release that hits no button can still redraw the bar. A
    // column of -1 ends here.
    if (release.column < 0 || release.column >= static_cast<int>(m_codes.size()))
        return;
    // A code without a command does nothing.
    auto command = shell::MenuCommandOfCode(m_codes[static_cast<std::size_t>(release.column)]);
    if (command && m_run)
        m_run(*command);
}

void MenuButtonBar::paintCell(QPainter &painter, int col, const QRect &rect)
{
    const bool active = QApplication::activeWindow() != nullptr;
    look::ButtonCellLook look = shell::MenuButtonCellLook(m_bar, col, active);
    painter.save();
    // From here on coordinates count from the cell's own corner, until restore.
    painter.translate(rect.topLeft());
    const int w = shell::kMenuButtonWidth;
    gui::FillCanvasRect(painter, 0, 0, w, kBarHeight, Qt::white);
    const look::PixelRect &f = look.fillRect;
    if (look.gradient) {
        // Bands run from white to the fill colour. The last one may overshoot and is cut at the
        // bottom edge: with top 1 and bottom 21, a band at offset 18 of thickness 3 would end at
        // 22 and is drawn to 21.
        for (const look::GradientBand &band : GradientBands(look::kWhite, look.fill, f.bottom - f.top))
            gui::FillCanvasRect(painter, f.left, f.top + band.offset, f.right,
                                std::min(f.bottom, f.top + band.offset + band.thickness), gui::ToQColor(band.colour));
    } else {
        gui::FillCanvasRect(painter, f.left, f.top, f.right, f.bottom, gui::ToQColor(look.fill));
    }
    // Raised: light top and left, dark bottom and right; sunken the other way round.
    QColor light = look.sunken ? QColor(128, 128, 128) : QColor(Qt::white);
    QColor dark = look.sunken ? QColor(Qt::white) : QColor(128, 128, 128);
    gui::CanvasLine(painter, 0, 0, w - 1, 0, light);
    gui::CanvasLine(painter, 0, 0, 0, kBarHeight - 1, light);
    gui::CanvasLine(painter, 0, kBarHeight - 1, w, kBarHeight - 1, dark);
    gui::CanvasLine(painter, w - 1, 0, w - 1, kBarHeight, dark);

    const QString caption = gui::ToQString(shell::MenuCommandWord(m_grid->cell(col, 0)));
    painter.setFont(gui::CanvasFont(gui::GothicFamily(), 9, false));
    const int textWidth = painter.fontMetrics().horizontalAdvance(caption);
    const int x = look::ButtonCaptionLeft(w, textWidth) + look.offset;
    const int y = 5 + look.offset;
    // The shadow goes first, one pixel right and down, so that the black text lies over it.
    // look.offset moves both together.
    painter.setPen(gui::ToQColor(look.shadow));
    gui::CanvasTextOut(painter, x + 1, y + 1, caption);
    painter.setPen(Qt::black);
    gui::CanvasTextOut(painter, x, y, caption);
    painter.restore();
}

} // namespace kv::app
