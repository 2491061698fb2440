#include "records/jv_o6.h"

#include "records/recordfields.h"

namespace kv::records {

JV_O6::JV_O6(std::string_view line, bool timeSeries, bool full)
{
    const OddsLayout &layout = O6OddsLayout();
    if (!ParseOddsLine(this, *this, line, timeSeries, full, layout.scalars))
        return;
    ParseOddsEntries(trifectaOdds, line, timeSeries, layout.entries[0]);
}

} // namespace kv::records
