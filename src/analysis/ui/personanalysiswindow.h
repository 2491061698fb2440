#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "analysis/personanalysis.h"
#include "analysis/persontallies.h"
#include "shell/screenhost.h"
#include "platform/gui/stringgrid.h"

class QCheckBox;
class QComboBox;
class QSplitter;

namespace kv::shell {
struct ScreenContext;
}

namespace kv::gui {
class CommandBar;
class BorderedGradientPanel;
class GradientProgressBar;
} // namespace kv::gui

namespace kv::analysis {

// The trainer analysis (調教師成績分析) and the jockey analysis (騎手成績分析): one person's runs
// over a chosen period, listed (with the stable's horses for a trainer) and tallied by category.
// The two windows differ only in their subject.
class PersonAnalysisWindow : public QWidget, public shell::ScreenWindow {
    Q_OBJECT

public:
    PersonAnalysisWindow(const shell::ScreenContext &context, AnalysisSubject subject, QWidget *parent);
    ~PersonAnalysisWindow() override;

    // Analyses the person handed over while the window's pending flag is set.
    void FormActivate() override;
    // Another period: the same person again.
    void CB_BunsekiChange();
    // Why the tally table is rebuilt: a category or the counts box sorts a keyed table by rate.
    enum class Rebuild { Analysis, Category, RateBar, Resize };
    void CB_ShukeiChange(Rebuild cause);
    // Opens the record of the grid's current cell.
    void OpenLinkOfCell(gui::StringGrid &grid);

    [[nodiscard]] AnalysisSubject subject() const { return m_subject; }
    [[nodiscard]] gui::StringGrid *horseGrid() const { return m_horse; }  // trainer only
    [[nodiscard]] gui::StringGrid &runsGrid() const { return *m_seiseki; }
    [[nodiscard]] gui::StringGrid &tallyGrid() const { return *m_shukei; }
    [[nodiscard]] QWidget &tallyPanel() const { return *m_shukeiPanel; }
    [[nodiscard]] QComboBox &periodBox() const { return *m_bunseki; }
    [[nodiscard]] QComboBox &categoryBox() const { return *m_shukeiBox; }
    [[nodiscard]] QCheckBox &countsBox() const { return *m_kazu; }
    [[nodiscard]] QCheckBox &cancelBox() const { return *m_chushi; }
    [[nodiscard]] gui::CommandBar &rateBar() const { return *m_rituBtn; }
    [[nodiscard]] gui::BorderedGradientPanel &namePanel() const { return *m_name; }
    [[nodiscard]] gui::BorderedGradientPanel &figuresPanel() const { return *m_info; }
    [[nodiscard]] const TallyTable &table() const { return m_table; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct GridState {
        int markedRow = 0;
        int sortColumn = -1;
        std::vector<bool> ascending;
        bool clicked = false;
    };

    void buildTopBar();
    void buildBody();
    void buildTallyPanel();
    void placeOnce();
    void runCommand(const std::string &caption);
    void runAnalysis(const std::string &line);
    void fillGrid(gui::StringGrid &grid, const std::vector<GridRow> &rows);
    void writeHeader(gui::StringGrid &grid, const std::vector<GridColumn> &columns);
    void resetGridState();
    [[nodiscard]] GridState &stateOf(const gui::StringGrid &grid);
    [[nodiscard]] bool isHorseGrid(const gui::StringGrid &grid) const { return &grid == m_horse; }
    void drawGridCell(gui::StringGrid &grid, QPainter &p, int col, int row, const QRect &rect, gui::CellState state);
    void drawTallyCell(QPainter &p, int col, int row, const QRect &rect);
    void gridPressed(gui::StringGrid &grid, Qt::MouseButton button, QPoint pos);
    void gridMoved(gui::StringGrid &grid, Qt::MouseButtons buttons, QPoint pos);
    void tallyPressed(QPoint pos);
    void applyDeferredResize();
    void setTallyWidth(int width);
    [[nodiscard]] shell::ScreenKind kind() const;

    const shell::ScreenContext &m_ctx;
    AnalysisSubject m_subject;
    PersonTallies m_tallies;
    TallyTable m_table;
    std::string m_code;         // the analysed person's
    bool m_placed = false;
    bool m_resizePending = false;
    int m_tallySortColumn = -1;
    int m_tallySortToggle = 0;
    GridState m_horseState;
    GridState m_runsState;

    gui::BorderedGradientPanel *m_back = nullptr;      // GP_Back
    gui::CommandBar *m_menuBtn = nullptr;          // SG_MenuBtn
    gui::BorderedGradientPanel *m_name = nullptr;      // GP_CName / GP_KName
    gui::BorderedGradientPanel *m_info = nullptr;      // GP_KyushaInfo / GP_KishuInfo
    QComboBox *m_bunseki = nullptr;                // CB_Bunseki
    QSplitter *m_splitter = nullptr;               // SP_Kyusha (trainer)
    gui::StringGrid *m_horse = nullptr;            // SG_Horse (trainer)
    QWidget *m_bottom = nullptr;                   // P_Bottom
    gui::StringGrid *m_seiseki = nullptr;          // SG_Seiseki
    QWidget *m_shukeiPanel = nullptr;              // P_Shukei
    QWidget *m_shukeiTop = nullptr;                // P_ShukeiTop
    QComboBox *m_shukeiBox = nullptr;              // CB_Shukei
    QCheckBox *m_kazu = nullptr;                   // CB_Kazu
    gui::CommandBar *m_rituBtn = nullptr;          // SG_RituBtn
    gui::StringGrid *m_shukei = nullptr;           // SG_Shukei
    gui::BorderedGradientPanel *m_progress = nullptr;  // GP_Progress
    gui::GradientProgressBar *m_bar = nullptr;   // PB_Bar
    QCheckBox *m_chushi = nullptr;                 // CB_Chushi
};

} // namespace kv::analysis
