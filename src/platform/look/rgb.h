#pragma once

#include <cstdint>

namespace kv::look {

// A screen colour. The settings and the screens also give colours as one number with blue in the
// high byte and red in the low byte ($00BBGGRR); FromColorValue and ColorValue convert.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    [[nodiscard]] static constexpr Rgb FromColorValue(std::uint32_t value)
    {
        return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
                static_cast<std::uint8_t>((value >> 16) & 0xFF)};
    }
    [[nodiscard]] constexpr std::uint32_t ColorValue() const
    {
        return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8)
            | (static_cast<std::uint32_t>(b) << 16);
    }
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

// A rectangle in pixels; right and bottom are exclusive.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend constexpr bool operator==(const PixelRect &, const PixelRect &) = default;
};

} // namespace kv::look
