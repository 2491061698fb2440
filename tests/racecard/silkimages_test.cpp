#include "racecard/silkimages.h"

#include <gtest/gtest.h>

#include "platform/look/silkscolours.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "racecard/cardbitmaps.h"
#include "records/jv_se.h"

using namespace kv::racecard;
using kv::look::Rgb;
using kv::records::JV_SE;

namespace {

JV_SE Runner(int bracket, int mark = 0, const char *silks = "")
{
    JV_SE r;
    r.bracket = static_cast<std::uint8_t>(bracket);
    r.horseMarkCode = static_cast<std::uint8_t>(mark);
    r.silksText = kv::text::sj(silks);
    return r;
}

TEST(SilksCodes, DefaultsAlternateWithinABracket)
{
    const struct {
        JV_SE runner;
        const char *code;
    } field[] = {
        {Runner(0), "000000000000"},
        {Runner(1), "000822000822"},
        {Runner(1), "001022001022"},
        {Runner(2), "000122000122"},
        {Runner(2), "100122100122"},
        {Runner(3), "000222000222"},   // white body, red diagonal stripes over the whole jacket
        {Runner(3), "010222010222"},   // black body
        {Runner(3, 0, "赤，白袖"), nullptr},   // a text of its own leaves the alternation alone
        {Runner(3), "000222000222"},
        {Runner(5, 23), "000421000401"},   // (父)[地]: the local default, flag clear
        {Runner(5, 21), "100421100401"},
        {Runner(5), "000422000422"},       // the normal alternation is its own
        {Runner(1, 22), "000821000801"},
        {Runner(1, 24), "100021100001"},
    };
    SilksDefaults defaults;
    for (const auto &f : field) {
        const std::string code = ChooseSilksCode(f.runner, defaults);
        if (f.code)
            EXPECT_EQ(code, f.code) << int(f.runner.bracket) << " " << int(f.runner.horseMarkCode);
        else
            EXPECT_EQ(code.substr(0, 2), "02");
    }
}

struct Colours {
    int red = 0;
    int blue = 0;
    int other = 0;
};

// The tinted colours in one area of a painted jacket: pure red tints, pure blue tints, others.
Colours CountIn(const SilksPicture &picture, bool sleeves)
{
    const MonoBitmap &moyou = Moyou64();
    Colours c;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (!moyou.black(sleeves ? 64 + x : x, 64 + y))
                continue;
            const Rgb p = picture.at(x, y);
            if (p.r > 40 && p.g == 0 && p.b == 0)
                ++c.red;
            else if (p.b > 40 && p.r == 0 && p.g == 0)
                ++c.blue;
            else if (p.r > 40 || p.g > 40 || p.b > 40)
                ++c.other;
        }
    return c;
}

TEST(SilksPictures, DiagonalStripesCoverTheSleevesInTheBodyColours)
{
    ASSERT_EQ(kv::look::SilksColourRGB(2), (Rgb{255, 0, 0}));
    ASSERT_EQ(kv::look::SilksColourRGB(3), (Rgb{0, 0, 255}));
    SilksPicture picture;
    picture.reset(64);
    // Red body with blue pattern 22; the sleeve colours and pattern (green, yellow hoops) give way.
    PaintSilks("020322050401", false, picture, 0);
    const Colours sleeves = CountIn(picture, true);
    EXPECT_GT(sleeves.red, 50);
    EXPECT_GT(sleeves.blue, 50);
    EXPECT_LT(sleeves.other, sleeves.red / 10);
    const Colours body = CountIn(picture, false);
    EXPECT_GT(body.red, 100);
    EXPECT_GT(body.blue, 100);
}

TEST(SilksPictures, SleevesTakeTheirColourAndPattern)
{
    SilksPicture picture;
    picture.reset(64);
    PaintSilks("020000030001", false, picture, 0);   // red body, blue sleeves with a white hoop
    const Colours body = CountIn(picture, false);
    const Colours sleeves = CountIn(picture, true);
    EXPECT_GT(body.red, 300);
    EXPECT_LT(body.blue, body.red / 5);   // only where the sleeves meet the body
    EXPECT_GT(sleeves.blue, 100);
    // The hoop is white over the tile's greys.
    int light = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (Moyou64().black(64 + x, 2 * 64 + y) && Moyou64().black(64 + x, 64 + y)) {
                const Rgb p = picture.at(x, y);
                light += p.r > 100 && p.g > 100 && p.b > 100;
            }
    EXPECT_GT(light, 10);
}

