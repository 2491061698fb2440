#include "platform/look/silkspainter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/look/silkscolours.h"
#include "platform/look/silkstiles.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"

namespace kv::look {

namespace {

constexpr int kN = kSilksSize;
constexpr int kRowBytes = kN * 3;

// A 64 x 64 square, blue, green, red.
using Square = std::array<std::uint8_t, kN * kN * 3>;

// A mask tile as one word a row, pixel x at bit 63 - x (the sheets' own bit order), so that the
// painted pixels of a row are found as runs, a word at a time.
using MaskRows = std::array<std::uint64_t, kN>;

enum class Tile { Jacket = 0, Body = 1, Sleeves = 2 };

constexpr int kTiles = 3;
constexpr int kColours = 37;
constexpr int kMoyouTiles = 48;   // MOYOU64: 24 rows of a left and a right tile
constexpr int kMoyouBTiles = 27;

// FUKU64's palette tinted in one colour, blue, green, red and a spare byte an entry; after the
// 256 colours the tint of white, for a sheet that lacks the tile.
constexpr std::size_t kOutside = 256;
using TintedPalette = std::array<std::array<std::uint8_t, 4>, kOutside + 1>;

// The sheets hold whole tiles; a tile that does not lie inside its sheet is blank.
MaskRows ReadMask(const MonoBitmap &sheet, int left, int top)
{
    MaskRows rows{};
    if (!sheet.bits || left < 0 || left % 8 != 0 || left + kN > sheet.width || top < 0 || top + kN > sheet.height)
        return rows;
    for (int y = 0; y < kN; ++y) {
        const std::uint8_t *in = sheet.bits + static_cast<std::size_t>((top + y) * sheet.stride() + left / 8);
        std::uint64_t bits = 0;
        for (int k = 0; k < kN / 8; ++k)
            bits = bits << 8 | in[k];
        rows[static_cast<std::size_t>(y)] = bits;
    }
    return rows;
}

// Calls f(x, n) for every run of n set bits from pixel x (bit 63 - x), left to right.
template <class F>
void ForEachRun(std::uint64_t bits, F f)
{
    int x = 0;
    while (bits != 0) {
        const int skip = std::countl_zero(bits);
        bits <<= skip;
        x += skip;
        const int n = std::countl_one(bits);
        f(x, n);
        x += n;
        bits = n == 64 ? 0 : bits << n;
    }
}

// The tinted palettes and tiles and the mask rows, each made when first asked for and kept for
// the process: colours x tiles and the mask tiles are small, fixed sets that every card paints
// many times over.
class SilksTiles {
public:
    // Hold the lock while asking for tiles; what they return stays valid and unchanged.
    std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(m_mutex); }

    const Square &tinted(Tile tile, int colourNumber)
    {
        // Every number outside 1-36 is white, as 0 is.
        const int colour = colourNumber >= 1 && colourNumber < kColours ? colourNumber : 0;
        std::unique_ptr<Square> &square = m_tinted[static_cast<std::size_t>(tile)][static_cast<std::size_t>(colour)];
        if (!square)
            square = Tint(tile, palette(colour));
        return *square;
    }

    // MOYOU64 row `row`, its left or right tile.
    const MaskRows &moyou(int row, bool right)
    {
        const int id = row * 2 + (right ? 1 : 0);
        if (id < 0 || id >= kMoyouTiles)
            return m_blank;
        std::optional<MaskRows> &mask = m_moyou[static_cast<std::size_t>(id)];
        if (!mask)
            mask = ReadMask(Moyou64(), right ? kN : 0, row * kN);
        return *mask;
    }

    // MOYOU64B tile `tile`.
    const MaskRows &moyouB(int tile)
    {
        if (tile < 0 || tile >= kMoyouBTiles)
            return m_blank;
        std::optional<MaskRows> &mask = m_moyouB[static_cast<std::size_t>(tile)];
        if (!mask)
            mask = ReadMask(Moyou64B(), tile * kN, 0);
        return *mask;
    }

private:
    // Tinting depends on a pixel's colour alone: the palette is tinted once a colour, and the
    // tiles are looked up in it.
    static std::unique_ptr<Square> Tint(Tile tile, const TintedPalette &tint)
    {
        const IndexedBitmap &fuku = Fuku64();
        auto square = std::make_unique_for_overwrite<Square>();
        const int top = static_cast<int>(tile) * kN;
        const bool inside = fuku.pixels && fuku.width >= kN && top + kN <= fuku.height;
        for (int y = 0; y < kN; ++y) {
            std::uint8_t *out = square->data() + y * kRowBytes;
            // Four bytes a pixel, the fourth overwritten by the next pixel; three for the last.
            if (inside) {
                const std::uint8_t *in = fuku.pixels + static_cast<std::size_t>((top + y) * fuku.width);
                for (int x = 0; x < kN - 1; ++x, out += 3)
                    std::memcpy(out, tint[in[x]].data(), 4);
                std::memcpy(out, tint[in[kN - 1]].data(), 3);
            } else {
                for (int x = 0; x < kN; ++x, out += 3)
                    std::memcpy(out, tint[kOutside].data(), 3);
            }
        }
        return square;
    }

