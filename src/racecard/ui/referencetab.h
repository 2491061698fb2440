#pragma once

#include <functional>

#include <QImage>
#include <QWidget>

#include "shell/screencontext.h"
#include "racecard/cardcommands.h"
#include "racecard/cardgrid.h"
#include "racecard/cardstate.h"
#include "racecard/referenceraces.h"

#include "platform/gui/stringgrid.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace kv::racecard {

// Puts a card grid model into a string grid: size, fixed cells, widths, texts.
void ShowModelIn(gui::StringGrid &grid, const CardGridModel &model);

// SG_KakoMouseMove: in the click mode where moving selects, the cell under the mouse becomes
// the current cell, unless a job or the real-time download runs or a busy cursor shows.
void FollowMouse(gui::StringGrid &grid, const shell::ScreenContext &context, QPoint pos);

// The race card's " 参考レース " tab: the choice bar, the lap-time graph over the reference-race
// list and, on the right, every recent run at one surface and distance. The texts and the choice
// are the core's (ReferenceRaceFinder); this page shows them.
class ReferenceTab : public QWidget {
    Q_OBJECT
public:
    ReferenceTab(const shell::ScreenContext &context, CardState &card, QWidget *parent);

    // Forgets the last race's lists (the card took a new race).
    void reset();
    void BuildReferenceRaces(int mode);
    // Items of the distance box besides "すべて".
    [[nodiscard]] int ReferenceDistanceCount() const;
    void CB_KyoriChange();
    void DrawLapGraph();

    [[nodiscard]] const ReferenceTabState &state() const { return m_tab; }
    [[nodiscard]] gui::StringGrid &sankouGrid() { return *m_sankou; }
    [[nodiscard]] gui::StringGrid &kyoriGrid() { return *m_kyori; }
    [[nodiscard]] const QImage &lapImage() const { return m_lapImage; }
    [[nodiscard]] QComboBox &kyoriBox() { return *m_kyoriBox; }
    [[nodiscard]] QComboBox &horseBox() { return *m_horseBox; }
    // A click on a number cell of the list (row), as the card's cell selection hands it on.
    void selectLapCell(int row);
    // The choice commands by the names the tab's controls have ("Auto", "SankouHorse", ...).
    void SB_SankouAutoClick(const char *sender);
    // A click on SG_SankouBtn1 (自動 距離 全 消去 by column) or on the 平均 toggle of SG_SankouBtn2.
    void SankouBarClick(const CardClick &click);

    // SG_SankouBtn1 and SG_SankouBtn2, which the card's bars attach.
    [[nodiscard]] gui::StringGrid &choiceBar() { return *m_bar1; }
    [[nodiscard]] gui::StringGrid &averageBar() { return *m_bar2; }
    // What a double click (or a single one where the click mode says so) on a list opens.
    void setOpenCellLink(std::function<void(gui::StringGrid &)> open) { m_openCellLink = std::move(open); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] bool refused() const;
    void showLists();
    void drawSankouCell(QPainter &painter, int col, int row, const QRect &rect, gui::CellState state);
    void drawKyoriCell(QPainter &painter, int col, int row, const QRect &rect, gui::CellState state);
    void openLink(gui::StringGrid &grid);

    const shell::ScreenContext &m_context;
    CardState &m_card;
    ReferenceTabState m_tab;
    std::function<void(gui::StringGrid &)> m_openCellLink;
    QImage m_lapImage;

    QWidget *m_top = nullptr;   // P_Sankou
    QSpinBox *m_raceCount = nullptr;
    gui::StringGrid *m_bar1 = nullptr;
    gui::StringGrid *m_bar2 = nullptr;
    QComboBox *m_horseBox = nullptr;
    QComboBox *m_kyoriSankou = nullptr;
    QCheckBox *m_genten = nullptr;
    QLabel *m_lap = nullptr;
    gui::StringGrid *m_sankou = nullptr;
    QWidget *m_right = nullptr;   // P_SankouTime
    QComboBox *m_kyoriBox = nullptr;
    gui::StringGrid *m_kyori = nullptr;
};

} // namespace kv::racecard
