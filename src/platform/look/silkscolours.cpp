/*
 * Looks up silks colours and recolours square tiles in place. The table keeps red in the high
 * byte, the reverse of Rgb::FromColorValue, so SilksColourRGB unpacks it itself. TintBitmap
 * overwrites its input, so a second call tints the already tinted pixels.
 */
#include "platform/look/silkscolours.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kv::look {
namespace {

constexpr std::array<std::uint32_t, 37> kSilksColours{
    0xFFFFFF, 0x000000, 0xFF0000, 0x0000FF, 0xFFFF00, 0x009F4F, 0xFFB000, 0xFF8FDF, 0x50D5FF, 0x7F5FAF,
    0xB390FF, 0xC0C0C0, 0xA52A2A, 0x8F205F, 0xBFBF2F, 0x00005F, 0x004F00, 0x6FEFFF, 0x7FFF1F, 0xDFFF7F,
    0x4F0000, 0xFF4F0F, 0x1F006F, 0x00006F, 0x5FEF00, 0x6F004F, 0x1FFF7F, 0xBF1F7F, 0x001FFF, 0xAFEFFF,
    0xDF0000, 0xFFFF7F, 0x5F00FF, 0xAFAF00, 0xFF4F2F, 0xAFAFAF, 0xFFE0B0,
};

} // namespace

Rgb SilksColourRGB(int index)
{
    if (index < 1 || index > 36)
        return kWhite;
    std::uint32_t rgb = kSilksColours[static_cast<std::size_t>(index)];
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
            static_cast<std::uint8_t>(rgb & 0xFF)};
}

void TintBitmap(Bitmap24 bitmap, int firstRow, int byteOffset, int size, Rgb colour)
{
    if (bitmap.bits == nullptr || size <= 0)
        return;
    const int rowBytes = bitmap.width * 3;
    // Blue comes first to match the bitmap's byte order.
    const int c[3] = {colour.b, colour.g, colour.r};
    for (int y = std::max(firstRow, 0); y < firstRow + size && y < bitmap.height; ++y) {
        std::uint8_t *row = bitmap.bits + static_cast<std::ptrdiff_t>(y) * bitmap.stride;
        for (int i = 0; i < size; ++i) {
            int at = byteOffset + i * 3;
            // Skips pixels not wholly inside the row, so row padding and neighbouring rows stay
            // untouched.
            if (at < 0 || at + 3 > rowBytes)
                continue;
            std::uint8_t *p = row + at;
            // The key is tested before tinting, which would otherwise treat it as an ordinary
            // colour.
            if (p[0] == 255 && p[1] == 0 && p[2] == 255) {
                p[0] = p[1] = p[2] = 255;
                continue;
            }
            // Colour 200 on pixel 128 gives 73. The sum never exceeds the colour, so only the
            // lower bound needs holding.
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<std::uint8_t>(std::max(0, c[k] + p[k] - 255));
        }
    }
}

} // namespace kv::look
