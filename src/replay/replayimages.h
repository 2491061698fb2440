#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "replay/abitmap.h"

// Qel's pictures: the drawing operations on 24-bit bitmaps, the racing-silks colours and the
// per-runner sprite sheet built from the files of the Img folder. Colours are colour values: red
// in the low byte, green in bits 8-15, blue in bits 16-23.
namespace kv::replay {

[[nodiscard]] constexpr std::uint32_t ColourValue(int red, int green, int blue)
{
    return std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(blue) << 16;
}

// The two raster operations of a masked sprite, byte by byte: the mask is laid down with "source
// and not destination", then the sprite with "source xor destination", so the result is
// (mask & ~background) ^ sprite. Where the mask is black the sprite shows; where the mask is
// white and the sprite white the background shows; a white mask over a dark sprite pixel gives
// the inverted background xor the sprite (a trap of a badly matched pair, kept as it is).
// Everything outside any of the three bitmaps is cut away.
void DrawMaskedSprite(TABitmap &destination, int x, int y, const TABitmap &mask, const TABitmap &sprite, int maskX,
                      int maskY, int spriteX, int spriteY, int width, int height);

// The screen colour of a silks colour code; shade 1 is the darker second table of four codes.
// Any other code or shade is white.
[[nodiscard]] std::uint32_t SilksColor(int code, int shade);

// Every pixel of the mask's area (0,0)-(columns, rows) that is pure black tints the target pixel
// at (xOffset + column, yOffset + row): each channel becomes max(0, colour + pixel - 255), so white
// takes the colour, greys shade it and black stays black. Other pixels stay.
void TintMasked(std::uint32_t colour, int xOffset, const TABitmap &mask, TABitmap &target, int rows, int columns,
                int yOffset);

// Horizontal bands from the top colour down to the bottom colour over (left, top)-(right, bottom):
// band height max(1, (bottom - top) / 255); a band at offset o from the top has each channel
// top + o x (bottom - top channel difference) / height, truncated.
void FillGradient(TABitmap &target, std::uint32_t topColour, std::uint32_t bottomColour, int left, int top,
                  int right, int bottom);

// The background colour of a bracket number, 1-8; white for anything else.
[[nodiscard]] std::uint32_t BracketColour(int bracket);

// Where the pieces are in the files of the Img folder. The generator of those files and the code
// that cuts them share these numbers.
namespace img {
inline constexpr int kFrameWidth = 112;
inline constexpr int kFrameHeight = 72;
inline constexpr int kFrames = 8;
inline constexpr int kMirrorX = 896;  // the mirrored set starts here
inline constexpr int kSheetWidth = 1792;
// The horse bobs through its stride: the body's vertical offset in each gait frame.
inline constexpr std::array<int, kFrames> kGaitBob{0, -1, -2, -2, -1, 0, 1, 1};
// Silks masks (11.bmp, 12.bmp mirrored; 18.bmp, 22.bmp the patterns): cells 50 apart, one per frame
// in x; rows 50 apart: 0 jacket, 1 sleeves, 2 cap. Pattern files: body pattern p (1-43) in row
// p - 1, sleeve pattern s (1-17) in row 42 + s.
inline constexpr int kMaskCellPitch = 50;
inline constexpr int kMaskCellHeight = 50;
inline constexpr int kMaskCellWidth = 36;
inline constexpr int kMirrorMaskCellWidth = 38;
inline constexpr int kMaskRowJacket = 0, kMaskRowSleeves = 1, kMaskRowCap = 2;
inline constexpr int kBodyPatterns = 43;
inline constexpr int kSleevePatterns = 17;
// Top-left corner of a mask cell in its frame; the mirrored cell's corner is at
// kFrameWidth - kMaskCellX - kMirrorMaskCellWidth.
inline constexpr int kMaskCellX = 40;
inline constexpr int kMaskCellY = 0;
// Coat colours of 13.bmp: one 72-px row per coat code 1-11.
inline constexpr int kCoatRows = 11;
// The saddle cloth's number in a frame (before the bob): top-left of the first digit.
inline constexpr int kClothDigitX = 68;
inline constexpr int kClothDigitY = 31;
inline constexpr int kClothDigitPitch = 6;
// Horse-number digits of 19.bmp: 10 x 10, digit d at 10 x d - 10 (0 at 90), black on white.
inline constexpr int kDigitWidth = 10;
inline constexpr int kDigitHeight = 10;
} // namespace img

// The pictures as read from the Img folder.
struct QelImages {
    TABitmap gaitMasks;      // 10.bmp, 896 x 72, frames in reverse order
    TABitmap jacketMasks;    // 11.bmp
    TABitmap mirrorMasks;    // 12.bmp
    TABitmap coats;          // 13.bmp
    TABitmap bracketDigits;  // 14.bmp
    TABitmap patternMasks;   // 18.bmp
    TABitmap mirrorPatterns; // 22.bmp
    TABitmap numberDigits;   // 19.bmp
    std::vector<TABitmap> all; // every numbered file 01-26, index = number - 1 (empty when unused)
};

// The picture of file `number` (1-26) as loaded; an empty picture for a number not loaded.
[[nodiscard]] const TABitmap &ImageNumber(const QelImages &images, int number);

// The numbered files Qel reads and the least size each must have to hold its cells.
struct ImageFileSpec {
    int number;
    int minWidth;
    int minHeight;
};
[[nodiscard]] const std::vector<ImageFileSpec> &QelImageFiles();
[[nodiscard]] std::string ImageFileName(int number); // "10.bmp"

// Reads every file from `folder`. On the first missing or damaged one it stops and returns false;
// `message` then names the file and the reason (CP932, for the user).
bool LoadQelImages(const std::filesystem::path &folder, QelImages &images, std::string &message);

// One runner of the sheet: its silks code (12 digits, may be empty or short), bracket, number and
// coat colour code.
struct SheetRunner {
    std::string silksCode;
    int bracket = 0;
    int number = 0;
    int coat = 0;
};

// Silks colours and patterns of a silks code; a code without its body colour takes the bracket's
// colour all over with no pattern.
struct SilksLayers {
    std::uint32_t body = 0, bodyPattern = 0, sleeves = 0, sleevePattern = 0;
    int bodyPatternIndex = 0, sleevePatternIndex = 0;
};
[[nodiscard]] SilksLayers SilksLayersOf(std::string_view silksCode, int bracket);

// The gait mask sheet: the 8 frames in gait order at x = 112 f, and the mirrored set at 896.
[[nodiscard]] TABitmap BuildGaitMaskSheet(const QelImages &images);
// The runners' sprite sheet, 1792 wide, one 72-px row per runner: each frame of the runner's coat,
// its jacket, sleeves and their patterns in its silks colours, the cap in its bracket colour and
// its number on the saddle cloth; the mirrored set at 896 (the number is not mirrored).
[[nodiscard]] TABitmap BuildRunnerSheet(const QelImages &images, const std::vector<SheetRunner> &runners);

} // namespace kv::replay
