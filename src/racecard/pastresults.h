#pragma once

#include <functional>
#include <string>

#include "platform/look/rgb.h"
#include "racecard/cardgrid.h"
#include "racecard/cardstate.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"

namespace kv {
class Notifier;
}

// The past results of the same race: every earlier running that the database holds, found by its
// special-race number (or its short name when it has none) in the race year index files
// RA/RA<yyyy>.idx, newest year first, five rows each: the first three and the two most popular
// beaten runners, each with the run before the race and the interval, and the payouts.
namespace kv::racecard {

inline constexpr int kKakoColumns = 12;
inline constexpr int kKakoRowsPerRace = 5;
inline constexpr int kFirstSearchedYear = 1986;

// Called once a year searched: step from 1, the bar's maximum, the caption " 2005年検索中...".
using PastResultsProgress = std::function<void(int step, int maximum, const std::string &caption)>;

struct PastResultsOutcome {
    CardGridModel grid;   // SG_Kako: the header row, then five rows a race
    int races = 0;        // 0: the no-data message was shown
};

// Searches the years before the card race's down to 1986. `currentYear` sets the progress bar's
// maximum (current year - 1986). Races whose RA or HR line is missing or does not parse, or whose
// runners do not match the race's runner count, are passed over.
[[nodiscard]] PastResultsOutcome BuildPastResults(const CardState &card, const records::RecordReaders &readers,
                                                  records::RecordCache &cache, int currentYear,
                                                  const PastResultsProgress &progress, Notifier &notifier);

// The interval from a previous run `days` before the race: "連闘", "中２週", "中11週", "３ヶ月",
// "３ヶ月半", "12ヶ月".
[[nodiscard]] std::string PastRunIntervalText(int days);

// How one cell of SG_Kako is drawn: font and background, the characters shown, and the lines at
// its edges (no line where `has...` is false).
struct KakoCellLook {
    look::Rgb font{0, 0, 0};
    look::Rgb background{255, 255, 255};
    int textLength = -1;
    look::Rgb right{0xC0, 0xC0, 0xC0};
    bool hasBottom = false;
    look::Rgb bottom{0, 0, 0};
    bool hasTop = false;
    bool selectable = true;   // a non-empty cell takes the selection colour when selected
};
[[nodiscard]] KakoCellLook KakoCellStyle(const CardState &card, const CardGridModel &grid, int col, int row);

} // namespace kv::racecard
