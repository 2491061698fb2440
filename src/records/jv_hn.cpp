/*
 * Fills a breeding horse straight from its line by layout, deriving nothing.
 */
#include "records/jv_hn.h"

#include "records/recordfields.h"

namespace kv::records {

JV_HN::JV_HN(std::string_view line, bool full)
{
    ParseRecord(*this, line, full, HnLayout());
}

} // namespace kv::records
