#pragma once

#include <QWidget>

#include "shell/screenhost.h"
#include "calendar/dayraces.h"
#include "calendar/monthgrid.h"
#include "platform/gui/stringgrid.h"
#include "platform/look/gridbutton.h"

class QComboBox;
class QToolButton;

namespace kv::shell {
struct ScreenContext;
}

namespace kv::gui {
class BorderedGradientPanel;
}

namespace kv::calendar {

// The race calendar "日程": one year's meeting days by month, the course filter, the two views and
// the races of the chosen day below. Every text and colour comes from the calendar core.
class CalendarWindow : public QWidget, public shell::ScreenWindow {
    Q_OBJECT
public:
    CalendarWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);

    void FormActivate() override {}

    // Rebuilds the month grid for the chosen year, course and view.
    void BX_YearChange();
    // Fills the races of the chosen day (also after a real-time download).
    void ShowRaceList() override;

    gui::StringGrid *monthGrid() const { return m_nittei; }
    gui::StringGrid *raceGrid() const { return m_race; }
    QComboBox *yearBox() const { return m_year; }
    // A click on the view bar's button (0 JRA, 1 local and overseas) or the command bar's.
    void chooseView(int view);
    void runCommand(const std::string &caption);
    void dayDoubleClicked();
    void raceDoubleClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    [[nodiscard]] bool commandsRefused() const;
    [[nodiscard]] DaySelection selectedDay() const;
    void fillMonthGrid(const MonthGrid &grid);
    void drawMonthCell(QPainter &painter, int col, int row, const QRect &rect, gui::CellState state);
    void drawRaceCell(QPainter &painter, int col, int row, const QRect &rect, gui::CellState state);
    void monthPressed(Qt::MouseButton button, QPoint pos);

    const shell::ScreenContext &m_context;
    gui::BorderedGradientPanel *m_back = nullptr;
    gui::StringGrid *m_commandBarGrid = nullptr;
    gui::StringGrid *m_viewBarGrid = nullptr;
    QComboBox *m_year = nullptr;
    QToolButton *m_yearUp = nullptr;
    QToolButton *m_yearDown = nullptr;
    QComboBox *m_course = nullptr;
    gui::StringGrid *m_nittei = nullptr;
    gui::StringGrid *m_race = nullptr;
    std::vector<std::string> m_years;
    std::array<std::array<std::string, kDayRaceColumns>, kDayRaceRows> m_linkKinds;
    int m_sortColumn = -1;
    std::array<bool, kMonthGridColumns> m_sortFlags{};
    bool m_lastDownBelowHeader = true;
    bool m_placed = false;
    look::GridButtonState m_commandBar;
    look::GridButtonState m_viewBar;
};

} // namespace kv::calendar
