#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/look/rgb.h"

// The racing-silks picture: a 64 x 64 jacket composed from the tile sheets (silkstiles.h), each
// layer a tile tinted in one colour and laid on where its mask is black, inside the jacket.
namespace kv::look {

inline constexpr int kSilksSize = 64;

// A 24-bit picture: rows of `stride` bytes, three a pixel, blue, green, red.
struct SilksPicture {
    int width = 0;
    int height = kSilksSize;
    int stride = 0;
    std::vector<std::uint8_t> bgr;

    // `pictureWidth` x 64, all white.
    void reset(int pictureWidth);
    // The pixel at (x, y) as red, green, blue; black outside the picture.
    [[nodiscard]] Rgb at(int x, int y) const;
};

// The fields of a SilksCode, each two-digit number 0 when it is not one. Colours are indices of
// SilksColourRGB.
struct SilksFields {
    int body = 0;
    int bodyPatternColour = 0;
    int bodyPattern = 0;     // 0 none, 1-22 MOYOU64 rows 2-23, from 23 MOYOU64B tile pattern - 23
    int sleeve = 0;
    int sleevePatternColour = 0;
    int sleevePattern = 0;   // 0 none, the sleeve-pattern number of the code
    bool tricolour = false;  // "三色" after the twelve digits: two bands instead of a body pattern
    int middleBand = 0;
    int lowerBand = 0;
};

// The fields of a code as ParseSilks makes it (records/silks.h); a short code gives zeros.
[[nodiscard]] SilksFields ReadSilksFields(std::string_view code);

// The MOYOU64 row - 1 of a sleeve-pattern number: the sleeve numbers skip the rows of the
// body-only patterns (s up to 6 as it is, 7-12 + 2, from 13 + 3); 0 for no sleeve pattern,
// which is also what a row without a sleeve form gives.
[[nodiscard]] int SleevePatternRow(int sleevePattern);

// Paints the jacket into the 64 x 64 square of `picture` at x = `left`, cut to the picture.
// Outside the jacket the square takes `ground`, or keeps what it holds without one.
void PaintSilks(const SilksFields &fields, std::optional<Rgb> ground, SilksPicture &picture, int left);

} // namespace kv::look
