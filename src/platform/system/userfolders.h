#pragma once

#include <filesystem>

namespace kv {

// Where this user's program data lives: $XDG_DATA_HOME, else ~/.local/share.
[[nodiscard]] std::filesystem::path UserDataHome();

// Where this user's locks live: $XDG_RUNTIME_DIR, else a private folder under the temporary folder
// (made with mode 0700 and checked by SingleInstance).
[[nodiscard]] std::filesystem::path UserRuntimeFolder();

// The folder of the running program file (empty when it cannot be found).
[[nodiscard]] std::filesystem::path RunningProgramFolder();

} // namespace kv
