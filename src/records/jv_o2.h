#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/oddsdata.h"

namespace kv::records {

// Quinella odds: an O2 line (2056 characters, 2064 in the time-series files whose key carries the
// announce time; JV-Data position p at p + 16 of the plain line).
class JV_O2 : public OddsHead {
public:
    JV_O2() = default;
    // Parses the line; `timeSeries` says it comes from the time-series files. A line of another
    // length gives Valid false and nothing else; with `full` clear only the head's key fields
    // are filled and the entries keep empty texts.
    JV_O2(std::string_view line, bool timeSeries, bool full);

    // quinellaOdds: the two horse numbers, odds, popularity.
    static constexpr OddsEntryRun kEntries{57, 153, {2, 2, 6, 3}};

    std::uint8_t sold = 0; // sales flag of the ticket kind
    std::vector<OData2> quinellaOdds = std::vector<OData2>(kEntries.count);
    std::string voteTotal; // votes sold, 11 digits
};

} // namespace kv::records
