#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/indexedlines.h"

// Lookups in and insertion into lists of lines sorted on a key column, and the comparers with
// which lists are re-ordered. Key columns compare with CompareKeyText (keycompare.h); the
// equality that ends a run of equal keys is exact, byte for byte. Positions are 1-based.
namespace kv::records {

// Index of the first line whose characters pos .. pos + key length - 1 equal key, or -1. The
// key's length sets the width of the column, so a race key finds the first runner of the race in
// SE lines; an empty key finds line 0 of a non-empty list. The list must be sorted on the column,
// else a line that is there may be missed.
[[nodiscard]] int FindFirstByKey(const std::vector<std::string> &lines, std::string_view key, int pos);
[[nodiscard]] int FindFirstByKey(const IndexedLines &lines, std::string_view key, int pos);

// FindFirstByKey for a caller that looks keys up in ascending order: from `hint`, the index the
// last lookup in the same lines found (-1 none), it walks a few lines forward before it falls back
// to the binary search, which a scan over a month's races in key order mostly spares. The same
// result as FindFirstByKey.
[[nodiscard]] int FindFirstByKeyFrom(const IndexedLines &lines, std::string_view key, int pos, int hint);

// The lines from the first whose column pos .. pos + key length - 1 compares equal to key on,
// while that column equals key byte for byte: a race's runners, a horse's runs. A binary search
// over the file's bytes, which makes no line index. Sorted as for FindFirstByKey.
[[nodiscard]] std::vector<std::string_view> FindRunByKey(const IndexedLines &lines, std::string_view key, int pos);
// FindRunByKey for a caller that looks keys of one width up in ascending order (CompareKeyText),
// each after the last: `from` is where the last lookup in the same lines ended (npos none, the
// first lookup), and is set to where this one ends. The run is found by walking the lines from
// there, which a scan over a month's races in key order mostly needs, or past a few dozen lines
// by halving the bytes as FindRunByKey does. The same result as FindRunByKey for sorted lines.
[[nodiscard]] std::vector<std::string_view> FindRunByKeyFrom(const IndexedLines &lines, std::string_view key, int pos,
                                                             std::size_t &from);

// Inserts line at its sorted place by its key (keyLength characters from pos) and returns -1;
// when a line with the same key is there already, inserts nothing and returns that line's index
// (with several lines of the key, one of them); -2 when line is too short to hold the key.
[[nodiscard]] int InsertSortedByKey(std::vector<std::string> &lines, std::string line, int keyLength, int pos);

// Whether newLine, a real-time line with the same key as oldLine, is newer and replaces it.
// keyLength is the kind's key length (KeyLength): the data division stands at keyLength + 3, the
// creation date yyyymmdd at keyLength + 4. A later creation date wins; at the same date: identical
// lines false, stored "0" against another division true and the reverse false, equal divisions
// true, a new "A" or "B" true, else whether the stored division is lower as a digit (other
// characters count 0).
[[nodiscard]] bool CompareRaceKeys(int keyLength, std::string_view oldLine, std::string_view newLine);

// A comparer of two lines: < 0, 0 or > 0.
using LineComparer = int (*)(std::string_view a, std::string_view b);

// Sorts lines ascending by the comparer; lines that compare equal keep their order.
void StableSortLines(std::vector<std::string> &lines, LineComparer compare);

// Whole lines, as a real-time file is ordered after loading.
[[nodiscard]] int CompareLineText(std::string_view a, std::string_view b);

// Comparers on one column (or two pieces) of the lines, ascending:
[[nodiscard]] int CompareSEHorseNumber(std::string_view a, std::string_view b);     // SE 29-30
[[nodiscard]] int CompareSEHorseName(std::string_view a, std::string_view b);       // SE 69-86
[[nodiscard]] int CompareSEHorseId(std::string_view a, std::string_view b);         // SE 19-28
[[nodiscard]] int CompareSEJockeyCode(std::string_view a, std::string_view b);      // SE 325-329
[[nodiscard]] int CompareSETrainerCode(std::string_view a, std::string_view b);     // SE 114-118
[[nodiscard]] int CompareKRSRaceKey(std::string_view a, std::string_view b);        // KRS 11-26
// Horse ids by their KRS file: characters 1-4 followed by character 8.
[[nodiscard]] int CompareHorseIdKRSFile(std::string_view a, std::string_view b);
// HN lookup keys ("1" or "2" + breeding number) by their HN file: character 1 followed by 11.
[[nodiscard]] int CompareHNKeyFile(std::string_view a, std::string_view b);
[[nodiscard]] int CompareKSKanaName(std::string_view a, std::string_view b);        // KS 115-144
[[nodiscard]] int CompareCHKanaName(std::string_view a, std::string_view b);        // CH 81-110
[[nodiscard]] int CompareBRKanaName(std::string_view a, std::string_view b);        // BR 172-201
[[nodiscard]] int CompareBRLatinName(std::string_view a, std::string_view b);       // BR 244-273
[[nodiscard]] int CompareBNKanaName(std::string_view a, std::string_view b);        // BN 152-181
[[nodiscard]] int CompareBNLatinName(std::string_view a, std::string_view b);       // BN 202-231
[[nodiscard]] int CompareSKSire(std::string_view a, std::string_view b);            // SK 77-86
[[nodiscard]] int CompareSKDam(std::string_view a, std::string_view b);             // SK 87-96
[[nodiscard]] int CompareSKBreeder(std::string_view a, std::string_view b);         // SK 49-56
[[nodiscard]] int CompareUMIndexName(std::string_view a, std::string_view b);       // UM index 11-28
[[nodiscard]] int CompareUMIndexSire(std::string_view a, std::string_view b);       // UM index 29-38
[[nodiscard]] int CompareUMIndexDam(std::string_view a, std::string_view b);        // UM index 39-48
[[nodiscard]] int CompareUMIndexBreeder(std::string_view a, std::string_view b);    // UM index 84-91
[[nodiscard]] int CompareUMIndexOwner(std::string_view a, std::string_view b);      // UM index 92-97
[[nodiscard]] int CompareHNIndexName(std::string_view a, std::string_view b);       // HN index 15-50
[[nodiscard]] int CompareRAIndexSpecialNumber(std::string_view a, std::string_view b); // RA index 17-20
[[nodiscard]] int CompareRAIndexShortName(std::string_view a, std::string_view b);  // RA index 21-26

// The same comparers under the names some screens know them by.
inline constexpr LineComparer CompareTrainerColumn = CompareSETrainerCode;
inline constexpr LineComparer CompareJockeyColumn = CompareSEJockeyCode;
inline constexpr LineComparer CompareBySpecialNumber = CompareRAIndexSpecialNumber;
inline constexpr LineComparer CompareByShortName = CompareRAIndexShortName;

} // namespace kv::records
