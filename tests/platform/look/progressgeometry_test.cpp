/*
 * Checks the progress bar's geometry without a screen. `draw` computes the pixels per unit with
 * ProgressStep and passes them to ProgressSet, which returns a right edge, a list of fills and a
 * flag for copying to the screen. Some tests inspect that list directly. The segment tests replay
 * it through `row` into one line of pixels and turn that into characters with `shown`, so that
 * they judge the final look and not the fills behind it.
 */
#include "platform/look/progressgeometry.h"

#include <gtest/gtest.h>

using kv::look::ProgressBarSettings;
using kv::look::ProgressSet;
using kv::look::ProgressStep;
using kv::look::Rgb;

namespace {

// The bar of the screens: 104 x 16, border, gradient from 249,105,57 to 128,0,0.
ProgressBarSettings screenBar(int position, int progressWidth = 0, int skipWidth = 0)
{
    // The maximum, the border and the gradation keep their defaults; the expectations below rest
    // on a maximum of 100 with both switches on.
    ProgressBarSettings s;
    s.progressColor = {249, 105, 57};
    s.gradationColor = {128, 0, 0};
    s.borderColor = {69, 109, 67};
    s.position = position;
    s.progressWidth = progressWidth;
    s.skipWidth = skipWidth;
    return s;
}

kv::look::ProgressPicture draw(const ProgressBarSettings &s, int width = 104, int height = 16)
{
    // The step comes from the same settings, so a test that changes `max` or `borderLine` must do
    // so before this call.
    return ProgressSet(s, ProgressStep(width, s.max, s.borderLine), width, height);
}

// The colour each column of row `y` ends up with, after every fill.
std::vector<Rgb> row(const kv::look::ProgressPicture &p, int y, int width = 104)
{
    std::vector<Rgb> out(static_cast<std::size_t>(width));
    // Order matters: a later fill overwrites an earlier one, which is how gaps and cleared
    // segments show up. Right and bottom edges are exclusive.
    for (const auto &f : p.fills) {
        if (f.frame) {
            if (y == f.rect.top || y == f.rect.bottom - 1) {
                for (int x = f.rect.left; x < f.rect.right; ++x)
                    out[static_cast<std::size_t>(x)] = f.colour;
            } else if (y > f.rect.top && y < f.rect.bottom - 1) {
                out[static_cast<std::size_t>(f.rect.left)] = f.colour;
                out[static_cast<std::size_t>(f.rect.right - 1)] = f.colour;
            }
            continue;
        }
        if (y < f.rect.top || y >= f.rect.bottom)
            continue;
        for (int x = std::max(f.rect.left, 0); x < std::min(f.rect.right, width); ++x)
            out[static_cast<std::size_t>(x)] = f.colour;
    }
    return out;
}

std::string shown(const std::vector<Rgb> &pixels)
{
    std::string s;
    // White becomes '.', the border colour '|', and anything else '#', so the bands of the
    // gradient all look alike here.
    for (Rgb c : pixels)
        s += c == Rgb{255, 255, 255} ? '.' : c == Rgb{69, 109, 67} ? '|' : '#';
    return s;
}

} // namespace

TEST(ProgressStep, BorderLineTakesFourPixels)
{
    // (104 - 4) / 100 = 1.0 with the border, against 104 / 100 = 1.04 without it.
    EXPECT_DOUBLE_EQ(ProgressStep(104, 100, true), 1.0);
    EXPECT_DOUBLE_EQ(ProgressStep(104, 100, false), 1.04);
    EXPECT_DOUBLE_EQ(ProgressStep(280, 7, true), 276.0 / 7);
}

TEST(ProgressSet, RightEdgeAtHalfAndFull)
{
    EXPECT_EQ(draw(screenBar(50)).right, 50);
    // 100 units at step 1.0 would end at 100; a full bar runs on to the border's inner side, 104 -
    // 1 = 103.
    EXPECT_EQ(draw(screenBar(100)).right, 103);
    EXPECT_EQ(draw(screenBar(250)).right, 103) << "past the maximum the bar shows full";
    ProgressBarSettings noBorder = screenBar(100);
    noBorder.borderLine = false;
    EXPECT_EQ(draw(noBorder).right, 104);
}

