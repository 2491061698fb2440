#pragma once

#include <cstdint>

#include "platform/look/rgb.h"

// The colours of racing silks and the tinting of the white-on-black silks tiles.
namespace kv::look {

// The screen colour of a silks colour index; white for 0 and anything outside 1-36.
[[nodiscard]] Rgb SilksColourRGB(int index);

// A 24-bit bitmap in memory: rows of `stride` bytes, three bytes a pixel in the order blue,
// green, red.
struct Bitmap24 {
    std::uint8_t *bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Tints the size x size square whose rows run from firstRow and whose bytes start at byteOffset
// (pixel column x 3) of each row. Magenta (255, 0, 255), the tiles' transparent key, becomes
// white; every other pixel takes colour + pixel - 255 per channel, at least 0, so white takes
// the colour, black stays black and greys darken it. Parts outside the bitmap are left alone.
void TintBitmap(Bitmap24 bitmap, int firstRow, int byteOffset, int size, Rgb colour);

} // namespace kv::look
