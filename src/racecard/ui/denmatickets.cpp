// The race card's list commands of the past results of the same race.

#include <string>
#include <vector>

#include "app/appstate.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "racecard/cardlinklists.h"
#include "racecard/ui/denmawindow.h"

namespace kv::racecard {

void DenmaWindow::registerTicketCommands()
{
    // Both handlers hold a copy of this lambda, so the keys are read from the grid when a command
    // runs, not when it is registered. It passes on column 1 of every row, row 0 included.
    auto kakoKeys = [this] {
        std::vector<std::string> column;
        for (int row = 0; row < m_kako->rowCount(); ++row)
            column.push_back(m_kako->cell(1, row));
        return KakoRaceKeys(column);
    };
    m_commands.on(CardCommand::KakoList, [this, kakoKeys](const CardClick &) {
        gui::OverrideCursor cursor;
        // The request is stored before openLink, ready for the list that the link opens.
        m_context.state.handOver = app::handover::Key{"", RaceResultListRequest(kakoKeys())};
        openLink({"RL", "", {}});
    });
    m_commands.on(CardCommand::KakoHorseList, [this, kakoKeys](const CardClick &) {
        gui::OverrideCursor cursor;
        // Cleared first, so that an empty list leaves no earlier request behind.
        m_context.state.handOver = std::monostate{};
        std::vector<std::string> lines = HorseListRequest(m_context.readers, kakoKeys());
        if (lines.empty())
            return;
        m_context.state.handOver = app::handover::Key{"", std::move(lines)};
        openLink({"HL", "", {}});
    });
}

} // namespace kv::racecard
