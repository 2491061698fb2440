/*
 * Builds the placeholder past run; its key is joined only after horse id and race key are set.
 */
#include "race/emptypastrun.h"

namespace kv::race {

records::JV_KRS MakeEmptyPastRun()
{
    records::JV_KRS run(std::string_view{}, true);
    run.horseId = std::string(10, '0');
    run.raceKey = std::string(16, '0');
    run.key = run.horseId + run.raceKey;
    run.timeIndex = -1;
    run.paceClass = -1;
    return run;
}

} // namespace kv::race
