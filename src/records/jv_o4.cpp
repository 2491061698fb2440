/*
 * Reads head and scalars, then the exacta table.
 */
#include "records/jv_o4.h"

#include "records/oddsentries.h"
#include "records/recordfields.h"

namespace kv::records {

JV_O4::JV_O4(std::string_view line, bool timeSeries, bool full)
{
    if (!ParseOddsLine(this, *this, line, timeSeries, full, O4ScalarLayout()))
        return;
    // 306 entries of 13 characters take 3978 of the plain line's 4045.
    ParseOddsEntries<kEntries>(exactaOdds, line, timeSeries);
}

} // namespace kv::records
