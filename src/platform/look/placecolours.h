#pragma once

#include "platform/look/rgb.h"

namespace kv::look {

// Backgrounds of finishing places in the screens' grids and graphs: 1st, 2nd, 3rd, 4th-5th.
inline constexpr Rgb kPlaceColours[4] = {{0xD8, 0xF8, 0xFF}, {0xFF, 0xFF, 0xD8}, {0xD8, 0xFF, 0xD8}, {0xFF, 0xE8, 0xE8}};

// The place colour of a final place, or `other` for a place outside 1-5.
[[nodiscard]] constexpr Rgb PlaceColour(int place, Rgb other = kWhite)
{
    if (place >= 1 && place <= 3)
        return kPlaceColours[place - 1];
    if (place == 4 || place == 5)
        return kPlaceColours[3];
    return other;
}

} // namespace kv::look
