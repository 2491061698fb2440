/*
 * Builds a trainer from a CH line; ChLayout() is what sets it apart from the other records'
 * constructors.
 */
#include "records/jv_ch.h"

#include "records/recordfields.h"

namespace kv::records {

JV_CH::JV_CH(std::string_view line, bool full)
{
    ParseRecord(*this, line, full, ChLayout());
}

} // namespace kv::records
