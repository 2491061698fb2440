/*
 * Gives the running style as one CP932 character, from the prediction's class or else the fourth
 * corner.
 */
#include "prediction/runningstyletext.h"

#include "platform/text/cp932.h"
#include "records/jv_krs.h"

namespace kv::prediction {

std::string RunningStyleText(const TYosou &yosou, const records::JV_KRS &latest)
{
    static const char *const styles[] = {"逃", "先", "差", "追"};
    if (yosou.styleClass >= 0 && yosou.styleClass <= 3)
        return text::sj(styles[yosou.styleClass]);
    const int corner = latest.cornerPosition[3];
    // Corner 0 must be caught here, or the test for up to 6 would call it 先.
    if (latest.year == 0 || corner == 0 || yosou.noUsablePastRun)
        return text::sj("？");
    if (corner == 1)
        return text::sj("逃");
    if (corner <= 6)
        return text::sj("先");
    return text::sj(corner <= 10 ? "差" : "追");
}

} // namespace kv::prediction
