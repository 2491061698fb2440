#pragma once

#include <array>
#include <string>
#include <vector>

#include "search/conditionfields.h"

// Condition lines: a 10-byte label, one blank, then the field's value at fixed byte positions
// (Shift-JIS). The line build turns the editor's values into the line of a field; the read-back
// finds the field of a line and the editor values it stands for.
namespace kv::search {

// What the editor holds, control by control, as texts and states.
struct EditorValues {
    std::string text;                   // E_Kensaku1
    std::vector<bool> selected;         // LB_Kensaku1, one per entry
    std::array<bool, 3> checked{};      // CB_Kensaku1..3
    std::array<std::string, 6> numbers; // SE_Kensaku1..6, as typed
};

// The editor's values right after the set-up of a field.
[[nodiscard]] EditorValues DefaultValues(const FieldEditor &field);

// The line of field `field` of the horse (race == false) or race table; "" for a field outside
// the table.
[[nodiscard]] std::string BuildConditionLine(bool race, int field, const EditorValues &values);

// Puts the line into the list: it replaces the first line of the same label (whose index comes
// back), or is appended when there is none (-1 comes back); an empty line is never appended.
int PutConditionLine(std::vector<std::string> &lines, const std::string &line);

struct ReadBackResult {
    int field = -1;          // -1: no field's test holds, nothing changes
    bool setUp = true;       // false: the field becomes the chosen one but the editor stays as it is
    bool editorLive = true;  // false: the editor builds no line until another field is chosen
    EditorValues values;     // the editor after the set-up of the field with the line's values
};

// Which field a line belongs to, by the tests of the tab's table in their order, and the values it
// holds. `fields` is the tab's table (ConditionFields). A line beginning "産駒" reads as nothing.
[[nodiscard]] ReadBackResult ReadConditionLine(bool race, const std::string &line,
                                               const std::vector<FieldEditor> &fields);

} // namespace kv::search