TEST(SilksPictures, GroundIsGreyForAScratchedRunner)
{
    SilksPicture picture;
    picture.reset(128);
    PaintSilks("000000000000", true, picture, 0);
    PaintSilks("000000000000", false, picture, 64);
    EXPECT_EQ(picture.at(0, 0), (Rgb{167, 167, 167}));
    EXPECT_EQ(picture.at(63, 63), (Rgb{167, 167, 167}));
    EXPECT_EQ(picture.at(64, 0), (Rgb{255, 255, 255}));
    // The jacket itself is white and greys on both.
    EXPECT_EQ(picture.at(32, 30), picture.at(96, 30));
    // Painting past the picture's edge is cut off.
    PaintSilks("020000020000", false, picture, 100);
    EXPECT_EQ(picture.width, 128);
}

TEST(SilksPictures, ThreeColourBodyPaintsTwoBands)
{
    SilksPicture picture;
    picture.reset(64);
    const std::string code = "020000020000" + kv::text::sj("三色") + "020303";
    PaintSilks(code, false, picture, 0);
    const Colours body = CountIn(picture, false);
    EXPECT_GT(body.red, 100);
    EXPECT_GT(body.blue, 100);
}

TEST(SilksPictures, CodesAreKeptForEighteenRunnersOrFewer)
{
    std::vector<JV_SE> runners(19, Runner(3));
    CardState card;
    card.RunnerCount = 19;
    for (std::size_t i = 0; i < runners.size(); ++i)
        card.CardRunners[i] = &runners[i];
    card.SilksCodes[0] = "old";
    BuildSilkImages(card);
    EXPECT_EQ(card.SilksStrip.width, 19 * 64);
    EXPECT_EQ(card.SilksCodes[0], "old");

    card.RunnerCount = 2;
    card.Scratched[1] = true;
    BuildSilkImages(card);
    EXPECT_EQ(card.SilksStrip.width, 128);
    EXPECT_EQ(card.SilksCodes[0], "000222000222");
    EXPECT_EQ(card.SilksCodes[1], "010222010222");
    EXPECT_EQ(card.SilksStrip.at(64, 0), (Rgb{167, 167, 167}));
    EXPECT_EQ(card.SilksStrip.at(0, 0), (Rgb{255, 255, 255}));
}

// The pictures painted the plain way, a pixel at a time: each layer's tile tinted whole and
// copied where its mask is black, then the result copied onto the ground inside the jacket.
void PaintReference(std::string_view code, bool scratched, SilksPicture &picture, int left)
{
    using Square = std::vector<std::uint8_t>;
    auto digits = [](std::string_view text, std::size_t from) {
        return kv::text::TextToIntDef(kv::text::FieldView(text, from, 2), 0);
    };
    struct Mask {
        const MonoBitmap *sheet;
        int left, top;
        bool black(int x, int y) const { return sheet->black(left + x, top + y); }
    };
    auto moyou = [](int row, bool right) { return Mask{&Moyou64(), right ? 64 : 0, row * 64}; };
    auto moyouB = [](int tile) { return Mask{&Moyou64B(), tile * 64, 0}; };
    auto tinted = [](int fukuTile, int colour) {
        Square square(64 * 64 * 3, 255);
        const IndexedBitmap &fuku = Fuku64();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const auto rgb = fuku.palette[fuku.pixels[static_cast<std::size_t>((fukuTile * 64 + y) * 64 + x)]];
                for (int b = 0; b < 3; ++b)
                    square[static_cast<std::size_t>((y * 64 + x) * 3 + b)] = rgb[static_cast<std::size_t>(2 - b)];
            }
        kv::look::TintBitmap({square.data(), 64, 64, 64 * 3}, 0, 0, 64, kv::look::SilksColourRGB(colour));
        return square;
    };

    int c1 = digits(code, 1), c2 = digits(code, 3), c3 = digits(code, 5);
    int c4 = digits(code, 7), c5 = digits(code, 9), c6 = digits(code, 11);
    const std::string_view suffix = code.size() > 12 ? code.substr(12) : std::string_view();
    const bool three = suffix.substr(0, 4) == kv::text::sj("三色");
    int s = c6;
    s += s >= 7;
    s += s >= 8;
    s += s >= 15;
    if (s == 7 || s == 8 || s == 15 || s == 21 || s == 22)
        s = 0;
    if (c3 == 22) {
        s = 0;
        c4 = c1;
        c5 = c2;
    }
    Square result(64 * 64 * 3, 255);
    auto layer = [&](int fukuTile, int colour, const Mask &mask) {
        const Square tile = tinted(fukuTile, colour);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (mask.black(x, y))
                    for (int b = 0; b < 3; ++b)
                        result[static_cast<std::size_t>((y * 64 + x) * 3 + b)] = tile[static_cast<std::size_t>((y * 64 + x) * 3 + b)];
    };
    layer(0, c1, moyou(0, false));
    layer(2, c4, moyou(1, true));
    if (c3 != 0 || three)
        layer(0, three ? digits(suffix, 7) : c2, three ? moyouB(23) : c3 <= 22 ? moyou(c3 + 1, false) : moyouB(c3 - 23));
    if (three)
        layer(0, digits(suffix, 9), moyouB(24));
    if (s != 0)
        layer(2, c5, moyou(s + 1, true));

    const Rgb ground = scratched ? Rgb{167, 167, 167} : Rgb{255, 255, 255};
    for (int y = 0; y < 64 && y < picture.height; ++y)
        for (int x = 0; x < 64; ++x) {
            if (left + x < 0 || left + x >= picture.width)
                continue;
            std::uint8_t *out = &picture.bgr[static_cast<std::size_t>(y * picture.stride + (left + x) * 3)];
            const std::uint8_t *in = &result[static_cast<std::size_t>((y * 64 + x) * 3)];
            const bool jacket = moyou(0, false).black(x, y);
            out[0] = jacket ? in[0] : ground.b;
            out[1] = jacket ? in[1] : ground.g;
            out[2] = jacket ? in[2] : ground.r;
        }
}

