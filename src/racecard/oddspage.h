#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "racecard/cardstate.h"
#include "racecard/oddskind.h"

namespace kv {
class Notifier;
}

// The odds tab of the race card: the runner list with win and place odds, popularity and body
// weights, the matrix of the chosen odds kind and the list of its combinations by odds. Texts are
// CP932 and keep fixed widths with the integer part right-aligned, so that the list sorts by text.
namespace kv::racecard {


// "枠連" "馬連" "ワイド" "馬単" "３連複" "３連単"; "" for another number.
[[nodiscard]] const std::string &OddsKindName(int k);
// The kind a race opens on: 馬連 from 2005, 枠連 before.
[[nodiscard]] int DefaultOddsKindOfYear(int year);

// What one build is given besides the card.
struct OddsPageRequest {
    int kind = -1;                  // the RG_Odds item; outside 0-5 the year's default is taken
    bool useTimeSeriesOdds = false;
    std::string snapshotItem;       // the chosen CB_Jikei item ("mm/dd hh:mm" or "確定オッズ"), "" for none
    bool showCombinedOdds = false;  // the main window's setting, which CB_3tanOdds takes on ３連単
    bool boxPanelChecked = true;    // CB_Box
    bool boxPanelEnabled = true;
    int trifectaLayout = 0;         // BX_3tanJiku: the selected horse 0 1st, 1 2nd, 2 3rd
    int selectedRow = 1;            // the runner list's current row: the horse of the trio and trifecta matrix
    // The lines of the race's time-series file of kind "O1" or "O2"; none when it does not exist.
    std::function<records::StringList(std::string_view kind)> timeSeriesLines;
};

// The grids and controls as one build leaves them.
struct OddsPageModel {
    int kind = 0;                 // the kind built (after a fallback to the year's default)
    std::string dateLabel;        // L_OddsDate: " " + the odds time
    std::vector<std::string> boxItems;   // BX_BoxType, each led by its two-digit code
    int boxIndex = 0;
    bool boxPanelVisible = false;
    bool trifectaPanelVisible = false;   // P_3tanjiku
    bool combinedChecked = false;        // CB_3tanOdds, and columns 6 and 7 of the runner list

    // The runner list (SG_Denma on this tab): rows 1 to runner count, columns 0-5 or 0-7.
    int runnerColumns = 6;
    int oddsPanelWidth = 353;
    std::vector<int> runnerColWidths;
    std::vector<std::vector<std::string>> runnerRows;   // [row - 1][column]

    // The matrix (SG_Odds) and the list (SG_Ninki); shown only when the kind's record exists.
    bool recordPresent = false;
    int matrixSize = 0;                  // rows and columns, headers included
    int matrixColWidth = 0;              // columns from 1
    std::vector<std::string> matrix;     // [row * matrixSize + column]
    int listWidth = 0;
    int listCol0Width = 0;
    int listCol1Width = 0;
    std::vector<std::pair<std::string, std::string>> list;   // rows 1..: label, odds
    std::string listCountText;           // cell (1, 0): the rows + "通り"

    [[nodiscard]] const std::string &cell(int column, int row) const;
};

// Builds the page: the card's odds records (or the time-series snapshot of O1 and O2 chosen), the
// totals and sale flags, the odds label, the box kinds, the runner rows with their popularity
// (written back into WinOdds, Popularity and the prediction records), the matrix and the list,
// sorted by odds while the page is on screen. A kind without its record (but 枠連 and the year's
// default) is told to the user and the page falls back to the year's default kind.
[[nodiscard]] OddsPageModel BuildOddsPageModel(CardState &card, const OddsPageRequest &request, Notifier &notifier);

// The time-series line whose 8-digit announcement time (MMDDhhmm) is the first not before the
// time of the snapshot item "mm/dd hh:mm" (the line index); -1 when no valid line is.
[[nodiscard]] int FindSnapshotLine(const records::StringList &lines, std::string_view item, bool o2);

// The box-kind items of an odds kind and the one chosen after box kind `previous` was in use.
[[nodiscard]] std::vector<std::string> BoxKindItems(int k);
[[nodiscard]] int ChooseBoxKindItem(const std::vector<std::string> &items, int k, int previous);

// Column texts of the runner list.
[[nodiscard]] std::string WinOddsCell(std::string_view oddsText);           // from an O1 win entry
[[nodiscard]] std::string WinOddsCell(std::int32_t winOdds10);               // a number as the cell shows it
[[nodiscard]] std::string PlaceOddsCell(std::string_view lowest, std::string_view highest);
[[nodiscard]] std::string BodyWeightCell(std::int32_t weight, std::int32_t previous);   // previous < 0: none

// Popularity ranks of the win odds: equal odds share a rank and the next takes its own place
// (1, 2, 2, 4); 0 for odds of 0, which get no rank.
[[nodiscard]] std::vector<std::int32_t> WinPopularity(const std::vector<std::int32_t> &winOdds);

} // namespace kv::racecard
