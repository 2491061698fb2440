/*
 * Fills the horse from its line, then, after a full parse, sets its mark flags.
 */
#include "records/jv_um.h"

#include "records/horsemarks.h"
#include "records/recordfields.h"

namespace kv::records {

JV_UM::JV_UM(std::string_view line, bool full)
{
    if (!ParseRecord(*this, line, full, UmLayout()))
        return;
    SetHorseMarkFlags(*this, horseMarkCode);
}

} // namespace kv::records
