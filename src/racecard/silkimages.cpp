#include "racecard/silkimages.h"

#include <array>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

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

// A 64 x 64 working square, blue, green, red.
using Square = std::array<std::uint8_t, kN * kN * 3>;

enum class Tile { Jacket = 0, Body = 1, Sleeves = 2 };

void LoadTile(Square &square, Tile tile)
{
    const IndexedBitmap &fuku = Fuku64();
    const int top = static_cast<int>(tile) * kN;
    for (int y = 0; y < kN; ++y)
        for (int x = 0; x < kN; ++x) {
            std::array<std::uint8_t, 3> rgb{255, 255, 255};
            if (top + y < fuku.height && x < fuku.width)
                rgb = fuku.palette[fuku.pixels[static_cast<std::size_t>((top + y) * fuku.width + x)]];
            const std::size_t at = static_cast<std::size_t>((y * kN + x) * 3);
            square[at] = rgb[2];
            square[at + 1] = rgb[1];
            square[at + 2] = rgb[0];
        }
}

// The tile tinted in one silks colour. A card paints a few colours many times over, so each
// tinted tile is made once and kept (tiles x colours is a small, fixed set).
const Square &TintedTile(Tile tile, int colourNumber)
{
    static std::mutex mutex;
    static std::map<std::pair<int, std::uint32_t>, Square> tinted;
    const look::Rgb rgb = look::SilksColourRGB(colourNumber);
    const std::uint32_t key = static_cast<std::uint32_t>(rgb.r) << 16 | static_cast<std::uint32_t>(rgb.g) << 8 | rgb.b;
    const std::lock_guard<std::mutex> lock(mutex);
    auto [it, added] = tinted.try_emplace({static_cast<int>(tile), key});
    if (added) {
        Square &square = it->second;
        LoadTile(square, tile);
        look::TintBitmap(look::Bitmap24{square.data(), kN, kN, kN * 3}, 0, 0, kN, rgb);
    }
    return it->second;
}

// A mask tile: a sheet and the tile's top-left corner in it. Pixels outside the sheet are white.
struct Mask {
    const MonoBitmap *sheet = nullptr;
    int left = 0;
    int top = 0;
    [[nodiscard]] bool black(int x, int y) const { return sheet && sheet->black(left + x, top + y); }
};

Mask Moyou(int row, bool right)
{
    return {&Moyou64(), right ? kN : 0, row * kN};
}

Mask MoyouB(int tile)
{
    return {&Moyou64B(), tile * kN, 0};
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

void PaintSilks(std::string_view code, bool scratched, SilksPicture &picture, int left)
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

    Square result;
    result.fill(255);
    auto layer = [&](Tile tile, int colourNumber, const Mask &mask) {
        const Square &colour = TintedTile(tile, colourNumber);
        for (int y = 0; y < kN; ++y)
            for (int x = 0; x < kN; ++x)
                if (mask.black(x, y))
                    for (int b = 0; b < 3; ++b) {
                        const std::size_t at = static_cast<std::size_t>((y * kN + x) * 3 + b);
                        result[at] = colour[at];
                    }
    };
    layer(Tile::Jacket, c1, Moyou(0, false));
    layer(Tile::Sleeves, c4, Moyou(1, true));
    if (c3 != 0 || three) {
        Mask mask = three ? MoyouB(23) : c3 <= 22 ? Moyou(c3 + 1, false) : MoyouB(c3 - 23);
        layer(Tile::Jacket, three ? Digits(suffix, 7) : c2, mask);
    }
    if (three)
        layer(Tile::Jacket, Digits(suffix, 9), MoyouB(24));
    if (s != 0)
        layer(Tile::Sleeves, c5, Moyou(s + 1, true));

    const look::Rgb ground = scratched ? kScratchedGrey : look::kWhite;
    const Mask jacket = Moyou(0, false);
    for (int y = 0; y < kN && y < picture.height; ++y)
        for (int x = 0; x < kN; ++x) {
            const int px = left + x;
            if (px < 0 || px >= picture.width)
                continue;
            std::uint8_t *out = &picture.bgr[static_cast<std::size_t>(y * picture.stride + px * 3)];
            if (jacket.black(x, y)) {
                const std::size_t at = static_cast<std::size_t>((y * kN + x) * 3);
                out[0] = result[at];
                out[1] = result[at + 1];
                out[2] = result[at + 2];
            } else {
                out[0] = ground.b;
                out[1] = ground.g;
                out[2] = ground.r;
            }
        }
}

void BuildSilkImages(CardState &card)
{
    SilksPicture &picture = card.SilksStrip;
    const int n = std::clamp(card.RunnerCount, 0, kCardRunners);
    picture.reset(kN * n);
    SilksDefaults defaults;
    static const records::JV_SE none;
    for (int i = 0; i < n; ++i) {
        const records::JV_SE *runner = card.CardRunners[static_cast<std::size_t>(i)];
        const std::string code = ChooseSilksCode(runner ? *runner : none, defaults);
        if (card.RunnerCount <= kPredictedRunners)
            card.SilksCodes[static_cast<std::size_t>(i)] = code;
        PaintSilks(code, card.Scratched[static_cast<std::size_t>(i)], picture, kN * i);
    }
}

} // namespace kv::racecard
