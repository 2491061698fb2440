/*
 * Reads one runner by layout, then turns its raw texts into numbers, fixes both jockey names and
 * sets the mark flags.
 */
#include "records/jv_se.h"

#include "records/horsemarks.h"
#include "records/jockeynames.h"
#include "records/recordfields.h"
#include "records/runvalues.h"

namespace kv::records {

JV_SE::JV_SE(std::string_view line, bool full)
{
    if (!ParseRecord(*this, line, full, SeLayout()))
        return;

    // A zero id holds no birth year, so the age stays 0; otherwise id 2016... in a 2020 race gives
    // 4.
    age = ReadsAsZero(horseId) ? 0 : AgeInRace(year, horseId);
    weightChange = static_cast<std::int16_t>(SignedChange(weightChangeText));
    if (arrivalOrder == 0 && finalPlace != 0)
        arrivalOrder = finalPlace;
    time = static_cast<std::int16_t>(TimeTextToTenths(timeText));
    // No difference gives 9999, so 0 remains a real value.
    timeDiff = ReadTimeDiff(timeDiffText);
    winOdds = static_cast<std::int16_t>(TextToIntDef(winOddsText));
    lastFourF = static_cast<std::int16_t>(TextToIntDef(lastFourFText));
    lastThreeF = static_cast<std::int16_t>(TextToIntDef(lastThreeFText));
    FixJockeyName(jockeyCode, jockeyShortName);
    FixJockeyName(prevJockeyCode, prevJockeyShortName);
    SetHorseMarkFlags(*this, horseMarkCode);
}

} // namespace kv::records
