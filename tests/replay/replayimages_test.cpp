/*
 * Checks the drawing primitives on tiny bitmaps whose results can be worked out by hand, then the
 * steps built on them: silks colours, the BMP reader and writer, the loading of the picture set
 * and the composed runner sheet. Tests that need files use a fixture that gives each its own
 * temporary folder and can fill it with white pictures of the smallest accepted size. White
 * matters because tinting acts only under pure black mask pixels, so a test blackens just the
 * pixels it wants to follow. Colours come in two byte orders: colour values keep red in the low
 * byte, pixels read back keep it in bits 16 to 23.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/text/cp932.h"
#include "replay/bmpfile.h"
#include "replay/replayimages.h"

namespace kv::replay {
namespace {

// The channels go in as blue, green, red, the order SetPixelRGB takes, so a coloured fill must not
// be written in RGB order.
TABitmap filled(int w, int h, std::uint8_t b, std::uint8_t g, std::uint8_t r)
{
    TABitmap bm(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bm.SetPixelRGB(x, y, b, g, r);
    return bm;
}

std::uint32_t rgbAt(const TABitmap &b, int x, int y)
{
    return b.GetPixelColor(x, y); // red in bits 16-23
}

// Per byte the result is (mask & ~background) ^ sprite. A white mask over a white sprite restores
// the background because it is inverted twice: ~0x37 = 0xC8, and 0xC8 ^ 0xFF = 0x37.
TEST(DrawMaskedSprite, FollowsTheTwoRasterOperationsByteForByte)
{
    struct Case {
        std::uint8_t mask, background, sprite, expected;
    };
    const Case cases[] = {
        {0x00, 0x37, 0xA5, 0xA5}, // black mask: the figure shows
        {0xFF, 0x37, 0xFF, 0x37}, // white mask over a white sprite: the background shows
        {0xFF, 0x37, 0x00, 0xC8}, // white mask over black: the inverted background
        {0x0F, 0x33, 0x55, 0x59}, // (0x0F & ~0x33) ^ 0x55
    };
    for (const Case &c : cases) {
        TABitmap dest = filled(3, 3, c.background, c.background, c.background);
        const TABitmap mask = filled(1, 1, c.mask, c.mask, c.mask);
        // Green is left at 0 so that the XOR changes nothing there, and the green byte of the
        // result shows the first operation on its own.
        const TABitmap sprite = filled(1, 1, c.sprite, 0, c.sprite);
        DrawMaskedSprite(dest, 1, 1, mask, sprite, 0, 0, 0, 0, 1, 1);
        std::uint8_t b = 0, g = 0, r = 0;
        dest.GetPixelRGB(1, 1, b, g, r);
        EXPECT_EQ(b, c.expected);
        EXPECT_EQ(r, c.expected);
        EXPECT_EQ(g, static_cast<std::uint8_t>(c.mask & ~c.background));
        EXPECT_EQ(dest.GetPixelColor(0, 0), (std::uint32_t(c.background) * 0x010101u)) << "outside the area";
    }
}

TEST(DrawMaskedSprite, CutsAwayWhatLiesOutsideAnyBitmap)
{
    TABitmap dest = filled(4, 2, 10, 10, 10);
    const TABitmap mask = filled(8, 2, 0, 0, 0);
    TABitmap sprite = filled(8, 2, 200, 200, 200);
    sprite.SetPixelRGB(2, 0, 1, 2, 3);
    // Starting at x = -2 drops two source columns, so source pixel (2, 0) must land at (0, 0). The
    // height of 5 exceeds all three bitmaps and is cut to 2 rows.
    DrawMaskedSprite(dest, -2, 0, mask, sprite, 0, 0, 0, 0, 8, 5);
    EXPECT_EQ(dest.GetPixelColor(0, 0), 0x030201u);
    EXPECT_EQ(dest.GetPixelColor(3, 1), 0xC8C8C8u);
    // Marks the first column that the next call must not reach: from source column 6 of 8 only
    // columns 6 and 7 exist, which fill destination columns 0 and 1.
    dest.SetPixelRGB(2, 0, 5, 5, 5);
    DrawMaskedSprite(dest, 0, 0, mask, sprite, 6, 0, 6, 0, 4, 2); // the sprite runs out after 2 columns
    EXPECT_EQ(dest.GetPixelColor(0, 0), 0xC8C8C8u);
    EXPECT_EQ(dest.GetPixelColor(2, 0), 0x050505u);
}

// Covers codes 1 and 36 at the ends of the table and 0, 37 and -1 just outside it. Code 3 gives a
// darker blue in shade 1, and an unknown shade ends in white like an unknown code.
TEST(SilksColor, ReadsBothShadesAndFallsBackToWhite)
{
    struct Case {
        int code, shade;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {1, 0, ColourValue(0, 0, 0)},       {2, 0, ColourValue(255, 0, 0)},     {3, 0, ColourValue(0, 0, 255)},
        {13, 0, ColourValue(143, 32, 95)},  {25, 0, ColourValue(111, 0, 79)},   {36, 0, ColourValue(255, 224, 176)},
        {0, 0, ColourValue(255, 255, 255)}, {37, 0, ColourValue(255, 255, 255)}, {1, 1, ColourValue(0, 0, 0)},
        {3, 1, ColourValue(0, 0, 192)},     {4, 1, ColourValue(0, 159, 79)},    {5, 1, ColourValue(255, 255, 255)},
        {2, 2, ColourValue(255, 255, 255)}, {-1, 0, ColourValue(255, 255, 255)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SilksColor(c.code, c.shade), c.expected) << c.code << "/" << c.shade;
}

TEST(TintMasked, TintsOnlyUnderPureBlackAtTheOffset)
{
    TABitmap target = filled(6, 4, 255, 255, 255);
    target.SetPixelRGB(3, 2, 128, 128, 128);
    TABitmap mask = filled(3, 2, 255, 255, 255);
    mask.SetPixelRGB(0, 0, 0, 0, 0);
    mask.SetPixelRGB(1, 1, 0, 0, 0);
    mask.SetPixelRGB(2, 1, 0, 0, 1); // not pure black
    // The offset is x = 2, y = 1, so mask pixels (0, 0), (1, 1) and (2, 1) meet target pixels (2,
    // 1), (3, 2) and (4, 2). On the grey pixel red gives 128 + 255 - 255 = 128, while green gives
    // 128 + 100 - 255, below zero and held at 0.
    TintMasked(ColourValue(255, 100, 0), 2, mask, target, 2, 3, 1);
    EXPECT_EQ(rgbAt(target, 2, 1), 0xFF6400u); // white takes the colour
    EXPECT_EQ(rgbAt(target, 3, 2), 0x800000u); // grey: max(0, c + 128 - 255)
    EXPECT_EQ(rgbAt(target, 4, 2), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(target, 0, 0), 0xFFFFFFu);
    // Rows and columns beyond the target are skipped.
    TintMasked(ColourValue(0, 0, 0), 5, filled(4, 4, 0, 0, 0), target, 4, 4, 3);
    EXPECT_EQ(rgbAt(target, 5, 3), 0u);
}

TEST(FillGradient, BandsTruncateEachChannelOnItsOwn)
{
    TABitmap b(4, 620);
    FillGradient(b, ColourValue(255, 0, 10), ColourValue(0, 255, 10), 1, 0, 3, 10);
    // o = 3: 255 + 3 x -255 / 10 = 179 (truncated toward zero), 0 + 765 / 10 = 76.
    EXPECT_EQ(rgbAt(b, 1, 3), (179u << 16) | (76u << 8) | 10u);
    EXPECT_EQ(rgbAt(b, 2, 0), 0xFF000Au);
    EXPECT_EQ(rgbAt(b, 0, 3), 0u) << "left of the rectangle";
    EXPECT_EQ(rgbAt(b, 1, 10), 0u) << "the bottom row is not filled";
    // 600 rows: bands of two rows, both rows of a band alike.
    FillGradient(b, ColourValue(0, 0, 0), ColourValue(0, 0, 255), 0, 20, 4, 620);
    EXPECT_EQ(rgbAt(b, 0, 21), rgbAt(b, 0, 20));
    EXPECT_EQ(rgbAt(b, 0, 22) & 0xFF, 2u * 255 / 600);
    // Row 619 is offset 599 and takes the value of its band's first row, 598: 598 x 255 / 600 =
    // 254. The end colour itself is not reached.
    EXPECT_EQ(rgbAt(b, 0, 619) & 0xFF, 598u * 255 / 600);
    FillGradient(b, 0, 0xFFFFFF, 0, 5, 4, 5); // empty: nothing
}

// Gives each test a folder named after it, so that tests running side by side do not share files.
// The folder is emptied before use as well as after, since an aborted run may have left files
// behind.
class ImageFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("qelimg-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Calling it again overwrites what a test has damaged. An ASSERT in this helper only leaves
    // the helper, not the test that called it.
    void writeAll()
    {
        for (const ImageFileSpec &f : QelImageFiles())
            ASSERT_TRUE(WriteBmp(dir / ImageFileName(f.number), filled(f.minWidth, f.minHeight, 255, 255, 255)));
    }
    std::filesystem::path dir;
};

TEST_F(ImageFolder, BitmapsRoundTripAndDamagedOnesAreRefusedWithTheirReason)
{
    TABitmap b(5, 3);
    b.SetPixelRGB(4, 2, 1, 2, 3);
    b.SetPixelRGB(0, 0, 9, 8, 7);
    const std::string bytes = EncodeBmp(b);
    TABitmap back;
    std::string error;
    ASSERT_TRUE(DecodeBmp(bytes, back, error)) << error;
    EXPECT_EQ(back.width(), 5);
    EXPECT_EQ(back.GetPixelColor(4, 2), 0x030201u);
    EXPECT_EQ(back.GetPixelColor(0, 0), 0x070809u);

    struct Case {
        std::string bytes, reason;
    };
    // In a BMP header the bit depth starts at byte 28 and the width fills bytes 18 to 21, low byte
    // first. Setting byte 21 to 0x7F therefore makes the width enormous, and the expected reason
    // shows that the size is judged before the missing pixel data.
    std::string sixteen = bytes;
    sixteen[28] = 16;
    std::string huge = bytes;
    huge[21] = 0x7F;
    const Case bad[] = {{"", "not a bitmap file"},
                        {"XY" + bytes.substr(2), "not a bitmap file"},
                        {bytes.substr(0, bytes.size() - 1), "file cut short"},
                        {sixteen, "unsupported kind of bitmap (16 bits, compression 0)"},
                        {huge, "bad picture size"}};
    for (const Case &c : bad) {
        // A 2 x 2 bitmap cannot be mistaken for the 5 x 3 one in the file, so an output touched
        // before the refusal would show.
        TABitmap kept(2, 2);
        EXPECT_FALSE(DecodeBmp(c.bytes, kept, error));
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(kept.width(), 2) << "a refused file leaves the bitmap alone";
    }
    EXPECT_FALSE(ReadBmp(dir / "none.bmp", back, error));
    EXPECT_EQ(error, "file not found");
}

// The message names the picture and the reason, and is CP932 text, hence the conversion before
// comparing. "BM damaged" has the right signature but is too short for the headers, so it still
// counts as no bitmap.
TEST_F(ImageFolder, AMissingOrDamagedFileIsNamedInTheMessage)
{
    QelImages images;
    std::string message;
    EXPECT_FALSE(LoadQelImages(dir, images, message));
    EXPECT_EQ(text::Cp932ToUtf8(message), "画像ファイル Img/01.bmp を読めません (file not found)");

    writeAll();
    { std::ofstream(dir / "10.bmp", std::ios::binary | std::ios::trunc) << "BM damaged"; }
    EXPECT_FALSE(LoadQelImages(dir, images, message));
    EXPECT_EQ(text::Cp932ToUtf8(message), "画像ファイル Img/10.bmp を読めません (not a bitmap file)");

    // Restores picture 10, so that the one fault left is picture 13, wide enough but only 72 rows
    // high.
    writeAll();
    ASSERT_TRUE(WriteBmp(dir / "13.bmp", filled(896, 72, 255, 255, 255)));
    EXPECT_FALSE(LoadQelImages(dir, images, message));
    EXPECT_EQ(text::Cp932ToUtf8(message),
              "画像ファイル Img/13.bmp の大きさが足りません (896 x 72, 896 x 792 以上)");

    writeAll();
    EXPECT_TRUE(LoadQelImages(dir, images, message)) << message;
}

// The pairs are body colour, pattern colour, pattern number, then the same three for the sleeves.
// A code cut off after the body part gives the sleeves the body colour, and an empty code takes
// the bracket colour for both.
TEST(SilksLayersOf, ReadsTheSixPairsAndFallsBackToTheBracket)
{
    const SilksLayers s = SilksLayersOf("020105030417", 3);
    EXPECT_EQ(s.body, SilksColor(2, 0));
    EXPECT_EQ(s.bodyPattern, SilksColor(1, 0));
    EXPECT_EQ(s.bodyPatternIndex, 5);
    EXPECT_EQ(s.sleeves, SilksColor(3, 0));
    EXPECT_EQ(s.sleevePattern, SilksColor(4, 0));
    EXPECT_EQ(s.sleevePatternIndex, 17);
    const SilksLayers none = SilksLayersOf("", 4);
    EXPECT_EQ(none.body, BracketColour(4));
    EXPECT_EQ(none.sleeves, BracketColour(4));
    EXPECT_EQ(none.bodyPatternIndex, 0);
    const SilksLayers cut = SilksLayersOf("0800", 1);
    EXPECT_EQ(cut.sleeves, SilksColor(8, 0));
    EXPECT_EQ(SilksLayersOf("030199000018", 1).bodyPatternIndex, 0) << "beyond the pattern table";
}

TEST_F(ImageFolder, TheRunnerSheetColoursEachLayerFromTheUntintedDrawing)
{
    using namespace img;
    writeAll();
    QelImages images;
    std::string message;
    ASSERT_TRUE(LoadQelImages(dir, images, message)) << message;
    // One black pixel per layer in frame 2's cells: jacket, pattern 5 over it, sleeves, cap.
    const int cellX = kMaskCellPitch * 2;
    // The jacket masks hold jacket, sleeves and cap in successive cell rows. Pattern n lies in row
    // n - 1, so pattern 5 is in row 4. Pixel 11 is black in both jacket and pattern, to show which
    // layer ends on top.
    images.jacketMasks.SetPixelRGB(cellX + 10, 10, 0, 0, 0);
    images.jacketMasks.SetPixelRGB(cellX + 11, 10, 0, 0, 0);
    images.patternMasks.SetPixelRGB(cellX + 11, 4 * kMaskCellHeight + 10, 0, 0, 0);
    images.jacketMasks.SetPixelRGB(cellX + 12, kMaskCellHeight + 10, 0, 0, 0);
    images.jacketMasks.SetPixelRGB(cellX + 13, 2 * kMaskCellHeight + 10, 0, 0, 0);
    images.mirrorMasks.SetPixelRGB(cellX + 1, 10, 0, 0, 0);
    // Frame 2 is stored at x 784 - 224; a grey pixel of coat 1 there.
    images.coats.SetPixelRGB(560 + kMaskCellX + 10, 10, 128, 128, 128);
    // Digit 7 of the saddle cloth: one black pixel.
    images.numberDigits.SetPixelRGB(60 + 1, 2, 0, 0, 0);

    // Each runner takes a row of 72 pixels, so the second one starts at y = 72. The first has no
    // silks code and hence no pattern, which is why pixel 11 stays white for it although the
    // pattern mask is black there.
    const TABitmap sheet = BuildRunnerSheet(images, {{"", 1, 1, 1}, {"020105030000", 6, 17, 1}});
    ASSERT_EQ(sheet.width(), kSheetWidth);
    ASSERT_EQ(sheet.height(), 144);
    const int x = 224 + kMaskCellX, y = 72;
    EXPECT_EQ(rgbAt(sheet, x + 10, y + 10), 0x800000u) << "red over grey";
    EXPECT_EQ(rgbAt(sheet, x + 11, y + 10), 0u) << "pattern 5 in black over the jacket";
    EXPECT_EQ(rgbAt(sheet, x + 12, y + 10), 0x0000FFu) << "blue sleeves";
    EXPECT_EQ(rgbAt(sheet, x + 13, y + 10), 0x00A040u) << "bracket 6 cap";
    EXPECT_EQ(rgbAt(sheet, x + 14, y + 10), 0xFFFFFFu);
    // The number 17: the 7 is the second digit.
    EXPECT_EQ(rgbAt(sheet, 224 + kClothDigitX + kClothDigitPitch + 1, y + kClothDigitY + kGaitBob[2] + 2), 0u);
    // Mirrored set: the jacket cell sits mirrored in the frame.
    const int mx = kMirrorX + 224 + kFrameWidth - kMaskCellX - kMirrorMaskCellWidth;
    EXPECT_EQ(rgbAt(sheet, mx + 1, y + 10), 0xFF0000u);
    // Runner 0 has no silks code: bracket 1 is white all over, so its jacket stays white.
    EXPECT_EQ(rgbAt(sheet, 224 + kMaskCellX + 11, 10), 0xFFFFFFu);

    // Takes no runners: its height is a single frame, at the same width as the runner sheet.
    const TABitmap gait = BuildGaitMaskSheet(images);
    EXPECT_EQ(gait.width(), kSheetWidth);
    EXPECT_EQ(gait.height(), kFrameHeight);
}

} // namespace
} // namespace kv::replay
