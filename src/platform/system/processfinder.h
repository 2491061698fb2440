#pragma once

#include <string_view>

namespace kv {

// Tells whether a program runs on this machine. Used to keep data commands away from the
// database while the downloader writes it.
class ProcessFinder {
public:
    virtual ~ProcessFinder() = default;
    // True when a running process's name holds `fragment` (exact bytes, letter case counts).
    [[nodiscard]] virtual bool isRunning(std::string_view fragment) const = 0;
};

// Scans /proc: a process counts when its short name (comm) or the file name of its program
// (argv[0]) holds the fragment. Processes that vanish during the scan are skipped.
class ProcScanProcessFinder : public ProcessFinder {
public:
    [[nodiscard]] bool isRunning(std::string_view fragment) const override;
};

} // namespace kv
