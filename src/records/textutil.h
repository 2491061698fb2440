#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/fixedtext.h"

// Small helpers through which the screens format the database's fixed-width fields. Texts are
// Shift-JIS (CP932) bytes; every width, length and position counts bytes and positions are
// 1-based. Arguments are never changed (except the one in/out text of SetFlagChar).
namespace kv::records {

// ---- Text ----------------------------------------------------------------------------------

// DigitToFullWidth, FullWidthSpacesToHalf and SwapSpacesAndZeros live with the text layer, which
// Qel shares.
using text::DigitToFullWidth;
using text::FullWidthSpacesToHalf;
using text::SwapSpacesAndZeros;

// The text taken in pairs of bytes from its first byte: pairs that are a full-width space or two
// half-width spaces are dropped, the others kept in order. Nothing is trimmed.
[[nodiscard]] std::string RemoveSpaces(std::string_view text);

// Trailing blanks and control characters removed (trail bytes are never below 0x40, so a
// double-byte character is never cut).
[[nodiscard]] std::string TrimRight(std::string_view text);

// A name field as the screens show it: FullWidthSpacesToHalf, then TrimRight.
[[nodiscard]] std::string ShownName(std::string_view name);

// Half-width spaces in front (padLeft, right alignment) or behind until `width` bytes; a longer
// text is cut to `width` bytes. A cut that would split a double-byte character falls before it
// and a blank fills the last byte, so the result is always exactly `width` bytes.
[[nodiscard]] std::string PadText(bool padLeft, int width, std::string_view text);

// PadText with full-width spaces as the pad. With an odd gap the last pad does not fit and a
// half-width blank takes its byte.
[[nodiscard]] std::string PadTextFullWidth(bool padLeft, int width, std::string_view text);

// Decimal text of value with "0" in front (zerosInFront) or behind until `width` bytes, then cut
// to the first `width` bytes: (true, 3, 7) "007", (false, 4, 12) "1200", (true, 2, 123) "12".
[[nodiscard]] std::string IntToZeroPadded(bool zerosInFront, int width, long long value);

// Appends the decimal text of value with blanks in front until `width` bytes, never cut: what
// printf's "%*d" writes, without its cost in a loop over thousands of rows.
void AppendNumber(std::string &out, long long value, int width);
[[nodiscard]] std::string NumberText(long long value, int width);

// When the text begins with a full-width Latin letter or "’", the whole text is mapped to its
// half-width forms (Latin letters, digits, punctuation and the space to ASCII, katakana to
// half-width kana with voiced marks as a second character; kanji and hiragana stay); then
// PadText left-aligned to `width`.
[[nodiscard]] std::string LatinToHalfWidthPadded(std::string_view text, int width);

// 0-based entry number of key in a line of concatenated entries as long as the key: (first
// occurrence - 1) / key length. -1 when the key is absent or empty. Callers pass the key with its
// "*" terminator, so the key's length is the entry length.
[[nodiscard]] int IndexOfKey(std::string_view indexLine, std::string_view key);

// Decimal text of a byte ("1" or "0" for a check box state).
[[nodiscard]] std::string ByteToText(std::uint8_t value);

// The character at 1-based `position` becomes "1" (flag) or "0"; the length never changes, and a
// position outside the text changes nothing.
void SetFlagChar(std::string &text, int position, bool flag);

// ---- Numbers, times and dates ------------------------------------------------------------------

// a - b: a race year minus a birth year gives the horse's age.
[[nodiscard]] int HorseAge(int a, int b);

// A 4-character time code (sign or minute digit, two second digits, tenths). "9999" gives three
// blanks; otherwise (character 1 when withLead) + seconds capped at 9 + "." + character 4. The cap
// is a display choice of the screens: 15.2 seconds shows as 9.2.
[[nodiscard]] std::string FormatTimeCode(std::string_view code, bool withLead);

// Tenths of a second as m.ss.t (1234 -> "2.03.4", 6000 -> "10.00.0"). Zero or less: "9.99.9"
// with zeroAsNines, else one blank.
[[nodiscard]] std::string FormatTenths(int tenths, bool zeroAsNines);

// a / b x 100 with two decimals, right-aligned in 6 bytes; "999.99" from 1000 on; "     0" when a
// or b is 0. The value is taken to 18 significant digits and a half rounds away from zero (1 of
// 800 is "  0.13"). Values from 999.995 up to 1000 round to "1000.00", which the 6-byte cut makes
// "1000.0".
[[nodiscard]] std::string PercentText(int a, int b);
// The same of 64-bit counts (sums of years of stakes in yen).
[[nodiscard]] std::string PercentText64(std::int64_t a, std::int64_t b);

// x with two decimals as PercentText writes it (no padding): 0.125 -> "0.13", 2 -> "2.00".
[[nodiscard]] std::string TwoDecimalsText(long double x);

// x with `decimals` decimals (0 to 6), no padding, halves rounded up as TwoDecimalsText rounds
// them: (11.25, 1) -> "11.3", (10.35, 1) -> "10.4", (2, 1) -> "2.0". Every decimal figure the
// program shows is written by this.
[[nodiscard]] std::string DecimalText(long double x, int decimals);

// PercentText in 8 bytes, capped at 100000 with "99999.99", "       0" for a zero operand.
[[nodiscard]] std::string PercentTextWide(int a, int b);

// Class level of a race: 5 for a graded race (grade A, B, C, D, F, G or H) when gradedAsFive; 0
// for newcomer, unraced and maiden races (701-703); -1 for condition 0 without grade A-D; 4 for
// open races (999) and grades A-D; 1, 2, 3 for the win classes (below 8, 14, 99); -1 otherwise.
[[nodiscard]] int RaceClassLevel(int conditionCode, std::string_view gradeCode, bool gradedAsFive);

// Rounds on four decimals, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4, 2.50001 -> 2);
// negative values come out truncated toward zero (-2.7 -> -2).
[[nodiscard]] int RoundHalfEven(float x);

// "%4d/%2d/%2d" of characters 1-4, 5-6 and 7-8 of a date key (each 0 when not a number).
[[nodiscard]] std::string FormatDateKey(std::string_view dateKey);

// A date as the screens compute with it: `dateTime` counts days since 30 December 1899 (the time
// of day would be the fraction), beside it the parts it was made from.
struct DateKeyDate {
    double dateTime = 0.0;
    std::int16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    bool valid = false;   // false when the key is no date of the calendar; dateTime is then 0
};

// yyyymmdd to the date at 00:00:00. Never throws: a key that is no valid date (non-digits count
// as 0, so "20230230" and "2023ab01" alike) gives a result whose `valid` is false.
[[nodiscard]] DateKeyDate DateKeyToDateTime(std::string_view dateKey);

// a - b truncated toward zero to whole days.
[[nodiscard]] int DaysBetween(double a, double b);

// ---- Files ---------------------------------------------------------------------------------------

// The names (without folder) of every file and folder that the mask (a folder and a wildcard
// name with "*" and "?", letters matched without regard to case) finds, "." and ".." never. The
// names come in name order, as the Windows file system lists them; a missing folder gives none.
[[nodiscard]] std::vector<std::string> ListFileNames(const std::filesystem::path &mask);

// Appends folder / name for every file in folder whose name matches mask, in name order; with
// recurse it goes on the same way into each subfolder whose own name matches the mask. The list is
// not cleared; a missing folder adds nothing.
void ListFilesRecursive(std::vector<std::filesystem::path> &list, const std::filesystem::path &folder,
                        std::string_view mask, bool recurse);

// The file's last-write time in local time, as days since 30 December 1899 with the time of day
// as the fraction; 0 when the file cannot be read.
[[nodiscard]] double FileDate(const std::filesystem::path &path);

} // namespace kv::records
