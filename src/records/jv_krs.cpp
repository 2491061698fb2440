/*
 * Reads one past run by layout, then derives numbers, age and decoded codes from the fields just
 * read, on a full parse only.
 */
#include "records/jv_krs.h"

#include "records/jockeynames.h"
#include "records/recordfields.h"
#include "records/runvalues.h"

namespace kv::records {

JV_KRS::JV_KRS(std::string_view line, bool full)
{
    if (!ParseRecord(*this, line, full, KrsLayout()))
        return;
    time = static_cast<std::int16_t>(TimeTextToTenths(timeText));
    winOdds = static_cast<std::int16_t>(FieldNumber(winOddsText));
    lastThreeF = static_cast<std::uint16_t>(FieldNumber(lastThreeFText));
    if (arrivalOrder == 0 && finalPlace != 0)
        arrivalOrder = finalPlace;
    timeDiff = ReadTimeDiff(timeDiffText);
    age = AgeInRace(year, horseId);
    FixJockeyName(jockeyCode, jockeyShortName);
    // A partial parse leaves the default 0 here, which for the pace class is also a real class.
    timeIndex = -1;
    paceClass = -1;
    indexCorrection = 0;
    trackInfo = DecodeTrackCode(trackCode);
    surface = trackInfo[TrackSurface];
    direction = trackInfo[TrackDirection];
    // Needs the surface set above and the condition as read: 500 to 599 becomes 0 below.
    classInfo = DecodeRaceClass(condition, raceTypeCode, gradeCode, courseCode, surface);
    symbolInfo = DecodeRaceSymbol(raceSymbolCode);
    condition = static_cast<std::uint16_t>(HeldCondition(condition));
}

} // namespace kv::records
