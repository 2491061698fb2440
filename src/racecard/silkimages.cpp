#include "racecard/silkimages.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/look/silkscolours.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "racecard/cardbitmaps.h"
#include "racecard/celllook.h"
#include "records/jv_se.h"
#include "records/silks.h"

namespace kv::racecard {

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

// One row of ground: white, or grey for a scratched runner.
const std::uint8_t *GroundRow(bool scratched)
{
    static const auto rows = [] {
        std::array<std::array<std::uint8_t, kRowBytes>, 2> r{};
        const look::Rgb grounds[2] = {look::kWhite, kScratchedGrey};
        for (std::size_t g = 0; g < 2; ++g)
            for (std::size_t x = 0; x < static_cast<std::size_t>(kN); ++x) {
                r[g][x * 3] = grounds[g].b;
                r[g][x * 3 + 1] = grounds[g].g;
                r[g][x * 3 + 2] = grounds[g].r;
            }
        return r;
    }();
    return rows[scratched ? 1 : 0].data();
}

// The tinted palettes and tiles, the jackets on their grounds and the mask rows, each made when
// first asked for and kept for the process: colours x tiles and the mask tiles are small, fixed
// sets that every card paints many times over.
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

    // The jacket in its body colour inside the silhouette, on the ground outside it: the bottom
    // of every picture with that body colour.
    const Square &jacket(int colourNumber, bool scratched)
    {
        const int colour = colourNumber >= 1 && colourNumber < kColours ? colourNumber : 0;
        std::unique_ptr<Square> &square = m_jackets[scratched ? 1 : 0][static_cast<std::size_t>(colour)];
        if (!square) {
            square = std::make_unique<Square>(tinted(Tile::Jacket, colour));
            const MaskRows &silhouette = moyou(0, false);
            const std::uint8_t *ground = GroundRow(scratched);
            for (std::size_t y = 0; y < static_cast<std::size_t>(kN); ++y) {
                std::uint8_t *row = square->data() + y * kRowBytes;
                ForEachRun(~silhouette[y], [&](int x, int n) {
                    std::memcpy(row + x * 3, ground + x * 3, static_cast<std::size_t>(n * 3));
                });
            }
        }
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
            look::TintBitmap(look::Bitmap24{bgr.data(), kOutside + 1, 1, (kOutside + 1) * 3}, 0, 0, kOutside + 1,
                             look::SilksColourRGB(colour));
            tint = std::make_unique<TintedPalette>();
            for (std::size_t i = 0; i <= kOutside; ++i)
                (*tint)[i] = {bgr[i * 3], bgr[i * 3 + 1], bgr[i * 3 + 2], 0};
        }
        return *tint;
    }

    std::mutex m_mutex;
    std::array<std::unique_ptr<TintedPalette>, kColours> m_palettes;
    std::array<std::array<std::unique_ptr<Square>, kColours>, kTiles> m_tinted;
    std::array<std::array<std::unique_ptr<Square>, kColours>, 2> m_jackets;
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

std::string Two(int n)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

} // namespace

void SilksPicture::reset(int pictureWidth)
{
    width = std::max(0, pictureWidth);
    height = kN;
    stride = width * 3;
    bgr.assign(static_cast<std::size_t>(stride * height), 255);
}

look::Rgb SilksPicture::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return look::kBlack;
    const std::size_t i = static_cast<std::size_t>(y * stride + x * 3);
    return {bgr[i + 2], bgr[i + 1], bgr[i]};
}

std::string ChooseSilksCode(const records::JV_SE &runner, SilksDefaults &d)
{
    const int bracket = runner.bracket;
    if (bracket != d.bracket) {
        d.local = false;
        d.normal = false;
    }
    d.bracket = bracket;
    if (!runner.silksText.empty())
        return records::ParseSilks(runner.silksText);
    if (bracket == 0)
        return "000000000000";
    const std::string gg = Two(bracket - 1);
    const int mark = runner.horseMarkCode;
    std::string code;
    if (mark >= 21 && mark <= 25) {
        // Local horses ([地]) keep their own alternation.
        if (bracket == 1)
            code = d.local ? "100021100001" : "000821000801";
        else
            code = d.local ? "10" + gg + "21" + "10" + gg + "01" : "00" + gg + "21" + "00" + gg + "01";
        d.local = !d.local;
        return code;
    }
    if (bracket == 1)
        code = d.normal ? "001022001022" : "000822000822";
    else if (bracket == 2 && d.normal)
        code = "100122100122";
    else
        code = d.normal ? "01" + gg + "22" + "01" + gg + "22" : "00" + gg + "22" + "00" + gg + "22";
    d.normal = !d.normal;
    return code;
}

