#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "race/timefileblocks.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"

namespace kv::records {
class JV_KRS;
class JV_UM;
} // namespace kv::records

// The files of one run of the prediction check, each asked of the record cache once and indexed
// once however many races read it: each year's variant file (Time/T<yyyy>.dat) and pace file
// (Time/P<yyyy>.dat), and the horse (UM) and past-run (KRS) files by horse id, with each horse's
// records parsed from them. A run is one user action during which the downloader cannot write (the
// data-access guard), so nothing goes stale.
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
    // as ReadRecordLine gives it ("" when there is none), from the race's month files: the check
    // walks the months in turn, so it holds only the month's files it is in.
    [[nodiscard]] records::RaceHorseList raceRunners(std::string_view raceKey);
    [[nodiscard]] std::string_view payoutLine(std::string_view raceKey);

    // The time index and pace correction a past run was given in a flat race. A horse's runs are
    // rated once, however many of its later races the check prepares.
    struct RatedRun {
        std::int16_t timeIndex = -1;
        std::int16_t paceClass = -1;
        std::uint8_t indexCorrection = 0;
        bool rated = false;
    };

    // Lends the record of each runner's horse to slot i of `context.horses` (runner i of
    // `context.runners`, i below `count`). False when a runner's horse has no UM line or more than
    // one, or when two runners share a horse; the slots filled so far stay lent.
    [[nodiscard]] bool lendHorses(RaceCheckContext &context, int count);
    // Lends each runner's past runs strictly before `raceDate` to `context.histories`, newest first
    // (an empty list for a horse without any), and in `flatRatings`, run by run in the lists'
    // order, where its flat rating is kept. False when one of the horses' KRS lines is damaged.
    [[nodiscard]] bool lendPastRuns(RaceCheckContext &context, int count, std::string_view raceDate,
                                    std::vector<RatedRun *> &flatRatings);
    // Takes back into the horses' keeping what was lent to `context` and leaves those slots empty.
    // Each record is parsed once and handed from race to race without a copy; the horses not seen
    // for a while are let go, so a run of the check holds only the recent horses' records.
    void takeBack(RaceCheckContext &context);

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
        LineRuns runs; // by horse id
        // KRS only: the flat rating of each line, made on the first use of the file.
        std::vector<RatedRun> rated;
    };
    // A month's file of races (SE or HR) with the run of lines of each race key.
    struct RaceFile {
        std::filesystem::path path;
        records::RecordCache::LinesPtr lines;
        LineRuns runs; // by race key
    };
    [[nodiscard]] static LineRuns IndexRuns(const records::RecordCache::Lines &lines, std::size_t pos,
                                            std::size_t len);
    // The run of the race's lines in its `kind` file, empty when there is none.
    [[nodiscard]] std::span<const std::string_view> raceLines(RaceFile &held, std::string_view kind,
                                                              std::string_view raceKey);

    // What the check holds of one horse between its races: the parsed UM record and past runs,
    // each null while lent to a race (or before its first use).
    struct HorseRecords {
        bool horseRead = false;
        std::string_view horseLine; // empty unless the horse has exactly one UM line
        std::unique_ptr<records::JV_UM> horse;
        bool runsRead = false;
        bool runsSound = true; // every KRS line of the KRS length
        HorseFile *runFile = nullptr;
        std::size_t firstRun = 0;
        // The horse's KRS lines in race key order: the date as eight bytes read big-endian (so
        // that numbers compare as the texts do), the line's index after firstRun, and the file
        // index of the first line of its key, whose rating the run shares.
        struct Run {
            std::uint64_t date = 0;
            std::uint32_t line = 0;
            std::uint32_t ratingLine = 0;
        };
        std::vector<Run> order;
        std::vector<std::unique_ptr<records::JV_KRS>> runs; // by index after firstRun
        std::uint64_t lentIn = 0;                           // the race it was last lent to
        HorseRecords();
        ~HorseRecords();
        HorseRecords(HorseRecords &&) noexcept;
        HorseRecords &operator=(HorseRecords &&) noexcept;
    };
    struct LentSlot {
        HorseRecords *horseOf = nullptr;
        HorseRecords *runsOf = nullptr;
        std::vector<std::uint32_t> runs; // the indices lent, in the history's order
    };
    [[nodiscard]] HorseRecords &horseRecords(std::string_view horseId);
    void readRuns(HorseRecords &records, std::string_view horseId);
    void letGoOfOldHorses();

    // Null when the file is missing or empty.
    [[nodiscard]] const race::TimeFileBlocks *timeFile(char kind, int year);
    [[nodiscard]] int variant(int year, std::string_view search);
    [[nodiscard]] HorseFile *horseFile(std::string_view kind, std::string_view horseId);

    std::filesystem::path m_dataFolder;
    std::filesystem::path m_timeFolder;
    records::RecordCache &m_cache;
    std::map<int, TimeFile> m_timeFiles;   // by year * 2 (+1 for the pace file)
    // By kind (0 UM, 1 KRS) and the part of the horse id that names the file: the birth year and
    // the eighth digit (one file before 1977).
    std::unordered_map<int, HorseFile> m_horseFiles;
    // By horse id (a number for an id of ten digits, the text for any other), the newer
    // generation first.
    std::array<std::unordered_map<std::uint64_t, HorseRecords>, 2> m_horses;
    std::array<std::unordered_map<std::string, HorseRecords>, 2> m_otherHorses;
    std::vector<LentSlot> m_lent;
    std::vector<std::string_view> m_views; // work space of readRuns and raceLines
    RaceFile m_runnerFile;
    RaceFile m_payoutFile;
    std::uint64_t m_race = 0; // races prepared so far
    std::uint64_t m_generationStart = 0;
};

} // namespace kv::lists
