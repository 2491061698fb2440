#pragma once

#include <string>
#include <string_view>

namespace kv::records {
class IndexedLines;
class JV_RA;
} // namespace kv::records

// Moving the race card to a neighbouring race: the previous or next race of the meeting (wrapping
// round), or the same race number at another racecourse of the day (at most the first three
// meetings of the day in key order, wrapping round).
namespace kv::racecard {

// The buttons of the navigation bar, as its Hot button numbers them.
enum NavDirection : int {
    NavUp = 0,      // ↑前
    NavDown = 1,    // ↓次
    NavLeft = 2,    // ←別
    NavRight = 3,   // →別
};

// The key of the race to move to from raceKey, from the lines of the race's month file of the
// database (local RA lines, sorted by key); any direction but the four keeps the meeting and the
// race number. Returns "" when nothing is to happen: the date is not in the file, the card's
// meeting is not among the day's first three, left or right on a day of one meeting, or the target
// is the card's own race. A target the file lacks (another racecourse with fewer races) is
// returned all the same: opening it reports the missing race.
[[nodiscard]] std::string NavigateTarget(const records::IndexedLines &lines, std::string_view raceKey, int direction);

// The race has a result when its data division, read as a number, is 3 or more (a letter counts
// as 0).
[[nodiscard]] bool RaceHasResult(const records::JV_RA &race);

// "成績データが見つかりません。..." (CP932): the result button on a race without result.
[[nodiscard]] std::string NoResultMessage();

} // namespace kv::racecard
