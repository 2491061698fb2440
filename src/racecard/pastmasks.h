#pragma once

#include <array>
#include <string>
#include <string_view>

#include "racecard/cardstate.h"

namespace kv::records {
class JV_KRS;
}

namespace kv::racecard {

inline constexpr int kMaskItemCount = 37;

// The mask list: item 0 clears every mask, items 1 to 36 are conditions a past run must meet.
// Items of one group exclude each other.
struct MaskList {
    std::array<bool, kMaskItemCount> on{};
};

// The item's text in the list: item 0 "全マスク解除", the others "○" (off) or "●" (on) and the
// caption (CP932).
[[nodiscard]] std::string MaskItemText(int item, bool on);

// The group letter of an item ('A' to 'J'), 0 when it combines freely.
[[nodiscard]] char MaskGroup(int item);

// Whether item 1 to 36 masks past run k of runner i (`shisu`: the index threshold).
[[nodiscard]] bool MaskTest(int item, const CardState &card, int i, int k, const records::JV_KRS &run, int shisu);

// The run distances "○近距離" keeps for a race distance; false when the table has no window.
[[nodiscard]] bool NearDistanceWindow(int raceDistance, int &minimum, int &maximum);

struct MaskChangeOutcome {
    bool handled = false;     // false: busy or data access refused, nothing changed
    bool repaint = false;     // the card grid is to be repainted
    bool focusGrid = false;   // the card grid takes the focus when it shows a card tab
};

// The list's change handler (also run by the threshold box and by the activation, told apart by
// the sender's name): item 0 turns every item off and clears the masks; another item selected
// from the list flips its mark (turning its group's others off); then every shown past run is
// tested against the items that are on.
MaskChangeOutcome CB_MaskChange(CardState &card, MaskList &list, int selected, std::string_view senderName,
                                int shisu, int pastRunCount, bool busy, bool dataAccessBlocked);

} // namespace kv::racecard
