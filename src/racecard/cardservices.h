#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "race/timefileblocks.h"
#include "racecard/cardstate.h"
#include "records/recordreaders.h"

namespace kv::race {
class TimeAnalysis;
struct CurrentRace;
} // namespace kv::race

namespace kv::racecard {

// What the prediction engine is given of a race: the race cache the card took over (race, runners,
// horses and past runs newest first, with the card's time indices and pace classes written in).
struct PredictionInput {
    const race::CurrentRace &cache;
    int runnerCount = 0;
    bool fromSpecialRegistration = false;
};

// The engine as the card calls it: true when it reached its bet stage. It fills the runners'
// records and the bet block.
using PredictFunction = std::function<bool(const PredictionInput &input,
                                           prediction::TYosouArray &records,
                                           std::array<std::int32_t, kBetBlockSize> &bets)>;

// What the card reads besides the race cache. Nothing here fails: a missing file or entry gives
// -1, "" or no lines.
class CardServices {
public:
    virtual ~CardServices() = default;
    // Around one activation: what is read between the two may be kept until the end, as the
    // files cannot change while the activation runs.
    virtual void beginActivation() {}
    virtual void endActivation() {}
    // The time index of a run from its 28-character key; -1 when it cannot be rated.
    [[nodiscard]] virtual float FlatTimeIndex(std::string_view key) = 0;
    [[nodiscard]] virtual float JumpTimeIndex(std::string_view key) = 0;
    // The race's 7-character pace record, "" when none.
    [[nodiscard]] virtual std::string ReadRacePace(std::string_view raceKey) = 0;
    // The lines of the race's time-series O1 file; none when it does not exist.
    [[nodiscard]] virtual records::StringList ReadTimeSeriesOdds(std::string_view raceKey) = 0;
    [[nodiscard]] virtual bool PredictRace(const PredictionInput &input,
                                           prediction::TYosouArray &records,
                                           std::array<std::int32_t, kBetBlockSize> &bets) = 0;
};

// The services over the database: the time analysis and the real-time folder, both read through
// the record cache, and the prediction engine given (none: every race is refused).
class DatabaseCardServices : public CardServices {
public:
    DatabaseCardServices(const race::TimeAnalysis &time, const records::Folders &folders,
                         records::RecordCache &cache, PredictFunction predict = {});

    void beginActivation() override;
    void endActivation() override;
    float FlatTimeIndex(std::string_view key) override;
    float JumpTimeIndex(std::string_view key) override;
    std::string ReadRacePace(std::string_view raceKey) override;
    records::StringList ReadTimeSeriesOdds(std::string_view raceKey) override;
    bool PredictRace(const PredictionInput &input, prediction::TYosouArray &records,
                     std::array<std::int32_t, kBetBlockSize> &bets) override;

    void setPredict(PredictFunction predict) { m_predict = std::move(predict); }

private:
    [[nodiscard]] int trackVariant(int year, std::string_view search);
    // Line 1 of a year's time file ("T" variants, "P" paces) with its block index, looked up once
    // per activation; null when the file is missing or empty.
    [[nodiscard]] const race::TimeFileBlocks *timeFile(char kind, int year);

    const race::TimeAnalysis &m_time;
    const records::Folders &m_folders;
    records::RecordCache &m_cache;
    PredictFunction m_predict;
    // The time files an activation has looked up stay held, by kind and year, with their block
    // index: a card reads the same few years for hundreds of past runs, and the next card of the
    // day the same years again.
    bool m_inActivation = false;
    unsigned m_activation = 0;
    struct HeldTimeFile {
        std::string root;  // the database root `path` was made from
        std::filesystem::path path;
        records::SharedLines lines;
        race::TimeFileBlocks blocks;
        unsigned activation = 0;
    };
    std::unordered_map<int, HeldTimeFile> m_timeFiles;
    HeldTimeFile *m_last = nullptr;  // of m_timeFiles, whose elements stay where they are
    int m_lastSlot = -1;
    std::string m_timeFolderRoot;  // the database root m_timeFolder was made from
    std::filesystem::path m_timeFolder;
};

} // namespace kv::racecard
