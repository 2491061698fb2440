#pragma once

#include <array>

#include <QObject>
#include <QPoint>

#include "racecard/cardcommands.h"
#include "racecard/cardstate.h"

namespace kv::shell {
struct ScreenContext;
}
namespace kv::gui {
class StringGrid;
}

namespace kv::racecard {

// The card's button bars on their grids: drawing, hover, press and release, and the click
// dispatch through the card's command table. A push bar runs its pressed button on the release
// when the pointer has not left the bar in between; the other bars act on the press.
class CardBars : public QObject {
    Q_OBJECT
public:
    CardBars(CardState &card, CardCommands &commands, const shell::ScreenContext &context, QWidget *window);

    // Shapes the grid as the bar, puts its captions in and binds its mouse events.
    void attach(gui::StringGrid &grid, int bar);
    [[nodiscard]] gui::StringGrid *grid(int bar) const { return m_grids[static_cast<std::size_t>(bar)]; }

    // Mouse movement over a bar, or (-1, -1) to clear its hover. The two bars of the top row
    // clear each other's hover; a movement on bar 3 off the print button enables it again.
    void hover(int bar, QPoint pos);
    // The pointer moved over the card's background: every push bar of the card loses its hover
    // (the ticket bar's is cleared by its own panel).
    void clearHovers();
    // Repaints a bar after its state was changed from outside.
    void repaint(int bar);

    // What a click runs: the guard, then the number selection or the caption's command.
    void click(int bar, Qt::MouseButton button, QPoint pos);

private:
    void press(int bar, Qt::MouseButton button, QPoint pos);
    [[nodiscard]] look::GridButtonState &state(int bar) { return m_card.Bars[static_cast<std::size_t>(bar)]; }

    CardState &m_card;
    CardCommands &m_commands;
    const shell::ScreenContext &m_context;
    QWidget *m_window;
    std::array<gui::StringGrid *, kBarCount> m_grids{};
};

} // namespace kv::racecard
