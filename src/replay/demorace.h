#pragma once

#include <array>
#include <string>
#include <vector>

#include "replay/randomsource.h"

// The three races the viewer plays when Kelvaro2 left no replay file: a June mile, an April
// fillies' mile and a May 2400 metres, 18 invented runners each. Their race lines are shorter than
// a file's (no class digit, no mode), and every runner is drawn as in a simulation.
namespace kv::replay {

inline constexpr int kDemoRaceCount = 3;

struct DemoRace {
    std::string raceLine;
    // Simulation runner lines without their first three characters (horse number and bracket):
    // 69 bytes each.
    std::array<std::string, 18> runnerTexts;
};

// 0 the June race, 1 the April race, 2 the May race.
[[nodiscard]] const DemoRace &DemoRaceAt(int which);

// The 72-byte simulation lines of the demo's runners in horse-number order: horse number 01-18
// with its bracket in front of a runner text taken at random (each text once).
[[nodiscard]] std::vector<std::string> DemoRunnerLines(const DemoRace &race, RandomSource &random);

// The creator line the version panel shows for a demo race.
[[nodiscard]] std::string DemoCreatorLine();

} // namespace kv::replay
