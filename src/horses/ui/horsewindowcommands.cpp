/*
 * Turns clicks on the horse window's menu bar, header panels and date list into actions on the
 * shared screen context. Handlers that need a horse read it from the window when they run and do
 * nothing while none is loaded. Records open through m_ctx.openLink by kind and key; whatever does
 * not fit a key is written to m_ctx.state first, so that write has to come before the link is
 * opened.
 */
#include "horses/ui/horsewindowcommands.h"

#include <QComboBox>
#include <QMdiSubWindow>

#include "shell/screencontext.h"
#include "horses/horsecommands.h"
#include "horses/ui/horsewindow.h"
#include "personal/favourites.h"
#include "platform/gui/hovercell.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "records/jv_um.h"
#include "records/textutil.h"

namespace kv::horses {

namespace {

using text::sj;

struct PanelName {
    HorseWindow::Panel panel;
    const char *name;
};

// The clickable header panels by the names their links go by.
constexpr PanelName kLinkPanels[] = {
    {HorseWindow::Panel::Name, "GP_Name"},         {HorseWindow::Panel::Kettouf, "GP_Kettouf"},
    {HorseWindow::Panel::Kettoum, "GP_Kettoum"},   {HorseWindow::Panel::Kettoumf, "GP_Kettoumf"},
    {HorseWindow::Panel::Kettoumm, "GP_Kettoumm"}, {HorseWindow::Panel::Seisan, "GP_Seisan"},
    {HorseWindow::Panel::Umanushi, "GP_Umanushi"}, {HorseWindow::Panel::Kyusha, "GP_Kyusha"},
};

} // namespace

HorseWindowCommands::HorseWindowCommands(const shell::ScreenContext &context, HorseWindow &window)
    : QObject(&window), m_ctx(context), m_window(window)
{
    // The window must have built its header panels, date list and history grid before this
    // constructor runs, because the connections are made to them directly.
    for (const PanelName &p : kLinkPanels) {
        const std::string name = p.name;
        connect(window.panel(p.panel), &gui::GradientPanel::clicked, this, [this, name] {
            // Looked up on the click, not captured, since the window swaps its horse in place and
            // a stored pointer would outlive the record.
            const records::JV_UM *horse = m_window.horseRecord();
            if (!horse || shell::CommandRefused(m_ctx) || !m_ctx.openLink)
                return;
            if (auto link = HeaderPanelLink(name, *horse))
                m_ctx.openLink(link->kind, link->key);
        });
    }
    // This signal also fires when code changes the selection, and with -1 when the list is
    // emptied; CB_DateChange turns negative indexes away.
    connect(window.dateList(), &QComboBox::currentIndexChanged, this, &HorseWindowCommands::CB_DateChange);
    connect(window.historyGrid(), &gui::StringGrid::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) { SG_SeisekiMouseMove(pos); });
}

void HorseWindowCommands::menuCommand(const std::string &caption)
{
    // Checked ahead of the branches, so closing is refused too. raceList has no check of its own
    // and relies on this one.
    if (shell::CommandRefused(m_ctx))
        return;
    const records::JV_UM *horse = m_window.horseRecord();
    if (caption == sj("血統")) {
        if (horse && m_ctx.openLink)
            m_ctx.openLink("BL", "UM" + horse->horseId);
    } else if (caption == sj("お気に入り")) {
        SB_OkiniiriClick();
    } else if (caption == sj("馬別ﾘｽﾄ") || caption == sj("ﾚｰｽ別ﾘｽﾄ")) {
        raceList(caption == sj("馬別ﾘｽﾄ"));
    } else if (caption == sj("閉じる")) {
        // Inside an MDI area the parent is the frame, which has to be closed; elsewhere the cast
        // gives null and the window closes itself.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(m_window.parentWidget()))
            frame->close();
        else
            m_window.close();
    }
}

void HorseWindowCommands::rateCommand()
{
    m_window.Tab_GraphChange();
}

void HorseWindowCommands::SB_OkiniiriClick()
{
    const records::JV_UM *horse = m_window.horseRecord();
    if (!horse || shell::CommandRefused(m_ctx))
        return;
    personal::FavouriteAdd added = personal::FavouriteAdd::Failed;
    {
        // The inner block ends the cursor override before the result is handled.
        gui::OverrideCursor cursor;
        added = personal::AddFavouriteHorse(m_ctx.readers, *horse, m_ctx.notifier, true);
    }
    if (added == personal::FavouriteAdd::Added)
        m_ctx.state.SetPending(shell::ScreenKind::Favorit);
}

void HorseWindowCommands::raceList(bool byHorse)
{
    const records::JV_UM *horse = m_window.horseRecord();
    if (!horse || !m_ctx.openLink)
        return;
    std::vector<std::string> cells;
    {
        gui::OverrideCursor cursor;
        const gui::StringGrid &grid = *m_window.historyGrid();
        // Row 0 is the header, so a grid of 19 rows yields 18 cells, in the order the grid is
        // sorted at that moment.
        for (int r = 1; r < grid.rowCount(); ++r)
            cells.push_back(grid.cell(0, r));
    }
    m_ctx.state.handOver =
        shell::handover::Key{std::string(), HorseRaceListRequest(byHorse, records::ShownName(horse->horseName), cells)};
    m_ctx.openLink("RL", "");
}

void HorseWindowCommands::CB_DateChange(int index)
{
    const records::JV_UM *horse = m_window.horseRecord();
    if (!horse || index < 0)
        return;
    // Copied because opening the link can reload the window and destroy the record that horse
    // points to.
    const std::string id = horse->horseId;
    m_ctx.state.SelectRaceDate = DateOfDateItem(index, gui::ToSjis(m_window.dateList()->itemText(index)));
    if (m_ctx.openLink)
        m_ctx.openLink("UM", id);
    // Loads the horse again when the link's activation has not done it already.
    m_window.FormCreate();
}

void HorseWindowCommands::GP_BackMouseMove()
{
    gui::ButtonBarMouseMove(*m_window.menuBar(), -1, -1, m_window.menuBarState());
    if (m_ctx.clearMenuHover)
        m_ctx.clearMenuHover();
}

void HorseWindowCommands::SG_SeisekiMouseMove(QPoint pos)
{
    gui::StringGrid &grid = *m_window.historyGrid();
    if (const auto cell = gui::HoverCell(grid, m_ctx.state.Busy || m_ctx.state.DownloadBusy, m_ctx.settings.GridClickMode,
                                         pos, 1, 0))
        grid.selectByUser(cell->first, cell->second);
}

} // namespace kv::horses
