#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/oddsdata.h"

namespace kv::records {

// Exacta odds: an O4 line (4045 characters, 4053 in the time-series files whose key carries the
// announce time; JV-Data position p at p + 16 of the plain line).
class JV_O4 : public OddsHead {
public:
    JV_O4() = default;
    // Parses the line; `timeSeries` says it comes from the time-series files. A line of another
    // length gives Valid false and nothing else; with `full` clear only the head's key fields
    // are filled and the entries keep empty texts.
    JV_O4(std::string_view line, bool timeSeries, bool full);

    // exactaOdds: first and second, odds, popularity.
    static constexpr OddsEntryRun kEntries{57, 306, {2, 2, 6, 3}};

    std::uint8_t sold = 0; // sales flag of the ticket kind
    std::vector<OData2> exactaOdds = std::vector<OData2>(kEntries.count);
    std::string voteTotal; // votes sold, 11 digits
};

} // namespace kv::records
