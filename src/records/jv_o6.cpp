#include "records/jv_o6.h"

#include "records/recordfields.h"

namespace kv::records {

JV_O6::JV_O6(std::string_view line, bool timeSeries, bool full)
{
    if (!ParseOddsLine(this, *this, line, timeSeries, full, O6Layout()))
        return;
    CompleteOddsEntries(trifectaOdds);
}

} // namespace kv::records
