#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "race/timefileblocks.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"

namespace kv::records {
class JV_HR;
}

// What the race result list's searches and its aggregate command read of each race, from files
// taken through the record cache once for a run of races that share them: the runners (SE), the
// payouts (HR) and the stored pace record (Time/P<yyyy>.dat). Races come in key order, so the
// races of one month follow one another and each file is looked up once per run.
namespace kv::lists {

class RaceFiles {
public:
    RaceFiles(records::RecordCache &cache, std::filesystem::path dataFolder);

    // The race's RA lines as they lie in the file (one, unless the file is damaged); valid while
    // the file is held (until the next call for a race of another month).
    [[nodiscard]] std::vector<std::string_view> raceLines(std::string_view raceKey);
    // The race's runners, fully parsed, in the file's order; empty when the file is missing.
    [[nodiscard]] records::RaceHorseList runners(std::string_view raceKey);
    // The race's runner lines as they lie in the file, unparsed; valid until the next call for a
    // race of another month. runners() is these lines parsed.
    [[nodiscard]] std::vector<std::string_view> runnerLines(std::string_view raceKey);
    // The race's payout line as it lies in the file, empty when it has none; valid while the
    // file is held (until the next call for a race of another month).
    [[nodiscard]] std::string_view payoutLine(std::string_view raceKey);
    // The race's payouts, or null when it has no payout line or the line does not parse.
    [[nodiscard]] std::unique_ptr<records::JV_HR> payout(std::string_view raceKey);
    // The class 0-8 of the race's stored pace record, -1 none (racecourses from 11 up have none).
    [[nodiscard]] int paceClass(std::string_view raceKey);

private:
    struct Loaded {
        std::filesystem::path path;
        records::RecordCache::LinesPtr lines;
        std::string day; // yyyymmddcc of the race the file was looked up for (yyyy for a pace file)
        bool named = false;
        std::size_t from = std::string_view::npos; // where the run of the key looked up last ended
        std::string lastKey;
    };
    const records::IndexedLines *load(Loaded &slot, const std::filesystem::path &path);
    // The data file of that kind for the race.
    const records::IndexedLines *loadFor(Loaded &slot, const char *kind, std::string_view raceKey);
    // The lines of the race in the data file of that kind.
    std::vector<std::string_view> runFor(Loaded &slot, const char *kind, std::string_view raceKey);

    records::RecordCache &m_cache;
    std::filesystem::path m_dataFolder;
    Loaded m_ra;
    Loaded m_se;
    Loaded m_hr;
    Loaded m_pace;
    race::TimeFileBlocks m_paceBlocks; // of m_pace's line: each race finds its block without a scan
};

} // namespace kv::lists
