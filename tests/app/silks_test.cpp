#include "app/silks.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

using kv::app::ParseSilks;
using kv::app::Rgb;
using kv::text::sj;

TEST(ParseSilks, DescriptionsGiveTheirCodes)
{
    struct Case {
        const char *text;
        const char *code;  // UTF-8 (the suffix holds 三色)
    };
    const Case cases[] = {
        {"", ""},
        {"白", "000000000000"},
        {"赤，白袖", "020000000000"},
        // A sleeve segment beginning with 袖: sleeves in the body colour, pattern from the rest.
        {"赤，袖白一本輪", "020000020001"},
        {"金色", "140000140000"},
        {"金", "140000140000"},
        {"白・赤・青，黒袖", "000000010000三色000203"},
        // Without any comma the first ・ separates body colour and pattern: no suffix.
        {"白・赤・青", "000200000200"},
        {"青，赤一本輪", "030201030201"},
        // 二本輪 of the chevron kind is in the sleeve table only.
        {"青，赤シェブロン二本輪", "030200030205"},
        {"黄、黒縦縞、青袖", "040109030000"},
        {"緑，白山形一本輪，黄袖", "050004040000"},
        {"紫，白襷，袖黄一本輪", "090007090401"},
        // A word in no table stays in place, so the pattern after it fails too.
        {"赤，水玉一本輪", "020000020000"},
        // The lower half is pattern 24; the sleeves then are all 00.
        {"白，下赤", "000224000000"},
        // A sleeve segment in third place takes the body pattern from the second.
        {"青，白縦縞，赤袖白一文字", "030009020001"},
        // Collar, back and frame wording.
        {"赤，白襟", "020000020000"},
        {"赤，黒袖，白袖口", "020000010000"},
        {"襟白", ""},
        {"赤地白一本輪", "020000020000"},
        // With the sleeves named second, a 鋸歯形 left after the split takes the sleeve pattern from
        // the sleeve segment instead of the third.
        {"緑，赤袖，白一本輪", "050001020001"},
        {"緑，赤袖，白一本輪，青鋸歯形", "050001020000"},
    };
    for (const Case &c : cases) {
        std::string expected = sj(c.code);
        EXPECT_EQ(ParseSilks(sj(c.text)), expected) << c.text;
    }
}

TEST(ParseSilks, TheCallersTextIsLeftAlone)
{
    const std::string text = sj("赤，白袖");
    std::string copy = text;
    (void)ParseSilks(copy);
    EXPECT_EQ(copy, text);
}

TEST(SilksColourIndex, LongerNamesFirstAndTheMatchIsDeleted)
{
    struct Case {
        const char *text;
        const char *index;
        const char *rest;
    };
    const Case cases[] = {
        {"金色", "14", ""},          {"金", "14", ""},        {"銀色袖", "35", "袖"}, {"黄緑", "18", ""},
        {"黄褐色地", "33", "地"},    {"赤茶", "02", ""},      {"赤紫", "25", ""},     {"赤", "02", ""},
        {"ブライトスカイブルー", "28", ""}, {"水玉", "00", "水玉"}, {"", "00", ""},
        {"一本輪白", "00", "一本輪白"},
    };
    for (const Case &c : cases) {
        std::string text = sj(c.text);
        EXPECT_EQ(kv::app::SilksColourIndex(text), c.index) << c.text;
        EXPECT_EQ(text, sj(c.rest)) << c.text;
    }
}

TEST(SilksPatternIndex, BodyAndSleeveTablesDiffer)
{
    struct Case {
        const char *text;
        bool body;
        const char *index;
    };
    const Case cases[] = {
        {"シェブロン二本輪", true, "00"}, {"シェブロン二本輪", false, "05"}, {"ダイヤモンドフレーム", true, "32"},
        {"ダイヤモンド", true, "19"},     {"ダイヤ", true, "43"},            {"ディスク", false, "08"},
        {"銭型散", false, "10"},          {"銭型散", true, "00"},            {"ブロックフレーム", true, "30"},
        {"ブロック", true, "28"},         {"四ツ割菱", true, "21"},          {"Ｗ", true, "42"},
    };
    for (const Case &c : cases) {
        std::string text = sj(c.text);
        EXPECT_EQ(kv::app::SilksPatternIndex(text, c.body), c.index) << c.text << (c.body ? " body" : " sleeve");
    }
}

TEST(SilksColourRGB, TableValuesAndWhiteOutside)
{
    EXPECT_EQ(kv::app::SilksColourRGB(0), (Rgb{255, 255, 255}));
    EXPECT_EQ(kv::app::SilksColourRGB(1), (Rgb{0, 0, 0}));
    EXPECT_EQ(kv::app::SilksColourRGB(5), (Rgb{0x00, 0x9F, 0x4F}));
    EXPECT_EQ(kv::app::SilksColourRGB(36), (Rgb{0xFF, 0xE0, 0xB0}));
    EXPECT_EQ(kv::app::SilksColourRGB(37), (Rgb{255, 255, 255}));
    EXPECT_EQ(kv::app::SilksColourRGB(-1), (Rgb{255, 255, 255}));
    // As a colour value blue is the high byte.
    EXPECT_EQ(kv::app::SilksColourRGB(3).ColorValue(), 0xFF0000u);
}

namespace {

// A 4 x 2 bitmap with stride 16, bytes blue, green, red.
struct Tile {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(32, 0xEE);
    kv::app::Bitmap24 view() { return {bytes.data(), 4, 2, 16}; }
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
    t.set(2, 0, 255, 0, 254);    // not quite magenta
    return t;
}

} // namespace

TEST(TintBitmap, MagentaTurnsWhiteAndEveryOtherPixelDarkensTheColour)
{
    Tile t = sampleTile();
    kv::app::TintBitmap(t.view(), 0, 0, 2, Rgb{0x50, 0xD5, 0xFF});
    EXPECT_EQ(t.at(0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(t.at(1, 0), (Rgb{0x50, 0xD5, 0xFF}));
    EXPECT_EQ(t.at(0, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(t.at(1, 1), (Rgb{0, 0xD5 + 128 - 255, 128}));
    EXPECT_EQ(t.at(2, 0), (Rgb{255, 0, 254})) << "outside the square";
}

TEST(TintBitmap, WhiteKeepsColoursBlackBlackensAllButTheKey)
{
    Tile white = sampleTile();
    kv::app::TintBitmap(white.view(), 0, 0, 3, Rgb{255, 255, 255});
    EXPECT_EQ(white.at(0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(white.at(1, 1), (Rgb{128, 128, 128}));
    EXPECT_EQ(white.at(2, 0), (Rgb{255, 0, 254}));

    Tile black = sampleTile();
    kv::app::TintBitmap(black.view(), 0, 0, 3, Rgb{0, 0, 0});
    EXPECT_EQ(black.at(0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(black.at(1, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(black.at(2, 0), (Rgb{0, 0, 0}));
}

TEST(TintBitmap, TheSquareStartsAtTheRowAndByteOffsetAndStaysInsideTheBitmap)
{
    Tile t = sampleTile();
    kv::app::TintBitmap(t.view(), 1, 3, 4, Rgb{0, 0, 0});
    EXPECT_EQ(t.at(1, 0), (Rgb{255, 255, 255})) << "row 0 untouched";
    EXPECT_EQ(t.at(0, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(t.at(1, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(t.at(3, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(t.bytes[12 + 16], 0xEE) << "the stride padding past the last pixel is not touched";
}
