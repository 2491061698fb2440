/*
 * Lets the user pick numbers in up to three rows and turns the choice into an odds list or a
 * booking. The state lies in m_panel and in the card's selection bars; clicks change it through
 * free functions, and the widgets are repainted or refilled from it. A new list of box types
 * passes through BX_BoxTypeChange to refreshRows and applyPanel. The decide and odds commands meet
 * in expandAndRun, which expands the selection before doing either.
 */
#include "racecard/ui/ticketpanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "shell/appstate.h"
#include "shell/screencontext.h"
#include "shell/screenkind.h"
#include "base/messages.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "racecard/cardcommands.h"
#include "racecard/oddspage.h"
#include "racecard/ticketbooking.h"
#include "racecard/ui/cardbars.h"

namespace kv::racecard {

namespace {

using gui::ToQString;

// Shared by the type box, the row labels and the number grids, so that each line of the panel has
// one height.
constexpr int kRowHeight = 22;

} // namespace

// Card, context and bars are kept as references and must outlive the panel. The command handlers
// capture this, so they must not run once the panel is gone. The rows are attached to the bars
// before refreshRows sizes them at the end.
TicketPanelWidget::TicketPanelWidget(CardState &card, const shell::ScreenContext &context, CardBars &bars,
                                     CardCommands &commands, QWidget *parent)
    : QWidget(parent), m_card(card), m_context(context), m_bars(bars)
{
    setObjectName(QStringLiteral("P_Box"));
    // Without tracking, Qt reports moves only while a button is held, and mouseMoveEvent could not
    // clear the box bar's hover when the mouse passes over the bare panel.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x6F, 0xBA, 0x76));
    setPalette(pal);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 0);
    layout->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    m_boxType = new QComboBox(this);
    m_boxType->setObjectName(QStringLiteral("BX_BoxType"));
    m_boxType->setFixedHeight(kRowHeight);
    m_boxType->setMinimumWidth(110);
    top->addWidget(m_boxType);
    m_multi = new QCheckBox(ToQString(text::sj("マルチ")), this);
    m_multi->setObjectName(QStringLiteral("CB_Multi"));
    top->addWidget(m_multi);
    m_boxBar = new gui::StringGrid(this);
    m_boxBar->setObjectName(QStringLiteral("SG_BoxBtn"));
    m_bars.attach(*m_boxBar, BarBox);
    top->addWidget(m_boxBar);
    top->addStretch(1);
    layout->addLayout(top);

    static const std::array<const char *, kSelectionRows> rowNames{"SG_JikuBtn", "SG_AiteBtn", "SG_3tanBtn"};
    static const std::array<const char *, kSelectionRows> labelNames{"L_Jiku", "L_Aite", "L_3chaku"};
    for (int r = 0; r < kSelectionRows; ++r) {
        const auto s = static_cast<std::size_t>(r);
        auto *line = new QHBoxLayout;
        line->setSpacing(4);
        m_labels[s] = new QLabel(this);
        m_labels[s]->setObjectName(QString::fromLatin1(labelNames[s]));
        m_labels[s]->setFixedSize(60, kRowHeight);
        // A QLabel has no signal for a plain press, so eventFilter catches it.
        m_labels[s]->installEventFilter(this);
        line->addWidget(m_labels[s]);
        auto *grid = new gui::StringGrid(this);
        grid->setObjectName(QString::fromLatin1(rowNames[s]));
        m_rows[s] = grid;
        // Relies on the row bars having consecutive ids from BarJiku on; pressRow subtracts
        // BarJiku to get back to the row.
        m_bars.attach(*grid, BarJiku + r);
        connect(grid, &gui::StringGrid::mouseMoved, this, [this](auto, auto, QPoint) { clearBoxHover(); });
        line->addWidget(grid);
        line->addStretch(1);
        layout->addLayout(line);
    }
    layout->addStretch(1);

