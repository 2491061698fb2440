#pragma once

#include <string>
#include <string_view>

// How the horse list reads one condition line (a 10-byte label, a blank, the value from byte 12;
// 1-based byte positions in the Shift-JIS line). Shared by the racehorse and the foal tests.
namespace kv::lists::conditiontext {

// The Shift-JIS form of a (UTF-8 written) condition word, converted once per thread and kept: a
// search tests every line of the database against the same few words.
[[nodiscard]] const std::string &Sjis(std::string_view utf8);

// The line holds the (UTF-8 written) word anywhere.
[[nodiscard]] bool Holds(std::string_view line, std::string_view word);
// The line's first bytes are the word.
[[nodiscard]] bool Starts(std::string_view line, std::string_view word);
// The value at pos, trimmed.
[[nodiscard]] std::string Value(std::string_view line, std::size_t pos, std::size_t len);
// The number at pos, leading blanks allowed; 0 when unreadable.
[[nodiscard]] int Number(std::string_view line, std::size_t pos, std::size_t len);
// A record's name field as the tests compare it: full-width spaces to half, trimmed.
[[nodiscard]] std::string Name(std::string_view field);
// The field (as Name) contains the trimmed value at 12; an empty value never occurs.
[[nodiscard]] bool NameContains(std::string_view field, std::string_view line, std::size_t len);

// "生月日": month from (12-13) <= month <= month to (16-17) and day from (22-23) <= day <= day to
// (26-27), each on its own; birthDate is yyyymmdd.
[[nodiscard]] bool BirthDayInRange(std::string_view line, std::string_view birthDate);
// "毛色": the slot of coat code c (bytes 2c+10, 2c+11) is not a full-width blank; codes outside
// 1-11 pass.
[[nodiscard]] bool CoatPasses(std::string_view line, int coatCode);
// "更新日": the days from the record's creation date (yyyymmdd number) to today are at most the
// number at 12-15.
[[nodiscard]] bool UpdatedWithin(std::string_view line, long long createdDate, double today);

} // namespace kv::lists::conditiontext
