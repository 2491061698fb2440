/*
 * Fills the meeting day from its line through the YS layout.
 */
#include "records/jv_ys.h"

#include "records/recordfields.h"

namespace kv::records {

JV_YS::JV_YS(std::string_view line, bool full)
{
    ParseRecord(*this, line, full, YsLayout());
}

} // namespace kv::records
