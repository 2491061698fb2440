#pragma once

#include <string>
#include <string_view>

namespace kv::klvfetch {

// Why a record of the feed has no place in the database.
enum class Refusal {
    None,
    UnknownKind,   // not a record kind of the database
    WrongLength,   // a known kind whose record is not of its length
    NotStored,     // a real-time-only kind (body weights, changes, weather): the database has no file
    BadText,       // a text field holds a NUL byte or bytes that are not CP932 text
};

// One JV-Data record (without its CR LF) as a line of the database and the file it belongs in.
struct DatabaseRecord {
    Refusal refusal = Refusal::None;
    std::string kind;     // characters 1-2 of the record
    std::string line;     // the local line
    std::string target;   // the file, relative to the database root, "/" between folder and name
    std::string reason;   // for BadText: which field and what is wrong
};

// Races, runners, payouts, odds and WF records go through the record layer's conversion; runners
// and races of final results keep their division "7", the mark of final results in the database
// files (the conversion gives "6" for the real-time files). The master, pedigree, schedule,
// special-registration and course-record kinds take their keys here. A runner of data division
// "1" (known before the draw) belongs in "SEnn.dat"; a breeding horse goes to the sires' or the
// dams' files by its sex.
[[nodiscard]] DatabaseRecord ToDatabaseRecord(std::string_view record);

// The key of a database line: its length and 1-based position (3 after the kind, 1 for KRS
// lines); 0 for a kind that has no database file.
[[nodiscard]] int DatabaseKeyLength(std::string_view kind);
[[nodiscard]] int DatabaseKeyPos(std::string_view kind);

// The kind of a database file from its folder ("RA", "KRS", ...) as the relative target names it.
[[nodiscard]] std::string KindOfTarget(std::string_view target);

// The runners' file for entries known before the draw.
inline constexpr const char *kBeforeDrawFile = "SE/SEnn.dat";

} // namespace kv::klvfetch
