/*
 * Drives a row of buttons through its plain state record, without a window. A move sets Hot, a
 * press records its button in Pressed, and a click settles the release and gives the column or -1;
 * the look function then turns the state into colours and rectangles. A bar that is not latched is
 * ordinary, a latched one acts as a radio bar, and a latched one with States as a toggle bar. The
 * same calls follow different rules for each kind.
 */
#include "platform/look/gridbutton.h"

#include <gtest/gtest.h>

using kv::look::ButtonBarClick;
using kv::look::ButtonBarGeometry;
using kv::look::ButtonBarMouseDown;
using kv::look::ButtonBarMouseMove;
using kv::look::GridButtonState;

namespace {

// Three buttons of 80 pixels in a 22-pixel row.
const ButtonBarGeometry kGrid{{80, 80, 80}, 22};
// Within the rows 4 to 22 that count as a hit, so only the column matters in most tests.
constexpr int kRowY = 10;
int centre(int column) { return column * 80 + 40; }

// Enabled holds one character for each button, with 1 for enabled.
GridButtonState ordinaryBar(std::string enabled = "111")
{
    GridButtonState bar;
    bar.Count = 3;
    bar.Width = 80;
    bar.Enabled = std::move(enabled);
    return bar;
}

// Latched without States: Hot is the selected button and no mere highlight, and Down is 1 from the
// start because the selection shows as pressed.
GridButtonState radioBar()
{
    GridButtonState bar = ordinaryBar();
    bar.Hot = 0;
    bar.Down = 1;
    bar.Latched = 1;
    return bar;
}

// States holds one character for each button, with 1 for on. Down is not derived from it here; a
// test that needs it sets it.
GridButtonState toggleBar(std::string states, std::string enabled = "111")
{
    GridButtonState bar = ordinaryBar(std::move(enabled));
    bar.Latched = 1;
    bar.States = std::move(states);
    return bar;
}

// Plays move, press and release in the order a window delivers them. The move must come first, as
// an ordinary bar takes the pressed button from Hot.
int clickAt(GridButtonState &bar, int column)
{
    ButtonBarMouseMove(bar, kGrid, centre(column), kRowY);
    ButtonBarMouseDown(bar);
    return ButtonBarClick(bar, kGrid, centre(column), kRowY).column;
}

} // namespace

TEST(ButtonBarHit, RowFromFourPixelsDownToTheRowHeightInclusive)
{
    // The last argument is the upper edge: with 4, y 3 misses, and with 0, y 0 hits. The lower
    // edge 22 still counts.
    EXPECT_EQ(kv::look::ButtonBarHit(kGrid, 0, 4, 4), 0);
    EXPECT_EQ(kv::look::ButtonBarHit(kGrid, 0, 3, 4), -1);
    EXPECT_EQ(kv::look::ButtonBarHit(kGrid, 0, 22, 4), 0);
    EXPECT_EQ(kv::look::ButtonBarHit(kGrid, 0, 23, 4), -1);
    EXPECT_EQ(kv::look::ButtonBarHit(kGrid, 79, 10, 4), 0);
    // A button owns its left edge but not its right one: 79 is the last pixel of button 0, 80 the
    // first of button 1, and 240 lies past the last button.
    EXPECT_EQ(kv::look::ButtonBarHit(kGrid, 80, 10, 4), 1);
    EXPECT_EQ(kv::look::ButtonBarHit(kGrid, 240, 10, 4), -1);
    EXPECT_EQ(kv::look::ButtonBarHit(kGrid, -1, -1, 4), -1);
    EXPECT_EQ(kv::look::ButtonBarHit(kGrid, 5, 0, 0), 0);
}

TEST(OrdinaryButtonBar, HoverPressAndReleaseOnTheSameButtonGivesItsColumn)
{
    GridButtonState bar = ordinaryBar();
    // The result tells whether the bar must be painted again.
    EXPECT_TRUE(ButtonBarMouseMove(bar, kGrid, centre(1), kRowY));
    EXPECT_EQ(bar.Hot, 1);
    EXPECT_FALSE(ButtonBarMouseMove(bar, kGrid, centre(1) + 3, kRowY)) << "same button: no repaint";
    EXPECT_TRUE(ButtonBarMouseDown(bar));
    EXPECT_EQ(bar.Pressed, 1);
    EXPECT_EQ(bar.Down, 1);
    auto release = ButtonBarClick(bar, kGrid, centre(1), kRowY);
    EXPECT_EQ(release.column, 1);
    EXPECT_TRUE(release.repaint);
    // -2 means that no press is under way; -1 is a press that found no button to act on.
    EXPECT_EQ(bar.Pressed, -2);
    EXPECT_EQ(bar.Down, 0);
    EXPECT_EQ(bar.Hot, 1);
}

