/*
 * Fills a breeder, inherited fields included, by passing *this to ParseRecord with BrLayout().
 */
#include "records/jv_br.h"

#include "records/recordfields.h"

namespace kv::records {

JV_BR::JV_BR(std::string_view line, bool full)
{
    ParseRecord(*this, line, full, BrLayout());
}

} // namespace kv::records
