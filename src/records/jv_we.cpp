/*
 * Fills the announcement from its line through the WE field layout.
 */
#include "records/jv_we.h"

#include "records/recordfields.h"

namespace kv::records {

JV_WE::JV_WE(std::string_view line, bool full)
{
    ParseRecord(*this, line, full, WeLayout());
}

} // namespace kv::records
