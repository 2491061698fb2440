#pragma once

#include "platform/look/rgb.h"

namespace kv::look {

// The colours of the eight brackets: white, black, red, blue, yellow, green, orange and pink.
inline constexpr Rgb kBracketColours[8] = {{255, 255, 255}, {0, 0, 0},     {255, 0, 0},    {0, 0, 255},
                                           {255, 255, 0},   {0, 128, 0},   {255, 128, 64}, {255, 102, 204}};

[[nodiscard]] constexpr bool IsBracket(int bracket)
{
    return bracket >= 1 && bracket <= 8;
}

// The colour of bracket 1-8, `other` for anything else.
[[nodiscard]] constexpr Rgb BracketColour(int bracket, Rgb other = kWhite)
{
    return IsBracket(bracket) ? kBracketColours[bracket - 1] : other;
}

} // namespace kv::look
