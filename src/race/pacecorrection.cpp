/*
 * Raises a past run's time index when the run set its race's best last three furlongs, by how far
 * the second best lay behind. AddPaceCorrection does the tests and arithmetic on plain values;
 * CorrectIndexForPace feeds it from a record and writes back only when a correction applies.
 */
#include "race/pacecorrection.h"

#include <algorithm>

#include "records/field.h"
#include "records/jv_krs.h"

namespace kv::race {

using records::FieldView;
using records::TextToIntDef;

int AddPaceCorrection(float &index, const PacedRun &run, std::string_view pace, int cap)
{
    const bool turf = run.trackCode < 23;
    const int last3 = run.lastThreeF;
    if (last3 <= 0 || last3 >= (turf ? 360 : 380) || index == -1.0f || run.trackCode == 10
        || run.raceTypeCode >= 13)
        return 0;
    std::string_view best = FieldView(pace, 2, 3);
    std::string_view second = FieldView(pace, 5, 3);
    if (best.size() < 3 || last3 != TextToIntDef(best, -1) || second.size() < 3 || second == "   ")
        return 0;
    // For last3 335 and a second best of 342, d is 7; class 8 adds 14 and the closer bonus 14
    // more.
    int d = TextToIntDef(second, 0) - last3;
    // A closer under 34.0 seconds counts twice, except at racecourse 04.
    const bool closerBonus = last3 < 340 && run.courseCode != "04";
    if (run.paceClass == 8 && (turf || run.distance >= 1600)) {
        if (cap >= 0)
            d = std::min(d, cap);
        index += static_cast<float>(2 * d);
    } else if (run.paceClass >= 5 && run.condition == 701 && turf && run.distance <= 1600) {
        if (d < 10)
            return 0;
        // Halved before the bonus and the return: d = 15 becomes 7, adding 7, or 21 with the
        // closer bonus.
        d /= 2;
        index += static_cast<float>(d);
    } else {
        return 0;
    }
    if (closerBonus)
        index += static_cast<float>(2 * d);
    return d;
}

void CorrectIndexForPace(records::JV_KRS &run, std::string_view pace)
{
    float index = run.timeIndex;
    const int d = AddPaceCorrection(index,
                                    {run.lastThreeF, run.trackCode, run.raceTypeCode, run.distance, run.condition,
                                     run.courseCode, run.paceClass},
                                    pace);
    if (d == 0)
        return;
    run.indexCorrection = 1;
    run.timeIndex = static_cast<std::int16_t>(index);
}

} // namespace kv::race
