/*
 * Fills a jockey by layout alone, so the parse result needs no check.
 */
#include "records/jv_ks.h"

#include "records/recordfields.h"

namespace kv::records {

JV_KS::JV_KS(std::string_view line, bool full)
{
    ParseRecord(*this, line, full, KsLayout());
}

} // namespace kv::records
