/*
 * Fills an owner from a BN line using BnLayout().
 */
#include "records/jv_bn.h"

#include "records/recordfields.h"

namespace kv::records {

JV_BN::JV_BN(std::string_view line, bool full)
{
    // Members already hold their defaults here, so an unfilled one reads empty.
    ParseRecord(*this, line, full, BnLayout());
}

} // namespace kv::records
