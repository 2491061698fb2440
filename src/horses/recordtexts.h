#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/look/rgb.h"

// Texts and colours the record screens share.
namespace kv::horses {

// A name or other text field as the screens show it: each full-width blank made two half-width
// ones, leading blanks dropped, trailing ones trimmed.
[[nodiscard]] std::string ShownText(std::string_view field);

// The frame of the sex, age and coat panel: blue for a colt or sire (1), red for a filly or dam
// (2), green for a gelding (3); nothing for another code (the frame stays as it was).
[[nodiscard]] std::optional<look::Rgb> SexFrameColour(int sexCode);

} // namespace kv::horses
