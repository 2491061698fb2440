#include "platform/gui/stringgrid.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/gui/canvas.h"
#include "platform/gui/uitext.h"

namespace kv::gui {

StringGrid::StringGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    m_colWidths.assign(static_cast<std::size_t>(m_colCount), m_defaultColWidth);
    m_rowHeights.assign(static_cast<std::size_t>(m_rowCount), m_defaultRowHeight);
    m_cells.assign(static_cast<std::size_t>(m_rowCount), std::vector<std::string>(static_cast<std::size_t>(m_colCount)));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    updateScrollBars();
}

void StringGrid::setColCount(int count)
{
    count = std::max(count, 0);
    m_colCount = count;
    m_colWidths.resize(static_cast<std::size_t>(count), m_defaultColWidth);
    for (auto &r : m_cells)
        r.resize(static_cast<std::size_t>(count));
    m_fixedCols = std::min(m_fixedCols, count);
    setCurrentCell(m_col, m_row);
    updateScrollBars();
    invalidateGrid();
}

void StringGrid::setRowCount(int count)
{
    count = std::max(count, 0);
    m_rowCount = count;
    m_rowHeights.resize(static_cast<std::size_t>(count), m_defaultRowHeight);
    m_cells.resize(static_cast<std::size_t>(count), std::vector<std::string>(static_cast<std::size_t>(m_colCount)));
    m_fixedRows = std::min(m_fixedRows, count);
    setCurrentCell(m_col, m_row);
    updateScrollBars();
    invalidateGrid();
}

void StringGrid::setFixedCols(int count) { setFixedCells(std::clamp(count, 0, m_colCount), m_fixedRows); }

void StringGrid::setFixedRows(int count) { setFixedCells(m_fixedCols, std::clamp(count, 0, m_rowCount)); }

// New fixed cells start the grid over at its first scrolling cell: shown top left and current.
// Without it a grid whose fixed cells went to 0 would keep row or column 0 scrolled away.
void StringGrid::setFixedCells(int cols, int rows)
{
    if (cols == m_fixedCols && rows == m_fixedRows)
        return;
    m_fixedCols = cols;
    m_fixedRows = rows;
    m_leftCol = cols;
    m_topRow = rows;
    setCurrentCell(cols, rows);
    updateScrollBars();
    invalidateGrid();
}

void StringGrid::setDefaultColWidth(int width)
{
    m_defaultColWidth = std::max(width, 0);
    std::fill(m_colWidths.begin(), m_colWidths.end(), m_defaultColWidth);
    updateScrollBars();
    invalidateGrid();
}

void StringGrid::setDefaultRowHeight(int height)
{
    m_defaultRowHeight = std::max(height, 0);
    std::fill(m_rowHeights.begin(), m_rowHeights.end(), m_defaultRowHeight);
    updateScrollBars();
    invalidateGrid();
}

int StringGrid::colWidth(int col) const
{
    return col >= 0 && col < m_colCount ? m_colWidths[static_cast<std::size_t>(col)] : 0;
}

int StringGrid::rowHeight(int row) const
{
    return row >= 0 && row < m_rowCount ? m_rowHeights[static_cast<std::size_t>(row)] : 0;
}

void StringGrid::setColWidth(int col, int width)
{
    if (col < 0 || col >= m_colCount)
        return;
    m_colWidths[static_cast<std::size_t>(col)] = std::max(width, 0);
    updateScrollBars();
    invalidateGrid();
}

void StringGrid::setRowHeight(int row, int height)
{
    if (row < 0 || row >= m_rowCount)
        return;
    m_rowHeights[static_cast<std::size_t>(row)] = std::max(height, 0);
    updateScrollBars();
    invalidateGrid();
}

void StringGrid::setGridLineWidth(int width)
{
    m_lineWidth = std::max(width, 0);
    updateScrollBars();
    invalidateGrid();
}

void StringGrid::setGridLines(bool vertical, bool horizontal)
{
    m_verticalLines = vertical;
    m_horizontalLines = horizontal;
    invalidateGrid();
}

void StringGrid::setGridLineColor(const QColor &colour)
{
    m_lineColour = colour;
    invalidateGrid();
}

void StringGrid::setBackgroundColor(const QColor &colour)
{
    m_background = colour;
    invalidateGrid();
}

