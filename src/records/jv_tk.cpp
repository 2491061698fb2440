#include "records/jv_tk.h"

#include "records/recordfields.h"
#include "records/runvalues.h"

namespace kv::records {

JV_TK::JV_TK(std::string_view line, bool full)
{
    if (!ParseRecord(*this, line, full, TkLayout()))
        return;
    // Decoded and held as the race record does, so that a provisional race built from the
    // registration carries the same values.
    trackInfo = DecodeTrackCode(trackCode);
    classInfo = DecodeRaceClass(condition[4], raceTypeCode, gradeCode, courseCode,
                                trackInfo[TrackSurface]);
    symbolInfo = DecodeRaceSymbol(raceSymbolCode);
    condition[4] = static_cast<std::int16_t>(HeldCondition(condition[4]));
}

} // namespace kv::records
