#pragma once

#include <array>
#include <string>
#include <utility>

#include "platform/look/rgb.h"

// The rate bar of an aggregate row: the chosen rate of its finishes, drawn as a gradient bar whose
// colours turn at two marks.
namespace kv::lists {

// What the rate bar of a row shows: `rate` 0 wins (勝率), 1 first two (連対), 2 first three (複勝),
// of the four finish counts (1st, 2nd, 3rd, out of the frame).
struct RateBar {
    int hits = 0;
    std::string percent;   // PercentText(hits, total)
    int wholePercent = 0;  // its whole part
};
[[nodiscard]] RateBar RateBarOf(const std::array<int, 4> &counts, int rate);

// The whole per cents at which a rate bar turns from green to pink and from pink to blue; each
// screen has its own.
struct RateMarks {
    int low = 0;
    int high = 0;
};

// The gradient of a rate bar (top, bottom) by its whole per cent.
[[nodiscard]] std::pair<look::Rgb, look::Rgb> RateBarColours(int wholePercent, RateMarks marks);

} // namespace kv::lists
