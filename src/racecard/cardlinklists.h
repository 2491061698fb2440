#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/jv_ra.h"

namespace kv::records {
class RecordReaders;
}

// What the race card's bars hand to other screens: the course analysis key, the search requests
// of the past results of the same race, and the vote totals. Texts are CP932.
namespace kv::racecard {

// "CS": race key characters 1-10, the distance in four digits and the track code in two.
[[nodiscard]] std::string CourseLinkKey(const records::JV_RA &race);

// The race keys of the past results grid, one per race in grid order: characters 8-23 of the
// column-1 text of each race's first row (a race takes five rows from row 1). column1 holds the
// column's texts by row, header included.
inline constexpr int kKakoRowsPerRace = 5;
[[nodiscard]] std::vector<std::string> KakoRaceKeys(const std::vector<std::string> &column1);

// "ﾘｽﾄ追加": the header line "新規成績" and the race keys.
[[nodiscard]] std::vector<std::string> RaceResultListRequest(const std::vector<std::string> &raceKeys);

// "馬ﾘｽﾄ追加": "新規馬" and the UM lines of every distinct horse (by id, ascending) that started in
// one of the races; empty when no race or no horse was found.
[[nodiscard]] std::vector<std::string> HorseListRequest(const records::RecordReaders &readers,
                                                        const std::vector<std::string> &raceKeys);

// The eight pools in the order 単勝 複勝 枠連 馬連 ワイド 馬単 ３連複 ３連単.
inline constexpr int kVotePools = 8;
// "[ 合計票数 ]\n\n" and one line per pool whose total text is not empty; "" when there is none.
[[nodiscard]] std::string VoteTotalsText(const std::vector<std::string> &totals);

} // namespace kv::racecard
