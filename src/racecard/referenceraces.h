#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/look/rgb.h"
#include "racecard/cardgrid.h"
#include "racecard/cardstate.h"
#include "records/recordreaders.h"

namespace kv::records {
class JV_RA;
}

// The race card's reference races: earlier races in which the card's runners ran, chosen by a
// score or listed by distance, by horse or all, with the laps of up to five of them compared on a
// graph, and every recent run of every runner at one surface and distance beside them.
namespace kv::racecard {

// BuildReferenceRaces modes.
enum ReferenceMode : int {
    ReferenceAuto = 0,       // 自動: scored choice of the runners' recent races
    ReferenceSameDistance = 1, // 距離: every recent race at the card's surface and distance
    ReferenceAll = 2,        // 全
    ReferenceClear = 3,      // 消去
    ReferenceByHorse = 4,    // one runner's races with its head-to-head record
    ReferenceByDistance = 5, // every recent race at a chosen surface and distance
};

inline constexpr int kLapSlots = 5;
inline constexpr int kSankouColumns = 14;   // 15 in the by-horse choice
inline constexpr int kKyoriColumns = 7;
inline constexpr int kMaxReferenceRaces = 140;

// What the tab holds beyond the card's own state; reset for every race.
struct ReferenceTabState {
    std::array<bool, kLapSlots> LapSlotUsed{};   // selection number n + 1 is taken
    std::int32_t LapRaceCount = 0;
    std::array<std::uint8_t, 15> SankouSortAscending{};
    std::int32_t SankouSortColumn = -1;
    std::array<std::uint8_t, kKyoriColumns> KyoriSortAscending{};
    std::int32_t KyoriSortColumn = -1;

    CardGridModel sankou;          // SG_Sankou
    bool sankouEnabled = false;
    bool shown = false;            // SG_Sankou, P_SankouTime and P_Sankou were shown by a build
    CardGridModel kyori;           // SG_Kyori
    bool kyoriEnabled = false;
    std::vector<std::string> kyoriItems;        // CB_Kyori: "すべて", then surface and distance
    int kyoriIndex = 0;
    std::vector<std::string> kyoriSankouItems;  // CB_KyoriSankou: "距離", then the same texts
    int kyoriSankouIndex = 0;
    int mode = ReferenceClear;     // the last build's mode
};

// The choice controls the builds read.
struct ReferenceChoice {
    int raceCount = 10;        // SE_SankouRace, 1 to 140
    int horseIndex = 0;        // CB_SankouHorse: 0 the caption, else runner index + 1
    int pastRunCount = 5;      // the main window's past runs shown (SG_Kyori's depth)
};

// Surface letter and distance as the distance boxes list them: "芝1600", "ダ 900", "障3000"
// (turf up to track code 22, dirt to 49, jump from 50).
[[nodiscard]] std::string DistanceItemText(int trackCode, int distance);

// The builds of the tab over the card's state. Races are read through the readers, each RA
// line and runner list once per race shown.
class ReferenceRaceFinder {
public:
    ReferenceRaceFinder(CardState &card, const records::RecordReaders &readers);

    // Rebuilds the distance boxes and SG_Sankou for the mode (ReferenceMode). The by-horse
    // choice rewrites the runner's CB_SankouHorse item with its wins and losses.
    void BuildReferenceRaces(ReferenceTabState &tab, int mode, const ReferenceChoice &choice);

    // Writes one row of SG_Sankou from a race and its runners; horseId is the chosen runner's in
    // the by-horse choice, else empty.
    void AddReferenceRace(CardGridModel &grid, const records::JV_RA &race, const records::RaceHorseList &runners,
                          std::string_view horseId, int row) const;

    // Rebuilds SG_Kyori for the chosen item of CB_Kyori.
    void CB_KyoriChange(ReferenceTabState &tab, const ReferenceChoice &choice) const;

    // The candidate lines of the automatic choice, sorted as text: score (4 digits), count of the
    // card's runners in the race (2), race key (16).
    [[nodiscard]] std::vector<std::string> ScoreCandidates() const;

private:
    void fillDistanceBoxes(ReferenceTabState &tab) const;
    void buildAuto(ReferenceTabState &tab, const ReferenceChoice &choice, int &row);
    void buildListed(ReferenceTabState &tab, int mode, int &row);
    void buildByHorse(ReferenceTabState &tab, const ReferenceChoice &choice, int &row);
    [[nodiscard]] bool cardHasName(std::string_view name) const;

    CardState &m_card;
    const records::RecordReaders &m_readers;
};

// A click on a header cell: sorts the grid by that column in the direction of its flag, flips the
// flag and remembers the column.
void SortSankouByHeader(ReferenceTabState &tab, int column);
void SortKyoriByHeader(ReferenceTabState &tab, int column);

// A list grid of the card's tabs: one header row (texts as UTF-8 literals), no fixed column, rows
// of 18 pixels, an empty first data row.
void SetUpListGrid(CardGridModel &grid, std::span<const char *const> headers, std::span<const int> widths);

// Stable sort of the grid's rows below the header by one column's texts.
void SortModelRows(CardGridModel &grid, int column, bool ascending);

// How one data cell of SG_Sankou or SG_Kyori is drawn.
struct ReferenceCellLook {
    look::Rgb font{0, 0, 0};
    look::Rgb background{255, 255, 255};
    bool bold = false;
    bool numberBox = false;       // column 0: filled in `background` with the number outlined white
    bool selectable = true;       // takes the selection colour when selected
    int textLength = -1;          // characters drawn (see CellDisplayText)
};
// chosenName: the first 18 bytes of the chosen CB_SankouHorse item (trimmed), "" when none.
[[nodiscard]] ReferenceCellLook SankouCellLook(const CardState &card, const CardGridModel &grid, int col, int row,
                                               std::string_view chosenName);
[[nodiscard]] ReferenceCellLook KyoriCellLook(const CardState &card, const CardGridModel &grid, int col, int row);

// Colour of selection number 1 to 10 of SG_Sankou's column 0 (also the lap graph's colours).
[[nodiscard]] look::Rgb SelectionNumberColour(int number);

// The runners of a race by final place, those without one last, equal places by horse number; at
// most 28. The pointers are into `runners`.
[[nodiscard]] std::vector<const records::JV_SE *> RunnersByFinalPlace(const records::RaceHorseList &runners);

// A 4-character time (minute digit, seconds, tenths: "1345") as "1.34.5"; "" when shorter.
[[nodiscard]] std::string TimeTextDisplay(std::string_view time);

// The texts of the tab's bars and boxes (CP932).
[[nodiscard]] std::string KyoriAllItem();        // "すべて"
[[nodiscard]] std::string KyoriSankouCaption();  // "距離"

} // namespace kv::racecard
