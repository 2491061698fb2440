#include "lists/checkfiles.h"

#include "race/racepace.h"
#include "race/timeindex.h"
#include "records/field.h"
#include "records/recordfiles.h"

namespace kv::lists {

CheckFiles::CheckFiles(std::filesystem::path dataFolder, records::RecordCache &cache)
    : m_dataFolder(std::move(dataFolder)), m_timeFolder(m_dataFolder / "Time"), m_cache(cache)
{
}

const race::TimeFileBlocks *CheckFiles::timeFile(char kind, int year)
{
    const int slot = year * 2 + (kind == 'P' ? 1 : 0);
    auto found = m_timeFiles.find(slot);
    if (found == m_timeFiles.end()) {
        TimeFile held;
        held.lines = m_cache.lines(m_timeFolder / (std::string(1, kind) + std::to_string(year) + ".dat"));
        if (held.lines && !held.lines->empty())
            held.blocks = race::TimeFileBlocks(held.lines->front(),
                                               kind == 'P' ? race::kPaceBlockLength : race::kVariantBlockLength);
        found = m_timeFiles.emplace(slot, std::move(held)).first;
    }
    const TimeFile &held = found->second;
    return held.lines && !held.lines->empty() ? &held.blocks : nullptr;
}

int CheckFiles::variant(int year, std::string_view search)
{
    const race::TimeFileBlocks *blocks = timeFile('T', year);
    return blocks ? race::TrackVariantFromBlocks(*blocks, search) : 0;
}

float CheckFiles::FlatTimeIndex(std::string_view key)
{
    const int year = race::KeyNumber(key, 1, 4);
    return race::FlatTimeIndexWith(key, [&](std::string_view search) { return variant(year, search); });
}

float CheckFiles::JumpTimeIndex(std::string_view key)
{
    const int year = race::KeyNumber(key, 1, 4);
    return race::JumpTimeIndexWith(key, [&](std::string_view search) { return variant(year, search); });
}

std::string CheckFiles::ReadRacePace(std::string_view raceKey)
{
    // Only the ten central racecourses have pace files.
    if (race::KeyNumber(raceKey, 9, 2, 11) >= 11)
        return {};
    const race::TimeFileBlocks *blocks = timeFile('P', race::KeyNumber(raceKey, 1, 4));
    return blocks ? race::PaceRecordFromBlocks(*blocks, raceKey) : std::string();
}

const CheckFiles::HorseFile *CheckFiles::horseFile(std::string_view kind, std::string_view horseId)
{
    const int year = race::KeyNumber(horseId, 1, 4);
    const int slot = (kind == "UM" ? 0 : 1) + 2 * (year < 1977 ? 0 : year * 10 + race::KeyNumber(horseId, 8, 1));
    auto found = m_horseFiles.find(slot);
    if (found == m_horseFiles.end()) {
        HorseFile file;
        const std::filesystem::path path = records::DataFilePath(m_dataFolder, kind, horseId);
        if (!path.empty())
            file.lines = m_cache.lines(path);
        if (file.lines) {
            // The horse id stands at 3 in a UM line and at 1 in a KRS line; a file is sorted by it.
            const std::size_t pos = kind == "UM" ? 3 : 1;
            const records::RecordCache::Lines &lines = *file.lines;
            file.runs.reserve(lines.size());
            for (std::size_t i = 0; i < lines.size(); ++i) {
                auto [run, added] = file.runs.try_emplace(records::FieldView(lines[i], pos, 10), i, 0);
                ++run->second.second;
                (void)added;
            }
        }
        found = m_horseFiles.emplace(slot, std::move(file)).first;
    }
    return found->second.lines ? &found->second : nullptr;
}

const CheckFiles::RatedRun *CheckFiles::ratedRun(const char *line) const
{
    const auto found = m_rated.find(line);
    return found == m_rated.end() ? nullptr : &found->second;
}

void CheckFiles::appendHorseLines(std::string_view kind, const records::StringList &horseIds,
                                  std::vector<std::string_view> &out)
{
    for (const std::string &id : horseIds) {
        const HorseFile *file = horseFile(kind, id);
        if (!file)
            continue;
        const auto run = file->runs.find(std::string_view(id).substr(0, 10));
        if (run == file->runs.end())
            continue;
        for (std::size_t i = 0; i < run->second.second; ++i)
            out.push_back((*file->lines)[run->second.first + i]);
    }
}

} // namespace kv::lists
