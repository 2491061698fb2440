#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kv {

// Starts another program by its full path with an argument list. No shell is involved, so no
// argument can change what is run. Nothing comes back from the child.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // True when the program was started.
    [[nodiscard]] virtual bool start(const std::filesystem::path &program,
                                     const std::vector<std::string> &arguments) = 0;
};

// posix_spawn, detached: the child is not waited for (a reaper thread collects it).
class SpawnProcessLauncher : public ProcessLauncher {
public:
    [[nodiscard]] bool start(const std::filesystem::path &program,
                             const std::vector<std::string> &arguments) override;
};

} // namespace kv
