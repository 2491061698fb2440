#pragma once

#include <string>
#include <string_view>

// The one place where text changes encoding. Files and records are Shift-JIS (CP932, with the
// vendor extensions such as ①, ㈱ and ～); source files and Qt speak UTF-8.
namespace kv::text {

// CP932 bytes to UTF-8. A byte sequence that is not CP932 becomes U+FFFD; never throws.
[[nodiscard]] std::string Cp932ToUtf8(std::string_view sjis);

// UTF-8 to CP932 bytes. A character with no CP932 form becomes "?"; never throws.
[[nodiscard]] std::string Utf8ToCp932(std::string_view utf8);

// Empty when the CP932 conversion works both ways; else the message (UTF-8) that says it does
// not. Without it every Japanese text and every width would be wrong, so each program checks
// this first and stops with the message.
[[nodiscard]] std::string ConverterProblem();
// The same for a conversion between two iconv encodings, both ways.
[[nodiscard]] std::string ConverterProblemFor(const char *to, const char *from);

// Shorthand for Japanese literals in source code that must meet Shift-JIS data:
// convert once and keep the result as a constant.
[[nodiscard]] inline std::string sj(std::string_view utf8) { return Utf8ToCp932(utf8); }

// True for a byte that starts a double-byte CP932 character (0x81-0x9F, 0xE0-0xFC).
[[nodiscard]] constexpr bool IsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// True when byte index i (0-based) of s is the trail byte of a double-byte character.
[[nodiscard]] bool IsTrailByteAt(std::string_view s, std::size_t i);

// Some characters have two CP932 codes: the NEC-selected IBM extensions (lead bytes ED, EE)
// stand again among the IBM extensions (FA-FC), and a few NEC specials (87) among the standard
// symbols. Records keep whichever code the service sent, while text typed or read back through
// Unicode always comes back as one of them. The folded form gives every such character the code
// that the round trip through Unicode gives; other bytes stay as they are.
[[nodiscard]] std::string FoldCp932(std::string_view s);
// Whether s holds a character with a second code (see FoldCp932).
[[nodiscard]] bool HasTwinCodes(std::string_view s);

// Whether `needle` occurs in s starting on a character: a trail byte followed by the next
// character's bytes must not pass for a match (case-sensitive; an empty needle never matches).
// A character with two codes matches either (see FoldCp932).
[[nodiscard]] bool ContainsText(std::string_view s, std::string_view needle);
// The 1-based position of the first occurrence of `needle` in s that starts on a character, a
// character with two codes matching either; 0 for none and for an empty needle. Folding keeps
// every character's width, so the position counts the bytes of s.
[[nodiscard]] std::size_t TextPosition(std::string_view s, std::string_view needle);
// Whether two texts are the same once every character with two codes is folded (see FoldCp932).
[[nodiscard]] bool SameText(std::string_view a, std::string_view b);

// The first `width` bytes of s; when the cut would split a double-byte character, the cut falls
// before it and a blank pads the result to `width`. Shorter texts come back whole (not padded).
[[nodiscard]] std::string CutToWidth(std::string_view s, std::size_t width);

// CutToWidth, then blanks appended up to `width`.
[[nodiscard]] std::string FitToWidth(std::string_view s, std::size_t width);

} // namespace kv::text
