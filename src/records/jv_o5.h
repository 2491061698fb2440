#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/oddsdata.h"

namespace kv::records {

// Trio odds: an O5 line (12307 characters, 12315 in the time-series files whose key carries the
// announce time; JV-Data position p at p + 16 of the plain line).
class JV_O5 : public OddsHead {
public:
    JV_O5() = default;
    // Parses the line; `timeSeries` says it comes from the time-series files. A line of another
    // length gives Valid false and nothing else; with `full` clear only the head's key fields
    // are filled and the entries keep empty texts.
    JV_O5(std::string_view line, bool timeSeries, bool full);

    // trioOdds: the three horse numbers, odds, popularity.
    static constexpr OddsEntryRun kEntries{57, 816, {2, 2, 2, 6, 3}};

    std::uint8_t sold = 0; // sales flag of the ticket kind
    std::vector<OData3> trioOdds = std::vector<OData3>(kEntries.count);
    std::string voteTotal; // votes sold, 11 digits
};

} // namespace kv::records
