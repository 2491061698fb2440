#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/oddsdata.h"

namespace kv::records {

// Trifecta odds: an O6 line (83299 characters, 83307 in the time-series files whose key carries the
// announce time; JV-Data position p at p + 16 of the plain line).
class JV_O6 : public OddsHead {
public:
    JV_O6() = default;
    // Parses the line; `timeSeries` says it comes from the time-series files. A line of another
    // length gives Valid false and nothing else; with `full` clear only the head's key fields
    // are filled and the entries keep empty texts.
    JV_O6(std::string_view line, bool timeSeries, bool full);

    // trifectaOdds: first, second and third, odds, popularity.
    static constexpr OddsEntryRun kEntries{57, 4896, {2, 2, 2, 7, 4}};

    std::uint8_t sold = 0; // sales flag of the ticket kind
    std::vector<OData3> trifectaOdds = std::vector<OData3>(kEntries.count);
    std::string voteTotal; // votes sold, 11 digits
};

} // namespace kv::records
