#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/field.h"

namespace kv::records {

struct RecordLayout;

// One field of a record kind read straight from its local line, at the place the kind's field
// table gives: a search tests the fields its conditions name on the line as it lies in the file
// and parses the record in full only when it is listed. Reads are bounds-safe (a short line gives
// an empty field), as FieldView is.
struct LineField {
    std::uint32_t pos = 0; // 1-based
    std::uint32_t width = 0;

    [[nodiscard]] std::string_view view(std::string_view line) const { return FieldView(line, pos, width); }
    // The field as the record class reads a number: blanks and digits, anything else 0.
    [[nodiscard]] int number(std::string_view line) const { return FieldNumber(view(line)); }
    [[nodiscard]] bool flag(std::string_view line) const { return view(line) == "1"; }
};

// The field of that name in the layout's table (element `index` of an array field). A name the
// table does not hold is a fault of the caller's code: it stops the program with the name.
[[nodiscard]] LineField LayoutField(const RecordLayout &layout, std::string_view name, std::size_t index = 0);

} // namespace kv::records
