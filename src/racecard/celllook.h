#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/look/bracketcolours.h"
#include "platform/look/rgb.h"

// The colours and small rules of the race card's drawing: which colour a cell, a text or a box
// takes by its content. The painting itself is the window's; every choice is made here.
namespace kv::racecard {

inline constexpr look::Rgb kCardGreen{69, 109, 67};          // header cells, frames of the big card
inline constexpr look::Rgb kScratchedGrey{167, 167, 167};    // a runner that does not run
inline constexpr look::Rgb kMaskedGrey{192, 192, 192};       // masked run, empty small-card run
inline constexpr look::Rgb kSelectedLilac{239, 207, 255};
inline constexpr look::Rgb kBlue{0, 0, 255};
inline constexpr look::Rgb kRed{255, 0, 0};
inline constexpr look::Rgb kGreen{0, 128, 0};
inline constexpr look::Rgb kDarkGreen{0, 112, 0};
inline constexpr look::Rgb kPurple{128, 0, 128};
inline constexpr look::Rgb kGrey{128, 128, 128};
inline constexpr look::Rgb kDarkRed{128, 0, 0};
inline constexpr look::Rgb kOrange{255, 128, 64};
inline constexpr look::Rgb kYellow{255, 255, 0};

// Bracket 1-8: white, black, red, blue, yellow, green, orange, pink; white for any other.
using look::BracketColour;
// Brackets 1 and 5 (light backgrounds) take a plain black digit, the others white on black.
[[nodiscard]] bool BracketDigitPlain(int bracket);

// By the style text's first two bytes: 逃 blue, 先 red, 差 green, 追 purple, other grey.
[[nodiscard]] look::Rgb RunningStyleColour(std::string_view style);

// The finish box of a small-card run by its place text (two bytes): "１" (0, 112, 224),
// "２" (174, 158, 87), "３" (0, 174, 71), "４" "５" (206, 0, 119), other grey.
[[nodiscard]] look::Rgb SmallCardPlaceColour(std::string_view place);

// The colour of a time index against the card's best: at least best - 5 blue, best - 10 red,
// best - 20 `third`, lower black. A text that is no number counts as 0.
[[nodiscard]] look::Rgb TimeIndexColour(int index, float best, look::Rgb third);
[[nodiscard]] int IndexOfText(std::string_view text);

// Win odds in tenths on the big card: below 5.0 blue, below 10.0 green, below 30.0 red, black.
[[nodiscard]] look::Rgb WinOddsColour(int odds10);
// The odds tab's runner list: win odds and trifecta-first odds (by the number the text begins
// with) and the combined trifecta odds.
[[nodiscard]] look::Rgb OddsTabColour(int col, std::string_view text);

// The shade of a prediction rank square: v = max(1, 15 - rank), (v, (14v - 1) mod 256, 8v mod 256).
[[nodiscard]] look::Rgb RankShade(int rank);

// The horse-mark symbols of a mark code, in drawing order, at most three: their tiles in the
// mark bitmap (x = 14 x tile).
enum MarkTile : int {
    MarkForeignBracket = 0,   // [外]
    MarkLocalBracket = 1,     // [地]
    MarkForeign = 2,          // (外)
    MarkMarket = 3,           // (市)
    MarkInvited = 4,          // (招)
    MarkLocal = 5,            // (地)
    MarkLottery = 6,          // (抽)
    MarkSire = 7,             // (父)
    MarkLotteryBracket = 8,   // [抽]
};
inline constexpr int kMarkTileSize = 14;
inline constexpr int kMarkTileCount = 9;
[[nodiscard]] std::vector<int> MarkTilesOf(int markCode);

// Background of a big-card run cell: grey (scratched), light grey (masked and shown masked), the
// place colour of its final place, white.
[[nodiscard]] look::Rgb PastRunBackground(bool scratched, bool masked, int finalPlace);
// The colour of a run's place text, or none (abnormal codes 1-4 show no place).
[[nodiscard]] bool PastPlaceShown(int abnormalCode);
[[nodiscard]] look::Rgb PastPlaceColour(int abnormalCode);
// The long-rest band: the days to the older run are more than 89, on any column but the last.
[[nodiscard]] bool LongRest(std::string_view daysText, bool lastColumn);
// The pace class "H?" blue, "M?" red, "S?" green, else grey.
[[nodiscard]] look::Rgb PaceClassColour(std::string_view pace);
// The last 600 m "34.5" is fast (blue): whole seconds below 34, below 35 from 2000 m, never in a
// jump race.
[[nodiscard]] bool FastLastThreeF(std::string_view last3, int distance, bool jump);
// Days since the previous run: blue below 90, red from 90.
[[nodiscard]] look::Rgb DaysColour(int days);
// The surface letter of a small-card run: "T" dark green, "D" black, other purple.
[[nodiscard]] look::Rgb SurfaceColour(char surface);
// The interval text of column 4: red for " 連　闘 ", blue when it holds "ヶ月", else black.
[[nodiscard]] look::Rgb IntervalColour(std::string_view interval);

// Tab 5's bar: the counts of the cell (bytes 1-3, 5-7, 9-11, 13-15), the hits by the rate
// choice (0 wins, 1 top two, 2 top three) and the percentage hits x 100 / runs (0 without runs).
struct ConditionBar {
    int runs = 0;
    int hits = 0;
    int percent = 0;
};
[[nodiscard]] ConditionBar ConditionBarOf(std::string_view counts, int rateChoice);
// The gradient of the hits bar by the percentage: below 50, 50-74, 75 and more.
[[nodiscard]] std::pair<look::Rgb, look::Rgb> ConditionBarGradient(int percent);

// The memo column of tab 8 by the text's first character: 逃 blue, 先 red, 差 green, 追 purple.
[[nodiscard]] look::Rgb MemoTextColour(std::string_view memo);

// Header captions of the small card and tabs 5 to 8 (row 0): "" where only the fill is drawn.
// `headerText` is the cell's own text, which tab 8 shows.
[[nodiscard]] std::string HeaderCaption(int tab, int col, std::string_view headerText);

} // namespace kv::racecard
