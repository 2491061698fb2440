/*
 * Loads the viewer's numbered bitmaps and builds from them the sheets the horses are drawn with.
 * LoadQelImages has to succeed first; BuildGaitMaskSheet and BuildRunnerSheet then lay out the
 * frames, unmirrored ones first and mirrored ones from kMirrorX, so that one x offset fits both
 * sheets. The runner sheet is coloured by tinting the coat drawing under black mask pixels, layer
 * by layer. DrawMaskedSprite puts a finished frame on a picture.
 */
#include "replay/replayimages.h"

#include <algorithm>

#include "platform/text/cp932.h"
#include "replay/bmpfile.h"

namespace kv::replay {

namespace {

// Indexed directly by the two-digit colour code, 1 to 36. Entry 0 only fills the place, as
// SilksColor answers code 0 with white before it looks here.
constexpr std::array<std::uint32_t, 37> kSilksColours{
    ColourValue(255, 255, 255), ColourValue(0, 0, 0),       ColourValue(255, 0, 0),     ColourValue(0, 0, 255),
    ColourValue(255, 255, 0),   ColourValue(0, 159, 79),    ColourValue(255, 176, 0),   ColourValue(255, 143, 223),
    ColourValue(80, 213, 255),  ColourValue(127, 95, 175),  ColourValue(179, 144, 255), ColourValue(192, 192, 192),
    ColourValue(165, 42, 42),   ColourValue(143, 32, 95),   ColourValue(191, 191, 47),  ColourValue(0, 0, 95),
    ColourValue(0, 79, 0),      ColourValue(111, 239, 255), ColourValue(127, 255, 31),  ColourValue(223, 255, 127),
    ColourValue(79, 0, 0),      ColourValue(255, 79, 15),   ColourValue(31, 0, 111),    ColourValue(0, 0, 111),
    ColourValue(95, 239, 0),    ColourValue(111, 0, 79),    ColourValue(31, 255, 127),  ColourValue(191, 31, 127),
    ColourValue(0, 31, 255),    ColourValue(175, 239, 255), ColourValue(223, 0, 0),     ColourValue(255, 255, 127),
    ColourValue(95, 0, 255),    ColourValue(175, 175, 0),   ColourValue(255, 79, 47),   ColourValue(175, 175, 175),
    ColourValue(255, 224, 176)};

constexpr std::uint32_t kWhite = ColourValue(255, 255, 255);

// Two digits of a silks code at `at`; -1 when they are not digits or missing.
int codePair(std::string_view code, std::size_t at)
{
    // A code cut in the middle of a pair counts as missing that pair, so "012" has a pair at 0 but
    // none at 2.
    if (code.size() < at + 2)
        return -1;
    const char a = code[at], b = code[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return -1;
    return (a - '0') * 10 + (b - '0');
}

bool isBlack(const TABitmap &b, int x, int y)
{
    // A point outside the mask counts as not black, so a cell reaching past the edge tints nothing
    // there.
    if (!b.contains(x, y))
        return false;
    const std::uint8_t *p = b.scanLine(y) + x * 3;
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

// Tints the pixels of `target` under the black pixels of one mask cell, each from its own colour
// in `original` (so a layer laid over another is tinted from the untinted drawing, not the layer
// below it).
void tintLayer(std::uint32_t colour, const TABitmap &mask, int maskX, int maskY, int width, int height,
               const TABitmap &original, int originalX, int originalY, TABitmap &target, int x, int y)
{
    if (width <= 0 || height <= 0)
        return;
    // Both pieces are cut out to start at (0, 0), because TintMasked reads its mask from the
    // origin and can shift only the target.
    TABitmap cell(width, height);
    TABitmap piece(width, height);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            if (isBlack(mask, maskX + c, maskY + r))
                continue;
            // Only the pixels that must stay untinted are written; the ones left alone have to
            // read as black in a new bitmap, for isBlack below.
            cell.SetPixelRGB(c, r, 255, 255, 255);
        }
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            std::uint8_t b = 0, g = 0, rd = 0;
            original.GetPixelRGB(originalX + c, originalY + r, b, g, rd);
            piece.SetPixelRGB(c, r, b, g, rd);
        }
    TintMasked(colour, 0, cell, piece, height, width, 0);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            // Only pixels under the mask go back to the target, so earlier layers stay visible
            // around this one. Where two masks overlap, the later layer replaces the earlier one.
            if (!isBlack(cell, c, r))
                continue;
            std::uint8_t b = 0, g = 0, rd = 0;
            piece.GetPixelRGB(c, r, b, g, rd);
            target.SetPixelRGB(x + c, y + r, b, g, rd);
        }
}

} // namespace

