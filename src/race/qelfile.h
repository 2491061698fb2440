#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "records/folders.h"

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

// Qel beside Kelvaro2 in the program folder.
[[nodiscard]] std::filesystem::path QelProgramPath(const records::Folders &folders);

// Where the replay file goes.
[[nodiscard]] std::filesystem::path QelFilePath(const records::Folders &folders);

} // namespace kv::race
