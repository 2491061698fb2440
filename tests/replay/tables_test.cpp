// Qel's code tables, its settings file and the alpha blend of its overlays.

#include <fstream>
#include <iterator>
#include <optional>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "replay/abitmap.h"
#include "replay/codetables.h"
#include "replay/qelfolders.h"
#include "replay/qelsettings.h"
#include "support/tempfolder.h"

namespace kv::replay {
namespace {

using text::sj;

// A racecourse code may lack its leading zero, but an unknown or non-numeric one gives an empty
// text.
TEST(QelCodeTables, Texts)
{
    EXPECT_EQ(RacecourseName("05"), sj("東京"));
    EXPECT_EQ(RacecourseName("5"), sj("東京"));
    EXPECT_EQ(RacecourseName("01"), sj("札幌"));
    EXPECT_EQ(RacecourseName("10"), sj("小倉"));
    EXPECT_EQ(RacecourseName("11"), "");
    EXPECT_EQ(RacecourseName("0A"), "");
    EXPECT_EQ(GoingText(0), sj("不"));
    EXPECT_EQ(GoingText(1), sj("良"));
    EXPECT_EQ(GoingText(3), sj("重"));
    EXPECT_EQ(GoingText(4), sj("不"));

    // Only codes 5 and 7 show the place, with one digit in full width and two digits in plain
    // ASCII. Codes 2 and 3 differ in the long form and share one short form. Codes 0 and 8 give a
    // single space, not an empty string.
    struct Case {
        int place, code;
        bool longForm;
        const char *text;
    } cases[] = {
        {0, 1, true, "出走取消"}, {0, 2, true, "発走除外"}, {0, 3, true, "競走除外"}, {0, 4, true, "競走中止"},
        {3, 5, true, "３着失格"}, {12, 5, true, "12着失格"}, {0, 5, true, "０着失格"}, {0, 6, true, "落馬再騎"},
        {4, 7, true, "４着降着"}, {0, 1, false, "取消"}, {0, 2, false, "除外"}, {0, 3, false, "除外"},
        {0, 4, false, "中止"}, {3, 5, false, "３失"}, {0, 6, false, "落再"}, {12, 7, false, "12降"},
        {1, 0, true, " "}, {1, 8, false, " "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AbnormalResultText(c.place, c.code, c.longForm), sj(c.text)) << c.place << " " << c.code;
}

// The first line holds four flags in the order of the expected columns, the second the size, the
// third the wait. A flag that is absent or unreadable keeps its default (on, on, off, off), and so
// does a number that cannot be read (6 and 0). Readable numbers are clamped instead: 40 becomes
// 16, 0 becomes 1, 99999 becomes 9999 and -5 becomes 0.
TEST(QelSettingsFile, ReadRules)
{
    using Lines = std::vector<std::string>;
    struct Case {
        std::optional<Lines> lines;
        bool close, card, focus, numbers;
        int size, wait;
    } cases[] = {
        {std::nullopt, true, true, false, false, 6, 0},
        {Lines{"0011"}, true, true, false, false, 6, 0},           // one line changes nothing
        {Lines{"0011", "9"}, false, false, true, true, 9, 0},      // two lines: flags and size
        {Lines{"1011", "3", "250"}, true, false, true, true, 3, 250},
        {Lines{"1x00", "3", "250"}, true, true, false, false, 3, 250},   // not a digit: the card is on
        {Lines{"x0xx", "big", "slow"}, true, false, false, false, 6, 0},
        {Lines{"12", "40", "99999"}, true, true, false, false, 16, 9999},   // short flags, clamped values
        {Lines{"", "0", "-5"}, true, true, false, false, 1, 0},
    };
    for (const Case &c : cases) {
        const QelSettings s = ReadQelSettings(c.lines);
        EXPECT_EQ(s.confirmClose, c.close);
        EXPECT_EQ(s.showRaceCard, c.card);
        EXPECT_EQ(s.selectedAsFocus, c.focus);
        EXPECT_EQ(s.numbersWithNames, c.numbers);
        EXPECT_EQ(s.zoomSize, c.size);
        EXPECT_EQ(s.extraWait, c.wait);
    }
}

TEST(QelSettingsFile, WrittenAndReadBack)
{
    testsupport::TempFolder folder("qel_cfg");
    const auto file = folder.path() / kQelSettingsFileName;
    QelSettings s;
    s.confirmClose = false;
    s.numbersWithNames = true;
    s.zoomSize = 12;
    s.extraWait = 40;
    ASSERT_TRUE(SaveQelSettings(file, s).ok);
    EXPECT_EQ(QelSettingsLines(s), (std::vector<std::string>{"0101", "12", "40"}));
    // Read in binary so that the CR LF after each line, the last included, is compared as stored.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "0101\r\n12\r\n40\r\n");
    const QelSettings back = LoadQelSettings(file);
    EXPECT_FALSE(back.confirmClose);
    EXPECT_TRUE(back.showRaceCard);
    EXPECT_TRUE(back.numbersWithNames);
    EXPECT_EQ(back.zoomSize, 12);
    EXPECT_EQ(back.extraWait, 40);
}

// The box text counts while the second argument is 0 or 1; with 2 or -2 the old size of 9 stays.
// Text that is no number gives 0 here and is not raised to 1, unlike a size line of "0" in
// ReadQelSettings.
TEST(QelSettingsFile, SizeTakenFromTheBoxUntilTheStraight)
{
    QelSettings s;
    s.zoomSize = 9;
    EXPECT_EQ(SettingsOnClose(s, 0, "12").zoomSize, 12);
    EXPECT_EQ(SettingsOnClose(s, 1, "x").zoomSize, 0);
    EXPECT_EQ(SettingsOnClose(s, 2, "16").zoomSize, 9);
    EXPECT_EQ(SettingsOnClose(s, -2, "3").zoomSize, 9);
}

TEST(QelFolderSetup, SettingsBesideKelvaro2AndPicturesBesideTheProgram)
{
    testsupport::TempFolder folder("qel_folders");
    const QelFolders f = SetUpQelFolders(folder.path() / "Kelvaro", folder.path() / "bin");
    // Appending "" gives the path a trailing separator. std::filesystem::path treats "a/" and "a"
    // as different, so the expected value needs it too.
    EXPECT_EQ(f.settingsFolder, folder.path() / "Kelvaro" / "KelvaroEX" / "");
    EXPECT_EQ(f.workFolder, folder.path() / "Kelvaro" / "KelvaroEX" / "Tmp" / "");
    EXPECT_EQ(f.imageFolder, folder.path() / "bin" / "Img" / "");
    EXPECT_TRUE(std::filesystem::is_directory(f.settingsFolder));
    // Setting up creates the settings folder but only names the work folder, so code that writes
    // there cannot take it as existing.
    EXPECT_FALSE(std::filesystem::exists(f.workFolder));
}

// Each byte becomes old x (256 - alpha) / 256 plus colour x alpha / 256, with both quotients
// truncated before they are added. Alpha 0 therefore leaves the picture exactly as it was.
TEST(AlphaBitmap, BlendTruncatesEachQuotient)
{
    TABitmap bmp(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            bmp.SetPixelRGB(x, y, 10, 100, 200);

    bmp.BlendRect(0, 0, 0, 0xFFFFFF, 3, 4);
    std::uint8_t b, g, r;
    ASSERT_TRUE(bmp.GetPixelRGB(1, 1, b, g, r));
    EXPECT_EQ(int(b), 10);
    EXPECT_EQ(int(g), 100);
    EXPECT_EQ(int(r), 200);

    bmp.BlendRect(0, 0, 255, 0xFFFFFF, 0, 4);   // empty rectangles change nothing
    bmp.BlendRect(0, 0, 255, 0xFFFFFF, 3, 0);
    EXPECT_EQ(bmp.GetPixelColor(0, 0), 0xC8640Au);

    TABitmap white(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            white.SetPixelRGB(x, y, 255, 255, 255);
    // Even white on white at full alpha loses one: 255 x 1 / 256 = 0 and 255 x 255 / 256 = 254.
    white.BlendRect(0, 0, 255, 0xFFFFFF, 2, 2);
    white.GetPixelRGB(1, 1, b, g, r);
    EXPECT_EQ(int(b), 254);
    EXPECT_EQ(int(g), 254);
    EXPECT_EQ(int(r), 254);

    // Black at 80 over (10, 100, 200): each byte keeps old x 176 / 256; a colour value has red low.
    bmp.BlendRect(1, 1, 80, 0x000000, 5, 5);   // runs past the edge: cut
    EXPECT_EQ(bmp.GetPixelColor(0, 0), 0xC8640Au);
    // Red 200 x 176 / 256 = 137.5 is cut to 137, green 68.75 to 68 and blue 6.875 to 6.
    EXPECT_EQ(bmp.GetPixelColor(3, 2), (137u << 16) | (68u << 8) | 6u);
    bmp.BlendRect(0, 0, 128, 0x0000FF, 1, 1);  // pure red as a colour value
    // Red keeps 200 x 128 / 256 = 100 and gains 255 x 128 / 256 = 127, together 227.
    EXPECT_EQ(bmp.GetPixelColor(0, 0), (227u << 16) | (50u << 8) | 5u);
    std::uint8_t sb, sg, sr;
    // Three different bytes show the order: blue comes from the high byte and red from the low
    // one, the reverse of what GetPixelColor returns.
    TABitmap::SplitColor(0x123456, sb, sg, sr);
    EXPECT_EQ(int(sb), 0x12);
    EXPECT_EQ(int(sg), 0x34);
    EXPECT_EQ(int(sr), 0x56);
    // Column 4 is the first one outside a bitmap 4 wide; the read reports failure.
    EXPECT_FALSE(bmp.GetPixelRGB(4, 0, b, g, r));
}

} // namespace
} // namespace kv::replay
