#include "records/jv_o1.h"

#include "records/recordfields.h"

namespace kv::records {

JV_O1::JV_O1(std::string_view line, bool timeSeries, bool full)
{
    if (!ParseOddsLine(this, *this, line, timeSeries, full, O1Layout()))
        return;
    CompleteOddsEntries(winOdds);
    CompleteOddsEntries(placeOdds);
    CompleteOddsEntries(bracketOdds);
}

} // namespace kv::records
