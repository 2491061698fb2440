#include "records/jv_o2.h"

#include "records/recordfields.h"

namespace kv::records {

JV_O2::JV_O2(std::string_view line, bool timeSeries, bool full)
{
    const OddsLayout &layout = O2OddsLayout();
    if (!ParseOddsLine(this, *this, line, timeSeries, full, layout.scalars))
        return;
    ParseOddsEntries(quinellaOdds, line, timeSeries, layout.entries[0]);
}

} // namespace kv::records
