#pragma once

#include <string>

#include "platform/look/rgb.h"
#include "racecard/cardstate.h"

// The numbers and texts of the card's body-weight and index graphs: the weight axis, the
// headlines, the boxes between two runs and the boxes of each run.
namespace kv::racecard {

// A text and its colour (CP932).
struct GraphText {
    std::string text;
    look::Rgb colour;

    friend bool operator==(const GraphText &, const GraphText &) = default;
};

// The runner each graph shows (runner index + 1); -1 makes the next selection draw.
struct GraphRows {
    int weight = -1;
    int index = -1;
};

// The weight axis in tens of kilograms from the least and greatest weight shown: the top one
// above (two when the greatest ends in 6 or more), the bottom one below when the least ends
// below 3. 470 and 488 give 46 to 50.
struct WeightAxis {
    int bottom = 0;
    int top = 0;
};
[[nodiscard]] WeightAxis WeightAxisOf(int lightest, int heaviest);

// The rest since the last start as the index graph heads it: "初出走" (black) without one, else
// from D = days + 2: "連闘" red, "中n週" black, "n ヶ月" or "n ヶ月半" blue.
[[nodiscard]] GraphText RestHeadline(int days);
[[nodiscard]] GraphText IndexHeadline(const CardState &card, int i);

// "複勝時" p "～" P "キロ" from the placed weights, "" without a placed run.
[[nodiscard]] std::string PlacedWeightHeadline(int lightest, int heaviest);

// The days of an interval box, right-aligned in three + "日"; red from 90, capped at 999.
[[nodiscard]] GraphText IntervalDaysText(int days);
// The weight change in an interval box, newer minus older: "－12" (blue from 10), "＋ 4" (red
// from 10), "± 0"; the colour black below 10.
[[nodiscard]] GraphText WeightChangeText(int change);

// Run box contents.
[[nodiscard]] GraphText DistanceCode(int trackCode, int distance);   // "T16", "D 8", "J30"
[[nodiscard]] std::string ClassText(std::string_view gradeCode, int condition);
[[nodiscard]] look::Rgb FinishSquareColour(int place);
[[nodiscard]] std::string FinishLabel(int abnormalCode, int place);
// The index capped at 99 in two places, coloured against the card's best; "" below 0.
[[nodiscard]] GraphText GraphIndexText(int index, float best);
[[nodiscard]] std::string PopularityText(int popularity);   // "3人気", "" for 0

} // namespace kv::racecard
