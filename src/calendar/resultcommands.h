#pragma once

#include <string>
#include <string_view>

#include "calendar/raceresult.h"
#include "records/folders.h"

namespace kv {
class Notifier;
class ProcessLauncher;
}
namespace kv::records {
class RecordCache;
}

// The race result window's commands: moving to another race of the day, the replay in Qel, the
// course analysis key and the race memo.
namespace kv::calendar {

enum class NavigationStep { Previous = 0, Next = 1, OtherBackward = 2, OtherForward = 3 };

// The race key the navigation bar moves to, "" when it stays (no file, no other meeting, the same
// race). A JRA race moves within its meeting (previous and next, cyclic) or to the race of the
// same number at the day's other meetings (cyclic over at most three).
[[nodiscard]] std::string NavigationTarget(const records::Folders &folders, records::RecordCache &cache,
                                           const records::JV_RA &race, NavigationStep step);

enum class ReplayOutcome { Started, Refused, SaveFailed, StartFailed };

// "Ｑｅｌ": checks that the race can be replayed (Qel there, corner places, field size, every runner
// record, final results, a last-3-furlong time for every runner that ran, in that order), writes
// qel.dat from the window's records and starts Qel by its full path. Every refusal and failure is
// told; a refused race writes nothing and Qel is never started without the file.
[[nodiscard]] ReplayOutcome ReplayResult(const RaceResult &result, const records::Folders &folders,
                                         Notifier &notifier, ProcessLauncher &launcher);

// The lines of qel.dat for the race, or the check that refused it.
struct ReplayLines {
    std::vector<std::string> lines;
    int refusal = -1;   // a race::QelMessage value when refused
};
[[nodiscard]] ReplayLines ResultReplayLines(const RaceResult &result);

// "コース": the year and month after the race's (January of the next year after December), race
// key characters 7-10 (day and racecourse), the distance (4 digits) and the track code (2).
[[nodiscard]] std::string CourseLinkKey(const records::JV_RA &race);

// The memo text cut to the longest the race memo file takes, never through a double-byte character.
[[nodiscard]] std::string CutRaceMemo(std::string_view text);

// Stores the race's memo (an empty text deletes it; a month file left empty is deleted). False when
// the file could not be written; the old file is then whole.
[[nodiscard]] bool SaveRaceMemo(const records::Folders &folders, const records::JV_RA &race, std::string_view memo);
// What the window tells when the memo could not be stored.
[[nodiscard]] std::string RaceMemoSaveFailedMessage();

} // namespace kv::calendar
