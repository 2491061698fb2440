#pragma once

#include <array>
#include <string>
#include <vector>

// The condition fields of the detailed search and how the editor is set up for each. Texts are
// Shift-JIS. A field's entry is a group mark (" ", "*" race as a whole with its result, "-" one
// runner) and its display name; the label is the first 10 bytes of the field's condition lines.
namespace kv::search {

// One pair of numeric edits (lower and upper bound) with their up-downs.
struct NumberPair {
    bool shown = false;
    bool upperShown = true;  // a lone lower edit (the horse field 更新日)
    int min = 0;             // range of both up-downs
    int max = 0;
    int step = 1;
    int digits = 0;          // the longest number an edit takes
    std::string from;        // the edits' first texts
    std::string to;
};

// Which message a field without a control answers with.
enum class FieldMessage { None, TrainerForHorse, JockeyForRace, TrainerForRace };

enum class ListMode { None, Single, Multi };

struct FieldEditor {
    std::string entry;                  // as BX_List shows it, group mark first
    std::string label;                  // 10 bytes
    std::array<std::string, 3> captions;  // L_Kensaku1..3; empty: hidden
    std::array<std::string, 3> checks;    // CB_Kensaku1..3; empty: hidden
    std::array<bool, 3> checked{true, true, true};
    bool edit = false;                  // E_Kensaku1
    ListMode list = ListMode::None;     // LB_Kensaku1
    std::vector<std::string> items;
    std::vector<bool> selected;         // one per item
    std::array<NumberPair, 3> pairs;    // A, B, C
    FieldMessage message = FieldMessage::None;
};

inline constexpr int kHorseFieldCount = 22;
inline constexpr int kRaceFieldCount = 45;

// The fields of the horse tab (race == false) or the race tab, in list order. The race date's
// year pair runs from 1986 to `currentYear`, which also stands in its upper edit.
[[nodiscard]] std::vector<FieldEditor> ConditionFields(bool race, int currentYear);

// The two-line text of a field's message ("" for None); the first line ends with a line feed.
[[nodiscard]] std::string FieldMessageText(FieldMessage message);

} // namespace kv::search
