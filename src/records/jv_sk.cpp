/*
 * Fills a foal by layout alone, with nothing derived after the parse.
 */
#include "records/jv_sk.h"

#include "records/recordfields.h"

namespace kv::records {

JV_SK::JV_SK(std::string_view line, bool full)
{
    ParseRecord(*this, line, full, SkLayout());
}

} // namespace kv::records
