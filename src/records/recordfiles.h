#pragma once

#include <filesystem>
#include <string_view>

// Record kinds, their line and key lengths, and the files that hold them. A local line is the
// record kind (2), the sort key, then the JV-Data record from its third character; KRS lines (one
// past run of a horse) have no kind and begin with their 26-character key. Kinds are compared
// exactly: "ra" is no kind. Characters past the end of a short key are empty, and a year or
// racecourse that is not a number falls into the oldest or the "b" file. A key with any character
// but digits and ASCII letters gives no path (empty), so no key reaches outside the folder.
namespace kv::records {

// Line length of a kind: "RA" 1286, "SE" 581, "KRS" 203, ...; 0 for any other text. Time-series
// O1 and O2 lines are 8 longer than RecordLength("O1") and RecordLength("O2").
[[nodiscard]] int RecordLength(std::string_view kind);
// The same, usable at compile time (the record layouts keep their length with them).
[[nodiscard]] constexpr int RecordLengthOf(std::string_view kind)
{
    struct KindLength {
        std::string_view kind;
        int length;
    };
    constexpr KindLength lengths[] = {
        {"TK", 21671}, {"RA", 1286}, {"SE", 581},  {"HR", 733},  {"O1", 976},  {"O2", 2056}, {"O3", 2668},
        {"O4", 4045},  {"O5", 12307}, {"O6", 83299}, {"UM", 1617}, {"KS", 4176}, {"CH", 3865}, {"BR", 551},
        {"BN", 481},   {"HN", 259},  {"SK", 216},  {"RC", 528},  {"YS", 394},  {"WF", 7221}, {"WH", 861},
        {"WE", 63},    {"AV", 94},   {"JC", 185},  {"TC", 59},   {"CC", 64},   {"KRS", 203},
    };
    for (const KindLength &k : lengths) {
        if (k.kind == kind)
            return k.length;
    }
    return 0;
}

// Key length of the kinds a real-time file holds: 16 for RA, HR, WH, TC, CC, O3-O6; 16 for O1 and
// O2, or 24 with timeSeries (race key + announcement time mmddhhmm); 28 for SE, 8 for WF, 23 for
// WE, 18 for AV, 26 for JC; -1 for every other kind.
[[nodiscard]] int KeyLength(std::string_view kind, bool timeSeries);

// The database file that holds the line of that kind and key, under the database root:
// RA/RA200506a.dat, SE/SE000000b.dat, UM/UM19985.dat, HN/HN13.dat, ... It does not test that the
// file exists. Empty for WH, WE, AV, JC, TC, CC (real-time only) and any other text.
[[nodiscard]] std::filesystem::path DataFilePath(const std::filesystem::path &dataFolder, std::string_view kind,
                                                 std::string_view key);

// Whether the RA and SE lines of two race keys lie in the same pair of files (DataFilePath's
// month, or the one pair before 1986, and half), told without making a path.
[[nodiscard]] bool SameRaceFiles(std::string_view a, std::string_view b);

// The real-time file of that kind and key under the real-time folder (the database root's RT):
// <yyyymmdd>/<kind>.dat for RA, HR, SE, O1-O6, WH, WE, AV, JC, TC, CC and WF; with timeSeries,
// Jikei/<yyyymmdd>/<kind><yyyymmdd><cc><rr>.dat (date, racecourse and race number of the race key)
// whatever the kind. Empty for a kind without real-time files.
[[nodiscard]] std::filesystem::path RealtimeFilePath(const std::filesystem::path &realtimeFolder,
                                                     std::string_view kind, bool timeSeries, std::string_view key);

// The index file of a kind for the year in key characters 1-4: RA/RA<yyyy>.idx and SE/SE<yyyy>.idx
// from 1986, RA/RA0000.idx before; UM/UM<yyyy>.idx from 1977, UM/UM0000.idx before; KS/KS.idx and
// CH/CH.idx; empty for any other kind.
[[nodiscard]] std::filesystem::path IndexFilePath(const std::filesystem::path &dataFolder, std::string_view kind,
                                                  std::string_view key);

} // namespace kv::records
