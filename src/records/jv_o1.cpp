/*
 * Reads the head and scalars first, then three entry tables.
 */
#include "records/jv_o1.h"

#include "records/oddsentries.h"
#include "records/recordfields.h"

namespace kv::records {

JV_O1::JV_O1(std::string_view line, bool timeSeries, bool full)
{
    if (!ParseOddsLine(this, *this, line, timeSeries, full, O1ScalarLayout()))
        return;
    // The runs adjoin: 28 entries of 8 from 60 reach 284, then 28 of 12 reach 620.
    ParseOddsEntries<kWinEntries>(winOdds, line, timeSeries);
    ParseOddsEntries<kPlaceEntries>(placeOdds, line, timeSeries);
    ParseOddsEntries<kBracketEntries>(bracketOdds, line, timeSeries);
}

} // namespace kv::records
