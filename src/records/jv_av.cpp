/*
 * Turns an AV line into an object through the shared ParseRecord and AvLayout().
 */
#include "records/jv_av.h"

#include "records/recordfields.h"

namespace kv::records {

JV_AV::JV_AV(std::string_view line, bool full)
{
    ParseRecord(*this, line, full, AvLayout());
}

} // namespace kv::records
