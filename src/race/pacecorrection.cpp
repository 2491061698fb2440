#include "race/pacecorrection.h"

#include "records/field.h"
#include "records/jv_krs.h"

namespace kv::race {

using records::FieldView;
using records::TextToIntDef;

void CorrectIndexForPace(records::JV_KRS &run, std::string_view pace)
{
    const bool turf = run.trackCode < 23;
    const int last3 = run.lastThreeF;
    if (last3 <= 0 || last3 >= (turf ? 360 : 380) || run.timeIndex == -1 || run.trackCode == 10
        || run.raceTypeCode >= 13)
        return;
    std::string_view best = FieldView(pace, 2, 3);
    std::string_view second = FieldView(pace, 5, 3);
    if (best.size() < 3 || last3 != TextToIntDef(best, -1) || second.size() < 3 || second == "   ")
        return;
    int d = TextToIntDef(second, 0) - last3;
    // A closer under 34.0 seconds counts twice, except at racecourse 04.
    const bool closerBonus = last3 > 0 && last3 < 340 && run.courseCode != "04";
    if (run.paceClass == 8 && (turf || run.distance >= 1600)) {
        run.indexCorrection = d != 0 ? 1 : 0;
        run.timeIndex = static_cast<std::int16_t>(run.timeIndex + 2 * d);
        if (closerBonus)
            run.timeIndex = static_cast<std::int16_t>(run.timeIndex + 2 * d);
    } else if (run.paceClass >= 5 && run.condition == 701 && turf && run.distance <= 1600) {
        if (d < 10)
            return;
        d /= 2;
        run.indexCorrection = d != 0 ? 1 : 0;
        run.timeIndex = static_cast<std::int16_t>(run.timeIndex + d);
        if (closerBonus)
            run.timeIndex = static_cast<std::int16_t>(run.timeIndex + 2 * d);
    }
}

} // namespace kv::race
