/*
 * Fills a jockey change by layout alone; no field is derived afterwards.
 */
#include "records/jv_jc.h"

#include "records/recordfields.h"

namespace kv::records {

JV_JC::JV_JC(std::string_view line, bool full)
{
    ParseRecord(*this, line, full, JcLayout());
}

} // namespace kv::records
