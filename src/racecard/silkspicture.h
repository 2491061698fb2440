#pragma once

#include <cstdint>
#include <vector>

#include "platform/look/rgb.h"

namespace kv::racecard {

inline constexpr int kSilksSize = 64;

// A 24-bit picture: rows of `stride` bytes, three a pixel, blue, green, red.
struct SilksPicture {
    int width = 0;
    int height = kSilksSize;
    int stride = 0;
    std::vector<std::uint8_t> bgr;

    void reset(int pictureWidth);
    // The pixel at (x, y) as red, green, blue; black outside the picture.
    [[nodiscard]] look::Rgb at(int x, int y) const;
};

} // namespace kv::racecard
