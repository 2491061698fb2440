#include "records/jv_o1.h"

#include "records/recordfields.h"

namespace kv::records {

JV_O1::JV_O1(std::string_view line, bool timeSeries, bool full)
{
    const OddsLayout &layout = O1OddsLayout();
    if (!ParseOddsLine(this, *this, line, timeSeries, full, layout.scalars))
        return;
    ParseOddsEntries(winOdds, line, timeSeries, layout.entries[0]);
    ParseOddsEntries(placeOdds, line, timeSeries, layout.entries[1]);
    ParseOddsEntries(bracketOdds, line, timeSeries, layout.entries[2]);
}

} // namespace kv::records