    connect(m_boxType, &QComboBox::activated, this, [this](int) { BX_BoxTypeChange(); });
    commands.on(CardCommand::NumberSelection, [this](const CardClick &click) { pressRow(click.bar, click.column); });
    // The box bar's hover goes before any of its commands runs.
    commands.on(CardCommand::BoxClear, [this](const CardClick &) {
        clearBoxHover();
        ResetSelectionBars();
    });
    commands.on(CardCommand::BoxAll, [this](const CardClick &) {
        clearBoxHover();
        SelectAllOpponents(m_panel, m_card);
        m_rows[m_panel.BoxKind == 8 ? 2 : 1]->invalidateGrid();
    });
    commands.on(CardCommand::BoxDecide, [this](const CardClick &) {
        clearBoxHover();
        expandAndRun(true);
    });
    commands.on(CardCommand::BoxOdds, [this](const CardClick &) {
        clearBoxHover();
        expandAndRun(false);
    });
    refreshRows();
    applyPanel();
}

// The hook decides when it is set; otherwise the value in the card's controls is used, so the
// panel also works without hooks. stakeUnits does the same.
int TicketPanelWidget::betKind() const
{
    return m_hooks.betKind ? m_hooks.betKind() : m_card.Controls.oddsKind;
}

long long TicketPanelWidget::stakeUnits() const
{
    return m_hooks.stakeUnits ? m_hooks.stakeUnits() : m_card.Controls.bakenUnits;
}

void TicketPanelWidget::BuildBoxTypes(int kind)
{
    const std::vector<std::string> items = BoxKindItems(kind);
    // Filling an empty box moves its current index; the blocker keeps that quiet until the final
    // choice is made.
    const QSignalBlocker block(m_boxType);
    m_boxType->clear();
    int chosen = 0;
    // Each item needs at least its two code characters, since substr(2) throws on a shorter text.
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The list shows the caption; the item keeps its two-digit code in front.
        m_boxType->addItem(ToQString(items[i].substr(2)), ToQString(items[i]));
        // Looks for the item whose code equals the saved kind: with codes "01", "03", "05" and a
        // BoxKind of 3, chosen becomes 1. Without a match the first item stays chosen.
        if (chosen == 0 && text::TextToIntDef(items[i].substr(0, 2), -1) == m_context.settings.BoxKind)
            chosen = static_cast<int>(i);
    }
    m_boxType->setCurrentIndex(chosen);
    // setCurrentIndex does not send activated, so the handler is called directly to bring panel
    // and rows in line.
    BX_BoxTypeChange();
}

void TicketPanelWidget::BX_BoxTypeChange()
{
    const int item = m_boxType->currentIndex();
    // Takes the stored item with its code and not the caption on show. In an empty box the index
    // is -1: the data is then an empty text, and the index passed on is 0.
    const std::string itemText = gui::ToSjis(m_boxType->itemData(item).toString());
    BoxTypeChange(m_panel, m_card, betKind(), std::max(0, item), itemText, m_context.settings.BoxKind);
    refreshRows();
    applyPanel();
}

void TicketPanelWidget::ResetSelectionBars()
{
    // The namespace is needed: inside the class the bare name would find this method, which takes
    // no arguments.
    racecard::ResetSelectionBars(m_panel, m_card);
    refreshRows();
}

