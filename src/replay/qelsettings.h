#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/filebytes.h"

// qel_cfg.dat, the viewer's options between runs: three lines, the four check boxes as "1"/"0"
// (close confirmation, race card before the start, selected horse as the first focus, horse
// numbers beside the names), the zoom size and the extra wait per frame in milliseconds.
namespace kv::replay {

struct QelSettings {
    bool confirmClose = true;
    bool showRaceCard = true;
    bool selectedAsFocus = false;
    bool numbersWithNames = false;
    int zoomSize = 6;    // 1..16
    int extraWait = 0;   // 0..9999 ms
};

inline constexpr const char *kQelSettingsFileName = "qel_cfg.dat";

// The settings from the file's lines (nullopt: no file). A file of fewer than two lines changes
// nothing; a flag that is not a digit counts as on for the first two and off for the others; a
// size that is not a number gives 6 and a missing or bad wait 0. Values are kept within the
// ranges of their controls.
[[nodiscard]] QelSettings ReadQelSettings(const std::optional<std::vector<std::string>> &lines);

// The three lines as they are written when the window closes.
[[nodiscard]] std::vector<std::string> QelSettingsLines(const QelSettings &settings);

// The settings as the window's close writes them: while the race is on the card or in the turn
// (states 0 and 1) the zoom size is taken from the size box's text (0 when it is not a number);
// later the box is frozen and the stored size stands.
[[nodiscard]] QelSettings SettingsOnClose(QelSettings settings, int raceState, std::string_view sizeText);

[[nodiscard]] QelSettings LoadQelSettings(const std::filesystem::path &file);

// Replaces the file atomically; a failed save leaves the old file whole.
[[nodiscard]] SaveResult SaveQelSettings(const std::filesystem::path &file, const QelSettings &settings);

} // namespace kv::replay
