/*
 * Reads head and scalars, then the trifecta table.
 */
#include "records/jv_o6.h"

#include "records/oddsentries.h"
#include "records/recordfields.h"

namespace kv::records {

JV_O6::JV_O6(std::string_view line, bool timeSeries, bool full)
{
    if (!ParseOddsLine(this, *this, line, timeSeries, full, O6ScalarLayout()))
        return;
    // 4896 entries of 17 characters take 83232 of the plain line's 83299.
    ParseOddsEntries<kEntries>(trifectaOdds, line, timeSeries);
}

} // namespace kv::records