TEST(ProgressSet, BorderThenBackgroundFrameThenTheBar)
{
    auto p = draw(screenBar(50));
    ASSERT_GE(p.fills.size(), 4u);
    EXPECT_EQ(p.fills[0].rect, (kv::look::PixelRect{0, 0, 104, 16}));
    EXPECT_TRUE(p.fills[1].frame);
    EXPECT_EQ(p.fills[1].colour, (Rgb{69, 109, 67}));
    EXPECT_EQ(p.fills[2].rect, (kv::look::PixelRect{1, 1, 103, 15}));
    EXPECT_TRUE(p.fills[2].frame);
    // Bands from y = 1 while y < 15, coloured by y / 15.
    EXPECT_EQ(p.fills[3].rect, (kv::look::PixelRect{1, 1, 50, 2}));
    // In whole numbers this is 241, 98, 54. The last band, at y = 14, gives 137, 7, 4, so the end
    // colour 128, 0, 0 is approached but not reached.
    EXPECT_EQ(p.fills[3].colour, (Rgb{249 - 121 / 15, 105 - 105 / 15, 57 - 57 / 15}));
    EXPECT_EQ(p.fills.back().rect, (kv::look::PixelRect{1, 14, 50, 15}));
    EXPECT_EQ(p.fills.back().colour, (Rgb{249 - 121 * 14 / 15, 105 - 105 * 14 / 15, 57 - 57 * 14 / 15}));
    EXPECT_TRUE(p.copyToScreen);
}

TEST(ProgressSet, WithoutGradationOneFill)
{
    ProgressBarSettings s = screenBar(30);
    s.gradation = false;
    auto p = draw(s);
    // The three background fills and one for the bar, in place of a band for each pixel row.
    ASSERT_EQ(p.fills.size(), 4u);
    EXPECT_EQ(p.fills[3].rect, (kv::look::PixelRect{1, 1, 30, 15}));
    EXPECT_EQ(p.fills[3].colour, (Rgb{249, 105, 57}));
}

TEST(ProgressSet, AnEdgeOnTheBorderKeepsTheScreenAsItWas)
{
    ProgressBarSettings s = screenBar(1);
    s.max = 1000;  // step 0.1: position 1 gives an edge of 0
    EXPECT_FALSE(draw(s).copyToScreen);
    // Position 0 also has an edge of 0, yet it is copied; the edge alone doesn't decide the flag.
    EXPECT_TRUE(draw(screenBar(0)).copyToScreen) << "position 0 shows the empty bar";
    EXPECT_EQ(draw(screenBar(0)).right, 0);
}

TEST(ProgressSet, SegmentsShowOnlyWholeUntilTheBarIsFull)
{
    struct Case {
        int position;
        const char *row;  // row y = 8 of a 104-pixel bar with 6-pixel segments and 1-pixel gaps
    };
    const std::string border = "|";
    auto line = [&](const std::string &inner) {
        // Pads border and segments with white to 103 pixels; the closing border makes 104.
        std::string s = border + inner;
        s.resize(103, '.');
        return s + border;
    };
    // Segments start at x = 1 and repeat after 7 pixels: 1 to 6, 8 to 13, 15 to 20. With the
    // exclusive edge at 6 only pixels 1 to 5 are covered, so the first segment appears at position
    // 7 and the second at 14.
    const Case cases[] = {
        {3, ""},                        // no whole segment yet
        {6, ""},
        {7, "######"},                  // the first one fits
        {10, "######"},                 // the second is not whole: cleared
        {14, "######.######"},
        {20, "######.######"},
        {21, "######.######.######"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shown(row(draw(screenBar(c.position, 6, 1)), 8)), line(c.row)) << c.position;

    // Full: every segment up to the border, the last one cut by it.
    std::string full;
    // Gaps fall on multiples of 7, the last at 98, which leaves 99 to 102 for a cut segment of
    // four pixels.
    for (int x = 1; x < 103; ++x)
        full += (x - 7) % 7 == 0 && x >= 7 ? '.' : '#';
    EXPECT_EQ(shown(row(draw(screenBar(100, 6, 1)), 8)), border + full + border);
}

TEST(ProgressSet, SegmentsNeedGradation)
{
    ProgressBarSettings s = screenBar(10, 6, 1);
    s.gradation = false;
    // The segment sizes are ignored: the edge at 10 gives a solid run over x = 1 to 9.
    EXPECT_EQ(shown(row(draw(s), 8)).substr(0, 11), "|#########.");
}
