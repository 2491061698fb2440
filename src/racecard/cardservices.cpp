#include "racecard/cardservices.h"

#include "race/timeanalysis.h"
#include "records/recordfiles.h"

namespace kv::racecard {

DatabaseCardServices::DatabaseCardServices(const race::TimeAnalysis &time, const records::Folders &folders,
                                           records::RecordCache &cache, PredictFunction predict)
    : m_time(time), m_folders(folders), m_cache(cache), m_predict(std::move(predict))
{
}

float DatabaseCardServices::FlatTimeIndex(std::string_view key)
{
    return m_time.FlatTimeIndex(key);
}

float DatabaseCardServices::JumpTimeIndex(std::string_view key)
{
    return m_time.JumpTimeIndex(key);
}

std::string DatabaseCardServices::ReadRacePace(std::string_view raceKey)
{
    return m_time.ReadRacePace(raceKey);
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