void DrawMaskedSprite(TABitmap &destination, int x, int y, const TABitmap &mask, const TABitmap &sprite, int maskX,
                      int maskY, int spriteX, int spriteY, int width, int height)
{
    // The columns that lie inside all three pictures, cut once; then the rows byte by byte.
    int c0 = 0, c1 = width;
    // A negative offset in one picture moves the start for all three, which keeps them aligned: x
    // = -5 starts at column 5, and destination column 0 receives sprite column 5. An empty overlap
    // returns before any pointer is formed.
    c0 = std::max({c0, -x, -maskX, -spriteX});
    c1 = std::min({c1, destination.width() - x, mask.width() - maskX, sprite.width() - spriteX});
    if (c0 >= c1)
        return;
    const std::size_t bytes = static_cast<std::size_t>(c1 - c0) * 3;
    for (int r = 0; r < height; ++r) {
        const int dy = y + r, my = maskY + r, sy = spriteY + r;
        // Rows are tested one by one against the three heights, because scanLine is called with
        // these numbers directly.
        if (dy < 0 || dy >= destination.height() || my < 0 || my >= mask.height() || sy < 0 || sy >= sprite.height())
            continue;
        std::uint8_t *d = destination.scanLine(dy) + static_cast<std::size_t>(x + c0) * 3;
        const std::uint8_t *m = mask.scanLine(my) + static_cast<std::size_t>(maskX + c0) * 3;
        const std::uint8_t *s = sprite.scanLine(sy) + static_cast<std::size_t>(spriteX + c0) * 3;
        // A black mask byte gives the sprite's byte. A white one over a white sprite byte leaves
        // the destination as it was: for 100, ~100 & 255 is 155, and 155 ^ 255 is 100 again. The
        // sprite therefore has to be white wherever its mask is white.
        for (std::size_t i = 0; i < bytes; ++i)
            d[i] = static_cast<std::uint8_t>((m[i] & ~d[i]) ^ s[i]);
    }
}

std::uint32_t SilksColor(int code, int shade)
{
    // The range test comes before the lookup, so a code from a file cannot index outside the
    // table. Shade 1 has its own colours for codes 1 to 4 only, and everything else is white.
    if (shade == 0)
        return code >= 1 && code <= 36 ? kSilksColours[static_cast<std::size_t>(code)] : kWhite;
    if (shade == 1) {
        switch (code) {
        case 1:
            return ColourValue(0, 0, 0);
        case 2:
            return ColourValue(255, 0, 0);
        case 3:
            return ColourValue(0, 0, 192);
        case 4:
            return ColourValue(0, 159, 79);
        default:
            return kWhite;
        }
    }
    return kWhite;
}

