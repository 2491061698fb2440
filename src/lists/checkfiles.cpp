#include "lists/checktimefiles.h"

#include "race/racepace.h"
#include "race/timeindex.h"

namespace kv::lists {

CheckTimeFiles::CheckTimeFiles(std::filesystem::path dataFolder, records::RecordCache &cache)
    : m_timeFolder(std::move(dataFolder) / "Time"), m_cache(cache)
{
}

const race::TimeFileBlocks *CheckTimeFiles::file(char kind, int year)
{
    const int slot = year * 2 + (kind == 'P' ? 1 : 0);
    auto found = m_files.find(slot);
    if (found == m_files.end()) {
        Held held;
        held.lines = m_cache.lines(m_timeFolder / (std::string(1, kind) + std::to_string(year) + ".dat"));
        if (held.lines && !held.lines->empty())
            held.blocks = race::TimeFileBlocks(held.lines->front(),
                                               kind == 'P' ? race::kPaceBlockLength : race::kVariantBlockLength);
        found = m_files.emplace(slot, std::move(held)).first;
    }
    const Held &held = found->second;
    return held.lines && !held.lines->empty() ? &held.blocks : nullptr;
}

int CheckTimeFiles::variant(int year, std::string_view search)
{
    const race::TimeFileBlocks *blocks = file('T', year);
    return blocks ? race::TrackVariantFromBlocks(*blocks, search) : 0;
}

float CheckTimeFiles::FlatTimeIndex(std::string_view key)
{
    const int year = race::KeyNumber(key, 1, 4);
    return race::FlatTimeIndexWith(key, [&](std::string_view search) { return variant(year, search); });
}

float CheckTimeFiles::JumpTimeIndex(std::string_view key)
{
    const int year = race::KeyNumber(key, 1, 4);
    return race::JumpTimeIndexWith(key, [&](std::string_view search) { return variant(year, search); });
}

std::string CheckTimeFiles::ReadRacePace(std::string_view raceKey)
{
    // Only the ten central racecourses have pace files.
    if (race::KeyNumber(raceKey, 9, 2, 11) >= 11)
        return {};
    const race::TimeFileBlocks *blocks = file('P', race::KeyNumber(raceKey, 1, 4));
    return blocks ? race::PaceRecordFromBlocks(*blocks, raceKey) : std::string();
}

} // namespace kv::lists
