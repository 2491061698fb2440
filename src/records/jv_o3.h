#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/oddsdata.h"

namespace kv::records {

// Wide odds: an O3 line (2668 characters, 2676 in the time-series files whose key carries the
// announce time; JV-Data position p at p + 16 of the plain line).
class JV_O3 : public OddsHead {
public:
    JV_O3() = default;
    // Parses the line; `timeSeries` says it comes from the time-series files. A line of another
    // length gives Valid false and nothing else; with `full` clear only the head's key fields
    // are filled and the entries keep empty texts.
    JV_O3(std::string_view line, bool timeSeries, bool full);

    // wideOdds: the two horse numbers, lowest and highest odds, popularity.
    static constexpr OddsEntryRun kEntries{57, 153, {2, 2, 5, 5, 3}};

    std::uint8_t sold = 0; // sales flag of the ticket kind
    std::vector<OData2w> wideOdds = std::vector<OData2w>(kEntries.count);
    std::string voteTotal; // votes sold, 11 digits
};

} // namespace kv::records
