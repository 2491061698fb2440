#pragma once

namespace kv {
class Notifier;
class ProcessLauncher;
} // namespace kv

namespace kv::records {
class JV_RA;
class RecordReaders;
} // namespace kv::records

namespace kv::race {

enum class QelReplayOutcome {
    Started,      // qel.dat written and Qel started
    Refused,      // the race cannot be replayed; nothing was written
    SaveFailed,   // qel.dat could not be written; Qel was not started
    StartFailed,  // qel.dat written, but Qel did not start
};

// The race card's replay of a finished race: reads the race's runners, completes their corner
// places from the race's passing orders when none has a fourth-corner place, writes qel.dat in
// the replay layout into the ex-temp folder and starts Qel. Every refusal and failure is told
// through `notifier` (information icon, title "ケルバ"); a refused race writes nothing and leaves
// an earlier qel.dat as it was.
[[nodiscard]] QelReplayOutcome StartQelReplay(const records::JV_RA &race, const records::RecordReaders &readers,
                                              Notifier &notifier, ProcessLauncher &launcher);

} // namespace kv::race
