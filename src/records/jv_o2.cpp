/*
 * Reads head and scalars, then the quinella table.
 */
#include "records/jv_o2.h"

#include "records/oddsentries.h"
#include "records/recordfields.h"

namespace kv::records {

JV_O2::JV_O2(std::string_view line, bool timeSeries, bool full)
{
    if (!ParseOddsLine(this, *this, line, timeSeries, full, O2ScalarLayout()))
        return;
    // 153 entries of 13 characters take 1989 of the plain line's 2056.
    ParseOddsEntries<kEntries>(quinellaOdds, line, timeSeries);
}

} // namespace kv::records
