#pragma once

#include <QImage>
#include <QWidget>

#include "shell/screenhost.h"
#include "calendar/raceresult.h"
#include "calendar/resultcommands.h"
#include "calendar/resultgrid.h"
#include "platform/gui/stringgrid.h"
#include "platform/look/gridbutton.h"

class QLabel;
class QLineEdit;

namespace kv::shell {
struct ScreenContext;
}

namespace kv::gui {
class BorderedGradientPanel;
}

namespace kv::race {
class TimeAnalysis;
}

namespace kv::calendar {

class PayoutPictureWidget;

// The race result window: the finishing order with its times, the header picture of the race's
// conditions, the payouts, the lap chart, the pace and the race memo; its bars move to other races,
// replay the race in Qel, open the course analysis and the race card.
class RaceResultWindow : public QWidget, public shell::ScreenWindow {
    Q_OBJECT
public:
    RaceResultWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);
    ~RaceResultWindow() override;

    // Loads the race handed over when the result window's flag is set; otherwise nothing.
    void FormActivate() override;

    const RaceResult &result() const { return m_result; }
    gui::StringGrid *grid() const { return m_grid; }
    QLineEdit *memoEdit() const { return m_memo; }
    // The lap chart as last drawn (I_LapTime); null before a race with laps.
    const QImage &lapImage() const { return m_lapImage; }
    // The bars' commands by caption.
    void runCommand(const std::string &caption);
    void navigate(NavigationStep step);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load(const std::string &raLine);
    void drawCell(QPainter &painter, int col, int row, const QRect &rect, gui::CellState state);
    void drawLapChart(const records::JV_RA &race, const race::TimeAnalysis &analysis, int width);
    void openLinkOfCell();
    void memoChanged();

    const shell::ScreenContext &m_context;
    RaceResult m_result;
    ResultGrid m_rows;
    QImage m_header;
    bool m_selectionEnabled = false;
    bool m_loading = false;
    bool m_placed = false;
    gui::BorderedGradientPanel *m_menu = nullptr;
    gui::StringGrid *m_commandGrid = nullptr;
    gui::StringGrid *m_navigationGrid = nullptr;
    gui::BorderedGradientPanel *m_pace = nullptr;
    QWidget *m_memoPanel = nullptr;
    QLineEdit *m_memo = nullptr;
    PayoutPictureWidget *m_payout = nullptr;
    QWidget *m_resultPanel = nullptr;
    gui::StringGrid *m_grid = nullptr;
    QLabel *m_lapChart = nullptr;
    QImage m_lapImage;
    look::GridButtonState m_commandBar;
    look::GridButtonState m_navigationBar;
};

} // namespace kv::calendar
