#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/look/rgb.h"

// A bar of command buttons drawn in a one-row string grid: one cell per button, the caption is
// the cell text. The state record and the steps of the mouse are here; the painting is in the UI.
namespace kv::look {

// The state of one bar (not of one button).
struct GridButtonState {
    std::int32_t Hot = -1;      // highlighted button, -1 none; in a latched bar the selected one
    std::int32_t Count = 0;     // number of buttons
    std::int32_t Width = 0;     // width of one button cell in pixels; a cell is Width x 22
    std::int32_t Pressed = -2;  // button the left button went down on; -2 none; -1 went down on
                                // no highlighted button (tracking frozen until the release)
    std::uint8_t Down = 0;      // the highlighted button shows pressed (latched: a selection shows)
    std::uint8_t Latched = 0;   // keeps a selection: radio bar with empty States, else toggles
    std::string States;         // toggle bars: one "1"/"0" per button, empty otherwise
    std::string Enabled;        // one "1"/"0" per button
};

// What the mouse steps read of the grid: the column widths and the height of row 0.
struct ButtonBarGeometry {
    std::vector<int> columnWidths;
    int rowHeight = 22;
};

// Button i is character i + 1 of the mask; a character past the end counts as off.
[[nodiscard]] bool ButtonEnabled(const GridButtonState &bar, int column);
[[nodiscard]] bool ButtonToggled(const GridButtonState &bar, int column);

// The column under (x, y), -1 for none: a column is hit while minY <= y <= row height.
[[nodiscard]] int ButtonBarHit(const ButtonBarGeometry &grid, int x, int y, int minY);

// Left button down on the grid. Returns true when the look changed (the cell is to be repainted).
bool ButtonBarMouseDown(GridButtonState &bar);

// Mouse move over the grid, or (-1, -1) when the mouse left the bar. Returns true when the grid
// is to be repainted.
bool ButtonBarMouseMove(GridButtonState &bar, const ButtonBarGeometry &grid, int x, int y);

// Left button released at (x, y).
struct ButtonBarRelease {
    int column = -1;   // the clicked button, -1 when the release does not count as a click
    bool repaint = false;
};
[[nodiscard]] ButtonBarRelease ButtonBarClick(GridButtonState &bar, const ButtonBarGeometry &grid, int x, int y);

enum class ButtonBarStyle {
    Gradient,  // every bar
    Flat,      // the race card's horse-number bars
};

enum class ButtonBackground {
    Disabled,  // grey fill
    Lit,       // highlighted, selected or toggled on
    Normal,
};

// How one cell of a bar looks; the cell is composed in a Width x 22 box with (0, 0) at its corner.
struct ButtonCellLook {
    ButtonBackground background = ButtonBackground::Normal;
    Rgb fill;                 // disabled grey, lit colour, or the normal colour (gradient end or flat)
    PixelRect fillRect;       // where `fill` goes (for a normal gradient cell: where the gradient runs)
    bool gradient = false;    // the fill is a top-to-bottom gradient from white to `fill`
    bool sunken = false;      // sunken edges instead of raised ones
    Rgb edge;                 // pen of the edges
    int offset = 0;           // the caption moves right and down by this while pressed
    Rgb shadow;               // the caption's shadow pass, one pixel right and down
    bool outlined = false;    // caption white with a black outline, else black
};

// `active`: the calling window is active and so is the application.
[[nodiscard]] ButtonCellLook ButtonBarCellLook(const GridButtonState &bar, int column, bool active,
                                               ButtonBarStyle style);

// Left edge of a caption of `textWidth` pixels centred in a cell of `cellWidth` (negative when
// it is wider: it is clipped to the cell).
[[nodiscard]] constexpr int ButtonCaptionLeft(int cellWidth, int textWidth) { return (cellWidth - textWidth) / 2; }

} // namespace kv::look
