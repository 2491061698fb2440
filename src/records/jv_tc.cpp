/*
 * Fills the record from its line through the TC field layout.
 */
#include "records/jv_tc.h"

#include "records/recordfields.h"

namespace kv::records {

JV_TC::JV_TC(std::string_view line, bool full)
{
    ParseRecord(*this, line, full, TcLayout());
}

} // namespace kv::records