void TintMasked(std::uint32_t colour, int xOffset, const TABitmap &mask, TABitmap &target, int rows, int columns,
                int yOffset)
{
    std::uint8_t cb = 0, cg = 0, cr = 0;
    TABitmap::SplitColor(colour, cb, cg, cr);
    // The order is blue, green, red, to match the bytes of a pixel in the scan line.
    const int add[3] = {cb, cg, cr};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (!isBlack(mask, c, r) || !target.contains(xOffset + c, yOffset + r))
                continue;
            std::uint8_t *p = target.scanLine(yOffset + r) + (xOffset + c) * 3;
            // White in the drawing takes the full colour and black stays black, so outlines and
            // shading survive the tint: a channel of 200 under a colour of 159 becomes 159 + 200 -
            // 255 = 104. Without the max a negative sum would wrap in the cast, and -55 would come
            // out as 201.
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<std::uint8_t>(std::max(0, add[k] + p[k] - 255));
        }
}

void FillGradient(TABitmap &target, std::uint32_t topColour, std::uint32_t bottomColour, int left, int top,
                  int right, int bottom)
{
    const int height = bottom - top;
    if (height <= 0 || right <= left)
        return;
    std::uint8_t tb = 0, tg = 0, tr = 0, bb = 0, bg = 0, br = 0;
    TABitmap::SplitColor(topColour, tb, tg, tr);
    TABitmap::SplitColor(bottomColour, bb, bg, br);
    // There are at most 255 steps of colour to show, so a tall area is filled in bands of equal
    // colour: 600 rows give bands of 2. The minimum of 1 keeps the loop moving when the height is
    // under 255.
    const int band = std::max(1, height / 255);
    for (int o = 0; o < height; o += band) {
        // Multiplying before dividing keeps the integer steps fine. The bottom colour itself is
        // not quite reached, as o stays below height: from 0 to 255 over 100 rows the last row
        // gets 99 * 255 / 100 = 252.
        const auto channel = [&](int from, int to) { return static_cast<std::uint8_t>(from + o * (to - from) / height); };
        const std::uint8_t b = channel(tb, bb), g = channel(tg, bg), r = channel(tr, br);
        // The last band is cut at bottom, since the height need not be a multiple of the band.
        for (int y = top + o; y < std::min(bottom, top + o + band); ++y)
            for (int x = left; x < right; ++x)
                target.SetPixelRGB(x, y, b, g, r);
    }
}

std::uint32_t BracketColour(int bracket)
{
    static constexpr std::array<std::uint32_t, 9> colours{
        ColourValue(255, 255, 255), ColourValue(255, 255, 255), ColourValue(0, 0, 0),
        ColourValue(255, 0, 0),     ColourValue(0, 0, 255),     ColourValue(255, 255, 0),
        ColourValue(0, 160, 64),    ColourValue(255, 140, 0),   ColourValue(255, 128, 192)};
    // Entry 0 is never read, because a bracket outside 1 to 8 is answered with white.
    return bracket >= 1 && bracket <= 8 ? colours[static_cast<std::size_t>(bracket)] : kWhite;
}

const TABitmap &ImageNumber(const QelImages &images, int number)
{
    static const TABitmap empty;
    const auto i = static_cast<std::size_t>(number - 1);
    // Number 0 turns into a huge index in the cast, so the test on number itself must stay. The
    // reference points into images.all or to the shared empty bitmap, and the former lasts only as
    // long as that vector is left unchanged.
    return number >= 1 && i < images.all.size() ? images.all[i] : empty;
}

