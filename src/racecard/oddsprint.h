#pragma once

#include <string>

#include "platform/look/printcanvas.h"
#include "racecard/cardgrid.h"
#include "racecard/cardprint.h"
#include "racecard/cardstate.h"
#include "racecard/printpainter.h"

// Printing the odds tab as one page: the runner table with win and place odds, and the bracket
// quinella, quinella, wide and exacta odds as blocks of boxes.
namespace kv::racecard {

// Which two-horse kinds the odds records say are sold.
struct OddsSales {
    bool bracketQuinella = false;
    bool quinella = false;
    bool wide = false;
    bool exacta = false;
};

// The odds tab as the print rebuilds it for each kind, out of the user's sight.
class OddsPrintSource {
public:
    virtual ~OddsPrintSource() = default;
    [[nodiscard]] virtual int shownKind() const = 0;        // 0 枠連 1 馬連 2 ワイド 3 馬単 4 ３連複 5 ３連単
    [[nodiscard]] virtual bool oddsGridShown() const = 0;   // the combination grid is visible
    [[nodiscard]] virtual bool allPrint() const = 0;        // "すべて印刷"
    // Off: rebuilds keep the grids hidden and the focus where it is.
    virtual void setOnScreen(bool onScreen) = 0;
    // Rebuilds the tab for the kind. False when that kind's odds record is missing: the grid then
    // holds nothing of the kind, and no message or other kind is put in its place.
    virtual bool showKind(int kind) = 0;
    [[nodiscard]] virtual const CardGridModel &runnerList() const = 0;   // the runner list of the tab
    [[nodiscard]] virtual const CardGridModel &oddsGrid() const = 0;     // cell (first, second)
    [[nodiscard]] virtual std::string oddsTime() const = 0;              // the odds-time label (CP932)
    [[nodiscard]] virtual OddsSales sales() const = 0;
};

// The refusals and the note on a missing kind (CP932).
[[nodiscard]] const std::string &NoOddsToPrintText();       // "オッズデータがありません。"
[[nodiscard]] const std::string &NoTrioPrintText();         // "３連オッズの印刷は行えません。"
// "馬連のオッズデータがないため、馬連の表は印刷していません。" for kind 1, and so on.
[[nodiscard]] std::string MissingOddsKindText(int kind);

// The odds colour rules (black without colour printing).
[[nodiscard]] look::Rgb WinOddsColour(std::string_view cell, bool colour);
[[nodiscard]] look::Rgb BracketOddsColour(std::string_view cell, bool colour);
[[nodiscard]] look::Rgb PairOddsColour(std::string_view cell, bool colour);
[[nodiscard]] look::Rgb WideOddsColour(std::string_view cell, bool colour);

// The print command of the odds tab. The user's kind is shown again at the end. True when a page
// went to the printer.
bool PrintOdds(const CardState &card, OddsPrintSource &source, const CardPrintSettings &settings,
               const PrintGuard &guard, look::PagePrinter &printer, Notifier &notifier);

} // namespace kv::racecard
