#pragma once

#include <QRect>

#include <array>
#include <string>
#include <vector>

#include <QWidget>

#include "analysis/courseconditions.h"
#include "analysis/coursesearch.h"
#include "shell/screenhost.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QSplitter;
class QLabel;

namespace kv::shell {
struct ScreenContext;
}

namespace kv::gui {
class CommandBar;
class StringGrid;
class BorderedGradientPanel;
class GradientProgressBar;
} // namespace kv::gui

namespace kv::analysis {

// Rows of the tally: a line of text (the grid font's 9 points from the cell's text offset take
// at most 16 pixels) and, below it, the band of the bars.
inline constexpr int kTallyRowHeight = 28;
inline constexpr int kTallyBarTop = 20;

// The band of a tally cell that its bars fill: below the line of text to the cell's last pixel
// row but one.
[[nodiscard]] QRect TallyBarBand(const QRect &cell);

// The course analysis ("コース分析"): the races of a racecourse, surface, distance, field size and
// going over a period, with their chosen runners and tallies by draw, running style, corner
// positions, popularity, jockey, trainer and payout kind. Opened from the menu it shows the saved
// conditions and waits for "検索"; opened with a course key it searches that course at once.
class CourseAnalysisWindow : public QWidget, public shell::ScreenWindow {
    Q_OBJECT

public:
    CourseAnalysisWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);
    ~CourseAnalysisWindow() override;

    void FormActivate() override;
    // "検索": saves the conditions when no course key was given, then searches.
    void SB_SearchClick();
    // Rebuilds the tally table from the counters of the last search.
    void CB_ShukeiChange();

    // The conditions as the controls hold them.
    [[nodiscard]] CourseConditions conditions() const;
    void setConditions(const CourseConditions &c);

    [[nodiscard]] gui::StringGrid &raceGrid() const { return *m_raceGrid; }
    [[nodiscard]] gui::StringGrid &runnerGrid() const { return *m_runnerGrid; }
    [[nodiscard]] gui::StringGrid &tallyGrid() const { return *m_tallyGrid; }
    [[nodiscard]] QComboBox &categoryBox() const { return *m_category; }
    [[nodiscard]] QComboBox &courseBox() const { return *m_course; }
    [[nodiscard]] QCheckBox &countsBox() const { return *m_counts; }
    [[nodiscard]] gui::CommandBar &rateBar() const { return *m_rateBar; }
    [[nodiscard]] QWidget &tallyPanel() const { return *m_tallyPanel; }
    [[nodiscard]] const CourseSearchResult &result() const { return m_result; }
    [[nodiscard]] const std::string &courseKey() const { return m_courseKey; }
    // Follows the link of the grid's current cell.
    void openLinkOfCell(const gui::StringGrid &grid);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildConditionBar();
    void buildTallyPanel();
    void runCommand(const std::string &caption);
    void enableControls();
    void fillGrids();
    void layoutPanels();
    void sortGrid(gui::StringGrid &grid, int col, int &sortedColumn, std::vector<bool> &ascending);
    void drawRaceCell(QPainter &p, int col, int row, const QRect &rect, int state);
    void drawRunnerCell(QPainter &p, int col, int row, const QRect &rect, int state);
    void drawTallyCell(QPainter &p, int col, int row, const QRect &rect, int state);
    void markRunnerRow(int row);
    void headerPress(gui::StringGrid &grid, QPoint pos);
    [[nodiscard]] int tallyCategory() const;

    const shell::ScreenContext &m_context;
    std::string m_courseKey;      // CourseKey: the last key given, empty from the menu
    int m_searchUpperDate = 0;    // SearchUpperDate: today + 1
    CourseSearchResult m_result;
    CourseTallyTable m_table;
    bool m_placed = false;

    gui::BorderedGradientPanel *m_back = nullptr;   // GP_Back
    QComboBox *m_period = nullptr;              // BX_Kikan
    std::array<QSpinBox *, 6> m_dates{};        // from y m d, to y m d
    std::array<QCheckBox *, 4> m_goings{};      // CB_Ryou CB_Yaya CB_Omo CB_Furyou
    QComboBox *m_horse = nullptr;               // BX_Horse
    QSpinBox *m_horseNumber = nullptr;          // SE_Horse
    QComboBox *m_racecourse = nullptr;          // BX_Jyou
    QComboBox *m_surface = nullptr;             // BX_Baba
    QSpinBox *m_distanceFrom = nullptr;
    QSpinBox *m_distanceTo = nullptr;
    QSpinBox *m_runnersFrom = nullptr;
    QSpinBox *m_runnersTo = nullptr;
    gui::CommandBar *m_menuBar = nullptr;       // SG_MenuBtn
    gui::BorderedGradientPanel *m_progress = nullptr;  // GP_Progress
    QLabel *m_progressCaption = nullptr;
    gui::GradientProgressBar *m_bar = nullptr;   // PB_Bar
    QCheckBox *m_cancel = nullptr;              // CB_Chushi
    QSplitter *m_split = nullptr;               // SP_Kyusha
    gui::StringGrid *m_raceGrid = nullptr;      // SG_Race
    QWidget *m_lower = nullptr;
    gui::StringGrid *m_runnerGrid = nullptr;    // SG_Seiseki
    QWidget *m_tallyPanel = nullptr;            // P_Shukei
    QComboBox *m_category = nullptr;            // CB_Shukei
    QCheckBox *m_counts = nullptr;              // CB_Kazu
    QComboBox *m_course = nullptr;              // BX_Course
    gui::CommandBar *m_rateBar = nullptr;       // SG_RituBtn
    gui::StringGrid *m_tallyGrid = nullptr;     // SG_Shukei

    int m_raceSorted = -1;
    int m_runnerSorted = -1;
    int m_tallySorted = -1;
    std::vector<bool> m_raceAscending;
    std::vector<bool> m_runnerAscending;
    std::vector<bool> m_tallyAscending;
    int m_markedRow = 0;
};

} // namespace kv::analysis