const std::vector<ImageFileSpec> &QelImageFiles()
{
    using namespace img;
    // Each entry is the number and the smallest width and height accepted; a larger picture
    // passes. Sizes written with the img constants follow the cell layout the sheet builders read,
    // so a change to those constants changes what is asked of the files. The numbers run from 1 to
    // 26 without a gap, which LoadQelImages relies on when it sizes its vector.
    static const std::vector<ImageFileSpec> files{
        {1, 360, 896},  {2, 360, 896}, {3, 72, 54},    {4, 1220, 336}, {5, 1220, 336},
        {6, 144, 68},   {7, 32, 360},  {8, 720, 160},  {9, 720, 160},
        {10, kMirrorX, kFrameHeight},
        {11, kMaskCellPitch * kFrames, kMaskCellHeight * 3},
        {12, kMaskCellPitch * kFrames, kMaskCellHeight * 3},
        {13, kMirrorX, kFrameHeight * kCoatRows},
        {14, 90, 17},   {15, 78, 30},  {16, 26 * kBodyPatterns, 30}, {17, 72, 21},
        {18, kMaskCellPitch * kFrames, kMaskCellHeight * (kBodyPatterns + kSleevePatterns)},
        {19, 100, 10},  {20, 19 * kBodyPatterns, 12}, {21, 10 * kSleevePatterns, 19},
        {22, kMaskCellPitch * kFrames, kMaskCellHeight * (kBodyPatterns + kSleevePatterns)},
        {23, 120, 11}, {24, 360, 14}, {25, 176, 18}, {26, 176, 18}};
    return files;
}

std::string ImageFileName(int number)
{
    std::string name = std::to_string(number);
    // Single digits are padded, so 7 gives "07.bmp" and 12 gives "12.bmp".
    if (name.size() < 2)
        name.insert(0, "0");
    return name + ".bmp";
}

bool LoadQelImages(const std::filesystem::path &folder, QelImages &images, std::string &message)
{
    // Everything is gathered in a local set and moved over at the end, so a failure halfway leaves
    // the caller's images as they were and only sets the message.
    QelImages loaded;
    loaded.all.resize(26);
    for (const ImageFileSpec &spec : QelImageFiles()) {
        const std::string name = ImageFileName(spec.number);
        TABitmap bitmap;
        std::string reason;
        if (!ReadBmp(folder / name, bitmap, reason)) {
            message = text::sj("画像ファイル Img/") + name + text::sj(" を読めません (") + reason + ")";
            return false;
        }
        if (bitmap.width() < spec.minWidth || bitmap.height() < spec.minHeight) {
            message = text::sj("画像ファイル Img/") + name + text::sj(" の大きさが足りません (") +
                      std::to_string(bitmap.width()) + " x " + std::to_string(bitmap.height()) + ", " +
                      std::to_string(spec.minWidth) + " x " + std::to_string(spec.minHeight) + text::sj(" 以上)");
            return false;
        }
        loaded.all[static_cast<std::size_t>(spec.number - 1)] = std::move(bitmap);
    }
    // The index is the file number less one, so all[9] is picture 10. These are copied rather than
    // moved, because ImageNumber must still find them in all.
    loaded.gaitMasks = loaded.all[9];
    loaded.jacketMasks = loaded.all[10];
    loaded.mirrorMasks = loaded.all[11];
    loaded.coats = loaded.all[12];
    loaded.bracketDigits = loaded.all[13];
    loaded.patternMasks = loaded.all[17];
    loaded.numberDigits = loaded.all[18];
    loaded.mirrorPatterns = loaded.all[21];
    images = std::move(loaded);
    return true;
}

SilksLayers SilksLayersOf(std::string_view code, int bracket)
{
    SilksLayers s;
    // The code is six pairs: body colour, body pattern colour, body pattern, sleeve colour, sleeve
    // pattern colour, sleeve pattern. "010203040500" asks for a black body with pattern 3 in red,
    // and yellow sleeves without a pattern. If the first pair is unreadable the whole code is
    // dropped for the bracket's colour.
    const int body = codePair(code, 0);
    if (body < 0) {
        s.body = s.bodyPattern = s.sleeves = s.sleevePattern = BracketColour(bracket);
        return s;
    }
    s.body = SilksColor(body, 0);
    const int bodyPatternColour = codePair(code, 2), bodyPattern = codePair(code, 4);
    const int sleeveColour = codePair(code, 6), sleevePatternColour = codePair(code, 8),
              sleevePattern = codePair(code, 10);
    // A missing pair is -1; raised to 0 it gives white.
    s.bodyPattern = SilksColor(std::max(0, bodyPatternColour), 0);
    // Index 0 means no pattern, and an unknown number falls back to it, so BuildRunnerSheet does
    // not read a mask row that is not there.
    s.bodyPatternIndex = bodyPattern >= 1 && bodyPattern <= img::kBodyPatterns ? bodyPattern : 0;
    // A code cut after the body keeps the body's colour on the sleeves.
    s.sleeves = sleeveColour < 0 ? s.body : SilksColor(sleeveColour, 0);
    s.sleevePattern = SilksColor(std::max(0, sleevePatternColour), 0);
    s.sleevePatternIndex = sleevePattern >= 1 && sleevePattern <= img::kSleevePatterns ? sleevePattern : 0;
    return s;
}

