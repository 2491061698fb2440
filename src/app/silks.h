#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/rgb.h"

// Racing silks: the description text of an owner's colours ("赤，白袖" and the like, Shift-JIS)
// read into a SilksCode, and the tinting of the white-on-black silks tiles.
namespace kv::app {

// SilksCode: 12 ASCII digits, six two-digit indices: body colour, body-pattern colour, body
// pattern (00-43), sleeve colour, sleeve-pattern colour, sleeve pattern (00-17). 00 is white as a
// colour and no pattern as a pattern. A body of three colours adds "三色" and three colour
// indices (22 bytes in all). Empty when no body colour could be found.
[[nodiscard]] std::string ParseSilks(std::string_view text);

// The two digits of the colour name that begins `text`, which loses that name; "00" and `text`
// unchanged when no name matches. Names are tried in table order, longer ones before the
// shorter ones they begin with.
[[nodiscard]] std::string SilksColourIndex(std::string &text);

// The same over the body-pattern table (`body`) or the smaller sleeve-pattern table.
[[nodiscard]] std::string SilksPatternIndex(std::string &text, bool body);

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

} // namespace kv::app