namespace {

// The layers of one picture from the bottom: each covers the ones before it where its mask is
// set. The first, the jacket in the body colour, comes with the ground around it.
struct Layers {
    struct Layer {
        const Square *colour;
        const MaskRows *mask;
    };
    std::array<Layer, 5> layer{};
    std::size_t count = 0;
};

Layers LayersOf(std::string_view code, bool scratched)
{
    int c1 = Digits(code, 1), c2 = Digits(code, 3), c3 = Digits(code, 5);
    int c4 = Digits(code, 7), c5 = Digits(code, 9), c6 = Digits(code, 11);
    const std::string_view suffix = code.size() > 12 ? code.substr(12) : std::string_view();
    static const std::string threeColours = text::sj("三色");
    const bool three = suffix.substr(0, threeColours.size()) == threeColours;

    // The sleeve patterns skip the numbers of the body-only patterns.
    int s = c6;
    if (s >= 7)
        ++s;
    if (s >= 8)
        ++s;
    if (s >= 15)
        ++s;
    if (s == 7 || s == 8 || s == 15 || s == 21 || s == 22)
        s = 0;
    if (c3 == 22) {
        // The diagonal stripes cover the sleeves as well.
        s = 0;
        c4 = c1;
        c5 = c2;
    }

    Layers layers;
    SilksTiles &tiles = Tiles();
    const auto lock = tiles.lock();
    auto add = [&](Tile tile, int colourNumber, const MaskRows &mask) {
        layers.layer[layers.count++] = {&tiles.tinted(tile, colourNumber), &mask};
    };
    layers.layer[layers.count++] = {&tiles.jacket(c1, scratched), &tiles.moyou(0, false)};
    add(Tile::Sleeves, c4, tiles.moyou(1, true));
    if (c3 != 0 || three) {
        const MaskRows &mask = three ? tiles.moyouB(23) : c3 <= 22 ? tiles.moyou(c3 + 1, false) : tiles.moyouB(c3 - 23);
        add(Tile::Jacket, three ? Digits(suffix, 7) : c2, mask);
    }
    if (three)
        add(Tile::Jacket, Digits(suffix, 9), tiles.moyouB(24));
    if (s != 0)
        add(Tile::Sleeves, c5, tiles.moyou(s + 1, true));
    return layers;
}

// Row y of the picture onto `out` with its pixel 0 at byte 3 * left, pixels from..to - 1 only:
// the bottom layer whole, then in order each upper layer where its mask is set inside the jacket
// silhouette. With `bottom` false the bottom layer is taken as already there.
void PaintRow(const Layers &layers, int y, std::uint8_t *out, int left, int from, int to, bool bottom)
{
    auto put = [&](int x, int n, const std::uint8_t *row) {
        const int a = std::max(x, from);
        const int b = std::min(x + n, to);
        if (a < b)
            std::memcpy(out + (left + a) * 3, row + a * 3, static_cast<std::size_t>((b - a) * 3));
    };
    const std::size_t ty = static_cast<std::size_t>(y);
    const std::size_t rowAt = ty * kRowBytes;
    if (bottom)
        put(0, kN, layers.layer[0].colour->data() + rowAt);
    const std::uint64_t jacket = (*layers.layer[0].mask)[ty];
    for (std::size_t k = 1; k < layers.count; ++k) {
        const std::uint8_t *row = layers.layer[k].colour->data() + rowAt;
        ForEachRun((*layers.layer[k].mask)[ty] & jacket, [&](int x, int n) { put(x, n, row); });
    }
}

} // namespace

void PaintSilks(std::string_view code, bool scratched, SilksPicture &picture, int left)
{
    // The square is cut to the picture.
    const int from = std::max(0, -left);
    const int to = std::min(kN, picture.width - left);
    if (from >= to)
        return;
    const Layers layers = LayersOf(code, scratched);
    for (int y = 0; y < kN && y < picture.height; ++y)
        PaintRow(layers, y, picture.bgr.data() + static_cast<std::size_t>(y * picture.stride), left, from, to, true);
}

void BuildSilkImages(CardState &card)
{
    const int n = std::clamp(card.RunnerCount, 0, kCardRunners);
    std::array<Layers, kCardRunners> layers;
    SilksDefaults defaults;
    static const records::JV_SE none;
    for (int i = 0; i < n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const records::JV_SE *runner = card.CardRunners[at];
        const std::string code = ChooseSilksCode(runner ? *runner : none, defaults);
        if (card.RunnerCount <= kPredictedRunners)
            card.SilksCodes[at] = code;
        layers[at] = LayersOf(code, card.Scratched[at]);
    }

    // The strip is built row by row, each runner's bottom layer appended and the upper layers
    // painted over it, so no byte is written twice for nothing.
    SilksPicture &picture = card.SilksStrip;
    picture.width = kN * n;
    picture.height = kN;
    picture.stride = picture.width * 3;
    picture.bgr.clear();
    picture.bgr.reserve(static_cast<std::size_t>(picture.stride * picture.height));
    for (int y = 0; y < kN; ++y)
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            const std::uint8_t *bottom = layers[i].layer[0].colour->data() + y * kRowBytes;
            const std::size_t at = picture.bgr.size();
            picture.bgr.insert(picture.bgr.end(), bottom, bottom + kRowBytes);
            PaintRow(layers[i], y, picture.bgr.data() + at, 0, 0, kN, false);
        }
}

} // namespace kv::racecard
