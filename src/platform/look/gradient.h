#pragma once

#include <vector>

#include "platform/look/rgb.h"

namespace kv::look {

// One band of a two-colour gradient: `thickness` pixels from `offset` along the gradient.
struct GradientBand {
    int offset = 0;
    int thickness = 0;
    Rgb colour;
    friend bool operator==(const GradientBand &, const GradientBand &) = default;
};

// The bands of a gradient from `start` to `end` over `extent` pixels: bands of extent / 255
// pixels (at least 1), each coloured start + (end - start) x offset / extent per channel. The last
// band is not cut at the end and may pass it by up to thickness - 1 pixels. Empty for an extent
// of 0 or less.
[[nodiscard]] std::vector<GradientBand> GradientBands(Rgb start, Rgb end, int extent);

} // namespace kv::look
