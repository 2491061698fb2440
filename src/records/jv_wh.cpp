/*
 * Parses the line and, once ParseRecord returns true, turns each entry's change text into a signed
 * number.
 */
#include "records/jv_wh.h"

#include "records/recordfields.h"
#include "records/runvalues.h"

namespace kv::records {

JV_WH::JV_WH(std::string_view line, bool full)
{
    if (!ParseRecord(*this, line, full, WhLayout()))
        return;
    for (WHEntry &e : entries)
        e.weightChange = static_cast<std::int16_t>(SignedChange(e.weightChangeText));
}

} // namespace kv::records
