#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "racecard/cardstate.h"

// The links of the race card's grids: which record screen a cell opens and what the link hands
// the next screen to select or mark. The window resolves the cell and the press position inside
// it, then applies the hand-over and calls the link dispatcher.
namespace kv::racecard {

// What a link leaves for the screen it opens; a field left empty is not touched, so an earlier
// link's value stays.
struct LinkHandOver {
    std::optional<std::string> selectHorseId;
    std::optional<bool> selectHorsePending;
    std::optional<bool> markHorses;
    std::optional<std::string> markedHorseIds;
    std::optional<std::string> selectRaceDate;
    std::optional<std::string> referenceDate;
};

struct CardLink {
    std::string kind;   // "" : the cell has no link
    std::string key;
    LinkHandOver handOver;

    [[nodiscard]] bool empty() const { return kind.empty(); }
};

// "*" followed by the horse id for each of the card's runners, in runner order.
[[nodiscard]] std::string MarkedRunners(const CardState &card);

// The press position inside a cell: the press less the widths of the fixed columns (rows) and of
// the scrolling ones from the first shown up to the cell.
[[nodiscard]] int OffsetInCell(const std::vector<int> &sizes, int fixedCount, int firstShown, int cell, int press);

// The link of cell (col, row) of the card grid on `tab`. (x, y) is the last press inside the cell:
// on the big card it picks the link of the horse cell (trainer, sire, dam, horse) and of the
// jockey cell (jockey, breeder, owner). A row that is not a runner's links nowhere.
[[nodiscard]] CardLink CardCellLink(const CardState &card, int tab, int col, int row, int x, int y);

// The cells of a grid by column and row (CP932), as the grid holds them.
using CellText = std::function<std::string(int col, int row)>;

// The links of the past results of the same race, of the reference races and of the reference
// races by distance, for the current cell (col, row).
[[nodiscard]] CardLink KakoCellLink(const CardState &card, const CellText &cell, int col, int row);
[[nodiscard]] CardLink SankouCellLink(const CardState &card, const CellText &cell, int col, int row);
[[nodiscard]] CardLink KyoriCellLink(const CardState &card, const CellText &cell, int col, int row);

// The popup's analysis entries: the jockey's ("KSData") or trainer's ("CHData") result analysis of
// the runner on the row, counted up to the race date.
[[nodiscard]] CardLink AnalysisLink(const CardState &card, int row, bool jockey);

// The popup's "レース成績リストに追加": the header "追加成績" and the race keys of the row's runner:
// of the past-race cell under the cursor, else of its first `pastRunCount` past runs. Only the
// header when there is none; nothing at all for a row that is not a runner's.
[[nodiscard]] std::vector<std::string> RaceListRequest(const CardState &card, int tab, int col, int row,
                                                       int pastRunCount);

// The header row's height after the popup's race-information tick changed: on the big card the
// race-information row (72) or none; on every other tab the height that tab built.
inline constexpr int kRaceInfoRowHeight = 72;
[[nodiscard]] int HeaderRowHeight(bool raceInfoChecked, int tab, int builtHeight);

// A double click on the odds tab's runner list books a win ticket from the win-odds column (3)
// when its first 3 characters read as a whole number, a place ticket from the place-odds column
// (4) when its first 2 do (leading blanks allowed); a scratched runner's dashes book nothing.
[[nodiscard]] bool OddsCellBooks(int col, std::string_view cell);

// "<name>を、登録しました。" (CP932): a horse went into the favourites.
[[nodiscard]] std::string FavouriteAddedMessage(std::string_view horseName);

} // namespace kv::racecard
