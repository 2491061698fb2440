#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "records/jv_ra.h"

namespace kv::klvfetch {

// The standard lap tables SysData/Lap<cc>.dat that ship in the program folder, made from the
// races of a database: for each racecourse file and lap key (surface, distance, class group,
// layout, special-race digit) the mean of each lap over the finished races of that key.
class LapTableBuilder {
public:
    explicit LapTableBuilder(std::filesystem::path programFolder) : m_programFolder(std::move(programFolder)) {}

    // Races that no standard lap is read for are passed over: jumps, jump race types, no
    // youngest-age condition, racecourses outside 01-10, before 2000, not finished, no class
    // group, or a lap missing.
    void addRace(const records::JV_RA &race);

    // Each lap file with its lines: line 1 the lap keys one after another, then one line per key
    // in that order, the key followed by its laps in 3 digits (tenths), first lap first.
    [[nodiscard]] std::map<std::filesystem::path, std::vector<std::string>> files() const;
    [[nodiscard]] int racesUsed() const { return m_races; }

private:
    struct LapSums {
        std::vector<long long> sums;
        long long races = 0;
    };
    std::filesystem::path m_programFolder;
    std::map<std::filesystem::path, std::map<std::string, LapSums>> m_files;
    int m_races = 0;
};


struct LapTablesResult {
    bool ok = true;
    int racesUsed = 0;
    std::vector<std::filesystem::path> written;   // the lap files, full paths
    std::string error;
};

// Reads every race file of the database root, one file at a time, and writes the lap tables
// into programFolder/SysData (made when missing), each atomically; a file whose bytes stay the
// same is left alone.
[[nodiscard]] LapTablesResult WriteLapTables(const std::filesystem::path &databaseRoot,
                                             const std::filesystem::path &programFolder);

} // namespace kv::klvfetch