namespace {

// Frame f of a 896-wide strip stored in reverse frame order, copied to (x, y), mirrored or not.
void copyFrame(const TABitmap &strip, int rowY, int frame, TABitmap &to, int x, int y, bool mirrored)
{
    using namespace img;
    // Frame 0 is the rightmost cell of the strip, and later frames lie further left.
    const int sourceX = (kFrames - 1) * kFrameWidth - kFrameWidth * frame;
    for (int r = 0; r < kFrameHeight; ++r)
        for (int c = 0; c < kFrameWidth; ++c) {
            std::uint8_t b = 255, g = 255, rd = 255;
            // Places outside the strip become white, which DrawMaskedSprite leaves as background
            // when mask and sprite are both white there.
            if (!strip.GetPixelRGB(sourceX + c, rowY + r, b, g, rd))
                b = g = rd = 255;
            to.SetPixelRGB(x + (mirrored ? kFrameWidth - 1 - c : c), y + r, b, g, rd);
        }
}

} // namespace

TABitmap BuildGaitMaskSheet(const QelImages &images)
{
    using namespace img;
    TABitmap sheet(kSheetWidth, kFrameHeight);
    for (int f = 0; f < kFrames; ++f) {
        // The same copyFrame and the same x positions as in BuildRunnerSheet, so mask and runner
        // frames match pixel for pixel. One row serves all runners, because the gait masks do not
        // depend on coat or silks.
        copyFrame(images.gaitMasks, 0, f, sheet, kFrameWidth * f, 0, false);
        copyFrame(images.gaitMasks, 0, f, sheet, kMirrorX + kFrameWidth * f, 0, true);
    }
    return sheet;
}

