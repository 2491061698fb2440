// The race card's ticket side beside the box panel: the popularity list's sort by its header and
// the list commands of the past results of the same race.

#include <string>
#include <vector>

#include "shell/appstate.h"
#include "platform/gui/drawing.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "racecard/cardlinklists.h"
#include "racecard/ui/racecardwindow.h"
#include "racecard/ui/oddstab.h"

namespace kv::racecard {

// Connects the popularity grid's header to a re-sort and registers two list commands that work
// from the past-results grid. Both commands read column 1 of that grid through one shared lambda
// and turn the keys into a request. They leave the request in the shared state's handOver and only
// then call openLink, so it is in place when the link is opened.
void RaceCardWindow::registerTicketCommands()
{
    gui::StringGrid &ninki = m_oddsTab->ninkiGrid();
    connect(&ninki, &gui::StringGrid::mousePressed, this,
            [this, &ninki](Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
                int col = -1;
                int row = -1;
                // cellAt fills col and row, so the row test has to follow it; only a press on row
                // 0 goes on to sort.
                if (!ninki.cellAt(pos, &col, &row) || row != 0 || commandRefused())
                    return;
                m_card.Odds.NinkiSortColumn = col;
                gui::SortGridByColumn(ninki, col, true);
                ninki.invalidateGrid();
            });

    auto kakoKeys = [this] {
        std::vector<std::string> column;
        for (int row = 0; row < m_kako->rowCount(); ++row)
            column.push_back(m_kako->cell(1, row));
        return KakoRaceKeys(column);
    };
    m_commands.on(CardCommand::KakoList, [this, kakoKeys](const CardClick &) {
        gui::OverrideCursor cursor;
        m_context.state.handOver = shell::handover::Key{"", RaceResultListRequest(kakoKeys())};
        openLink({"RL", "", {}});
    });
    m_commands.on(CardCommand::KakoHorseList, [this, kakoKeys](const CardClick &) {
        gui::OverrideCursor cursor;
        // Emptied before the request is built, so that the early return on an empty list leaves no
        // earlier hand-over behind.
        m_context.state.handOver = std::monostate{};
        std::vector<std::string> lines = HorseListRequest(m_context.readers, kakoKeys());
        if (lines.empty())
            return;
        m_context.state.handOver = shell::handover::Key{"", std::move(lines)};
        openLink({"HL", "", {}});
    });
}

} // namespace kv::racecard
