/*
 * Turns mouse events on a bar of buttons into changes of one shared GridButtonState and derives
 * the look of each cell from it. Hot is the highlighted column or -1; Pressed is -2 between
 * presses and otherwise holds what Hot was at the press. On a plain bar, moving highlights,
 * pressing sets Down and the release reports the column. With Latched set the selection outlives
 * the click, in Hot while States is empty and otherwise as '1' marks in States.
 */
#include "platform/look/gridbutton.h"

namespace kv::look {
namespace {

// A column outside the mask counts as not set, so -1 can be passed and a short mask leaves the
// later columns off.
bool flagAt(const std::string &mask, int column)
{
    return column >= 0 && static_cast<std::size_t>(column) < mask.size()
        && mask[static_cast<std::size_t>(column)] == '1';
}

} // namespace

bool ButtonEnabled(const GridButtonState &bar, int column) { return flagAt(bar.Enabled, column); }

bool ButtonToggled(const GridButtonState &bar, int column) { return flagAt(bar.States, column); }

int ButtonBarHit(const ButtonBarGeometry &grid, int x, int y, int minY)
{
    if (y < minY || y > grid.rowHeight)
        return -1;
    int left = 0;
    for (std::size_t i = 0; i < grid.columnWidths.size(); ++i) {
        int width = grid.columnWidths[i];
        // The right edge belongs to the next column, and a column of width 0 is never hit: with
        // widths 40, 0 and 60, x 40 gives column 2.
        if (left <= x && x < left + width)
            return static_cast<int>(i);
        left += width;
    }
    return -1;
}

bool ButtonBarMouseDown(GridButtonState &bar)
{
    // Copies -1 too, which is what makes ButtonBarMouseMove ignore the mouse until the release.
    bar.Pressed = bar.Hot;
    if (bar.Hot != -1 && ButtonEnabled(bar, bar.Hot) && bar.Down == 0) {
        bar.Down = 1;
        return true;
    }
    return false;
}

bool ButtonBarMouseMove(GridButtonState &bar, const ButtonBarGeometry &grid, int x, int y)
{
    // A press that began on no highlighted button freezes tracking until the release.
    if (bar.Pressed == -1)
        return false;
    int hit = ButtonBarHit(grid, x, y, 4);
    if (hit >= 0) {
        // While a button is held, moving to another one changes nothing; only between presses, at
        // -2, does the highlight follow the mouse.
        if (hit == bar.Hot || bar.Pressed != -2)
            return false;
        if (ButtonEnabled(bar, hit)) {
            bar.Hot = hit;
            // A latched bar keeps showing its selection while the mouse wanders over it.
            return bar.Latched == 0;
        }
        bar.Hot = -1;
        bar.Down = 0;
        return true;
    }
    if (bar.Latched != 0 || bar.Hot == -1)
        return false;
    // Leaving the bar during a press cancels it: Pressed keeps the column, so it no longer equals
    // Hot at the release and ButtonBarClick reports nothing.
    bar.Hot = -1;
    bar.Down = 0;
    return true;
}

ButtonBarRelease ButtonBarClick(GridButtonState &bar, const ButtonBarGeometry &grid, int x, int y)
{
    ButtonBarRelease result;
    if (bar.Latched == 0) {
        if (bar.Pressed != bar.Hot) {
            bar.Pressed = -2;
            return result;
        }
        bar.Pressed = -2;
        if (bar.Hot != -1 && bar.Down != 0) {
            bar.Down = 0;
            result.repaint = true;
        }
        // The highlighted button counts, wherever the mouse was released.
        if (bar.Hot != -1 && ButtonEnabled(bar, bar.Hot))
            result.column = bar.Hot;
        return result;
    }

    bar.Pressed = -2;
    // A latched bar goes by where the mouse is released, not by the highlight, and accepts y from
    // 0, while tracking starts at 4.
    int hit = ButtonBarHit(grid, x, y, 0);
    if (hit < 0)
        return result;
    bool enabled = ButtonEnabled(bar, hit);
    result.repaint = true;
    if (bar.States.empty()) {
        if (enabled) {
            bar.Hot = hit;
            bar.Down = 1;
            result.column = hit;
        }
        return result;
    }
    if (enabled) {
        auto index = static_cast<std::size_t>(hit);
        // The mask may be shorter than the bar: with "01", a click on column 3 first makes it
        // "0100" and then "0101".
        if (bar.States.size() <= index)
            bar.States.resize(index + 1, '0');
        bar.States[index] = bar.States[index] == '1' ? '0' : '1';
        result.column = hit;
    }
    // Down follows whether any button is still toggled on; when the last one goes off, the
    // highlight goes too.
    if (bar.States.find('1') != std::string::npos) {
        bar.Down = 1;
    } else {
        bar.Hot = -1;
        bar.Down = 0;
    }
    return result;
}

ButtonCellLook ButtonBarCellLook(const GridButtonState &bar, int column, bool active, ButtonBarStyle style)
{
    const bool flat = style == ButtonBarStyle::Flat;
    const int w = bar.Width;
    const bool e = ButtonEnabled(bar, column);
    const bool t = ButtonToggled(bar, column);
    // Once a latched bar has a mask, the mask alone marks its buttons and Hot no longer counts
    // here.
    const bool h = column == bar.Hot && (bar.Latched == 0 || bar.States.empty());
    // A latched bar shows its selection also in an inactive window.
    const bool a = active || bar.Latched != 0;
    const bool down = bar.Down != 0;
    const bool lit = e && a && (h || t);

    ButtonCellLook look;
    if (!e) {
        look.background = ButtonBackground::Disabled;
        look.fill = flat ? Rgb{128, 128, 128} : Rgb{143, 143, 143};
        look.fillRect = {2, 2, w - 2, 20};
    } else if (lit) {
        look.background = ButtonBackground::Lit;
        look.fill = flat ? Rgb{224, 80, 32} : Rgb{32, 192, 80};
        // A pressed or toggled button is filled one pixel further to the right and bottom than a
        // merely highlighted one.
        look.fillRect = (h && down) || t ? PixelRect{2, 2, w - 1, 21} : PixelRect{2, 2, w - 2, 20};
    } else {
        look.background = ButtonBackground::Normal;
        if (flat) {
            look.fill = {255, 208, 112};
            look.fillRect = {2, 2, w - 2, 20};
        } else {
            // The band from y 2 to 8 keeps the white of the cell's frame fill.
            look.fill = {255, 176, 80};
            look.fillRect = {2, 8, w - 2, 20};
            look.gradient = true;
        }
    }

    look.sunken = lit && down;
    look.edge = flat ? kBlack : Rgb{0, 128, 0};
    look.offset = (h && down) || (t && e) ? 1 : 0;
    if (!e)
        look.shadow = {192, 192, 192};
    else if (flat)
        look.shadow = a && (h || t) ? kBlack : Rgb{96, 176, 255};
    else
        look.shadow = look.fill;

    // A disabled button on a plain bar gets no outline, even if it is toggled.
    if (bar.Latched == 0 && !e)
        look.outlined = false;
    else
        look.outlined = (a && column == bar.Hot) || t;
    return look;
}

} // namespace kv::look
