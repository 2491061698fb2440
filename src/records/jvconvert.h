#pragma once

#include <string>
#include <string_view>

namespace kv::records {

// The local line of one JV-Data record as JV-Link delivers it, without its CR LF: kind
// (characters 1-2) + the sort key cut out of the record + the record from its third character.
// Accepted kinds and record lengths: RA 1270, SE 553, HR 717, O1 960, O2 2040, O3 2652, O4 4029,
// O5 12291, O6 83283, WF 7213, WH 845, WE 40, AV 76, JC 159, TC 43, CC 48. Empty for any other
// kind (compared exactly) or length. timeSeries matters for O1 and O2 only: their key then holds
// the announcement time (24 characters). RA and SE records of data division "7" are stored as "6":
// real-time lines never carry the division of final database results.
[[nodiscard]] std::string JVDataToLocalLine(std::string_view kind, std::string_view record, bool timeSeries);

} // namespace kv::records