TEST(SilksPictures, EveryByteAsPaintedAPixelAtATime)
{
    const std::string three = kv::text::sj("三色");
    const struct {
        std::string code;
        bool scratched;
        int left;   // in a picture of 128 pixels
    } cases[] = {
        {"000000000000", false, 0},                  // plain white
        {"020000020000", false, 64},                 // plain red
        {"020301020301", false, 0},                  // hoops on body and sleeves
        {"010000020310", false, 0},                  // a sleeve pattern alone
        {"041614041614", false, 0},                  // sleeve numbers past the body-only ones
        {"030129030100", false, 0},                  // a body pattern of the second sheet
        {"050643050600", false, 64},                 // the last body pattern
        {"020322050401", false, 0},                  // diagonal stripes over the whole jacket
        {"000000010000" + three + "000203", false, 0},
        {"360099369999", false, 0},                  // numbers past every table
        {"0203", false, 0},                          // a short code
        {"000822000822", true, 64},                  // a scratched runner
        {"010222010222", false, 100},                // cut off at the right edge
        {"100122100122", true, -30},                 // and at the left
    };
    // Twice: the second round paints from the kept tiles.
    for (int round = 0; round < 2; ++round)
        for (const auto &c : cases) {
            SilksPicture painted, reference;
            painted.reset(128);
            reference.reset(128);
            PaintSilks(c.code, c.scratched, painted, c.left);
            PaintReference(c.code, c.scratched, reference, c.left);
            EXPECT_EQ(painted.bgr, reference.bgr) << c.code << " at " << c.left << " round " << round;
        }

    // A card of defaults: brackets, local horses, a scratched runner.
    std::vector<JV_SE> runners{Runner(0), Runner(1), Runner(1, 22), Runner(2), Runner(2), Runner(3),
                               Runner(3, 0, "白・赤・青，黒袖"), Runner(5, 23), Runner(8)};
    CardState card;
    card.RunnerCount = static_cast<int>(runners.size());
    for (std::size_t i = 0; i < runners.size(); ++i)
        card.CardRunners[i] = &runners[i];
    card.Scratched[4] = true;
    BuildSilkImages(card);
    SilksPicture reference;
    reference.reset(64 * card.RunnerCount);
    for (int i = 0; i < card.RunnerCount; ++i)
        PaintReference(card.SilksCodes[static_cast<std::size_t>(i)], card.Scratched[static_cast<std::size_t>(i)], reference, 64 * i);
    EXPECT_EQ(card.SilksStrip.bgr, reference.bgr);
}

TEST(CardBitmaps, LayoutOfTheResources)
{
    EXPECT_EQ(Fuku64().width, 64);
    EXPECT_EQ(Fuku64().height, 192);
    EXPECT_EQ(Moyou64().width, 128);
    EXPECT_EQ(Moyou64().height, 1536);
    EXPECT_EQ(Moyou64B().width, 1728);
    EXPECT_EQ(Kigou().width, 126);
    EXPECT_EQ(Kigou().height, 14);
    // Magenta around the jacket, white and greys on it; the silhouettes agree with the tiles.
    const auto &fuku = Fuku64();
    EXPECT_EQ(fuku.palette[fuku.pixels[0]], (std::array<std::uint8_t, 3>{255, 0, 255}));
    int mismatched = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool onJacket = fuku.pixels[static_cast<std::size_t>(y * 64 + x)] != 0;
            mismatched += onJacket != Moyou64().black(x, y);
        }
    EXPECT_LT(mismatched, 120);
    // Every symbol has ink; nothing outside the sheet is black.
    for (int s = 0; s < 9; ++s) {
        int ink = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 14; ++x)
                ink += Kigou().black(14 * s + x, y);
        EXPECT_GT(ink, 20) << s;
    }
    EXPECT_FALSE(Kigou().black(126, 0));
    EXPECT_FALSE(Moyou64().black(-1, 5));
}

} // namespace
