/*
 * Cuts the length into bands of equal thickness and blends each colour channel in integers at the
 * band's offset.
 */
#include "platform/look/gradient.h"

#include <algorithm>

namespace kv::look {

std::vector<GradientBand> GradientBands(Rgb start, Rgb end, int extent)
{
    std::vector<GradientBand> bands;
    if (extent <= 0)
        return bands;
    // An extent of 600 gives a step of 2 and 300 bands; below 510 the step is 1.
    const int step = std::max(extent / 255, 1);
    auto channel = [extent](int from, int to, int at) {
        // Signed division truncates toward zero, as the bands were always computed.
        return static_cast<std::uint8_t>((from + (to - from) * at / extent) & 0xFF);
    };
    bands.reserve(static_cast<std::size_t>(extent / step + 1));
    for (int g = 0; g < extent; g += step)
        bands.push_back({g, step,
                         {channel(start.r, end.r, g), channel(start.g, end.g, g), channel(start.b, end.b, g)}});
    return bands;
}

} // namespace kv::look
