#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Values that runner and run-history lines derive from their texts in the same way.
namespace kv::records {

// A finishing time "msss" (minute digit, then tenths) in tenths: "1234" is 834.
[[nodiscard]] int TimeTextToTenths(std::string_view text);

// A sign character and three digits: -n when the sign is "-", else +n ("+012" 12, "-004" -4,
// four blanks 0).
[[nodiscard]] int SignedChange(std::string_view text);

// The time difference to the first horse: "9999" (none) turns the text into four blanks and the
// value 9999; otherwise +n when the sign is "+", else -n (a blank sign counts as minus).
[[nodiscard]] std::int16_t ReadTimeDiff(std::string &text);

// The horse's age in a race: race year minus the birth year (the id's first four digits), kept in
// a byte; 0 when the birth year reads 0.
[[nodiscard]] std::uint8_t AgeInRace(int raceYear, std::string_view horseId);

// The youngest-age condition as the race records hold it: codes 500..599 are held as 0 (after the
// class has been decoded from the code as read).
[[nodiscard]] constexpr int HeldCondition(int code) { return code >= 500 && code <= 599 ? 0 : code; }

} // namespace kv::records
