/*
 * Checks how an extent in pixels is cut into bands of equal thickness, each with an offset and a
 * colour. In these cases the thickness is extent / 255 in whole numbers but at least 1, and the
 * count is the extent divided by it, rounded up.
 */
#include "platform/look/gradient.h"

#include <gtest/gtest.h>

using kv::look::GradientBands;
using kv::look::Rgb;

TEST(GradientBands, BandThicknessFollowsTheExtent)
{
    struct Case {
        int extent;
        int thickness;
        std::size_t count;
    };
    // 509 / 255 truncates to 1 and gives 509 bands; one pixel more gives thickness 2 and only 255
    // bands.
    const Case cases[] = {
        {1, 1, 1}, {12, 1, 12}, {254, 1, 254}, {255, 1, 255}, {509, 1, 509}, {510, 2, 255}, {600, 2, 300}, {765, 3, 255},
    };
    for (const Case &c : cases) {
        auto bands = GradientBands(Rgb{0, 0, 0}, Rgb{255, 255, 255}, c.extent);
        ASSERT_EQ(bands.size(), c.count) << c.extent;
        for (std::size_t i = 0; i < bands.size(); ++i) {
            EXPECT_EQ(bands[i].thickness, c.thickness) << c.extent;
            EXPECT_EQ(bands[i].offset, static_cast<int>(i) * c.thickness) << c.extent;
        }
    }
}

TEST(GradientBands, BandsNeverExceedTwiceTheColourSteps)
{
    // Bands grow with the size, so a gradient stays under 2 x 255 bands whatever its extent.
    for (int extent : {255, 300, 509, 600, 1000, 4000})
        EXPECT_LT(GradientBands(Rgb{0, 0, 0}, Rgb{255, 255, 255}, extent).size(), 510u) << extent;
}

TEST(GradientBands, ColoursRunPerChannelAndTruncateTowardZero)
{
    // The normal button face: white to orange over 12 pixels.
    auto bands = GradientBands(Rgb{255, 255, 255}, Rgb{255, 176, 80}, 12);
    EXPECT_EQ(bands.front().colour, (Rgb{255, 255, 255}));
    EXPECT_EQ(bands[6].colour, (Rgb{255, 255 - 79 * 6 / 12, 255 - 175 * 6 / 12}));
    // The last of 12 bands has index 11, so it stops one step short of the end colour.
    EXPECT_EQ(bands.back().colour, (Rgb{255, 183, 95})) << "-869 / 12 is -72, -1925 / 12 is -160";
}

TEST(GradientBands, TheLastBandMayPassTheEnd)
{
    auto bands = GradientBands(Rgb{}, Rgb{}, 601);
    // 300 bands of 2 cover 600 pixels; the one left over takes a full band, which ends at 602.
    ASSERT_EQ(bands.size(), 301u);
    EXPECT_EQ(bands.back().offset + bands.back().thickness, 602);
}

TEST(GradientBands, NoExtentNoBands)
{
    EXPECT_TRUE(GradientBands(Rgb{}, Rgb{}, 0).empty());
    EXPECT_TRUE(GradientBands(Rgb{}, Rgb{}, -5).empty());
}
