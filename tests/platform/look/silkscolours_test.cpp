/*
 * Checks the lookup of silks colours by number and the tinting of a square inside a 24-bit bitmap.
 * The tint tests share a small tile whose pixels cover the key colour, a near miss, white, black
 * and grey. TintBitmap changes the tile's bytes in place through the view, and the tests then read
 * them back with `at`.
 */
#include "platform/look/silkscolours.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

using kv::look::Rgb;

TEST(SilksColourRGB, TableValuesAndWhiteOutside)
{
    EXPECT_EQ(kv::look::SilksColourRGB(0), (Rgb{255, 255, 255}));
    EXPECT_EQ(kv::look::SilksColourRGB(1), (Rgb{0, 0, 0}));
    EXPECT_EQ(kv::look::SilksColourRGB(5), (Rgb{0x00, 0x9F, 0x4F}));
    EXPECT_EQ(kv::look::SilksColourRGB(36), (Rgb{0xFF, 0xE0, 0xB0}));
    EXPECT_EQ(kv::look::SilksColourRGB(37), (Rgb{255, 255, 255}));
    EXPECT_EQ(kv::look::SilksColourRGB(-1), (Rgb{255, 255, 255}));
    // As a colour value blue is the high byte.
    EXPECT_EQ(kv::look::SilksColourRGB(3).ColorValue(), 0xFF0000u);
}

namespace {

// A 4 x 2 bitmap with stride 16, bytes blue, green, red.
struct Tile {
    // Each row holds 12 pixel bytes and 4 of padding. The 0xEE filler makes a stray write into the
    // padding visible.
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(32, 0xEE);
    // The view points into this tile's own bytes, so the tile must outlive it.
    kv::look::Bitmap24 view() { return {bytes.data(), 4, 2, 16}; }
    void set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        std::uint8_t *p = &bytes[static_cast<std::size_t>(y * 16 + x * 3)];
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }
    Rgb at(int x, int y) const
    {
        const std::uint8_t *p = &bytes[static_cast<std::size_t>(y * 16 + x * 3)];
        return {p[2], p[1], p[0]};
    }
};

Tile sampleTile()
{
    Tile t;
    t.set(0, 0, 255, 0, 255);    // magenta key
    t.set(1, 0, 255, 255, 255);  // white
    t.set(0, 1, 0, 0, 0);        // black
    t.set(1, 1, 128, 128, 128);  // grey
    // One step off in blue: only an exact match counts as the key, so this pixel is tinted like an
    // ordinary one.
    t.set(2, 0, 255, 0, 254);    // not quite magenta
    return t;
}

} // namespace

TEST(TintBitmap, MagentaTurnsWhiteAndEveryOtherPixelDarkensTheColour)
{
    Tile t = sampleTile();
    kv::look::TintBitmap(t.view(), 0, 0, 2, Rgb{0x50, 0xD5, 0xFF});
    EXPECT_EQ(t.at(0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(t.at(1, 0), (Rgb{0x50, 0xD5, 0xFF}));
    EXPECT_EQ(t.at(0, 1), (Rgb{0, 0, 0}));
    // Each channel is colour + pixel - 255, held at 0: 80 + 128 - 255 is below zero, 213 + 128 -
    // 255 = 86, and 255 + 128 - 255 = 128.
    EXPECT_EQ(t.at(1, 1), (Rgb{0, 0xD5 + 128 - 255, 128}));
    EXPECT_EQ(t.at(2, 0), (Rgb{255, 0, 254})) << "outside the square";
}

TEST(TintBitmap, WhiteKeepsColoursBlackBlackensAllButTheKey)
{
    Tile white = sampleTile();
    kv::look::TintBitmap(white.view(), 0, 0, 3, Rgb{255, 255, 255});
    EXPECT_EQ(white.at(0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(white.at(1, 1), (Rgb{128, 128, 128}));
    EXPECT_EQ(white.at(2, 0), (Rgb{255, 0, 254}));

    Tile black = sampleTile();
    kv::look::TintBitmap(black.view(), 0, 0, 3, Rgb{0, 0, 0});
    EXPECT_EQ(black.at(0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(black.at(1, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(black.at(2, 0), (Rgb{0, 0, 0}));
}

TEST(TintBitmap, TheSquareStartsAtTheRowAndByteOffsetAndStaysInsideTheBitmap)
{
    Tile t = sampleTile();
    // Row 1, byte offset 3 (the second pixel), side 4: the square would run past the right and
    // bottom edges and is cut at both.
    kv::look::TintBitmap(t.view(), 1, 3, 4, Rgb{0, 0, 0});
    EXPECT_EQ(t.at(1, 0), (Rgb{255, 255, 255})) << "row 0 untouched";
    EXPECT_EQ(t.at(0, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(t.at(1, 1), (Rgb{0, 0, 0}));
    // This pixel still held the 0xEE filler, so black proves that the tint reached the last
    // column.
    EXPECT_EQ(t.at(3, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(t.bytes[12 + 16], 0xEE) << "the stride padding past the last pixel is not touched";
}
