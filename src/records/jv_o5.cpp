#include "records/jv_o5.h"

#include "records/recordfields.h"

namespace kv::records {

JV_O5::JV_O5(std::string_view line, bool timeSeries, bool full)
{
    const OddsLayout &layout = O5OddsLayout();
    if (!ParseOddsLine(this, *this, line, timeSeries, full, layout.scalars))
        return;
    ParseOddsEntries(trioOdds, line, timeSeries, layout.entries[0]);
}

} // namespace kv::records
