#pragma once

#include <array>
#include <string>
#include <string_view>

#include <QImage>

#include "lists/raceaggregates.h"
#include "lists/racesearch.h"
#include "lists/ui/listframe.h"

class QCheckBox;
class QLabel;
class QSplitter;

namespace kv::lists {

class AggregateTabBar;

// The race result list ("レース成績リスト"): runs the race search another screen hands over and
// lists the races (one row each) or the runs of horses in them. A header press sorts by the
// column, a cell opens the race, horse, jockey or trainer it names.
class RaceResultListWindow : public ListWindowFrame {
    Q_OBJECT

public:
    RaceResultListWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);

    // Press on the grid: a header sorts, a data row arms the links.
    void SG_KensakuMouseDown(Qt::MouseButton button, QPoint pos) override;
    void sortByColumn(int col);
    void runCommand(const std::string &caption) override;

    [[nodiscard]] bool horseUnit() const { return m_horseUnit; }
    [[nodiscard]] int markCount() const { return m_markCount; }
    [[nodiscard]] QLabel *lapPicture() const { return m_lapTime; }
    [[nodiscard]] QCheckBox *startAtOrigin() const { return m_genten; }

    // Cell selection: column 0 of a race-unit list marks or unmarks the race for the lap picture.
    bool SG_KensakuSelectCell(int col, int row) override;
    // Redraws the lap picture from the marked races while it is shown; with no marked race left
    // the picture is cleared.
    void DrawLapPicture();

    // 集計: after "再集計を行います。" when the aggregates are shown, clears them and adds the
    // listed races or runs again, then shows the selected tab.
    void SB_ShukeiClick();
    // Rebuilds the aggregate table of the selected tab; `sender` names the caller ("Tab_Shukei",
    // "SB_Shukei", "SB_SS" for the rate bar, "FormActivate", "FormResize").
    void Tab_ShukeiChange(std::string_view sender);
    // A rate of the rate bar: 0 勝率, 1 連対, 2 複勝.
    void selectRate(int rate);

    [[nodiscard]] gui::StringGrid *aggregateGrid() const { return m_shukeiGrid; }
    [[nodiscard]] AggregateTabBar *aggregateTabs() const { return m_tabs; }
    [[nodiscard]] QWidget *aggregatePanel() const { return m_shukeiPanel; }
    [[nodiscard]] const RaceAggregates &aggregates() const { return m_aggregates; }
    [[nodiscard]] int rateMode() const { return m_rateMode; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void runRequest(std::vector<std::string> lines) override;
    void drawCell(QPainter &painter, int col, int row, const QRect &rect, unsigned state) override;
    void openLinkOfRow(int row) override;
    void deleteRow(int row) override;

private:
    void runSearch(const RListRequest &request);
    void setColumns();
    void layOut();
    void drawAggregateCell(QPainter &painter, int col, int row, const QRect &rect);
    // The first time the aggregates are shown beside the list: the list takes the upper half.
    void showAggregatePanel();
    void fitAggregateColumns();
    void layOutAggregatePanel();
    [[nodiscard]] ResultRow rowCells(int row) const;

    bool m_horseUnit = false;      // HorseUnit
    bool m_linkArmed = false;      // LinkArmed
    bool m_nameColumnPressed = false;
    std::array<bool, kHorseColumns> m_sortAscending{};
    int m_selectedRow = -1;
    bool m_selectArmed = false;    // SelectArmed
    bool m_markArmed = false;      // MarkArmed
    int m_markCount = 0;
    std::array<bool, 5> m_markUsed{};
    QImage m_lapImage;

    look::GridButtonState m_bar1;
    look::GridButtonState m_bar2;

    RaceAggregates m_aggregates;
    RaceAggregateTable m_table;          // the table shown, as BuildRaceAggregateTable made it
    int m_rateMode = 1;

    gui::StringGrid *m_menuBtn2 = nullptr;        // SG_MenuBtn2
    QCheckBox *m_genten = nullptr;                // CB_Genten
    QLabel *m_lapTime = nullptr;                  // I_LapTime
    QSplitter *m_splitter = nullptr;              // SP_Kensaku between the list and the aggregates
    QWidget *m_shukeiPanel = nullptr;             // P_Shukei
    gui::GradientPanel *m_shukeiMenu = nullptr;   // GP_Shukei
    gui::StringGrid *m_rituBtn = nullptr;         // SG_RituBtn
    AggregateTabBar *m_tabs = nullptr;              // Tab_Shukei
    gui::StringGrid *m_shukeiGrid = nullptr;      // SG_Shukei
};

} // namespace kv::lists
