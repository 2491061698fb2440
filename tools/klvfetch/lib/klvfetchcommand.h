#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "klvfetch/lib/databasebuilder.h"
#include "klvfetch/lib/fetchsummary.h"

namespace kv::klvfetch {

// What the command line asks for.
struct CommandLine {
    enum class Mode { Download, Check, LapTables, Help };
    Mode mode = Mode::Help;
    std::filesystem::path feedFolder;     // --feed: serve this feed instead of JV-Link's settings
    std::filesystem::path dataFolder;     // --data: the folder that holds Kelvaro2EX_Data
    std::filesystem::path productFolder;  // --product: where Klv2EX_DataPath.dat goes
    std::filesystem::path checkFolder;    // --check DIR
    std::filesystem::path programFolder;  // --program: where SysData/Lap<cc>.dat go
    std::string error;                    // a line that does not parse
};

//   KlvFetch /2                          download into the database of the product folder
//   KlvFetch [--feed DIR] [--data DIR] [--product DIR]
//   KlvFetch --check DIR                 check a database (its root or the folder holding it)
//   KlvFetch --laps [--data DIR] [--program DIR]
[[nodiscard]] CommandLine ParseCommandLine(const std::vector<std::string> &args);

// The exit status of a download that finished but refused records of the feed.
inline constexpr int kExitRefused = 3;

// What a window follows of a download besides the lines on out; each may be empty.
struct DownloadHooks {
    BuildProgressFn progress;                          // every step of the work
    std::function<bool()> cancelled;                   // asked while the feed is read
    std::function<void(const FetchSummary &)> finished;  // the summary of a run that read the feed
};

// Runs the program: progress and the summary go to out, errors to err. 0 when all went well,
// 1 when the work failed (a missing or unreadable feed, a failed read or write) or the check found
// faults, 2 for a command line that does not parse, kExitRefused when the database was brought up
// to date but records of the feed were refused.
[[nodiscard]] int RunKlvFetch(const std::vector<std::string> &args, std::ostream &out, std::ostream &err,
                              const DownloadHooks &hooks = {});

} // namespace kv::klvfetch
