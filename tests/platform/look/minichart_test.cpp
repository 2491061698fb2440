#include <gtest/gtest.h>

#include <vector>

#include "platform/look/minichart.h"

namespace {

TEST(LapChartGeometry, PointsAlignAtTheFinishAndAnOddFirstLapTakesOneStep)
{
    const std::vector<int> laps = {125, 110, 100, 150, 160, 90};
    // 1100 m on a 1400 m chart of 50 pixels a step: three steps in from the left.
    const auto points = kv::look::MiniChartPoints(736, 14, 1100, laps, true, false);
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points[0], (kv::look::ChartPoint{24 + 3 * 50, 164}));
    EXPECT_EQ(points[1], (kv::look::ChartPoint{24 + 4 * 50, 164 - 80}));
    EXPECT_EQ(points[2], (kv::look::ChartPoint{24 + 6 * 50, 164 - 32}));
    EXPECT_EQ(points[4].y, 4);     // 15.0 s at the top
    EXPECT_EQ(points[5].y, 4);     // held to 15.0 s
    EXPECT_EQ(points[6].y, 164);   // held to 10.0 s
    EXPECT_EQ(points[6].x, 24 + 14 * 50);
    const std::vector<int> stop = {120, 0, 120};
    EXPECT_EQ(kv::look::MiniChartPoints(736, 14, 1200, stop, false, false).size(), 2u);
}

} // namespace
