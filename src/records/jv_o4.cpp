#include "records/jv_o4.h"

#include "records/recordfields.h"

namespace kv::records {

JV_O4::JV_O4(std::string_view line, bool timeSeries, bool full)
{
    const OddsLayout &layout = O4OddsLayout();
    if (!ParseOddsLine(this, *this, line, timeSeries, full, layout.scalars))
        return;
    ParseOddsEntries(exactaOdds, line, timeSeries, layout.entries[0]);
}

} // namespace kv::records
