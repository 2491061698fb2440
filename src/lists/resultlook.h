#pragma once

#include <string_view>

#include "platform/look/rgb.h"

// How a data cell of the race result list looks: colours by the column's caption and by the
// texts of the row (see resultrows.h for the cells).
namespace kv::lists {

struct ResultCellLook {
    look::Rgb text = look::kBlack;
    look::Rgb background = look::kWhite;
    bool bold = false;
    bool highlight = true;   // the selected cell may take the selection colour
    bool filled = false;     // a coloured block with outlined (or plain black) text
    bool plainText = false;  // filled, black text without an outline
    bool nameCell = false;   // the horse-unit name: regular text on its own background
};

// What the look of one cell reads.
struct ResultCellTexts {
    std::string_view text;
    std::string_view header;     // the column's caption
    std::string_view classCell;  // the row's 条件 cell
    std::string_view sexAgeCell; // the row's 性齢 cell (horse unit)
};

// `selectedRow`: the row is the highlighted one (horse unit); `selectArmed`: a selection was
// allowed since the search (before it nothing is highlighted).
[[nodiscard]] ResultCellLook ResultCellLookOf(bool horseUnit, int col, const ResultCellTexts &cell, bool selectedRow,
                                              bool selectArmed);

// The colour of a lap-picture mark 1-10 (black for any other).
[[nodiscard]] look::Rgb MarkColour(int mark);

} // namespace kv::lists
