#pragma once

#include <string>
#include <string_view>

#include "platform/look/rgb.h"

// The standard look of table cells: the numbers every screen's grid shares.
namespace kv::look {

// Background of selected table rows.
inline constexpr Rgb SelectionColour{240, 216, 255};

// Header cells are a left-to-right gradient; the sorted column has its own pair.
struct HeaderGradient {
    Rgb start;
    Rgb end;
};
[[nodiscard]] constexpr HeaderGradient HeaderCellGradient(bool sortedColumn)
{
    return sortedColumn ? HeaderGradient{{239, 80, 32}, {255, 191, 143}}
                        : HeaderGradient{{160, 144, 128}, {224, 208, 192}};
}

// Where a data cell's text starts, from the cell's top-left corner.
inline constexpr int kCellTextDx = 3;
inline constexpr int kCellTextDy = 4;

// The part of a cell's text that is shown, by the text-length argument of the cell painter:
// negative (-1) the whole text; 0 to 10000 its first n bytes; above 10000 the text without its
// first n - 10000 bytes. A cut never splits a double-byte character: the first n bytes end
// before it (with a blank in its place), and a tail that would start on a trail byte starts after it.
[[nodiscard]] std::string CellDisplayText(std::string_view text, int textLength);

} // namespace kv::look
