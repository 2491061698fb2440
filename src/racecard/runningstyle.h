#pragma once

namespace kv::records {
class JV_KRS;
}

namespace kv::racecard {

// The running style a past run shows from its corner positions and field size: 0 none (no final
// place, no corner positions or no fourth-corner position), 1 逃, 2 先, 3 差, 4 追. The caller
// skips the empty past run.
[[nodiscard]] int RunningStyleOfRun(const records::JV_KRS &run);

} // namespace kv::racecard
