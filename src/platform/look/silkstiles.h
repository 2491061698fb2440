#pragma once

#include <array>
#include <cstdint>

// The silks tile sheets, drawn at build time by tools/cardimages and compiled in: FUKU64, MOYOU64
// and MOYOU64B. The race card and the owner record paint their silks pictures from them.
namespace kv::look {

// 1 bit a pixel, rows of (width + 7) / 8 bytes, the highest bit first; a set bit is black.
struct MonoBitmap {
    int width = 0;
    int height = 0;
    const std::uint8_t *bits = nullptr;

    [[nodiscard]] int stride() const { return (width + 7) / 8; }
    // False outside the bitmap.
    [[nodiscard]] bool black(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return false;
        return (bits[static_cast<std::size_t>(y * stride() + x / 8)] >> (7 - x % 8)) & 1;
    }
};

// 8 bits a pixel through a palette of 256 colours (red, green, blue).
struct IndexedBitmap {
    int width = 0;
    int height = 0;
    const std::uint8_t *pixels = nullptr;
    const std::array<std::uint8_t, 3> *palette = nullptr;
};

// FUKU64, 64 x 192: three 64 x 64 tiles from the top, 0 the whole jacket, 1 the body, 2 the
// sleeves, in white and greys on magenta (255, 0, 255).
[[nodiscard]] const IndexedBitmap &Fuku64();
// MOYOU64, 128 x 1536: 24 rows of two 64 x 64 tiles. Row 0 left the jacket silhouette; row 1 the
// body (left) and sleeve (right) silhouettes; row p + 1 (p = 1 to 22) pattern p's body form
// (left) and sleeve form (right, blank where the pattern has none).
[[nodiscard]] const MonoBitmap &Moyou64();
// MOYOU64B, 1728 x 64: 27 tiles side by side, body pattern p from 23 on at tile p - 23; tiles 23
// and 24 the second and third band of a three-colour body.
[[nodiscard]] const MonoBitmap &Moyou64B();

} // namespace kv::look
