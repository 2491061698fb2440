/*
 * Checks two custom-painted widgets pixel by pixel, grabbing each into an image after its
 * properties are set. The progress bar tests share a fixture that gives each test a fresh 104 by
 * 16 bar at position 0, while the panel test builds its own widget. Expected gradient colours are
 * written as start minus difference times offset over length in integer arithmetic, so the
 * rounding is checked too.
 */
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/gradientprogressbar.h"

#include <QImage>

#include <gtest/gtest.h>

#include "support/qtapplication.h"

using kv::look::Rgb;

namespace {

QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

class ProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar.resize(104, 16);
        bar.SetProgressColor({249, 105, 57});
        bar.SetGradationColor({128, 0, 0});
        bar.SetBorderColor({69, 109, 67});
        bar.Reset(0);
    }
    QImage shown() { return bar.grab().toImage(); }

    // Members are initialised in declaration order, so this must stay above bar: a QWidget can't
    // be constructed before the QApplication.
    QApplication &app = kv::testsupport::TestApplication();
    kv::gui::GradientProgressBar bar;
};

} // namespace

TEST_F(ProgressBarTest, PositionsDrawUpToTheirEdge)
{
    bar.SetPosition(50);
    QImage image = shown();
    EXPECT_EQ(image.pixelColor(0, 8), rgb(69, 109, 67)) << "border";
    EXPECT_EQ(image.pixelColor(1, 1), rgb(249 - 121 / 15, 105 - 105 / 15, 57 - 57 / 15));
    // The ramp runs down over 15 steps: row 14 gives 249 - 112 = 137, 105 - 98 = 7 and 57 - 53 =
    // 4.
    EXPECT_EQ(image.pixelColor(49, 14), rgb(249 - 121 * 14 / 15, 105 - 105 * 14 / 15, 57 - 57 * 14 / 15));
    EXPECT_EQ(image.pixelColor(50, 8), rgb(255, 255, 255));

    bar.SetPosition(100);
    image = shown();
    EXPECT_NE(image.pixelColor(102, 8), rgb(255, 255, 255)) << "full to 103";
    EXPECT_EQ(image.pixelColor(103, 8), rgb(69, 109, 67));
}

TEST_F(ProgressBarTest, MaxAndPositionSettersIgnoreWhatTheyMust)
{
    bar.SetMax(0);
    bar.SetMax(-3);
    EXPECT_EQ(bar.Max(), 100);
    // A position above Max is dropped, not clamped to 100, so the 0 from SetUp stays.
    bar.SetPosition(101);
    EXPECT_EQ(bar.Position(), 0);
    bar.SetMax(10);
    bar.StepIt();
    EXPECT_EQ(bar.Position(), 1);
    EXPECT_NE(shown().pixelColor(9, 8), rgb(255, 255, 255)) << "one tenth of 100 pixels";
    EXPECT_EQ(shown().pixelColor(10, 8), rgb(255, 255, 255));
    for (int i = 0; i < 20; ++i)
        bar.StepIt();
    EXPECT_EQ(bar.Position(), 21) << "no upper bound";
    EXPECT_NE(shown().pixelColor(102, 8), rgb(255, 255, 255));
}

TEST_F(ProgressBarTest, SegmentedBarShowsWholeSegmentsOnly)
{
    bar.SetProgressWidth(6);
    bar.SetSkipWidth(1);
    bar.SetPosition(10);
    QImage image = shown();
    // The fill for 10 ends at column 9: columns 1 to 6 form the first segment, 7 is the gap, and a
    // second segment from 8 would need to reach 13.
    EXPECT_NE(image.pixelColor(6, 8), rgb(255, 255, 255));
    EXPECT_EQ(image.pixelColor(7, 8), rgb(255, 255, 255));
    EXPECT_EQ(image.pixelColor(9, 8), rgb(255, 255, 255)) << "the unfinished segment is cleared";
}

TEST(GradationPanel, GradientLeftToRightInsideItsFrame)
{
    kv::testsupport::TestApplication();
    kv::gui::BorderedGradientPanel panel;
    panel.resize(100, 40);
    panel.SetABorderSize(3);
    QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 20), rgb(69, 109, 67));
    EXPECT_EQ(image.pixelColor(2, 20), rgb(69, 109, 67));
    EXPECT_EQ(image.pixelColor(50, 39), rgb(69, 109, 67));
    // The ramp counts from the panel's left edge, not from inside the frame: at x 3 it has already
    // moved by 1, 1 and 2, giving 162, 227, 184.
    EXPECT_EQ(image.pixelColor(3, 20), rgb(163 - 52 * 3 / 100, 228 - 43 * 3 / 100, 186 - 68 * 3 / 100));
    EXPECT_EQ(image.pixelColor(50, 20), rgb(163 - 52 * 50 / 100, 228 - 43 * 50 / 100, 186 - 68 * 50 / 100));

    panel.SetGradationVector(true);
    panel.SetGradationStartColor({255, 222, 136});
    panel.SetGradationEndColor({255, 222, 136});
    panel.SetCaption(QStringLiteral("ケルバ"));
    image = panel.grab().toImage();
    EXPECT_EQ(image.pixelColor(90, 10), rgb(255, 222, 136)) << "a flat panel";
    int dark = 0;
    for (int x = 20; x < 80; ++x)
        for (int y = 10; y < 30; ++y)
            dark += image.pixelColor(x, y).lightness() < 80 ? 1 : 0;
    EXPECT_GT(dark, 10) << "the caption is drawn in the middle";
}
