/*
 * Reads a course record by layout, then derives jockey names and track details.
 */
#include "records/jv_rc.h"

#include "records/jockeynames.h"
#include "records/recordfields.h"

namespace kv::records {

JV_RC::JV_RC(std::string_view line, bool full)
{
    if (!ParseRecord(*this, line, full, RcLayout()))
        return;
    // Runs over all three holder slots, filled or not.
    for (RecordData &holder : holders)
        FixJockeyName(holder.jockeyCode, holder.jockeyName);
    trackInfo = DecodeTrackCode(trackCode);
}

} // namespace kv::records
