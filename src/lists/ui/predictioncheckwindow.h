#pragma once

#include <string>
#include <vector>

#include <QWidget>

#include "lists/checktallies.h"
#include "lists/predictioncheck.h"
#include "platform/gui/stringgrid.h"
#include "shell/screenhost.h"

class QCheckBox;
class QLabel;

namespace kv::shell {
struct ScreenContext;
}

namespace kv::gui {
class BorderedGradientPanel;
class GradientProgressBar;
} // namespace kv::gui

namespace kv::lists {

// The prediction check ("予想検証"): the program's own prediction over the past races that pass
// the search window's race conditions, with its hits, tickets, stakes and returns by category
// and bet kind. The table's visible rows are refreshed while the check runs; 中止 stops it and
// keeps the races checked so far.
class PredictionCheckWindow : public QWidget, public shell::ScreenWindow {
    Q_OBJECT

public:
    PredictionCheckWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);

    // Runs the waiting request while the check's flag is set.
    void FormActivate() override;

    [[nodiscard]] gui::StringGrid *grid() const { return m_grid; }
    [[nodiscard]] QCheckBox *cancelBox() const { return m_chushi; }
    [[nodiscard]] QString progressCaption() const;
    [[nodiscard]] const CheckTallies &tallies() const { return m_tallies; }
    // The prediction each checked race gets: the engine unless a test gives its own.
    void setPrediction(CheckPredictFunction predict) { m_predict = std::move(predict); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeOnce();
    void layOut();
    void runCheck(std::vector<std::string> lines);
    void setUpGrid();
    // The six rows of one category from its tallies.
    void writeCategory(int category);
    void refreshVisible();
    void SG_YosouDrawCell(QPainter &painter, int col, int row, const QRect &rect, gui::CellState state);

    const shell::ScreenContext &m_ctx;
    bool m_placed = false;
    CheckTallies m_tallies;
    CheckPredictFunction m_predict;

    gui::BorderedGradientPanel *m_menu = nullptr;      // GP_Menu
    QWidget *m_grids = nullptr;                         // P_Grids
    gui::StringGrid *m_grid = nullptr;                  // SG_Yosou
    gui::BorderedGradientPanel *m_progress = nullptr;  // GP_Progress
    QLabel *m_progressCaption = nullptr;
    gui::GradientProgressBar *m_bar = nullptr;          // PB_Bar
    QCheckBox *m_chushi = nullptr;                      // CB_Chushi
};

} // namespace kv::lists