// Carries m_panel over to the widgets without changing it, so it has to run after whatever changed
// the panel's layout.
void TicketPanelWidget::applyPanel()
{
    setFixedHeight(m_panel.PanelHeight);
    for (int r = 0; r < kSelectionRows; ++r) {
        const auto s = static_cast<std::size_t>(r);
        m_labels[s]->setText(ToQString(m_panel.Labels[s]));
        m_labels[s]->setCursor(m_panel.LabelHand[s] ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // The panel's height shows the rows in use only.
        const bool used = m_panel.RowMode[s] >= 0;
        m_labels[s]->setVisible(used);
        m_rows[s]->setVisible(used);
    }
    m_multi->setEnabled(m_panel.MultiEnabled);
    m_boxBar->invalidateGrid();
}

void TicketPanelWidget::refreshRows()
{
    for (int r = 0; r < kSelectionRows; ++r) {
        gui::StringGrid &grid = *m_rows[static_cast<std::size_t>(r)];
        look::GridButtonState &bar = SelectionRow(m_card, r);
        // A width of 0 means not set yet; it has to be filled in before the grid set-up and the
        // size below use it.
        if (bar.Width == 0)
            bar.Width = kSelectionCellWidth;
        gui::SetUpButtonBarGrid(grid, bar);
        // Numbers count from 1 and columns from 0, so number 1 stands in column 0 and number 16 in
        // column 15.
        for (int n = 1; n <= bar.Count; ++n)
            grid.setCell(n - 1, 0, SelectionCellText(n));
        // The grid is exactly as wide as its cells: a Width of 20 and a Count of 16 give 320
        // pixels. A row without cells still gets one pixel.
        grid.setFixedSize(std::max(1, bar.Width * bar.Count), kRowHeight);
        grid.invalidateGrid();
    }
}

bool TicketPanelWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int r = 0; r < kSelectionRows; ++r)
            if (watched == m_labels[static_cast<std::size_t>(r)]) {
                const auto *mouse = static_cast<QMouseEvent *>(event);
                // The refusal is tested first, so a press that is refused never reaches
                // ClickRowLabel and leaves the selection as it was.
                if (!BarClickRefused(m_context.state.Busy, mouse->button() == Qt::LeftButton, m_context.dataAccessBlocked) &&
                    ClickRowLabel(m_panel, m_card, r))
                    m_rows[static_cast<std::size_t>(r)]->invalidateGrid();
                // A press on a row label ends here even when it was refused; the label itself does
                // not receive it.
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void TicketPanelWidget::mouseMoveEvent(QMouseEvent *event)
{
    clearBoxHover();
    QWidget::mouseMoveEvent(event);
}

void TicketPanelWidget::clearBoxHover()
{
    // A point outside the grid tells the bar that the mouse is on none of its cells.
    m_bars.hover(BarBox, QPoint(-1, -1));
}

void TicketPanelWidget::pressRow(int bar, int cell)
{
    // Expects one of the row bars' ids: BarJiku itself gives row 0 and BarJiku + 2 gives row 2.
    ClickSelectionRow(m_panel, m_card, bar - BarJiku, cell, m_context.notifier);
    for (gui::StringGrid *grid : m_rows)
        grid->invalidateGrid();
}

// With book set the tickets are booked, otherwise only their odds are shown. Both ways share the
// expansion and its check.
void TicketPanelWidget::expandAndRun(bool book)
{
    // The hourglass from the start of the expansion to the end of the command.
    gui::OverrideCursor cursor;
    const TicketExpansion expansion = ExpandTickets(m_panel, m_card, m_multi->isChecked());
    // Nothing to bet on ends both commands with a message, before odds are looked up or a booking
    // is tried.
    if (expansion.count == 0) {
        base::Inform(m_context.notifier, text::sj("番号が正しく選択されていません。"));
        return;
    }
    const int kind = m_card.Controls.boxBetKind;
    if (!book) {
        const TicketOddsList list = BuildTicketOddsList(m_card, kind, m_panel.BoxKind, expansion.tickets);
        if (!list.hasOdds) {
            base::Inform(m_context.notifier, NoOddsDataMessage());
            return;
        }
        if (m_hooks.showOdds)
            m_hooks.showOdds(list);
        return;
    }
    // Only booking needs the race's key; without a race it ends without a message.
    if (!m_card.CardRace)
        return;
    // Taken after the early returns, so only the booking itself marks the state busy; label
    // presses are refused meanwhile, as eventFilter tests the same flag.
    shell::BusyGuard busy(m_context.state);
    const BookingOutcome outcome = BookExpansion(m_context.notifier, m_context.folders.userFolder,
                                                 m_card.CardRace->raceKey, kind, expansion, stakeUnits());
    // Any other outcome leaves the pending screen untouched.
    if (outcome == BookingOutcome::Booked)
        m_context.state.SetPending(shell::ScreenKind::Baken);
}

} // namespace kv::racecard
