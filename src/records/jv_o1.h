#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "records/oddsdata.h"

namespace kv::records {

// Win, place and bracket-quinella odds: an O1 line (976 characters, 984 in the time-series files whose key carries the
// announce time; JV-Data position p at p + 16 of the plain line).
class JV_O1 : public OddsHead {
public:
    JV_O1() = default;
    // Parses the line; `timeSeries` says it comes from the time-series files. A line of another
    // length gives Valid false and nothing else; with `full` clear only the head's key fields
    // are filled and the entries keep empty texts.
    JV_O1(std::string_view line, bool timeSeries, bool full);

    // winOdds: horse number, odds, popularity.
    static constexpr OddsEntryRun kWinEntries{60, 28, {2, 4, 2}};
    // placeOdds: horse number, lowest and highest odds, popularity.
    static constexpr OddsEntryRun kPlaceEntries{284, 28, {2, 4, 4, 2}};
    // bracketOdds: the two brackets, odds, popularity.
    static constexpr OddsEntryRun kBracketEntries{620, 36, {1, 1, 5, 2}};

    std::uint8_t winSold = 0; // sales flags
    std::uint8_t placeSold = 0;
    std::uint8_t bracketSold = 0;
    std::uint8_t placePayKey = 0; // places paid on a place ticket, as the line gives it
    std::vector<OData1> winOdds = std::vector<OData1>(kWinEntries.count);
    std::vector<OData1w> placeOdds = std::vector<OData1w>(kPlaceEntries.count);
    std::vector<OData2> bracketOdds = std::vector<OData2>(kBracketEntries.count);
    std::array<std::string, 3> voteTotal; // win, place, bracket quinella
};

} // namespace kv::records
