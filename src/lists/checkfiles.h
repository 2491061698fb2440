#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <span>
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
// (Time/P<yyyy>.dat), the horse (UM) and past-run (KRS) files by horse id, and the month's runner
// (SE) and payout (HR) files by race key. A run is one user action during which the downloader
// cannot write (the data-access guard), so nothing goes stale. Every member may be called from
// several threads at once: a file is indexed by the first thread that needs it, and the others
// wait for that index instead of making their own.
namespace kv::lists {

struct RaceCheckContext;

class CheckFiles {
public:
    CheckFiles(std::filesystem::path dataFolder, records::RecordCache &cache);

    // The time index of a flat or jump run from its 28-character key; -1 when it cannot be rated.
    [[nodiscard]] float FlatTimeIndex(std::string_view key);
    [[nodiscard]] float JumpTimeIndex(std::string_view key);
    // The race's 7-character pace record, "" when there is none (racecourses from 11 up have none).
    [[nodiscard]] std::string ReadRacePace(std::string_view raceKey);

    // The runners of a race as ReadRaceHorses gives them from the database, and its payout line
    // as ReadRecordLine gives it ("" when there is none; valid until releaseMonths), from the
    // race's month files.
    [[nodiscard]] records::RaceHorseList raceRunners(std::string_view raceKey);
    [[nodiscard]] std::string_view payoutLine(std::string_view raceKey);
    // Lets go of the month files read so far: the check walks the months in turn, so it holds only
    // the month's files it is in. Only while no other thread reads through this object.
    void releaseMonths();

    // Parses the record of each runner's horse into slot i of `context.horses` (runner i of
    // `context.runners`, i below `count`). False when a runner's horse has no UM line or more than
    // one, or when two runners share a horse; the slots filled so far stay filled.
    [[nodiscard]] bool readHorses(RaceCheckContext &context, int count);
    // Parses each runner's past runs strictly before `raceDate` into `context.histories`, newest
    // first (an empty list for a horse without any). False when one of the horses' KRS lines is
    // damaged.
    [[nodiscard]] bool readPastRuns(RaceCheckContext &context, int count, std::string_view raceDate);

    CheckFiles(const CheckFiles &) = delete;
    CheckFiles &operator=(const CheckFiles &) = delete;
    ~CheckFiles();

private:
    // The run of lines of each key in a file sorted by it: first line and count.
    using LineRuns = std::unordered_map<std::string_view, std::pair<std::size_t, std::size_t>>;
    struct TimeFile {
        records::RecordCache::LinesPtr lines;
        race::TimeFileBlocks blocks;
    };
    struct HorseFile {
        records::RecordCache::LinesPtr lines;
        // By horse id: an id of ten digits as its number (found without reading the file's bytes
        // again), any other id by its text.
        std::unordered_map<std::uint64_t, std::pair<std::size_t, std::size_t>> numbered;
        LineRuns others;
        // The run of the id's lines, null when there is none.
        [[nodiscard]] const std::pair<std::size_t, std::size_t> *find(std::string_view horseId) const;
    };
    // A month's file of races (SE or HR) with the run of lines of each race key.
    struct RaceFile {
        records::RecordCache::LinesPtr lines;
        LineRuns runs; // by race key
    };
    // Values made once by the first thread that asks for them. The slots of keys from `first`
    // up to `first + count` are found without a lock (a past run's variant and pace are looked up
    // many times a race); any other key waits for a lock to find its slot.
    template <class Value>
    class OnceTable {
    public:
        OnceTable(int first, int count);
        template <class Make>
        const Value &get(int key, Make &&make);

    private:
        struct Slot {
            std::once_flag made;
            Value value;
        };
        int m_first;
        int m_count;
        std::unique_ptr<Slot[]> m_slots;
        std::mutex m_mutex;
        std::map<int, std::unique_ptr<Slot>> m_others;
    };

    [[nodiscard]] static LineRuns IndexRuns(const records::RecordCache::Lines &lines, std::size_t pos,
                                            std::size_t len);
    // The run of the race's lines in its `kind` file, empty when there is none.
    [[nodiscard]] std::vector<std::string_view> raceLines(std::string_view kind, std::string_view raceKey);

    // Null when the file is missing or empty.
    [[nodiscard]] const race::TimeFileBlocks *timeFile(char kind, int year);
    [[nodiscard]] int variant(int year, std::string_view search);
    [[nodiscard]] const HorseFile *horseFile(std::string_view kind, std::string_view horseId);

    std::filesystem::path m_dataFolder;
    std::filesystem::path m_timeFolder;
    records::RecordCache &m_cache;
    OnceTable<TimeFile> m_timeFiles;   // by year * 2 (+1 for the pace file)
    // By kind (0 UM, 1 KRS) and the part of the horse id that names the file: the birth year and
    // the eighth digit (one file before 1977).
    OnceTable<HorseFile> m_horseFiles;
    std::mutex m_monthMutex;
    std::map<std::filesystem::path, std::unique_ptr<RaceFile>> m_raceFiles;
};

} // namespace kv::lists
