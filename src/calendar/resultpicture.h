#pragma once

#include <string>
#include <vector>

#include "platform/look/rgb.h"

namespace kv::records {
class JV_HR;
class JV_RA;
struct PayoutEntry;
}

// The pictures of the race result window: the race header drawn above the grid and the payout
// picture beside it, as texts at pixel positions that the window paints.
namespace kv::calendar {

struct ResultHeaderTexts {
    std::string conditions;   // at (4, 4), size 10
    std::string course;       // at (4, 18), size 14
    std::string title;        // at (44, 16), size 18
    int variantBar = -1;      // width 0-50 of the track-variant bar, -1 when none is drawn
};
inline constexpr int kHeaderWidth = 552;
inline constexpr int kHeaderHeight = 40;
[[nodiscard]] ResultHeaderTexts ResultHeaderPicture(const records::JV_RA &race, int trackVariant);

// The horse (or bracket) numbers of a payout: "%2d", "%2d-%2d" or "%2d-%2d-%2d" for one, two or
// three of them.
[[nodiscard]] std::string PayoutCombinationText(const records::PayoutEntry &entry, int horses);

// One text of the payout picture.
struct PayoutText {
    int x = 0;
    int y = 0;
    std::string text;
};
struct PayoutSection {
    std::string title;
    int top = 0;
    int height = 0;
    look::Rgb band, topLine, bottomLine;
    std::vector<PayoutText> texts;   // the title first
};
inline constexpr int kPayoutWidth = 124;
// The sections of the picture top to bottom; win and place always, the others only when their
// first payout is not 0.
[[nodiscard]] std::vector<PayoutSection> PayoutPicture(const records::JV_HR &payout);
// The height the picture needs: 16 a paid entry, 32 for a kind's first; three-horse kinds 32 and 48.
[[nodiscard]] int PayoutPictureHeight(const records::JV_HR &payout);

} // namespace kv::calendar
