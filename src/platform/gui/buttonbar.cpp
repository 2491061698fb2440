/*
 * Paints button bars on a string grid and turns the grid's mouse signals into steps on a
 * GridButtonState. A paint asks the look code for the cell's appearance, composes it on one static
 * bitmap and copies it to the grid. The mouse functions hand the state to look functions of the
 * same names and repaint when these report a change. ConnectButtonBar ties both sides together,
 * and a press there runs ButtonBarMouseDown before ButtonBarClick.
 */
#include "platform/gui/buttonbar.h"

#include <algorithm>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/gui/gradientpainter.h"
#include "platform/gui/drawing.h"
#include "platform/gui/canvas.h"

namespace kv::gui {
namespace {

// The bottom edge line is drawn at a literal y of 21, the last pixel row of this height, so the
// two must change together.
constexpr int kCellHeight = 22;
// The edges are drawn over the work bitmap's full width, so the right edge shows only on
// buttons of this width.
constexpr int kBitmapWidth = 110;

// The one work bitmap of all bars (GUI thread only); each cell is composed and copied before
// the next one starts.
QImage &workBitmap(int width)
{
    static QImage bitmap(kBitmapWidth, kCellHeight, QImage::Format_RGB888);
    // The bitmap only grows: after a 150-pixel button it stays 150 wide. Pixels of earlier cells
    // remain in it, so a caller must paint the whole part it copies.
    if (bitmap.width() < width)
        bitmap = QImage(width, kCellHeight, QImage::Format_RGB888);
    return bitmap;
}

look::ButtonBarGeometry geometryOf(const gui::StringGrid &grid)
{
    // The widths are read from the grid at each mouse step, so a column resized after the set-up
    // is hit where it now stands.
    look::ButtonBarGeometry g;
    g.rowHeight = grid.rowHeight(0);
    for (int c = 0; c < grid.colCount(); ++c)
        g.columnWidths.push_back(grid.colWidth(c));
    return g;
}

void drawCell(const gui::StringGrid &grid, QPainter &painter, int col, int row, const QRect &rect, const look::GridButtonState &bar,
              bool windowActive, look::ButtonBarStyle style)
{
    const bool active = windowActive && QGuiApplication::applicationState() == Qt::ApplicationActive;
    const look::ButtonCellLook cellLook = ButtonBarCellLook(bar, col, active, style);
    const int w = std::max(bar.Width, 0);
    QImage &bitmap = workBitmap(w);
    {
        // The inner block ends this painter before the bitmap is copied to the grid.
        QPainter p(&bitmap);
        // Covers the full cell first, so nothing of the button composed before shows through where
        // the fill below leaves a margin.
        gui::CanvasRectangle(p, 0, 0, w, kCellHeight, Qt::black, Qt::white);
        const look::PixelRect &f = cellLook.fillRect;
        if (cellLook.gradient)
            PaintGradient(p, QRect(f.left, f.top, f.right - f.left, f.bottom - f.top), look::kWhite, cellLook.fill, true);
        else
            gui::FillCanvasRect(p, f.left, f.top, f.right, f.bottom, ToQColor(cellLook.fill));

        const QColor edge = ToQColor(cellLook.edge);
        if (cellLook.sunken) {
            gui::CanvasLine(p, 1, 1, kBitmapWidth, 1, edge);
            gui::CanvasLine(p, 1, 1, 1, kCellHeight, edge);
        } else {
            gui::CanvasLine(p, 0, 21, kBitmapWidth, 21, edge);
            gui::CanvasLine(p, kBitmapWidth - 1, 1, kBitmapWidth - 1, kCellHeight, edge);
        }

        const QString caption = grid.cellText(col, row);
        // The font is set before the caption is measured and equals the 9-point bold the text
        // helpers use, so the measured width is the drawn one.
        p.setFont(gui::CanvasFont(gui::GothicFamily(), 9, true));
        const int x0 = look::ButtonCaptionLeft(w, QFontMetrics(p.font()).horizontalAdvance(caption));
        const int o = cellLook.offset;
        // The shadow goes first, one pixel right of and below the caption, which then covers it:
        // with offset 1 the shadow stands at y 7 and the caption at y 6.
        DrawPlainText(p, caption, 9, cellLook.shadow, x0 + o + 1, o + 6, true);
        if (cellLook.outlined)
            DrawOutlinedText(p, caption, 9, look::kWhite, look::kBlack, x0 + o, o + 5, true);
        else
            DrawPlainText(p, caption, 9, look::kBlack, x0 + o, o + 5, true);
    }
    painter.drawImage(rect.topLeft(), bitmap, QRect(0, 0, w, kCellHeight));
}

} // namespace

void SetUpButtonBarGrid(gui::StringGrid &grid, const look::GridButtonState &bar)
{
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setRowCount(1);
    grid.setColCount(std::max(bar.Count, 0));
    grid.setDefaultRowHeight(kCellHeight);
    grid.setDefaultColWidth(bar.Width);
    grid.setGridLineWidth(0);
    grid.setScrollBarsShown(false);
}

void DrawButtonBarCell(const gui::StringGrid &grid, QPainter &painter, int col, int row, const QRect &rect,
                       const look::GridButtonState &bar, bool windowActive)
{
    drawCell(grid, painter, col, row, rect, bar, windowActive, look::ButtonBarStyle::Gradient);
}

void DrawButtonBarCellFlat(const gui::StringGrid &grid, QPainter &painter, int col, int row, const QRect &rect,
                           const look::GridButtonState &bar, bool windowActive)
{
    drawCell(grid, painter, col, row, rect, bar, windowActive, look::ButtonBarStyle::Flat);
}

// The one-argument call inside is no recursion: it finds the look function through the namespace
// of its argument.
void ButtonBarMouseDown(gui::StringGrid &grid, look::GridButtonState &bar)
{
    // The grid does not repaint a cell on a press by itself: show the pressed look here.
    if (ButtonBarMouseDown(bar))
        grid.invalidateCell(bar.Hot, 0);
}

void ButtonBarMouseMove(gui::StringGrid &grid, int x, int y, look::GridButtonState &bar)
{
    if (ButtonBarMouseMove(bar, geometryOf(grid), x, y))
        grid.invalidateGrid();
}

std::string ButtonBarClick(gui::StringGrid &grid, int x, int y, look::GridButtonState &bar)
{
    // A negative column gives an empty text, which callers take as no click.
    look::ButtonBarRelease release = ButtonBarClick(bar, geometryOf(grid), x, y);
    if (release.repaint)
        grid.invalidateGrid();
    // Captions are read now: a window that renamed a button gets the new name.
    return release.column >= 0 ? grid.cell(release.column, 0) : std::string();
}

void ConnectButtonBar(QWidget &owner, gui::StringGrid &grid, look::GridButtonState &bar,
                      std::function<void(const std::string &caption, int hot)> clicked, bool onPress)
{
    // The handlers run long after this call returns and hold these pointers, so they all work on
    // the caller's one bar state.
    gui::StringGrid *g = &grid;
    look::GridButtonState *b = &bar;
    QWidget *w = &owner;
    g->setDrawCell([g, b, w](QPainter &p, int col, int row, const QRect &rect, gui::CellState) {
        DrawButtonBarCell(*g, p, col, row, rect, *b, w->isActiveWindow());
    });
    // The owner is the context object, so Qt drops the connection when the owner is destroyed.
    QObject::connect(g, &gui::StringGrid::mouseMoved, w,
                     [g, b](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) { ButtonBarMouseMove(*g, pos.x(), pos.y(), *b); });
    auto click = [g, b, clicked](QPoint pos) {
        // Read before ButtonBarClick, which gets the state by reference and may change it.
        const int hot = b->Hot;
        std::string caption = ButtonBarClick(*g, pos.x(), pos.y(), *b);
        if (!caption.empty() && clicked)
            clicked(caption, hot);
    };
    QObject::connect(g, &gui::StringGrid::mousePressed, w, [g, b, click, onPress](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
        if (button != Qt::LeftButton)
            return;
        ButtonBarMouseDown(*g, *b);
        if (onPress)
            click(pos);
    });
    // A bar reports on the press or on the release, never on both, so one click calls the handler
    // at most once.
    if (!onPress) {
        QObject::connect(g, &gui::StringGrid::mouseReleased, w, [click](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
            if (button == Qt::LeftButton)
                click(pos);
        });
    }
}

} // namespace kv::gui
