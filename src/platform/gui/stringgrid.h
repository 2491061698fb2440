#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractScrollArea>
#include <QColor>
#include <QFlags>

// The string grid of every screen: cells hold texts (Shift-JIS, as the core makes them), columns
// and rows have their own widths and heights, the first rows and columns can be fixed (headers
// that stay while the rest scrolls), and a draw-cell function paints each cell. Mouse events come
// with positions in the grid's own coordinates; cellAt turns them into cells.
namespace kv::gui {

enum class CellStateFlag {
    Selected = 0x1,  // inside the selection (the current cell, or its row when rows are selected)
    Focused = 0x2,   // the current cell of a grid that has the focus
    Fixed = 0x4,     // a cell of the fixed rows or columns
};
Q_DECLARE_FLAGS(CellState, CellStateFlag)

class StringGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Paints one cell into `rect` (viewport coordinates; the painter is clipped to it).
    using DrawCellFunction = std::function<void(QPainter &painter, int col, int row, const QRect &rect, CellState state)>;

    explicit StringGrid(QWidget *parent = nullptr);

    [[nodiscard]] int colCount() const { return m_colCount; }
    [[nodiscard]] int rowCount() const { return m_rowCount; }
    [[nodiscard]] int fixedCols() const { return m_fixedCols; }
    [[nodiscard]] int fixedRows() const { return m_fixedRows; }
    // Cells keep their texts when the grid grows or shrinks; new columns and rows take the
    // default width and height.
    void setColCount(int count);
    void setRowCount(int count);
    // A change of the fixed cells scrolls back to the first scrolling cell and makes it current.
    void setFixedCols(int count);
    void setFixedRows(int count);

    // Sets the width (height) of every column (row) and of the ones added later.
    void setDefaultColWidth(int width);
    void setDefaultRowHeight(int height);
    [[nodiscard]] int colWidth(int col) const;
    [[nodiscard]] int rowHeight(int row) const;
    void setColWidth(int col, int width);
    void setRowHeight(int row, int height);

    // Lines between the cells, 0 for none.
    [[nodiscard]] int gridLineWidth() const { return m_lineWidth; }
    void setGridLineWidth(int width);
    void setGridLines(bool vertical, bool horizontal);
    void setGridLineColor(const QColor &colour);
    // The colour of the area beyond the last column and row.
    void setBackgroundColor(const QColor &colour);
    void setScrollBarsShown(bool shown);
    // Whole rows are selected instead of single cells.
    void setRowSelect(bool on);

    // Shift-JIS text of a cell; an empty text outside the grid.
    [[nodiscard]] const std::string &cell(int col, int row) const;
    void setCell(int col, int row, std::string_view sjis);
    [[nodiscard]] QString cellText(int col, int row) const;
    void setCellText(int col, int row, const QString &text);
    // The texts of one column from `fromRow` down.
    [[nodiscard]] std::vector<std::string> columnCells(int col, int fromRow) const;
    void clearCells();
    // Moves whole rows: row firstRow + i takes what row firstRow + order[i] held. Does nothing
    // (and returns false) unless `order` is a permutation of rows inside the grid.
    bool reorderRows(int firstRow, const std::vector<std::size_t> &order);

    // Without a function the grid draws plain cells itself.
    void setDrawCell(DrawCellFunction function);

    // Asked when a click or a key selects (col, row), the current cell included; false keeps
    // the current cell where it is. Moves made by setCurrentCell are not asked.
    using SelectCellFunction = std::function<bool(int col, int row)>;
    void setSelectCell(SelectCellFunction function) { m_selectCell = std::move(function); }

    [[nodiscard]] int col() const { return m_col; }
    [[nodiscard]] int row() const { return m_row; }
    // Moves the current cell (outside the fixed cells) and scrolls it into view.
    void setCurrentCell(int col, int row);
    // Selects (col, row) as a click would: the select function is asked first.
    void selectByUser(int col, int row);
    [[nodiscard]] CellState cellState(int col, int row) const;

    // First scrolling row and column shown.
    [[nodiscard]] int topRow() const { return m_topRow; }
    [[nodiscard]] int leftCol() const { return m_leftCol; }
    void setTopRow(int row);
    void setLeftCol(int col);

    // The rectangle of a cell (without its grid lines) in viewport coordinates; empty when the
    // cell is scrolled out of view or outside the grid.
    [[nodiscard]] QRect cellRect(int col, int row) const;
    // The cell under a point; false (and -1, -1) when there is none.
    bool cellAt(const QPoint &pos, int *col, int *row) const;

    void invalidateCell(int col, int row);
    void invalidateGrid();

signals:
    // Positions are in viewport coordinates. A press moves the current cell first.
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void cellDoubleClicked(int col, int row);
    void currentCellChanged(int col, int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setFixedCells(int cols, int rows);
    [[nodiscard]] bool inside(int col, int row) const;
    [[nodiscard]] int colLeft(int col) const;  // -1 when not shown
    [[nodiscard]] int rowTop(int row) const;
    [[nodiscard]] int fixedWidth() const;
    [[nodiscard]] int fixedHeight() const;
    [[nodiscard]] int lastTopRow() const;
    [[nodiscard]] int lastLeftCol() const;
    [[nodiscard]] int visibleRows() const;
    void updateScrollBars();
    void ensureVisible(int col, int row);
    void handlePress(QMouseEvent *event);
    void drawDefaultCell(QPainter &painter, int col, int row, const QRect &rect, CellState state) const;

    int m_colCount = 5;
    int m_rowCount = 5;
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;
    std::vector<std::vector<std::string>> m_cells;  // [row][col]
    int m_lineWidth = 1;
    bool m_verticalLines = true;
    bool m_horizontalLines = true;
    QColor m_lineColour{192, 192, 192};
    QColor m_background{255, 255, 255};
    bool m_rowSelect = false;
    int m_col = 1;
    int m_row = 1;
    int m_topRow = 1;
    int m_leftCol = 1;
    bool m_syncingScrollBars = false;
    DrawCellFunction m_drawCell;
    SelectCellFunction m_selectCell;
};

} // namespace kv::gui

Q_DECLARE_OPERATORS_FOR_FLAGS(kv::gui::CellState)
