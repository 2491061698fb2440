#pragma once

#include <array>
#include <string>

#include <QWidget>

#include "lists/ui/listframe.h"
#include "shell/screenhost.h"
#include "lists/horselist.h"
#include "platform/look/gridbutton.h"

class QCheckBox;
class QLabel;

namespace kv::shell {
struct ScreenContext;
}

namespace kv::gui {
class StringGrid;
class GradientPanel;
class GradientProgressBar;
} // namespace kv::gui

namespace kv::lists {

class HorseAggregatePanel;

// The horse list ("競走馬リスト"): runs the horse search another screen hands over and lists the
// horses found, one row each. A header press sorts by the column, a cell opens the horse, its
// ancestors, trainer, breeder or owner.
class HorseListWindow : public QWidget, public shell::ScreenWindow {
    Q_OBJECT

public:
    HorseListWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);

    // Runs the waiting request while the list's flag is set.
    void FormActivate() override;

    void SG_KensakuMouseDown(Qt::MouseButton button, QPoint pos);
    void SG_KensakuDblClick();
    void OpenLinkOfCell();
    void sortByColumn(int col);
    void SG_KensakuKeyDown(int key);
    void runCommand(const std::string &caption);
    // 集計: aggregates the runs of every listed horse and shows the aggregation panel.
    void SB_ShukeiClick();
    // お気に入り: adds every listed horse to the favourites.
    void SB_HListAddClick();

    [[nodiscard]] gui::StringGrid *grid() const { return m_grid; }
    [[nodiscard]] HorseAggregatePanel *aggregatePanel() const { return m_shukei; }
    [[nodiscard]] QString resultCaption() const;
    [[nodiscard]] int sortColumn() const { return m_sortColumn; }
    [[nodiscard]] int selectedRow() const { return m_selectedRow; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeOnce();
    void runSearch(const HorseListRequest &request);
    void showSearchWindowAgain();
    void layOut();
    void drawCell(QPainter &painter, int col, int row, const QRect &rect, unsigned state);
    [[nodiscard]] HorseRow rowCells(int row) const;
    void showCount();

    const shell::ScreenContext &m_ctx;
    bool m_placed = false;

    bool m_listClicked = false;                          // ListClicked
    std::array<bool, kHorseListColumns> m_sortAscending{}; // SortDirections
    int m_sortColumn = -1;                               // SortedColumn
    int m_selectedRow = -1;                              // SelectedRow

    look::GridButtonState m_menuState;                          // MenuBarState

    gui::GradientPanel *m_menu = nullptr;      // GP_Menu
    gui::StringGrid *m_menuBtn1 = nullptr;       // SG_MenuBtn1
    gui::GradientPanel *m_kekka = nullptr;     // GP_Kekka
    gui::StringGrid *m_grid = nullptr;           // SG_Kensaku
    QWidget *m_splitter = nullptr;               // SP_Kensaku
    HorseAggregatePanel *m_shukei = nullptr;     // P_Shukei
    int m_listHeight = 0;                        // P_Kensaku's height while the panel shows
    gui::GradientPanel *m_progress = nullptr;  // GP_Progress
    QLabel *m_progressCaption = nullptr;
    gui::GradientProgressBar *m_bar = nullptr; // PB_Bar
    QCheckBox *m_chushi = nullptr;               // CB_Chushi
    ListProgress m_progressParts;
};

} // namespace kv::lists
