#pragma once

#include <string>
#include <string_view>

// Fixed-width Shift-JIS (CP932) fields and the few code texts that both programs show: Kelvaro2's
// record layer and Qel's replay reader read their lines through these. Positions are 1-based
// byte positions; a field that runs past the end of a short line is cut (or empty).
namespace kv::text {

[[nodiscard]] inline std::string_view FieldView(std::string_view line, std::size_t pos, std::size_t len)
{
    if (pos == 0 || pos > line.size())
        return {};
    return line.substr(pos - 1, len);
}
[[nodiscard]] std::string Field(std::string_view line, std::size_t pos, std::size_t len);

// Decimal text to a number: leading blanks and one sign allowed, then digits only; anything else
// (empty, all blanks, a stray character, overflow) gives `def`.
[[nodiscard]] int TextToIntDef(std::string_view text, int def = 0);

// Whether every byte of `text` is an ASCII digit (true for an empty text: callers check the width).
[[nodiscard]] inline bool AllDigits(std::string_view text)
{
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// TextToIntDef of a field.
[[nodiscard]] int FieldInt(std::string_view line, std::size_t pos, std::size_t len, int def = 0);

// Reads the two numbers of a condition line that a pair of spin boxes (from, to) wrote, each
// `len` bytes, at `fromPos` and `toPos`; 0 where a field holds no number.
inline void ReadFieldPair(std::string_view line, std::size_t fromPos, std::size_t toPos, std::size_t len, int &from,
                          int &to)
{
    from = FieldInt(line, fromPos, len, 0);
    to = FieldInt(line, toPos, len, 0);
}

// 0..9: the full-width digit (2 bytes); any other number: its decimal text in half-width digits.
[[nodiscard]] std::string DigitToFullWidth(int n);

// The text taken in pairs of bytes from its first byte: each pair that is a full-width space
// becomes two half-width spaces; then leading blanks and control characters are trimmed.
[[nodiscard]] std::string FullWidthSpacesToHalf(std::string_view text);

// The text without the blanks and control bytes (up to ' ') at either end; double-byte characters,
// full-width blanks among them, are kept.
[[nodiscard]] std::string TrimmedAscii(std::string_view text);

// toZeros: the leading run of half-width spaces becomes "0"s; otherwise the leading run of "0"s
// becomes spaces. Only the leading run changes.
[[nodiscard]] std::string SwapSpacesAndZeros(bool toZeros, std::string_view text);

// Weather: 1-6 "晴" "曇" "雨" "小雨" "雪" "小雪", any other "？".
[[nodiscard]] std::string WeatherText(int code);

// Course side of a track code: "直" for 10 and 29; "内" for 11, 14, 15, 17, 20, 21; "外" for 12,
// 13, 16, 18, 19, 22; "" for any other.
[[nodiscard]] std::string InnerOuterText(int trackCode);

} // namespace kv::text
