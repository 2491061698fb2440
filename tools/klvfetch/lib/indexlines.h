#pragma once

#include <string>
#include <string_view>

// The lines of the index files, one per record, each sorted by the key that starts it. A line is
// made from its record's database line; an empty text when the line does not parse.
namespace kv::klvfetch {

// RA/RA<yyyy>.idx, one line per race of the year (26): 1-16 race key, 17-20 special-race number
// with leading zeros ("0000" for an ordinary race), 21-26 the 3-character short name (three
// full-width blanks when the race has none).
[[nodiscard]] std::string RaceIndexLine(std::string_view raLine);

// UM/UM<yyyy>.idx, one line per horse born that year (99): 1-10 horse id, 11-28 name (its first
// 18 bytes), 29-38 sire's and 39-48 dam's breeding number, 49-83 blank, 84-91 breeder code,
// 92-97 owner code, 98 "1" when deregistered else "0", 99 sex code.
[[nodiscard]] std::string HorseIndexLine(std::string_view umLine);

// HN/HN1<d>.idx and HN/HN2<d>.idx beside the sires' and dams' files (50): 1-10 breeding number,
// 11-14 birth year (blank when not recorded), 15-50 name.
[[nodiscard]] std::string BreedingIndexLine(std::string_view hnLine);

// KS/KS.idx and CH/CH.idx, one line per jockey or trainer (71): 1-5 code, 6-39 name, 40-69 name in
// half-width kana, 70 east/west affiliation code, 71 "1" when deregistered else "0".
[[nodiscard]] std::string PersonIndexLine(std::string_view kind, std::string_view line);

} // namespace kv::klvfetch
