#pragma once

#include <array>
#include <string>

#include "lists/horselist.h"
#include "lists/ui/listframe.h"

namespace kv::lists {

class HorseAggregatePanel;

// The horse list ("競走馬リスト"): runs the horse search another screen hands over and lists the
// horses found, one row each. A header press sorts by the column, a cell opens the horse, its
// ancestors, trainer, breeder or owner.
class HorseListWindow : public ListWindowFrame {
    Q_OBJECT

public:
    HorseListWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);

    void SG_KensakuMouseDown(Qt::MouseButton button, QPoint pos) override;
    void sortByColumn(int col);
    void runCommand(const std::string &caption) override;
    // 集計: aggregates the runs of every listed horse and shows the aggregation panel.
    void SB_ShukeiClick();
    // お気に入り: adds every listed horse to the favourites.
    void SB_HListAddClick();

    [[nodiscard]] HorseAggregatePanel *aggregatePanel() const { return m_shukei; }
    [[nodiscard]] int selectedRow() const { return m_selectedRow; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void runRequest(std::vector<std::string> lines) override;
    void drawCell(QPainter &painter, int col, int row, const QRect &rect, unsigned state) override;
    void openLinkOfRow(int row) override;
    void deleteRow(int row) override;
    bool SG_KensakuSelectCell(int col, int row) override;

private:
    void runSearch(const HorseListRequest &request);
    void layOut();
    [[nodiscard]] HorseRow rowCells(int row) const;
    void showCount();

    bool m_listClicked = false;                          // ListClicked
    std::array<bool, kHorseListColumns> m_sortAscending{}; // SortDirections
    int m_selectedRow = -1;                              // SelectedRow

    QWidget *m_splitter = nullptr;               // SP_Kensaku
    HorseAggregatePanel *m_shukei = nullptr;     // P_Shukei
    int m_listHeight = 0;                        // P_Kensaku's height while the panel shows
};

} // namespace kv::lists
