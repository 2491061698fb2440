#pragma once

#include <map>
#include <string>
#include <vector>

namespace kv::klvfetch {

// A count and the first few cases, for what a run refused or failed on.
struct Tally {
    static constexpr std::size_t kExamples = 5;

    long long count = 0;
    std::vector<std::string> examples;

    void add(std::string example);
};

// What one run of the downloader read, wrote and refused.
struct FetchSummary {
    bool ok = true;
    bool cancelled = false;   // stopped by the user while the feed was read: nothing written
    std::string error;        // why the run stopped before writing, or what failed

    long long recordsRead = 0;
    std::map<std::string, long long> acceptedByKind;
    Tally unknownKind;
    Tally wrongLength;
    Tally notStored;     // real-time-only kinds: no database file holds them
    Tally badText;       // a text field with a NUL byte or bytes that are not CP932 text
    int damagedFiles = 0;

    std::vector<std::string> written;   // files written or removed, relative to the database root
    int unchangedFiles = 0;
    Tally writeFailures;
    std::vector<std::string> failureReasons;   // the system's reasons of the write failures, each once
    int leftoversRemoved = 0;                   // temporary files of runs that were cut off

    [[nodiscard]] long long refused() const
    {
        return unknownKind.count + wrongLength.count + notStored.count + badText.count;
    }
};

// "label: count" and the examples below it, indented; nothing for an empty tally.
void AppendTallyText(std::vector<std::string> &lines, const std::string &label, const Tally &tally);

// The summary as the program prints it, one text a line (UTF-8).
[[nodiscard]] std::vector<std::string> SummaryText(const FetchSummary &summary);

} // namespace kv::klvfetch
