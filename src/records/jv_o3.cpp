/*
 * Reads head and scalars, then the wide table.
 */
#include "records/jv_o3.h"

#include "records/oddsentries.h"
#include "records/recordfields.h"

namespace kv::records {

JV_O3::JV_O3(std::string_view line, bool timeSeries, bool full)
{
    if (!ParseOddsLine(this, *this, line, timeSeries, full, O3ScalarLayout()))
        return;
    // 153 entries of 17 characters take 2601 of the plain line's 2668.
    ParseOddsEntries<kEntries>(wideOdds, line, timeSeries);
}

} // namespace kv::records
