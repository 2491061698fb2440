#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "race/timefileblocks.h"
#include "records/recordcache.h"

// The time and pace files of the prediction check, held for one run: each year's variant file
// (Time/T<yyyy>.dat) and pace file (Time/P<yyyy>.dat) is asked of the record cache and indexed
// once, however many past runs of however many races fall in that year. A run is one user
// action during which the downloader cannot write (the data-access guard), so nothing goes stale.
namespace kv::lists {

class CheckTimeFiles {
public:
    CheckTimeFiles(std::filesystem::path dataFolder, records::RecordCache &cache);

    // The time index of a flat or jump run from its 28-character key; -1 when it cannot be rated.
    [[nodiscard]] float FlatTimeIndex(std::string_view key);
    [[nodiscard]] float JumpTimeIndex(std::string_view key);
    // The race's 7-character pace record, "" when there is none (racecourses from 11 up have none).
    [[nodiscard]] std::string ReadRacePace(std::string_view raceKey);

private:
    struct Held {
        records::RecordCache::LinesPtr lines;
        race::TimeFileBlocks blocks;
    };
    // Null when the file is missing or empty.
    [[nodiscard]] const race::TimeFileBlocks *file(char kind, int year);
    [[nodiscard]] int variant(int year, std::string_view search);

    std::filesystem::path m_timeFolder;
    records::RecordCache &m_cache;
    std::map<int, Held> m_files;   // by year * 2 (+1 for the pace file)
};

} // namespace kv::lists