TEST(OrdinaryButtonBar, ShortEnabledTextMakesTheButtonsBeyondItDisabled)
{
    GridButtonState bar = ordinaryBar("1");
    EXPECT_TRUE(kv::look::ButtonEnabled(bar, 0));
    EXPECT_FALSE(kv::look::ButtonEnabled(bar, 1));
    EXPECT_FALSE(kv::look::ButtonEnabled(bar, 2));
    EXPECT_EQ(clickAt(bar, 0), 0);
    EXPECT_EQ(clickAt(bar, 2), -1);
    // The move onto the disabled button 2 has cleared the highlight left on button 0.
    EXPECT_EQ(bar.Hot, -1);
}

TEST(OrdinaryButtonBar, PressOnADisabledButtonFreezesTrackingUntilTheRelease)
{
    GridButtonState bar = ordinaryBar("101");
    ButtonBarMouseMove(bar, kGrid, centre(0), kRowY);
    EXPECT_TRUE(ButtonBarMouseMove(bar, kGrid, centre(1), kRowY)) << "onto the disabled button";
    EXPECT_EQ(bar.Hot, -1);
    EXPECT_EQ(bar.Down, 0);
    EXPECT_FALSE(ButtonBarMouseDown(bar));
    // Pressed at -1 is what holds the highlight still: moves are ignored until the release sets it
    // back to -2.
    EXPECT_EQ(bar.Pressed, -1);
    EXPECT_EQ(bar.Down, 0);
    EXPECT_FALSE(ButtonBarMouseMove(bar, kGrid, centre(2), kRowY)) << "frozen";
    EXPECT_EQ(bar.Hot, -1);
    EXPECT_EQ(ButtonBarClick(bar, kGrid, centre(2), kRowY).column, -1);
    EXPECT_EQ(bar.Pressed, -2);
    EXPECT_TRUE(ButtonBarMouseMove(bar, kGrid, centre(2), kRowY)) << "tracking again";
    EXPECT_EQ(bar.Hot, 2);
}

TEST(OrdinaryButtonBar, DraggingOntoAnotherButtonKeepsTheFirstAndReleasesIt)
{
    GridButtonState bar = ordinaryBar();
    ButtonBarMouseMove(bar, kGrid, centre(0), kRowY);
    ButtonBarMouseDown(bar);
    EXPECT_FALSE(ButtonBarMouseMove(bar, kGrid, centre(1), kRowY));
    EXPECT_EQ(bar.Hot, 0);
    EXPECT_EQ(bar.Down, 1);
    EXPECT_EQ(ButtonBarClick(bar, kGrid, centre(1), kRowY).column, 0) << "the release position is not tested";
}

TEST(OrdinaryButtonBar, LeavingTheBarWhilePressedClearsTheHighlightAndTheClick)
{
    GridButtonState bar = ordinaryBar();
    ButtonBarMouseMove(bar, kGrid, centre(2), kRowY);
    ButtonBarMouseDown(bar);
    // -1, -1 is a pointer outside the bar. Unlike a drag onto another button this drops the
    // highlight, and with it the click.
    EXPECT_TRUE(ButtonBarMouseMove(bar, kGrid, -1, -1));
    EXPECT_EQ(bar.Hot, -1);
    EXPECT_EQ(bar.Down, 0);
    auto release = ButtonBarClick(bar, kGrid, -1, -1);
    EXPECT_EQ(release.column, -1);
    EXPECT_EQ(bar.Pressed, -2);
    EXPECT_FALSE(ButtonBarMouseMove(bar, kGrid, -1, -1)) << "already clear";
}

TEST(OrdinaryButtonBar, PressWithoutAHighlightGivesNothing)
{
    GridButtonState bar = ordinaryBar();
    // No move came before, so nothing is highlighted and the press finds no button, although the
    // release lies on button 0.
    ButtonBarMouseDown(bar);
    EXPECT_EQ(bar.Pressed, -1);
    EXPECT_EQ(ButtonBarClick(bar, kGrid, centre(0), kRowY).column, -1);
}

