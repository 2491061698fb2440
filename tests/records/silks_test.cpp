#include "records/silks.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

using kv::records::ParseSilks;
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
        EXPECT_EQ(kv::records::SilksColourIndex(text), c.index) << c.text;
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
        EXPECT_EQ(kv::records::SilksPatternIndex(text, c.body), c.index) << c.text << (c.body ? " body" : " sleeve");
    }
}
