/*
 * Answers the card's questions for time indexes, race paces, odds snapshots and predictions.
 * Between beginActivation and endActivation, variants and paces come from time files kept cut into
 * blocks; outside that span the calls go to TimeAnalysis. timeFile holds one entry per kind and
 * year and checks it against the record cache once per activation.
 */
#include "racecard/cardservices.h"

#include "race/timeanalysis.h"
#include "race/racepace.h"
#include "race/timefileblocks.h"
#include "race/timeindex.h"
#include "records/field.h"
#include "records/recordfiles.h"

namespace kv::racecard {

DatabaseCardServices::DatabaseCardServices(const race::TimeAnalysis &time, const records::Folders &folders,
                                           records::RecordCache &cache, PredictFunction predict)
    : m_time(time), m_folders(folders), m_cache(cache), m_predict(std::move(predict))
{
}

// The new count makes each held file out of date, so its first use in this activation asks the
// cache again.
void DatabaseCardServices::beginActivation()
{
    m_inActivation = true;
    ++m_activation;
}

void DatabaseCardServices::endActivation()
{
    m_inActivation = false;
}

const race::TimeFileBlocks *DatabaseCardServices::timeFile(char kind, int year)
{
    // Gives each kind and year its own key: 2023 is 4046 for 'T' and 4047 for 'P'.
    const int slot = year * 2 + (kind == 'P' ? 1 : 0);
    // A horse's runs of one year come one after another: mostly the last file is asked again.
    if (m_last == nullptr || m_lastSlot != slot) {
        // The pointer is kept between calls, so m_timeFiles must not move its entries when it
        // grows.
        m_last = &m_timeFiles[slot];
        m_lastSlot = slot;
    }
    HeldTimeFile &held = *m_last;
    if (held.activation != m_activation) {
        // Once per activation the cache is asked again: a file changed since keeps no stale index.
        held.activation = m_activation;
        // The database root can move when the downloader has built it anew.
        if (held.root != m_folders.dataFolder.native()) {
            if (m_timeFolderRoot != m_folders.dataFolder.native()) {
                m_timeFolderRoot = m_folders.dataFolder.native();
                m_timeFolder = m_folders.dataFolder / "Time";
            }
            held.root = m_timeFolderRoot;
            // Kind 'T' and year 2023 give "T2023.dat" in the Time folder.
            held.path = m_timeFolder / (std::string(1, kind) + std::to_string(year) + ".dat");
        }
        records::SharedLines lines = m_cache.lines(held.path);
        // The blocks are cut again just when the cache hands out other lines; lines and blocks
        // must change together.
        if (lines != held.lines) {
            held.lines = std::move(lines);
            held.blocks = held.lines && !held.lines->empty()
                              ? race::TimeFileBlocks(held.lines->front(), kind == 'P' ? race::kPaceBlockLength
                                                                                      : race::kVariantBlockLength)
                              : race::TimeFileBlocks();
        }
    }
    // Null stands for a missing or empty file; the callers turn it into 0 or an empty text.
    return held.lines && !held.lines->empty() ? &held.blocks : nullptr;
}

int DatabaseCardServices::trackVariant(int year, std::string_view search)
{
    if (!m_inActivation)
        return m_time.ReadTrackVariant(year, search);
    const race::TimeFileBlocks *blocks = timeFile('T', year);
    return blocks ? race::TrackVariantFromBlocks(*blocks, search) : 0;
}

float DatabaseCardServices::FlatTimeIndex(std::string_view key)
{
    const int year = race::KeyNumber(key, 1, 4);
    // The year comes from the key, not from the search text, so all lookups for one key use the
    // same year's file.
    return race::FlatTimeIndexWith(key, [&](std::string_view search) { return trackVariant(year, search); });
}

float DatabaseCardServices::JumpTimeIndex(std::string_view key)
{
    const int year = race::KeyNumber(key, 1, 4);
    return race::JumpTimeIndexWith(key, [&](std::string_view search) { return trackVariant(year, search); });
}

std::string DatabaseCardServices::ReadRacePace(std::string_view raceKey)
{
    // Only the ten central racecourses have pace files.
    if (!m_inActivation || race::KeyNumber(raceKey, 9, 2, 11) >= 11)
        return m_time.ReadRacePace(raceKey);
    const race::TimeFileBlocks *blocks = timeFile('P', race::KeyNumber(raceKey, 1, 4));
    return blocks ? race::PaceRecordFromBlocks(*blocks, raceKey) : std::string();
}

records::StringList DatabaseCardServices::ReadTimeSeriesOdds(std::string_view raceKey)
{
    auto path = records::RealtimeFilePath(m_folders.realtimeFolder, "O1", true, raceKey);
    // No path means no snapshots, and the cache is not asked.
    if (path.empty())
        return {};
    auto lines = m_cache.lines(path);
    return lines ? lines->strings() : records::StringList{};
}

bool DatabaseCardServices::PredictRace(const PredictionInput &input,
                                       prediction::TYosouArray &records,
                                       std::array<std::int32_t, kBetBlockSize> &bets)
{
    // Without a predict function the records and bets stay untouched, and false makes
    // RunPrediction treat the race as not predicted.
    return m_predict ? m_predict(input, records, bets) : false;
}

} // namespace kv::racecard
