#pragma once

#include <string_view>

// The comparison that orders the keys of the database files. Letter case is ignored for ASCII
// letters that are characters of their own; the trail byte of a double-byte character overlaps
// ASCII (ア is 0x83 0x41, "A" as its second byte) and is never folded. Everything else compares
// byte by byte, unsigned; a text that is a prefix of the other comes first.
namespace kv::records {

// < 0, 0 or > 0 as a sorts before, with or after b.
[[nodiscard]] int CompareKeyText(std::string_view a, std::string_view b);

// CompareKeyText(a, b) == 0.
[[nodiscard]] bool SameKeyText(std::string_view a, std::string_view b);

} // namespace kv::records
