#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/look/rgb.h"

// How the odds tab paints its matrix (SG_Odds) and its list (SG_Ninki), and what a click on them
// picks. Texts are the CP932 cell texts of the odds page.
namespace kv::racecard {

inline constexpr look::Rgb kOddsHeaderCorner{69, 109, 67};   // cell (0, 0): dark green
inline constexpr look::Rgb kOddsGrey{192, 192, 192};
inline constexpr look::Rgb kOddsSelection{239, 207, 255};
inline constexpr look::Rgb kOddsBlue{0, 0, 255};
inline constexpr look::Rgb kOddsRed{255, 0, 0};
inline constexpr look::Rgb kOddsGreen{0, 128, 0};
inline constexpr look::Rgb kListBlue{216, 248, 255};
inline constexpr look::Rgb kListYellow{255, 255, 216};
inline constexpr look::Rgb kListGreen{216, 255, 216};
inline constexpr look::Rgb kListPink{255, 232, 232};
inline constexpr look::Rgb kListGrey{224, 224, 224};


// The display range of the odds mask: lo and hi are odds x 10 from the two edits; the flags say
// where the up-downs stand (32767 is their top).
struct OddsMask {
    bool on = true;
    int lo = 10;
    int hi = 32767;
    bool upperAtTop = true;   // UD_Odds2 at 32767: no upper bound
    bool bothAtTop = false;   // both at 32767: only odds of 10000.0 and more stay white
};

// Whether the mask greys a matrix cell or list odds of kind k (0 枠連 .. 5 ３連単) out.
[[nodiscard]] bool MaskedOut(int k, std::string_view text, const OddsMask &mask);

// The text colour of a matrix odds cell by the integer part of its odds.
[[nodiscard]] look::Rgb OddsTextColour(int k, std::string_view text);

// One cell as painted: fill, text colour and where the text stands from the cell's top-left.
struct OddsCellLook {
    look::Rgb fill = look::kWhite;
    look::Rgb text = look::kBlack;
    bool bold = false;
    bool outlined = false;   // white text outlined in black (fixed cells of dark boxes)
    int textX = 4;
    int textY = 4;
    bool header = false;     // a fixed cell of the list: the table header look
};

// A cell of the matrix. bracketOfRow gives the bracket number of the runner on a row (header
// cells of kinds other than 枠連, whose headers are brackets themselves).
[[nodiscard]] OddsCellLook MatrixCellLook(int k, int col, int row, std::string_view text, int bracketOfNumber,
                                          bool selected, const OddsMask &mask);
// A cell of the list; sortColumn is NinkiSortColumn.
[[nodiscard]] OddsCellLook ListCellLook(int k, int col, int row, std::string_view text, int sortColumn, bool selected,
                                        const OddsMask &mask);

// The combination a click picks, -1 where none: from the list's column-0 label of the current
// row, or from a matrix cell (column, row and the runner list's row by the trifecta layout).
// 枠連 with 9 or more runners picks nothing, as its brackets do not name horses.
[[nodiscard]] std::array<std::int32_t, 3> PickFromList(int k, int runnerCount, std::string_view label);
[[nodiscard]] std::array<std::int32_t, 3> PickFromMatrix(int k, int runnerCount, int layout, int col, int row,
                                                         int runnerRow, std::string_view cellText);

} // namespace kv::racecard
