#include "racecard/silkimages.h"

#include <gtest/gtest.h>

#include "platform/look/silkscolours.h"
#include "platform/text/cp932.h"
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
