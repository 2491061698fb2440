#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "race/timefileblocks.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"

// The files of one run of the prediction check, each asked of the record cache once and indexed
// once however many races read it: each year's variant file (Time/T<yyyy>.dat) and pace file
// (Time/P<yyyy>.dat), and the horse (UM) and past-run (KRS) files by horse id. A run is one user
// action during which the downloader cannot write (the data-access guard), so nothing goes stale.
namespace kv::lists {

class CheckFiles {
public:
    CheckFiles(std::filesystem::path dataFolder, records::RecordCache &cache);

    // The time index of a flat or jump run from its 28-character key; -1 when it cannot be rated.
    [[nodiscard]] float FlatTimeIndex(std::string_view key);
    [[nodiscard]] float JumpTimeIndex(std::string_view key);
    // The race's 7-character pace record, "" when there is none (racecourses from 11 up have none).
    [[nodiscard]] std::string ReadRacePace(std::string_view raceKey);

    // The time index and pace correction a past run was given, by its line: a horse's runs are
    // rated once, however many of its later races the check prepares.
    struct RatedRun {
        std::int16_t timeIndex = -1;
        std::int16_t paceClass = -1;
        std::uint8_t indexCorrection = 0;
    };
    [[nodiscard]] const RatedRun *ratedRun(const char *line) const;
    void keepRatedRun(const char *line, RatedRun rated) { m_rated.emplace(line, rated); }

    // For each horse id in order, every line of `kind` ("UM" or "KRS") of that horse, appended to
    // `out`: the lines ReadRecordLines and ReadHistoryViewsOfHorses give. The views stay valid for
    // the object's life.
    void appendHorseLines(std::string_view kind, const records::StringList &horseIds,
                          std::vector<std::string_view> &out);

private:
    struct TimeFile {
        records::RecordCache::LinesPtr lines;
        race::TimeFileBlocks blocks;
    };
    struct HorseFile {
        records::RecordCache::LinesPtr lines;
        // The run of lines of each horse id: first line and count.
        std::unordered_map<std::string_view, std::pair<std::size_t, std::size_t>> runs;
    };
    // Null when the file is missing or empty.
    [[nodiscard]] const race::TimeFileBlocks *timeFile(char kind, int year);
    [[nodiscard]] int variant(int year, std::string_view search);
    [[nodiscard]] const HorseFile *horseFile(std::string_view kind, std::string_view horseId);

    std::filesystem::path m_dataFolder;
    std::filesystem::path m_timeFolder;
    records::RecordCache &m_cache;
    std::map<int, TimeFile> m_timeFiles;   // by year * 2 (+1 for the pace file)
    // By kind (0 UM, 1 KRS) and the part of the horse id that names the file: the birth year and
    // the eighth digit (one file before 1977).
    std::unordered_map<int, HorseFile> m_horseFiles;
    std::unordered_map<const char *, RatedRun> m_rated;
};

} // namespace kv::lists
