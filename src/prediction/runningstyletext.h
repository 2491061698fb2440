#pragma once

#include <string>

#include "prediction/tyosou.h"

namespace kv::records {
class JV_KRS;
}

namespace kv::prediction {

// The running style of a runner as the race card and the text exports show it (CP932): the
// prediction's class of its best run ("逃" "先" "差" "追"); without one, the fourth-corner position
// of its latest run (1 "逃", 2-6 "先", 7-10 "差", 11 on "追") when that run exists (race year not
// 0), has a position and the prediction found a usable run; "？" otherwise.
[[nodiscard]] std::string RunningStyleText(const TYosou &yosou, const records::JV_KRS &latest);

} // namespace kv::prediction
