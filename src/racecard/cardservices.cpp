#include "racecard/cardservices.h"

#include "race/timeanalysis.h"
#include "race/racepace.h"
#include "race/timeindex.h"
#include "records/field.h"
#include "records/recordfiles.h"

namespace kv::racecard {

DatabaseCardServices::DatabaseCardServices(const race::TimeAnalysis &time, const records::Folders &folders,
                                           records::RecordCache &cache, PredictFunction predict)
    : m_time(time), m_folders(folders), m_cache(cache), m_predict(std::move(predict))
{
}

void DatabaseCardServices::beginActivation()
{
    m_inActivation = true;
    m_timeFiles.clear();
}

void DatabaseCardServices::endActivation()
{
    m_inActivation = false;
    m_timeFiles.clear();
}

std::string_view DatabaseCardServices::timeFileLine(char kind, int year)
{
    const int slot = year * 2 + (kind == 'P' ? 1 : 0);
    auto it = m_timeFiles.find(slot);
    if (it == m_timeFiles.end())
        it = m_timeFiles
                 .emplace(slot, m_cache.lines(m_folders.dataFolder / "Time"
                                              / (std::string(1, kind) + std::to_string(year) + ".dat")))
                 .first;
    const records::SharedLines &lines = it->second;
    return lines && !lines->empty() ? lines->front() : std::string_view();
}

int DatabaseCardServices::trackVariant(int year, std::string_view search)
{
    if (!m_inActivation)
        return m_time.ReadTrackVariant(year, search);
    std::string_view line = timeFileLine('T', year);
    return line.empty() ? 0 : race::TrackVariantFromLine(line, search);
}

float DatabaseCardServices::FlatTimeIndex(std::string_view key)
{
    const int year = records::FieldInt(key, 1, 4);
    return race::FlatTimeIndexWith(key, [&](std::string_view search) { return trackVariant(year, search); });
}

float DatabaseCardServices::JumpTimeIndex(std::string_view key)
{
    const int year = records::FieldInt(key, 1, 4);
    return race::JumpTimeIndexWith(key, [&](std::string_view search) { return trackVariant(year, search); });
}

std::string DatabaseCardServices::ReadRacePace(std::string_view raceKey)
{
    // Only the ten central racecourses have pace files.
    if (!m_inActivation || records::FieldInt(raceKey, 9, 2, 11) >= 11)
        return m_time.ReadRacePace(raceKey);
    std::string_view line = timeFileLine('P', records::FieldInt(raceKey, 1, 4));
    return line.empty() ? std::string() : race::PaceRecordFromPaceLine(line, raceKey);
}

records::StringList DatabaseCardServices::ReadTimeSeriesOdds(std::string_view raceKey)
{
    auto path = records::RealtimeFilePath(m_folders.realtimeFolder, "O1", true, raceKey);
    if (path.empty())
        return {};
    auto lines = m_cache.lines(path);
    return lines ? lines->strings() : records::StringList{};
}

bool DatabaseCardServices::PredictRace(const PredictionInput &input,
                                       prediction::TYosouArray &records,
                                       std::array<std::int32_t, kBetBlockSize> &bets)
{
    return m_predict ? m_predict(input, records, bets) : false;
}

} // namespace kv::racecard
