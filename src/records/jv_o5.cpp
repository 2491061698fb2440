/*
 * Reads head and scalars, then the trio table.
 */
#include "records/jv_o5.h"

#include "records/oddsentries.h"
#include "records/recordfields.h"

namespace kv::records {

JV_O5::JV_O5(std::string_view line, bool timeSeries, bool full)
{
    if (!ParseOddsLine(this, *this, line, timeSeries, full, O5ScalarLayout()))
        return;
    // 816 entries of 15 characters take 12240 of the plain line's 12307.
    ParseOddsEntries<kEntries>(trioOdds, line, timeSeries);
}

} // namespace kv::records
