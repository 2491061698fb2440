#pragma once

#include <string>
#include <vector>

#include <QSize>
#include <QString>
#include <QWidget>

#include "platform/look/gridbutton.h"
#include "shell/screenhost.h"
#include "shell/screenkind.h"

class QCheckBox;
class QLabel;
class QPainter;

namespace kv::shell {
struct ScreenContext;
}

namespace kv::gui {
class GradientPanel;
class GradientProgressBar;
class StringGrid;
} // namespace kv::gui

namespace kv::lists {

// What the list windows (the horse list, the race result list) share of their frame: the menu
// panel on top, the result caption panel on it, and the progress panel at the foot with its
// caption, its bar and 中止.
inline constexpr int kListMenuHeight = 40;
inline constexpr int kListProgressHeight = 20;

struct ListProgress {
    gui::GradientPanel *panel = nullptr;         // GP_Progress
    QLabel *caption = nullptr;
    gui::GradientProgressBar *bar = nullptr;     // PB_Bar
    QCheckBox *chushi = nullptr;                 // CB_Chushi
};

// The progress panel, hidden until a search shows it.
[[nodiscard]] ListProgress BuildListProgress(QWidget &window);

// Lays the progress panel along the foot of a window of `width` x `height`.
void LayOutListProgress(const ListProgress &progress, int width, int height);

// The result caption panel "GP_Kekka" on the menu panel at `x`, hidden until a search ends.
[[nodiscard]] gui::GradientPanel *BuildListResultPanel(gui::GradientPanel &menu, int x);

// The lowest y the list's grid may reach: above the progress panel while it shows.
[[nodiscard]] int ListGridBottom(const ListProgress &progress, int height);

// How one list window differs in its frame.
struct ListFrameLook {
    QString title;
    shell::ScreenKind kind;
    QSize minimum;                      // the window's smallest size
    QSize placedMinimum;                // the smallest size placed over the client area
    std::vector<std::string> commands;  // SG_MenuBtn1's captions (Shift-JIS), 80 pixels each
};

// A list window: the look, the menu panel "GP_Menu" with its command bar and result caption, the
// list grid "SG_Kensaku" with one header row, and the progress panel. It places itself over the
// main window's client area at its first activation and runs the request handed over while its
// pending flag is set. What the list shows and what a press on it does stays with the window.
class ListWindowFrame : public QWidget, public shell::ScreenWindow {
public:
    void FormActivate() override;

    // A double click opens the cell's link unless a single click does.
    void SG_KensakuDblClick();
    virtual void SG_KensakuMouseDown(Qt::MouseButton button, QPoint pos) = 0;
    // Delete removes the current row (never the last one).
    void SG_KensakuKeyDown(int key);
    // Opens the screen that the current cell links to.
    void OpenLinkOfCell();
    virtual void runCommand(const std::string &caption) = 0;

    [[nodiscard]] gui::StringGrid *grid() const { return m_grid; }
    [[nodiscard]] QString resultCaption() const;
    [[nodiscard]] int sortColumn() const { return m_sortColumn; }

protected:
    ListWindowFrame(const shell::ScreenContext &context, ListFrameLook look, QWidget *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The request handed over, as its lines.
    virtual void runRequest(std::vector<std::string> lines) = 0;
    virtual void drawCell(QPainter &painter, int col, int row, const QRect &rect, unsigned state) = 0;
    virtual bool SG_KensakuSelectCell(int col, int row) = 0;
    // Opens the screen that the current cell of the data row `row` links to.
    virtual void openLinkOfRow(int row) = 0;
    // Removes the data row `row` (with removeRow) and whatever the window keeps of it.
    virtual void deleteRow(int row) = 0;

    // SG_Kensaku on `parent`, hidden: `columns` columns, `fixedCols` of them fixed, the header row,
    // rows 18 pixels high, the hover selection and Delete wired to the window.
    void buildGrid(QWidget &parent, int fixedCols, int columns);
    // The progress panel; built last so that it lies over the rest.
    void buildProgress();

    // The current data row, or -1.
    [[nodiscard]] int currentDataRow() const;
    // The row Delete removes: the current data row while another is left, or -1.
    [[nodiscard]] int rowToDelete() const;
    // Moves the rows below `row` up over it and drops the last.
    void removeRow(int row);
    // Sorts the list by `col` in the direction `ascending` holds, which flips for the next press.
    void sortBy(int col, bool &ascending);
    // Writes `rows` into the grid from row `first` on, growing it to hold them.
    template <typename Rows> void putRows(int first, const Rows &rows);

    // Back to the search window, which the list covers: the main window's search command, found by
    // its id, run once the dispatcher that opened the list has brought it forward.
    void showSearchWindowAgain();

    const shell::ScreenContext &m_ctx;
    look::GridButtonState m_menuState;           // MenuBarState
    gui::GradientPanel *m_menu = nullptr;        // GP_Menu
    gui::StringGrid *m_menuBtn1 = nullptr;       // SG_MenuBtn1
    gui::GradientPanel *m_kekka = nullptr;       // GP_Kekka
    gui::StringGrid *m_grid = nullptr;           // SG_Kensaku
    ListProgress m_progress;
    int m_sortColumn = -1;                       // SortedColumn

private:
    void setGridRows(int count);
    void setGridCell(int col, int row, const std::string &text);

    ListFrameLook m_look;
    bool m_placed = false;
};

template <typename Rows> void ListWindowFrame::putRows(int first, const Rows &rows)
{
    if (rows.empty())
        return;
    setGridRows(first + static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            setGridCell(static_cast<int>(c), first + static_cast<int>(r), rows[r][c]);
}

} // namespace kv::lists
