#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "shell/screenhost.h"
#include "calendar/dayresults.h"
#include "calendar/daystatistics.h"
#include "platform/gui/stringgrid.h"
#include "platform/look/gridbutton.h"

class QComboBox;

namespace kv::shell {
struct ScreenContext;
}

namespace kv::gui {
class BorderedGradientPanel;
}

namespace kv::calendar {

// One meeting day's results "成績一覧": every race of the day with its first five finishers and its
// payouts, and under them a statistics table of the same day, limited by the surface bar.
class DayResultsWindow : public QWidget, public shell::ScreenWindow {
    Q_OBJECT
public:
    DayResultsWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);

    // Offers the handed-over meetings while the window is being opened for them and shows the first.
    void FormActivate() override;
    // Shows the chosen meeting day, then refreshes the statistics.
    void BX_KaisaiChange();
    // Rebuilds the statistics table of the chosen meeting, statistic and surface.
    void BX_ShukeiChange();
    // Opens the record behind the result grid's current cell.
    void openCurrentCell();
    // A click on the surface bar's button (0 すべて, 1 芝, 2 ダート, 3 障害).
    void chooseSurface(int button);
    // A press on the statistics grid at a point of the grid.
    void statisticsPressed(QPoint pos);

    QComboBox *dayBox() const { return m_days; }
    QComboBox *statisticBox() const { return m_statistic; }
    gui::StringGrid *resultGrid() const { return m_grid; }
    gui::StringGrid *statisticsGrid() const { return m_stats; }
    int surfaceFilter() const { return m_surfaceBar.Hot; }
    int sortColumn() const { return m_sortColumn; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showMeetingDay();
    void refreshStatistics();
    void showStatistics(const std::vector<DayRace> &races);
    [[nodiscard]] std::string selectedMeeting() const;
    // The chosen day's races; says so when they cannot be read.
    [[nodiscard]] std::optional<std::vector<DayRace>> loadSelectedDay() const;
    void drawResultCell(QPainter &painter, int col, int row, const QRect &rect, gui::CellState state);

    const shell::ScreenContext &m_context;
    std::vector<std::string> m_meetingKeys;
    std::vector<DayResultRow> m_rows;
    int m_sortColumn = -1;
    std::array<bool, kStatisticsColumns> m_sortAscending = StatisticsSortAscending();
    bool m_placed = false;
    gui::BorderedGradientPanel *m_back = nullptr;
    gui::StringGrid *m_menuGrid = nullptr;
    gui::StringGrid *m_surfaceGrid = nullptr;
    QComboBox *m_days = nullptr;
    QComboBox *m_statistic = nullptr;
    gui::StringGrid *m_grid = nullptr;
    gui::StringGrid *m_stats = nullptr;
    look::GridButtonState m_menuBar;
    look::GridButtonState m_surfaceBar;
};

} // namespace kv::calendar