TEST(RadioButtonBar, HoverMovesHotWithoutRepaintAndTheReleasePositionSelects)
{
    GridButtonState bar = radioBar();
    EXPECT_FALSE(ButtonBarMouseMove(bar, kGrid, centre(2), kRowY));
    EXPECT_EQ(bar.Hot, 2);
    EXPECT_FALSE(ButtonBarMouseMove(bar, kGrid, -1, -1)) << "a latched bar keeps its selection";
    EXPECT_EQ(bar.Hot, 2);
    ButtonBarMouseMove(bar, kGrid, centre(1), kRowY);
    ButtonBarMouseDown(bar);
    // The press was on button 1, but the release on button 0 decides. Its y of 0 lies above the
    // 4-pixel edge and still counts for a latched bar.
    auto release = ButtonBarClick(bar, kGrid, centre(0), 0);
    EXPECT_EQ(release.column, 0);
    EXPECT_TRUE(release.repaint);
    EXPECT_EQ(bar.Hot, 0);
    EXPECT_EQ(bar.Down, 1);
    // 500 lies past the 240 pixels of buttons: no column is given and the selection stays.
    EXPECT_EQ(ButtonBarClick(bar, kGrid, 500, kRowY).column, -1) << "released beside the buttons";
    EXPECT_EQ(bar.Hot, 0);
}

TEST(RadioButtonBar, ADisabledButtonIsNotSelected)
{
    GridButtonState bar = radioBar();
    bar.Enabled = "101";
    EXPECT_EQ(ButtonBarClick(bar, kGrid, centre(1), kRowY).column, -1);
    EXPECT_EQ(bar.Hot, 0);
}

TEST(ToggleButtonBar, ClickingTwiceGivesTheCaptionBothTimesAndRestoresTheState)
{
    GridButtonState bar = toggleBar("010");
    EXPECT_EQ(clickAt(bar, 0), 0);
    EXPECT_EQ(bar.States, "110");
    EXPECT_EQ(bar.Down, 1);
    // The second click gives the column again, though it turns the button off; the caller has to
    // look at States to tell on from off.
    EXPECT_EQ(clickAt(bar, 0), 0);
    EXPECT_EQ(bar.States, "010");
    EXPECT_EQ(bar.Down, 1) << "button 1 is still on";
}

TEST(ToggleButtonBar, TheLastButtonGoingOffClearsTheSelection)
{
    GridButtonState bar = toggleBar("001");
    bar.Hot = 2;
    bar.Down = 1;
    EXPECT_EQ(clickAt(bar, 2), 2);
    // With no button left on, Hot and Down are cleared too, where the test before kept Down at 1
    // for the button still on.
    EXPECT_EQ(bar.States, "000");
    EXPECT_EQ(bar.Hot, -1);
    EXPECT_EQ(bar.Down, 0);
}

TEST(ToggleButtonBar, ADisabledButtonGivesNothingAndKeepsTheStates)
{
    GridButtonState bar = toggleBar("000", "101");
    bar.Down = 1;
    EXPECT_EQ(ButtonBarClick(bar, kGrid, centre(1), kRowY).column, -1);
    EXPECT_EQ(bar.States, "000");
    EXPECT_EQ(bar.Hot, -1);
    // Down was 1 with no button on; the refused click still brings it in line with States.
    EXPECT_EQ(bar.Down, 0);
}

TEST(ToggleButtonBar, AStatesTextShorterThanTheBarGrowsWhenAButtonGoesOn)
{
    GridButtonState bar = toggleBar("0");
    EXPECT_EQ(ButtonBarClick(bar, kGrid, centre(2), kRowY).column, 2);
    // The missing character for button 1 is filled in as 0, so button 2 gets its own place.
    EXPECT_EQ(bar.States, "001");
}

namespace {

using kv::look::ButtonBackground;
using kv::look::ButtonBarCellLook;
using kv::look::ButtonBarStyle;
using kv::look::Rgb;

} // namespace

