#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/look/gridbutton.h"
#include "racecard/cardstate.h"
#include "racecard/oddskind.h"

namespace kv {
class Notifier;
}

// The box panel of the odds tab: a box kind, up to three rows of horse (or bracket) numbers and
// the expansion of the marks into single tickets. The rows are the card's bars BarJiku, BarAite
// and Bar3tan; the bet kind at the last box-kind change is the card's Controls.boxBetKind.
// Texts are CP932.
namespace kv::racecard {


inline constexpr int kSelectionRows = 3;
inline constexpr int kSelectionCellWidth = 20;
inline constexpr int kBracketCount = 8;

// What the panel shows beside the rows.
struct TicketPanel {
    int BoxKind = 0;                       // 0-10, the code of the chosen item
    int BoxItem = 0;                       // the chosen item's index (tells kinds 7 and 8 apart)
    std::string BoxItemText;               // the chosen item, code included
    std::array<int, kSelectionRows> RowMode{-1, -1, -1};   // -1 unused, 0 any, 1 one, 2 at most two
    std::array<std::string, kSelectionRows> Labels;
    std::array<bool, kSelectionRows> LabelHand{};          // the label marks or clears its row
    int PanelHeight = 46;                  // shows one, two or three rows
    bool MultiEnabled = false;             // "マルチ"
};

// The row bar of row r (0-2).
[[nodiscard]] look::GridButtonState &SelectionRow(CardState &card, int row);
[[nodiscard]] const look::GridButtonState &SelectionRow(const CardState &card, int row);

// Whether a not withdrawn runner of the card has the horse number n (for 枠連 the bracket n).
[[nodiscard]] bool NumberUsable(const CardState &card, int betKind, int n);

// The not withdrawn runners in bracket n.
[[nodiscard]] int BracketRunners(const CardState &card, int n);

// A row cell's text: the number right-aligned in two characters.
[[nodiscard]] std::string SelectionCellText(int n);

// The change of the box-kind list: item is the chosen index, itemText its text. Sets the kind,
// the labels, the row modes and the "総流し" button, writes the kind to lastBoxKind, and keeps,
// carries over or clears the marks.
void BoxTypeChange(TicketPanel &panel, CardState &card, int betKind, int item, std::string_view itemText,
                   int &lastBoxKind);

// Rebuilds the three rows for the box and bet kind with every mark cleared.
void ResetSelectionBars(const TicketPanel &panel, CardState &card);

// A press on the label of row r: clears the row's marks, or marks every usable number. False
// when nothing changed.
bool ClickRowLabel(const TicketPanel &panel, CardState &card, int row);

// A press on cell (0-based; -1 off every cell) of row r. A third mark on a row of at most two
// is refused with its message.
void ClickSelectionRow(const TicketPanel &panel, CardState &card, int row, int cell, Notifier &notifier);

// "総流し": every usable number of the opponent row marked.
void SelectAllOpponents(const TicketPanel &panel, CardState &card);

// The tickets of the marks: each "%2d-%2d," or "%2d-%2d-%2d,", duplicates removed, in the order
// of the expansion, with the start of the confirmation text.
struct TicketExpansion {
    std::string tickets;
    int count = 0;
    std::string text;   // "以下を馬券帳に記録します。..." without the count line
};
// multiChecked: the "マルチ" box is ticked (it counts only while enabled).
[[nodiscard]] TicketExpansion ExpandTickets(const TicketPanel &panel, const CardState &card, bool multiChecked);

// The tickets of an expansion one by one ("%2d-%2d" without the comma).
[[nodiscard]] std::vector<std::string> SplitTickets(const std::string &tickets);

// The numbers of one ticket text (two or three of them).
[[nodiscard]] std::vector<int> TicketNumbers(std::string_view ticket);

// The confirmation of "決定": the expansion's text, then the count, the stake per ticket and the
// total, in yen.
[[nodiscard]] std::string TicketConfirmationText(const TicketExpansion &expansion, long long stakeUnits);

} // namespace kv::racecard
