#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kv::racecard {

// What the odds tab keeps on the card between builds; every build rewrites it from the records.
struct OddsPageState {
    // Vote totals of win, place, bracket quinella, quinella, wide, exacta, trio and trifecta (11
    // digits); empty when the record is missing or nothing was sold.
    std::array<std::string, 8> VoteTotals;
    bool BracketQuinellaSold = false;   // the record's sale flag is 7
    bool QuinellaSold = false;
    bool WideSold = false;
    bool ExactaSold = false;
    std::array<std::int32_t, 3> PickedHorses{-1, -1, -1};   // the combination picked in the grids
    std::int32_t NinkiSortColumn = 1;                       // column the popularity list is sorted by
    std::int32_t CardBoxKind = 0;                           // two-digit code of the box kind last chosen
    bool OddsOnScreen = true;                               // false while the odds printing builds the page
    std::string DateLabel;                                  // what L_OddsDate shows (CP932)
    int Kind = -1;                                          // the odds kind the page was last built for

    // Forgets the race: totals, sale flags and picks. The box kind stays the user's.
    void clearRace()
    {
        VoteTotals = {};
        BracketQuinellaSold = QuinellaSold = WideSold = ExactaSold = false;
        PickedHorses = {-1, -1, -1};
        NinkiSortColumn = 1;
        DateLabel.clear();
        Kind = -1;
    }
};

} // namespace kv::racecard
