#include "records/jv_o3.h"

#include "records/recordfields.h"

namespace kv::records {

JV_O3::JV_O3(std::string_view line, bool timeSeries, bool full)
{
    const OddsLayout &layout = O3OddsLayout();
    if (!ParseOddsLine(this, *this, line, timeSeries, full, layout.scalars))
        return;
    ParseOddsEntries(wideOdds, line, timeSeries, layout.entries[0]);
}

} // namespace kv::records