TEST(ButtonBarCellLook, NormalHighlightedPressedAndDisabledInTheGradientStyle)
{
    // Button 2 is the disabled one here.
    GridButtonState bar = ordinaryBar("110");
    auto normal = ButtonBarCellLook(bar, 0, true, ButtonBarStyle::Gradient);
    EXPECT_EQ(normal.background, ButtonBackground::Normal);
    EXPECT_TRUE(normal.gradient);
    EXPECT_EQ(normal.fill, (Rgb{255, 176, 80}));
    EXPECT_EQ(normal.fillRect, (kv::look::PixelRect{2, 8, 78, 20}));
    EXPECT_FALSE(normal.sunken);
    EXPECT_EQ(normal.edge, (Rgb{0, 128, 0}));
    EXPECT_EQ(normal.shadow, (Rgb{255, 176, 80}));
    EXPECT_FALSE(normal.outlined);

    bar.Hot = 0;
    auto hot = ButtonBarCellLook(bar, 0, true, ButtonBarStyle::Gradient);
    EXPECT_EQ(hot.background, ButtonBackground::Lit);
    EXPECT_EQ(hot.fill, (Rgb{32, 192, 80}));
    EXPECT_EQ(hot.fillRect, (kv::look::PixelRect{2, 2, 78, 20}));
    EXPECT_EQ(hot.offset, 0);
    EXPECT_TRUE(hot.outlined);

    // Hot alone lights the button; Hot together with Down also sinks it, moves the offset to 1 and
    // extends the last two values of the rectangle by 1.
    bar.Down = 1;
    auto pressed = ButtonBarCellLook(bar, 0, true, ButtonBarStyle::Gradient);
    EXPECT_EQ(pressed.fillRect, (kv::look::PixelRect{2, 2, 79, 21}));
    EXPECT_TRUE(pressed.sunken);
    EXPECT_EQ(pressed.offset, 1);

    // Down is still 1, but a disabled button does not take on the pressed look.
    auto disabled = ButtonBarCellLook(bar, 2, true, ButtonBarStyle::Gradient);
    EXPECT_EQ(disabled.background, ButtonBackground::Disabled);
    EXPECT_EQ(disabled.fill, (Rgb{143, 143, 143}));
    EXPECT_EQ(disabled.shadow, (Rgb{192, 192, 192}));
    EXPECT_FALSE(disabled.outlined);
}

TEST(ButtonBarCellLook, AnInactiveWindowHidesTheHighlightOfAnOrdinaryBarOnly)
{
    GridButtonState ordinary = ordinaryBar();
    ordinary.Hot = 1;
    // The third argument is false for an inactive window.
    auto look = ButtonBarCellLook(ordinary, 1, false, ButtonBarStyle::Gradient);
    EXPECT_EQ(look.background, ButtonBackground::Normal);
    EXPECT_FALSE(look.outlined);

    GridButtonState radio = radioBar();
    // In a radio bar Hot is the selection, so it has to stay visible while the window is inactive.
    auto selected = ButtonBarCellLook(radio, 0, false, ButtonBarStyle::Gradient);
    EXPECT_EQ(selected.background, ButtonBackground::Lit);
    EXPECT_TRUE(selected.sunken);
    EXPECT_TRUE(selected.outlined);
    EXPECT_EQ(ButtonBarCellLook(radio, 1, false, ButtonBarStyle::Gradient).background, ButtonBackground::Normal);
}

TEST(ButtonBarCellLook, ToggledButtonsShowPressedAndTheFlatStyleHasItsOwnColours)
{
    // Two characters for three buttons: button 0 is on, button 1 is off, and button 2 counts as
    // disabled, which the last check relies on.
    GridButtonState bar = toggleBar("10", "11");
    bar.Down = 1;
    // No Hot is set, so the lit and sunken look comes from States.
    auto on = ButtonBarCellLook(bar, 0, false, ButtonBarStyle::Flat);
    EXPECT_EQ(on.background, ButtonBackground::Lit);
    EXPECT_EQ(on.fill, (Rgb{224, 80, 32}));
    EXPECT_EQ(on.fillRect, (kv::look::PixelRect{2, 2, 79, 21}));
    EXPECT_TRUE(on.sunken);
    EXPECT_EQ(on.edge, (Rgb{0, 0, 0}));
    EXPECT_EQ(on.shadow, (Rgb{0, 0, 0}));
    EXPECT_EQ(on.offset, 1);
    EXPECT_TRUE(on.outlined);

    auto off = ButtonBarCellLook(bar, 1, false, ButtonBarStyle::Flat);
    EXPECT_EQ(off.background, ButtonBackground::Normal);
    EXPECT_FALSE(off.gradient);
    EXPECT_EQ(off.fill, (Rgb{255, 208, 112}));
    EXPECT_EQ(off.fillRect, (kv::look::PixelRect{2, 2, 78, 20}));
    EXPECT_EQ(off.shadow, (Rgb{96, 176, 255}));
    EXPECT_FALSE(off.outlined);

    EXPECT_EQ(ButtonBarCellLook(bar, 2, false, ButtonBarStyle::Flat).fill, (Rgb{128, 128, 128}));
}

TEST(ButtonCaptionLeft, TruncatesTowardZeroAndGoesNegativeForWideCaptions)
{
    // (80 - 25) / 2 is 27.5 and gives 27; (20 - 25) / 2 is -2.5 and gives -2, where rounding down
    // would give -3.
    EXPECT_EQ(kv::look::ButtonCaptionLeft(80, 25), 27);
    EXPECT_EQ(kv::look::ButtonCaptionLeft(20, 25), -2);
}
