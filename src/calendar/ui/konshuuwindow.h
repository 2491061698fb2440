#pragma once

#include <QWidget>

#include "app/screenhost.h"
#include "calendar/weekraces.h"
#include "platform/gui/stringgrid.h"
#include "platform/look/gridbutton.h"

class QComboBox;
class QLineEdit;

namespace kv::app {
struct ScreenContext;
}

namespace kv::gui {
class TGradationPanelBL;
}

namespace kv::calendar {

// This week's races "レース一覧": the week's meeting days, and for the chosen day the races of up to
// three racecourses side by side with each meeting's weather and going.
class KonshuuWindow : public QWidget, public app::ScreenWindow {
    Q_OBJECT
public:
    KonshuuWindow(const app::ScreenContext &context, QWidget *parent = nullptr);

    // Lists the meetings handed over while the window is being opened for them.
    void FormActivate() override;
    // Builds the race list of the chosen day.
    void BX_KaisaiChange();

    QComboBox *dayBox() const { return m_days; }
    gui::StringGrid *grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildRaceList();
    void drawCell(QPainter &painter, int col, int row, const QRect &rect, gui::CellState state);
    void runCommand(const std::string &caption);

    const app::ScreenContext &m_context;
    std::vector<std::string> m_kensakuLines;
    std::string m_meetingKeys;
    std::vector<std::string> m_dayItems;
    std::array<bool, 3> m_groupHasRaces{true, true, true};
    bool m_placed = false;
    gui::TGradationPanelBL *m_back = nullptr;
    gui::StringGrid *m_menuGrid1 = nullptr;
    gui::StringGrid *m_menuGrid2 = nullptr;
    QComboBox *m_days = nullptr;
    QComboBox *m_mode = nullptr;
    QLineEdit *m_search = nullptr;
    std::array<gui::TGradationPanelBL *, 3> m_going{};
    gui::StringGrid *m_grid = nullptr;
    look::TGridBtn m_menuBar1;
    look::TGridBtn m_menuBar2;
};

} // namespace kv::calendar