void StringGrid::setScrollBarsShown(bool shown)
{
    Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

void StringGrid::setRowSelect(bool on)
{
    m_rowSelect = on;
    invalidateGrid();
}

bool StringGrid::inside(int col, int row) const { return col >= 0 && row >= 0 && col < m_colCount && row < m_rowCount; }

const std::string &StringGrid::cell(int col, int row) const
{
    static const std::string empty;
    if (!inside(col, row))
        return empty;
    return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void StringGrid::setCell(int col, int row, std::string_view sjis)
{
    if (!inside(col, row))
        return;
    m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::string(sjis);
    invalidateCell(col, row);
}

QString StringGrid::cellText(int col, int row) const { return ToQString(cell(col, row)); }

void StringGrid::setCellText(int col, int row, const QString &text) { setCell(col, row, ToSjis(text)); }

std::vector<std::string> StringGrid::columnCells(int col, int fromRow) const
{
    std::vector<std::string> out;
    if (col < 0 || col >= m_colCount)
        return out;
    for (int r = std::max(fromRow, 0); r < m_rowCount; ++r)
        out.push_back(cell(col, r));
    return out;
}

void StringGrid::clearCells()
{
    for (auto &r : m_cells)
        std::fill(r.begin(), r.end(), std::string());
    invalidateGrid();
}

bool StringGrid::reorderRows(int firstRow, const std::vector<std::size_t> &order)
{
    if (firstRow < 0 || static_cast<std::size_t>(m_rowCount - std::min(firstRow, m_rowCount)) < order.size())
        return false;
    std::vector<bool> seen(order.size(), false);
    for (std::size_t i : order) {
        if (i >= order.size() || seen[i])
            return false;
        seen[i] = true;
    }
    auto first = m_cells.begin() + firstRow;
    std::vector<std::vector<std::string>> moved;
    moved.reserve(order.size());
    for (std::size_t i : order)
        moved.push_back(std::move(first[static_cast<std::ptrdiff_t>(i)]));
    std::move(moved.begin(), moved.end(), first);
    invalidateGrid();
    return true;
}

void StringGrid::setDrawCell(DrawCellFunction function)
{
    m_drawCell = std::move(function);
    invalidateGrid();
}

void StringGrid::setCurrentCell(int col, int row)
{
    int c = m_colCount > m_fixedCols ? std::clamp(col, m_fixedCols, m_colCount - 1) : m_fixedCols;
    int r = m_rowCount > m_fixedRows ? std::clamp(row, m_fixedRows, m_rowCount - 1) : m_fixedRows;
    bool changed = c != m_col || r != m_row;
    if (changed) {
        invalidateGrid();
        m_col = c;
        m_row = r;
    }
    if (inside(m_col, m_row))
        ensureVisible(m_col, m_row);
    if (changed)
        emit currentCellChanged(m_col, m_row);
}

CellState StringGrid::cellState(int col, int row) const
{
    CellState state;
    if (col < m_fixedCols || row < m_fixedRows)
        return CellStateFlag::Fixed;
    bool current = col == m_col && row == m_row;
    if (current || (m_rowSelect && row == m_row))
        state |= CellStateFlag::Selected;
    if (current && hasFocus())
        state |= CellStateFlag::Focused;
    return state;
}

void StringGrid::setTopRow(int row)
{
    m_topRow = std::clamp(row, m_fixedRows, std::max(lastTopRow(), m_fixedRows));
    updateScrollBars();
    invalidateGrid();
}

void StringGrid::setLeftCol(int col)
{
    m_leftCol = std::clamp(col, m_fixedCols, std::max(lastLeftCol(), m_fixedCols));
    updateScrollBars();
    invalidateGrid();
}

int StringGrid::fixedWidth() const
{
    int x = 0;
    for (int c = 0; c < m_fixedCols; ++c)
        x += colWidth(c) + m_lineWidth;
    return x;
}

int StringGrid::fixedHeight() const
{
    int y = 0;
    for (int r = 0; r < m_fixedRows; ++r)
        y += rowHeight(r) + m_lineWidth;
    return y;
}

int StringGrid::colLeft(int col) const
{
    if (col < 0 || col >= m_colCount || (col >= m_fixedCols && col < m_leftCol))
        return -1;
    int x = 0;
    if (col < m_fixedCols) {
        for (int c = 0; c < col; ++c)
            x += colWidth(c) + m_lineWidth;
        return x;
    }
    x = fixedWidth();
    for (int c = m_leftCol; c < col; ++c)
        x += colWidth(c) + m_lineWidth;
    return x;
}

int StringGrid::rowTop(int row) const
{
    if (row < 0 || row >= m_rowCount || (row >= m_fixedRows && row < m_topRow))
        return -1;
    int y = 0;
    if (row < m_fixedRows) {
        for (int r = 0; r < row; ++r)
            y += rowHeight(r) + m_lineWidth;
        return y;
    }
    y = fixedHeight();
    int limit = viewport()->height();
    for (int r = m_topRow; r < row; ++r) {
        y += rowHeight(r) + m_lineWidth;
        if (y > limit)
            return y;  // below the view; the caller only compares it
    }
    return y;
}

QRect StringGrid::cellRect(int col, int row) const
{
    int x = colLeft(col);
    int y = rowTop(row);
    if (x < 0 || y < 0)
        return {};
    return {x, y, colWidth(col), rowHeight(row)};
}

bool StringGrid::cellAt(const QPoint &pos, int *col, int *row) const
{
    int foundCol = -1;
    int foundRow = -1;
    auto walk = [](int p, int fixed, int first, int count, int line, auto size) {
        int edge = 0;
        for (int i = 0; i < count; ++i) {
            if (i == fixed)
                i = std::max(first, fixed);
            if (i >= count)
                break;
            int s = size(i);
            if (p >= edge && p < edge + s + line)
                return p < edge + s ? i : -1;
            edge += s + line;
        }
        return -1;
    };
    if (pos.x() >= 0 && pos.y() >= 0) {
        foundCol = walk(pos.x(), m_fixedCols, m_leftCol, m_colCount, m_lineWidth, [this](int c) { return colWidth(c); });
        foundRow = walk(pos.y(), m_fixedRows, m_topRow, m_rowCount, m_lineWidth, [this](int r) { return rowHeight(r); });
    }
    bool hit = foundCol >= 0 && foundRow >= 0;
    if (col != nullptr)
        *col = hit ? foundCol : -1;
    if (row != nullptr)
        *row = hit ? foundRow : -1;
    return hit;
}

void StringGrid::invalidateCell(int col, int row)
{
    QRect r = cellRect(col, row);
    if (!r.isEmpty())
        viewport()->update(r);
}

void StringGrid::invalidateGrid() { viewport()->update(); }

namespace {

// The first scrolling line (row or column) that still fills `room` pixels to the end.
template <typename Size>
int lastFirstLine(int room, int count, int fixed, int lineWidth, Size size)
{
    int i = count - 1;
    int used = 0;
    while (i >= fixed) {
        used += size(i) + lineWidth;
        if (used > room + lineWidth)
            break;
        --i;
    }
    return std::max(i + 1, fixed);
}

} // namespace

int StringGrid::lastTopRow() const
{
    return lastFirstLine(viewport()->height() - fixedHeight(), m_rowCount, m_fixedRows, m_lineWidth,
                         [this](int r) { return rowHeight(r); });
}

int StringGrid::lastLeftCol() const
{
    return lastFirstLine(viewport()->width() - fixedWidth(), m_colCount, m_fixedCols, m_lineWidth,
                         [this](int c) { return colWidth(c); });
}

int StringGrid::visibleRows() const
{
    int room = viewport()->height() - fixedHeight();
    int n = 0;
    for (int r = m_topRow; r < m_rowCount; ++r) {
        room -= rowHeight(r) + m_lineWidth;
        if (room < -m_lineWidth)
            break;
        ++n;
    }
    return std::max(n, 1);
}

void StringGrid::updateScrollBars()
{
    m_syncingScrollBars = true;
    int lastTop = lastTopRow();
    int lastLeft = lastLeftCol();
    m_topRow = std::clamp(m_topRow, m_fixedRows, std::max(lastTop, m_fixedRows));
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, std::max(lastLeft, m_fixedCols));
    verticalScrollBar()->setRange(0, lastTop - m_fixedRows);
    verticalScrollBar()->setPageStep(visibleRows());
    verticalScrollBar()->setValue(m_topRow - m_fixedRows);
    horizontalScrollBar()->setRange(0, lastLeft - m_fixedCols);
    horizontalScrollBar()->setPageStep(1);
    horizontalScrollBar()->setValue(m_leftCol - m_fixedCols);
    m_syncingScrollBars = false;
}

void StringGrid::scrollContentsBy(int, int)
{
    if (m_syncingScrollBars)
        return;
    m_topRow = m_fixedRows + verticalScrollBar()->value();
    m_leftCol = m_fixedCols + horizontalScrollBar()->value();
    invalidateGrid();
}

void StringGrid::ensureVisible(int col, int row)
{
    // A grid that has no room yet (not laid out) scrolls nowhere.
    if (viewport()->height() <= fixedHeight() || viewport()->width() <= fixedWidth())
        return;
    const int top = m_topRow;
    const int left = m_leftCol;
    if (row >= m_fixedRows) {
        if (row < m_topRow)
            m_topRow = row;
        while (m_topRow < row && rowTop(row) + rowHeight(row) > viewport()->height())
            ++m_topRow;
    }
    if (col >= m_fixedCols) {
        if (col < m_leftCol)
            m_leftCol = col;
        while (m_leftCol < col && colLeft(col) + colWidth(col) > viewport()->width())
            ++m_leftCol;
    }
    if (top != m_topRow || left != m_leftCol) {
        updateScrollBars();
        invalidateGrid();
    }
}

void StringGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const int width = viewport()->width();
    const int height = viewport()->height();
    painter.fillRect(QRect(0, 0, width, height), m_background);

    auto drawRow = [&](int row, int y) {
        int x = 0;
        auto drawCol = [&](int col) {
            QRect rect(x, y, colWidth(col), rowHeight(row));
            painter.save();
            painter.setClipRect(rect);
            CellState state = cellState(col, row);
            if (m_drawCell)
                m_drawCell(painter, col, row, rect, state);
            else
                drawDefaultCell(painter, col, row, rect, state);
            painter.restore();
            if (m_lineWidth > 0) {
                if (m_verticalLines)
                    painter.fillRect(QRect(rect.right() + 1, y, m_lineWidth, rect.height() + m_lineWidth), m_lineColour);
                if (m_horizontalLines)
                    painter.fillRect(QRect(x, rect.bottom() + 1, rect.width() + m_lineWidth, m_lineWidth), m_lineColour);
            }
            x += rect.width() + m_lineWidth;
        };
        for (int col = 0; col < m_fixedCols && x < width; ++col)
            drawCol(col);
        for (int col = m_leftCol; col < m_colCount && x < width; ++col)
            drawCol(col);
        return y + rowHeight(row) + m_lineWidth;
    };
    int y = 0;
    for (int row = 0; row < m_fixedRows && y < height; ++row)
        y = drawRow(row, y);
    for (int row = m_topRow; row < m_rowCount && y < height; ++row)
        y = drawRow(row, y);
}

