#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/folders.h"

namespace kv {
class Notifier;
class ProcessLauncher;
} // namespace kv

namespace kv::records {
class JV_RA;
class JV_SE;
} // namespace kv::records

// The replay file qel.dat that Kelvaro2 leaves for Qel in the ex-temp folder: Shift-JIS lines
// ended by CR LF. Line 1 names the creator, line 2 is the 144-byte race line, then one runner line
// per runner in horse-number order: 84 bytes for the replay of a result, 72 for a simulation (Qel
// also reads 111-byte lines with a silks text, which Kelvaro2 never writes). Qel reads the file at
// start and deletes it when its window closes.
namespace kv::race {

inline constexpr std::size_t kQelRaceLineLength = 144;
inline constexpr std::size_t kQelReplayRunnerLength = 84;
inline constexpr std::size_t kQelSimulationRunnerLength = 72;

// "ケルバ", seven full-width blanks, "Ver" and the version text. Kelvaro2 never writes the marker
// "ケルバEX" that switches Qel's colours.
[[nodiscard]] std::string QelCreatorLine(std::string_view versionText);

// The class digit at position 143, which picks the colour row of the number cloths: from the race
// line so far (the title decides) and the race's grade code.
[[nodiscard]] char QelClassDigit(std::string_view raceLineSoFar, std::string_view gradeCode);

// ---- Lines --------------------------------------------------------------------------------------
// Every line comes out at its exact length whatever the records hold: each field is cut (never
// through a double-byte character) or padded to its width.

// The race line of a replay (mode "0"): race key, title (edition and grade mark, cut or padded to
// 40 bytes), weight rule, distance ("%4d"), track code, runner count, going of the race's surface,
// weather, the 25 lap times as held, class digit.
[[nodiscard]] std::string QelReplayRaceLine(const records::JV_RA &race);

// The race line of a simulation (mode "1"): distance zero-padded, `runnerSlots` as the runner
// count, going and weather "11", no laps.
[[nodiscard]] std::string QelSimulationRaceLine(const records::JV_RA &race, int runnerSlots);

// Positions 1-35 of a runner line, the same in both layouts: horse number, bracket, the first 18
// bytes of the name, sex, weight carried, blinkers, jockey short name, apprentice code.
[[nodiscard]] std::string QelRunnerHead(const records::JV_SE &runner);

// The 84-byte replay line of a runner with its corner places as the record holds them. nullopt
// when the runner ran (abnormal code 0, 5 or 7) but has no last-3-furlong time: Qel cannot time
// its finish. `raceYear` gives the age.
[[nodiscard]] std::optional<std::string> QelReplayRunnerLine(const records::JV_SE &runner, int raceYear);

// What the race card's simulation puts on one runner's line beside the runner record.
struct QelSimulationRunner {
    const records::JV_SE &runner;
    bool scratched = false;
    // Lower and upper bounds (0-99) of the first-corner place, the fourth-corner place and the
    // gap Qel draws from.
    std::array<int, 6> ranges{};
    int popularity = 0;        // 0 when not known
    std::string_view silksCode;  // 12 digits
    std::string_view winOddsText; // odds x 10 in 4 characters; empty when not known
};

// The 72-byte simulation line of a runner.
[[nodiscard]] std::string QelSimulationRunnerLine(const QelSimulationRunner &runner, int raceYear);

// ---- Messages ---------------------------------------------------------------------------------

enum class QelMessage {
    ProgramMissing,         // Qel is not beside Kelvaro2
    NoResults,              // the race has no final results
    ResultsIncomplete,      // fewer runner records than runners
    NoCornerData,           // no corner places, not even from the passing orders
    NoCornerDataResult,     // the result window's wording
    FieldSize,              // more than 18 runners, or fewer than 3 or more than 18 finishers
    RunnerRecordsMissing,   // the result window lacks a runner record
    NoLastThreeF,           // a runner that ran has no last-3-furlong time
    SaveFailed,             // qel.dat could not be written
    StartFailed,            // Qel could not be started
};

// The text of a message (CP932, lines split by "\n").
[[nodiscard]] std::string QelMessageText(QelMessage message);

// Shows the message with the information icon and the title "ケルバ".
void ShowQelMessage(Notifier &notifier, QelMessage message);

// ---- Saving and starting ------------------------------------------------------------------------

// Qel beside Kelvaro2 in the program folder.
[[nodiscard]] std::filesystem::path QelProgramPath(const records::Folders &folders);

// Where the replay file goes.
[[nodiscard]] std::filesystem::path QelFilePath(const records::Folders &folders);

// True when Qel is there; otherwise tells ProgramMissing.
[[nodiscard]] bool CheckQelProgram(const records::Folders &folders, Notifier &notifier);

enum class QelStart { Started, SaveFailed, StartFailed };

// Saves the lines as qel.dat (atomically; the ex-temp folder is created when missing, an earlier
// file is replaced) and starts Qel by its full path without arguments. A failed save is told and
// Qel is then not started; a failed start is told.
[[nodiscard]] QelStart SaveQelFileAndStart(const records::Folders &folders, const std::vector<std::string> &lines,
                                           ProcessLauncher &launcher, Notifier &notifier);

} // namespace kv::race
