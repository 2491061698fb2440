/*
 * Parses a course change by pairing the common ParseRecord with CcLayout().
 */
#include "records/jv_cc.h"

#include "records/recordfields.h"

namespace kv::records {

JV_CC::JV_CC(std::string_view line, bool full)
{
    // Distances and codes not filled here stay 0.
    ParseRecord(*this, line, full, CcLayout());
}

} // namespace kv::records