    const TintedPalette &palette(int colour)
    {
        std::unique_ptr<TintedPalette> &tint = m_palettes[static_cast<std::size_t>(colour)];
        if (!tint) {
            const IndexedBitmap &fuku = Fuku64();
            std::array<std::uint8_t, (kOutside + 1) * 3> bgr{};
            for (std::size_t i = 0; i <= kOutside; ++i) {
                const std::array<std::uint8_t, 3> rgb = i < kOutside && fuku.palette
                                                            ? fuku.palette[i]
                                                            : std::array<std::uint8_t, 3>{255, 255, 255};
                bgr[i * 3] = rgb[2];
                bgr[i * 3 + 1] = rgb[1];
                bgr[i * 3 + 2] = rgb[0];
            }
            TintBitmap(Bitmap24{bgr.data(), kOutside + 1, 1, (kOutside + 1) * 3}, 0, 0, kOutside + 1,
                       SilksColourRGB(colour));
            tint = std::make_unique<TintedPalette>();
            for (std::size_t i = 0; i <= kOutside; ++i)
                (*tint)[i] = {bgr[i * 3], bgr[i * 3 + 1], bgr[i * 3 + 2], 0};
        }
        return *tint;
    }

    std::mutex m_mutex;
    std::array<std::unique_ptr<TintedPalette>, kColours> m_palettes;
    std::array<std::array<std::unique_ptr<Square>, kColours>, kTiles> m_tinted;
    std::array<std::optional<MaskRows>, kMoyouTiles> m_moyou;
    std::array<std::optional<MaskRows>, kMoyouBTiles> m_moyouB;
    const MaskRows m_blank{};
};

SilksTiles &Tiles()
{
    static SilksTiles tiles;
    return tiles;
}

int Digits(std::string_view code, std::size_t from)
{
    return text::TextToIntDef(text::FieldView(code, from, 2), 0);
}

// The layers of one picture from the bottom: each covers the ones before it where its mask is
// set, inside the jacket silhouette of the first.
struct Layers {
    struct Layer {
        const Square *colour;
        const MaskRows *mask;
    };
    std::array<Layer, 5> layer{};
    std::size_t count = 0;
};

Layers LayersOf(const SilksFields &f)
{
    Layers layers;
    SilksTiles &tiles = Tiles();
    const auto lock = tiles.lock();
    auto add = [&](Tile tile, int colourNumber, const MaskRows &mask) {
        layers.layer[layers.count++] = {&tiles.tinted(tile, colourNumber), &mask};
    };
    add(Tile::Jacket, f.body, tiles.moyou(0, false));
    add(Tile::Sleeves, f.sleeve, tiles.moyou(1, true));
    if (f.bodyPattern != 0 || f.tricolour) {
        const MaskRows &mask = f.tricolour          ? tiles.moyouB(23)
                               : f.bodyPattern <= 22 ? tiles.moyou(f.bodyPattern + 1, false)
                                                     : tiles.moyouB(f.bodyPattern - 23);
        add(Tile::Jacket, f.tricolour ? f.middleBand : f.bodyPatternColour, mask);
    }
    if (f.tricolour)
        add(Tile::Jacket, f.lowerBand, tiles.moyouB(24));
    if (const int row = SleevePatternRow(f.sleevePattern); row != 0)
        add(Tile::Sleeves, f.sleevePatternColour, tiles.moyou(row + 1, true));
    return layers;
}

} // namespace

void SilksPicture::reset(int pictureWidth)
{
    width = std::max(0, pictureWidth);
    height = kN;
    stride = width * 3;
    bgr.assign(static_cast<std::size_t>(stride * height), 255);
}

Rgb SilksPicture::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return kBlack;
    const std::size_t i = static_cast<std::size_t>(y * stride + x * 3);
    return {bgr[i + 2], bgr[i + 1], bgr[i]};
}

SilksFields ReadSilksFields(std::string_view code)
{
    SilksFields f;
    f.body = Digits(code, 1);
    f.bodyPatternColour = Digits(code, 3);
    f.bodyPattern = Digits(code, 5);
    f.sleeve = Digits(code, 7);
    f.sleevePatternColour = Digits(code, 9);
    f.sleevePattern = Digits(code, 11);
    const std::string_view rest = code.size() > 12 ? code.substr(12) : std::string_view();
    static const std::string threeColours = text::sj("三色");
    f.tricolour = rest.substr(0, threeColours.size()) == threeColours;
    if (f.tricolour) {
        f.middleBand = Digits(rest, 7);
        f.lowerBand = Digits(rest, 9);
    }
    return f;
}

int SleevePatternRow(int sleevePattern)
{
    int s = sleevePattern;
    if (s >= 7)
        ++s;
    if (s >= 8)
        ++s;
    if (s >= 15)
        ++s;
    return s == 7 || s == 8 || s == 15 || s == 21 || s == 22 || s < 0 ? 0 : s;
}

void PaintSilks(const SilksFields &fields, std::optional<Rgb> ground, SilksPicture &picture, int left)
{
    // The square is cut to the picture.
    const int from = std::max(0, -left);
    const int to = std::min(kN, picture.width - left);
    if (from >= to)
        return;
    const Layers layers = LayersOf(fields);
    for (int y = 0; y < kN && y < picture.height; ++y) {
        std::uint8_t *out = picture.bgr.data() + static_cast<std::size_t>(y * picture.stride);
        if (ground)
            for (int x = from; x < to; ++x) {
                std::uint8_t *p = out + (left + x) * 3;
                p[0] = ground->b;
                p[1] = ground->g;
                p[2] = ground->r;
            }
        const std::size_t ty = static_cast<std::size_t>(y);
        const std::uint64_t jacket = (*layers.layer[0].mask)[ty];
        for (std::size_t k = 0; k < layers.count; ++k) {
            const std::uint8_t *row = layers.layer[k].colour->data() + ty * kRowBytes;
            ForEachRun((*layers.layer[k].mask)[ty] & jacket, [&](int x, int n) {
                const int a = std::max(x, from);
                const int b = std::min(x + n, to);
                if (a < b)
                    std::memcpy(out + (left + a) * 3, row + a * 3, static_cast<std::size_t>((b - a) * 3));
            });
        }
    }
}

} // namespace kv::look
