#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "racecard/cardstate.h"

namespace kv {
class Notifier;
class ProcessLauncher;
} // namespace kv
namespace kv::records {
struct Folders;
}

// The simulated replay of the card's race: qel.dat in its simulation form, from the prediction's
// scores and running styles and the runners' last three runs. Qel draws each runner's first- and
// fourth-corner places and its gap at the finish from the ranges written here.
namespace kv::racecard {

enum class SimulationRefusal {
    None,
    NotPredicted,     // no prediction for the race
    StraightCourse,   // track code 10 or 29
    ProgramMissing,   // Qel is not beside Kelvaro2
    FieldSize,        // more than 18 or fewer than 3 runners left running
};

// The refusal's message (CP932, lines split by "\n").
[[nodiscard]] std::string SimulationRefusalText(SimulationRefusal refusal);

// A runner's six range values in line order: first corner min and max, fourth corner min and max,
// gap min and max (each 0-99).
using SimulationRanges = std::array<int, 6>;

// The ranges of every runner slot below the race's runner count (at most 18), from the card's
// prediction records and past runs.
[[nodiscard]] std::vector<SimulationRanges> SimulationRangesOf(const CardState &card);

// The lines of qel.dat for the card's race (creator line, race line, one line per runner slot).
// The card must hold a race.
[[nodiscard]] std::vector<std::string> SimulationLines(const CardState &card, std::string_view versionText);

enum class SimulationOutcome {
    Started,
    Refused,      // told; nothing written
    SaveFailed,   // told; Qel not started
    StartFailed,  // told
};

// The race button: the refusals in their order, then qel.dat into the ex-temp folder and Qel
// started by its full path. Every refusal and failure is told through `notifier`. `hourglass`
// (may be empty) is called with true once the refusals have passed and with false at the end.
[[nodiscard]] SimulationOutcome StartSimulation(const CardState &card, const records::Folders &folders,
                                                Notifier &notifier, ProcessLauncher &launcher,
                                                const std::function<void(bool)> &hourglass = {});

} // namespace kv::racecard
