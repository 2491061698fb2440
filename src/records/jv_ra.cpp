/*
 * Reads a race by layout, then derives the runner count, track, class and symbol details and the
 * going that applies.
 */
#include "records/jv_ra.h"

#include "records/recordfields.h"
#include "records/runvalues.h"

namespace kv::records {

JV_RA::JV_RA(std::string_view line, bool full)
{
    if (!ParseRecord(*this, line, full, RaLayout()))
        return;
    runnerCount = static_cast<std::uint16_t>(registeredCount != 0 ? registeredCount : starterCount);
    trackInfo = DecodeTrackCode(trackCode);
    prevTrackInfo = DecodeTrackCode(prevTrackCode);
    const std::uint8_t surface = trackInfo[TrackSurface];
    classInfo = DecodeRaceClass(condition[4], raceTypeCode, gradeCode, courseCode, surface);
    // Only the grade is the previous one; condition, type, course and surface are the present
    // ones.
    prevClassInfo = DecodeRaceClass(condition[4], raceTypeCode, prevGradeCode, courseCode, surface);
    symbolInfo = DecodeRaceSymbol(raceSymbolCode);
    // Jump races run on turf and take its going.
    going = surface == SurfaceTurf || surface == SurfaceJump ? turfGoing : dirtGoing;
    // Must stay after both class decodes, which need the code as read: 500 to 599 is lost here.
    condition[4] = static_cast<std::int16_t>(HeldCondition(condition[4]));
}

} // namespace kv::records
