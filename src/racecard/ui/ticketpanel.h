#pragma once

#include <array>
#include <functional>

#include <QWidget>

#include "racecard/cardstate.h"
#include "racecard/ticketodds.h"
#include "racecard/ticketselection.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace kv::shell {
struct ScreenContext;
}
namespace kv::gui {
class StringGrid;
}

namespace kv::racecard {

class CardBars;
class CardCommands;

// The box panel "P_Box" of the odds tab: the box-kind list, "マルチ", the command bar "決定"
// "クリア" "総流し" "オッズ" and the three rows of numbers. What it does is the core's
// (ticketselection.h, ticketodds.h); the panel shows the rows and runs the commands.
class TicketPanelWidget : public QWidget {
    Q_OBJECT
public:
    // What the odds page gives the panel; an empty function takes the card's own value.
    struct Hooks {
        std::function<int()> betKind;                          // the bet kind shown, 0 枠連 .. 5 ３連単
        std::function<long long()> stakeUnits;                 // stake in units of 100 yen
        std::function<void(const TicketOddsList &)> showOdds;  // the popularity grid takes the list
    };

    // The panel's four bars go onto the card's bars; its commands into the card's table.
    TicketPanelWidget(CardState &card, const shell::ScreenContext &context, CardBars &bars, CardCommands &commands,
                      QWidget *parent = nullptr);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // Fills the box-kind list for the bet kind, chooses the saved box kind (the first item when
    // the list has none of it) and runs the change.
    void BuildBoxTypes(int betKind);
    void BX_BoxTypeChange();
    void ResetSelectionBars();


    [[nodiscard]] const TicketPanel &panel() const { return m_panel; }
    [[nodiscard]] gui::StringGrid &row(int r) { return *m_rows[static_cast<std::size_t>(r)]; }
    [[nodiscard]] gui::StringGrid &boxBar() { return *m_boxBar; }
    [[nodiscard]] QComboBox &boxTypes() { return *m_boxType; }
    [[nodiscard]] QCheckBox &multi() { return *m_multi; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] int betKind() const;
    [[nodiscard]] long long stakeUnits() const;
    void applyPanel();
    void refreshRows();
    void pressRow(int bar, int cell);
    void clearBoxHover();
    void expandAndRun(bool book);

    CardState &m_card;
    const shell::ScreenContext &m_context;
    CardBars &m_bars;
    Hooks m_hooks;
    TicketPanel m_panel;

    QComboBox *m_boxType = nullptr;
    QCheckBox *m_multi = nullptr;
    gui::StringGrid *m_boxBar = nullptr;
    std::array<QLabel *, kSelectionRows> m_labels{};
    std::array<gui::StringGrid *, kSelectionRows> m_rows{};
};

} // namespace kv::racecard
