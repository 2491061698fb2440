#pragma once

#include <string>
#include <string_view>

// Reading fixed-width fields out of a local line. Positions are 1-based byte positions, as the
// record layouts give them; a field that runs past the end of a short line is cut (or empty).
namespace kv::records {

[[nodiscard]] std::string_view FieldView(std::string_view line, std::size_t pos, std::size_t len);
[[nodiscard]] std::string Field(std::string_view line, std::size_t pos, std::size_t len);

// Decimal text to a number: leading blanks and one sign allowed, then digits only; anything else
// (empty, all blanks, a stray character, overflow) gives `def`.
[[nodiscard]] int TextToIntDef(std::string_view text, int def = 0);

// TextToIntDef of a field.
[[nodiscard]] int FieldInt(std::string_view line, std::size_t pos, std::size_t len, int def = 0);

} // namespace kv::records
