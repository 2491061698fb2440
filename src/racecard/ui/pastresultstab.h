#pragma once

#include <functional>

#include <QWidget>

#include "shell/screencontext.h"
#include "platform/gui/stringgrid.h"
#include "racecard/cardstate.h"
#include "racecard/pastresults.h"

namespace kv::racecard {

// The race card's " 過去の結果 " tab: every earlier running of the race, five rows a year, with the
// list buttons above it.
class PastResultsTab : public QWidget {
    Q_OBJECT
public:
    PastResultsTab(const shell::ScreenContext &context, CardState &card, QWidget *parent);

    // Searches the earlier runnings; `progress` shows the year searched.
    void BuildPastResults(const PastResultsProgress &progress);
    // Hides the grid (the card took a new race): the next visit builds it again.
    void reset();
    [[nodiscard]] bool built() const { return m_kako->isVisible() || m_built; }
    [[nodiscard]] gui::StringGrid &kakoGrid() { return *m_kako; }
    // SG_KakoBtn, which the card's bars attach.
    [[nodiscard]] gui::StringGrid &buttonBar() { return *m_bar; }
    // What a double click (or a single one where the click mode says so) on the grid opens.
    void setOpenCellLink(std::function<void(gui::StringGrid &)> open) { m_openCellLink = std::move(open); }

private:
    void drawCell(QPainter &painter, int col, int row, const QRect &rect, gui::CellState state);
    void openLink();

    const shell::ScreenContext &m_context;
    CardState &m_card;
    CardGridModel m_model;
    std::function<void(gui::StringGrid &)> m_openCellLink;
    bool m_built = false;
    QWidget *m_panel = nullptr;   // P_Kako
    gui::StringGrid *m_bar = nullptr;
    gui::StringGrid *m_kako = nullptr;
};

} // namespace kv::racecard
