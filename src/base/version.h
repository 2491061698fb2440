#pragma once

namespace kv::base {

// The version the caption and the update check show and compare.
inline constexpr const char *kVersionText = "2.33a";

} // namespace kv::base
