#pragma once

#include <array>
#include <memory>

#include <QWidget>

#include "lists/aggregatetabs.h"
#include "lists/horseaggregation.h"
#include "platform/gui/stringgrid.h"
#include "platform/look/gridbutton.h"

namespace kv::shell {
struct ScreenContext;
}
namespace kv::gui {
class GradientPanel;
}

namespace kv::lists {

class AggregateTabBar;

// The horse list's aggregation panel (P_Shukei): the rate bar "勝率" "連対" "複勝", the tabs of
// the aggregate tables and the graded grid (重賞成績), with its sort and its links to the race,
// the jockey and the horse.
class HorseAggregatePanel : public QWidget {
    Q_OBJECT

public:
    HorseAggregatePanel(const shell::ScreenContext &context, QWidget *parent);
    ~HorseAggregatePanel() override;

    // Takes a finished aggregation: fills the graded grid when it found graded runs (otherwise
    // the old rows stay, unshown), then shows the table of the current tab.
    void showAggregation(HorseAggregation aggregation);

    // Builds the table of the current tab (the graded grid on 重賞成績).
    void Tab_ShukeiChange();
    void selectTab(AggregateTab tab);
    // The rate bar's button: 0 勝率, 1 連対, 2 複勝.
    void selectRate(int rate);
    void SG_GradeMouseDown(Qt::MouseButton button, QPoint pos);
    void sortGradeByColumn(int col);

    [[nodiscard]] AggregateTab currentTab() const { return m_tab; }
    [[nodiscard]] int rate() const { return m_rateState.Hot; }
    [[nodiscard]] const HorseAggregation &aggregation() const { return *m_aggregation; }
    [[nodiscard]] const AggregateTable &table() const { return m_table; }
    [[nodiscard]] gui::StringGrid *tableGrid() const { return m_shukei; }
    [[nodiscard]] gui::StringGrid *gradeGrid() const { return m_grade; }
    [[nodiscard]] gui::StringGrid *rateBar() const { return m_rituBtn; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();
    void fillGradeGrid();
    void drawTableCell(QPainter &painter, int col, int row, const QRect &rect);
    void drawGradeCell(QPainter &painter, int col, int row, const QRect &rect, gui::CellState state);
    [[nodiscard]] GradeRow gradeRow(int row) const;

    const shell::ScreenContext &m_ctx;
    std::unique_ptr<HorseAggregation> m_aggregation; // RunStats and GradedRuns
    AggregateTable m_table;
    AggregateTab m_tab = AggregateTab::All;

    look::GridButtonState m_rateState;                  // RateBarState
    std::array<bool, kGradeColumns> m_gradeAscending{}; // GradeSortDirections
    int m_gradeSortedColumn = -1;                       // GradeSortedColumn
    bool m_gradeClicked = false;                        // GradeClicked

    gui::GradientPanel *m_head = nullptr; // GP_Shukei
    gui::StringGrid *m_rituBtn = nullptr; // SG_RituBtn
    AggregateTabBar *m_tabs = nullptr;  // Tab_Shukei
    gui::StringGrid *m_shukei = nullptr;  // SG_Shukei
    gui::StringGrid *m_grade = nullptr;   // SG_Grade
};

} // namespace kv::lists