void StringGrid::drawDefaultCell(QPainter &painter, int col, int row, const QRect &rect, CellState state) const
{
    QColor fill = state.testFlag(CellStateFlag::Fixed) ? QColor(240, 240, 240)
        : state.testFlag(CellStateFlag::Selected)      ? QColor(0, 120, 215)
                                                       : QColor(255, 255, 255);
    painter.fillRect(rect, fill);
    painter.setPen(state.testFlag(CellStateFlag::Selected) ? Qt::white : Qt::black);
    CanvasTextOut(painter, rect.left() + 2, rect.top() + 2, cellText(col, row));
}

void StringGrid::handlePress(QMouseEvent *event)
{
    QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        int c = -1;
        int r = -1;
        if (cellAt(pos, &c, &r) && c >= m_fixedCols && r >= m_fixedRows)
            selectByUser(c, r);
    }
    emit mousePressed(event->button(), event->modifiers(), pos);
}

void StringGrid::selectByUser(int col, int row)
{
    if (m_selectCell && !m_selectCell(col, row))
        return;
    setCurrentCell(col, row);
}

void StringGrid::mousePressEvent(QMouseEvent *event) { handlePress(event); }

void StringGrid::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->buttons(), event->modifiers(), event->position().toPoint());
}

void StringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(event->button(), event->modifiers(), event->position().toPoint());
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is still a press for the bars and the selection.
    handlePress(event);
    int c = -1;
    int r = -1;
    if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint(), &c, &r))
        emit cellDoubleClicked(c, r);
}

void StringGrid::keyPressEvent(QKeyEvent *event)
{
    int c = m_col;
    int r = m_row;
    switch (event->key()) {
    case Qt::Key_Up:
        --r;
        break;
    case Qt::Key_Down:
        ++r;
        break;
    case Qt::Key_Left:
        --c;
        break;
    case Qt::Key_Right:
        ++c;
        break;
    case Qt::Key_PageUp:
        r -= visibleRows();
        break;
    case Qt::Key_PageDown:
        r += visibleRows();
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int cc = m_colCount > m_fixedCols ? std::clamp(c, m_fixedCols, m_colCount - 1) : m_fixedCols;
    const int rr = m_rowCount > m_fixedRows ? std::clamp(r, m_fixedRows, m_rowCount - 1) : m_fixedRows;
    selectByUser(cc, rr);
}

void StringGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void StringGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    invalidateGrid();
}

void StringGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    invalidateGrid();
}

} // namespace kv::gui