TABitmap BuildRunnerSheet(const QelImages &images, const std::vector<SheetRunner> &runners)
{
    using namespace img;
    TABitmap sheet(kSheetWidth, kFrameHeight * static_cast<int>(runners.size()));
    for (std::size_t i = 0; i < runners.size(); ++i) {
        const SheetRunner &runner = runners[i];
        const int rowY = kFrameHeight * static_cast<int>(i);
        // A coat number outside 1 to kCoatRows uses the third row.
        const int coatRow = (runner.coat >= 1 && runner.coat <= kCoatRows ? runner.coat - 1 : 2) * kFrameHeight;
        const SilksLayers silks = SilksLayersOf(runner.silksCode, runner.bracket);
        for (int f = 0; f < kFrames; ++f)
            for (int set = 0; set < 2; ++set) {
                const bool mirrored = set == 1;
                const int frameX = (mirrored ? kMirrorX : 0) + kFrameWidth * f;
                TABitmap original(kFrameWidth, kFrameHeight);
                // This untouched copy of the frame is what each layer is tinted from. Tinting from
                // the sheet would mix a pattern's colour with the body colour already beneath it.
                copyFrame(images.coats, coatRow, f, original, 0, 0, mirrored);
                copyFrame(images.coats, coatRow, f, sheet, frameX, rowY, mirrored);
                const TABitmap &masks = mirrored ? images.mirrorMasks : images.jacketMasks;
                const TABitmap &patterns = mirrored ? images.mirrorPatterns : images.patternMasks;
                const int cellWidth = mirrored ? kMirrorMaskCellWidth : kMaskCellWidth;
                // The mirrored cell starts where the right edge of the plain one lands after the
                // flip: in a frame 100 wide, a cell 30 wide at x = 20 would start at 100 - 20 - 30
                // = 50. The mirrored masks have a cell width of their own, so that width is the
                // one subtracted.
                const int x = frameX + (mirrored ? kFrameWidth - kMaskCellX - kMirrorMaskCellWidth : kMaskCellX);
                const int y = rowY + kMaskCellY;
                // The original holds a single frame, so its coordinates are counted from the
                // frame's corner and not from the sheet's.
                const int ox = x - frameX, oy = kMaskCellY;
                const int cellX = kMaskCellPitch * f;
                // The layers go on from the bottom up: body, body pattern, sleeves, sleeve
                // pattern, cap. Changing the order changes which colour wins where masks overlap.
                // The cap always takes the bracket's colour, whatever the silks code says.
                tintLayer(silks.body, masks, cellX, kMaskRowJacket * kMaskCellHeight, cellWidth, kMaskCellHeight,
                          original, ox, oy, sheet, x, y);
                if (silks.bodyPatternIndex > 0)
                    tintLayer(silks.bodyPattern, patterns, cellX, (silks.bodyPatternIndex - 1) * kMaskCellHeight,
                              cellWidth, kMaskCellHeight, original, ox, oy, sheet, x, y);
                tintLayer(silks.sleeves, masks, cellX, kMaskRowSleeves * kMaskCellHeight, cellWidth,
                          kMaskCellHeight, original, ox, oy, sheet, x, y);
                // Sleeve patterns share a picture with the body patterns and follow them, hence
                // the kBodyPatterns rows skipped first.
                if (silks.sleevePatternIndex > 0)
                    tintLayer(silks.sleevePattern, patterns, cellX,
                              (kBodyPatterns + silks.sleevePatternIndex - 1) * kMaskCellHeight, cellWidth,
                              kMaskCellHeight, original, ox, oy, sheet, x, y);
                tintLayer(BracketColour(runner.bracket), masks, cellX, kMaskRowCap * kMaskCellHeight, cellWidth,
                          kMaskCellHeight, original, ox, oy, sheet, x, y);
                // The number reads the right way round on both sides of the horse.
                const std::string digits = std::to_string(std::clamp(runner.number, 0, 99));
                const int width = kClothDigitPitch * static_cast<int>(digits.size());
                // On the mirrored side only the place of the number is flipped, by its whole
                // width, and the digits are still laid from left to right.
                int digitX = mirrored ? frameX + kFrameWidth - kClothDigitX - width : frameX + kClothDigitX;
                // The height shifts by a value for each frame, so the number moves with the gait.
                const int digitY = rowY + kClothDigitY + kGaitBob[static_cast<std::size_t>(f)];
                for (char d : digits) {
                    // The digit strip runs from 1 to 9 with 0 at the end: '1' is cell 0, '9' is
                    // cell 8 and '0' is cell 9.
                    const int cell = d == '0' ? 9 : d - '1';
                    TABitmap glyph(kClothDigitPitch, kDigitHeight);
                    for (int r = 0; r < kDigitHeight; ++r)
                        for (int c = 0; c < kClothDigitPitch; ++c)
                            if (!isBlack(images.numberDigits, kDigitWidth * cell + c, r))
                                glyph.SetPixelRGB(c, r, 255, 255, 255);
                    // Tinting with black turns every pixel under the glyph fully black, whatever
                    // the layers below have left there, so the number has to come after them.
                    TintMasked(ColourValue(0, 0, 0), digitX, glyph, sheet, kDigitHeight, kClothDigitPitch, digitY);
                    digitX += kClothDigitPitch;
                }
            }
    }
    return sheet;
}

} // namespace kv::replay
