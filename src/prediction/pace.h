#pragma once

#include <span>

namespace kv::prediction {

// The pace a field is expected to run, from the running-style classes of its runners (0 逃 .. 3
// 追, -1 none): 0-8 from fast to slow (shown "HA" .. "SC"), -1 when any runner has no class. Many
// front runners in a big field make a fast pace, faster still up to 1400 m.
[[nodiscard]] int PaceCode(std::span<const int> styleClasses, int distance);

} // namespace kv::prediction
