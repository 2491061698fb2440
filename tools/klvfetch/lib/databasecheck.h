#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "klvfetch/lib/fetchsummary.h"

namespace kv::klvfetch {

// What a check of a database tree found. Each fault is counted with its first few cases.
struct CheckReport {
    long long files = 0;
    long long lines = 0;

    Tally unreadable;          // a file that cannot be read
    Tally badLineEnds;         // not every line ended by CR LF
    Tally wrongKind;           // a line whose kind prefix is not its folder's kind
    Tally invalid;             // a line that its record class does not take as Valid
    Tally unsorted;            // a key not above the key before it
    Tally misplaced;           // a line in another file than its kind and key name
    Tally runnerWithoutRace;
    Tally runnerWithoutHorse;
    Tally runDiffers;          // a KRS line other than its race and runner give
    Tally runMissing;          // a finished runner without its KRS line
    Tally runWithoutRunner;    // a KRS line no finished runner gives
    Tally indexDiffers;        // an index file other than its records give
    Tally indexPointsNowhere;  // an index line whose record does not exist
    Tally timeFileDiffers;     // a track-variant or pace file other than the races give
    Tally timeEntryUnreadable; // an entry the time index or the pace reader cannot read

    [[nodiscard]] long long faults() const;
    [[nodiscard]] bool ok() const { return faults() == 0; }
};

using CheckProgressFn = std::function<void(const std::string &what, long long done)>;

// Checks the tree under the database root file by file: every line of every record file Valid
// for its record class, sorted by its key and in the file its kind and key name; every runner
// with its race and its horse; every KRS line equal to what its race and runner give, and none
// missing; every index file as its records give it and every index line pointing at a record;
// every track-variant and pace file as the races give it and readable entry by entry by the
// time index and the pace readers.
[[nodiscard]] CheckReport CheckDatabase(const std::filesystem::path &databaseRoot,
                                        const CheckProgressFn &progress = {});

// The report as the program prints it, one text a line.
[[nodiscard]] std::vector<std::string> CheckReportText(const CheckReport &report);

} // namespace kv::klvfetch
