#include "lists/racefiles.h"

#include "platform/text/fixedtext.h"
#include "race/racepace.h"
#include "records/jv_hr.h"
#include "records/recordfiles.h"
#include "records/sortedlines.h"

namespace kv::lists {

RaceFiles::RaceFiles(records::RecordCache &cache, std::filesystem::path dataFolder)
    : m_cache(cache), m_dataFolder(std::move(dataFolder))
{
}

const records::IndexedLines *RaceFiles::load(Loaded &slot, const std::filesystem::path &path)
{
    if (path.native() != slot.path.native()) {
        slot.path = path;
        slot.lines = m_cache.lines(path);
    }
    return slot.lines.get();
}

records::RaceHorseList RaceFiles::runners(std::string_view raceKey)
{
    const records::IndexedLines *lines = load(m_se, records::DataFilePath(m_dataFolder, "SE", raceKey));
    if (!lines)
        return {};
    return records::RecordReaders::ReadRaceHorsesFrom(*lines, raceKey, false);
}

std::vector<std::string_view> RaceFiles::runnerLines(std::string_view raceKey)
{
    const records::IndexedLines *lines = load(m_se, records::DataFilePath(m_dataFolder, "SE", raceKey));
    if (!lines)
        return {};
    return records::FindRunByKey(*lines, raceKey, 3);
}

std::unique_ptr<records::JV_HR> RaceFiles::payout(std::string_view raceKey)
{
    const records::IndexedLines *lines = load(m_hr, records::DataFilePath(m_dataFolder, "HR", raceKey));
    if (!lines)
        return nullptr;
    const int i = records::FindFirstByKey(*lines, raceKey, 3);
    if (i < 0)
        return nullptr;
    auto payout = std::make_unique<records::JV_HR>((*lines)[static_cast<std::size_t>(i)], true);
    if (!payout->Valid)
        return nullptr;
    return payout;
}

int RaceFiles::paceClass(std::string_view raceKey)
{
    // Only the ten central racecourses have pace records.
    if (text::TextToIntDef(text::FieldView(raceKey, 9, 2), 11) >= 11)
        return -1;
    const std::filesystem::path path =
        m_dataFolder / "Time" / ("P" + std::string(text::FieldView(raceKey, 1, 4)) + ".dat");
    const bool newFile = path.native() != m_pace.path.native();
    const records::IndexedLines *lines = load(m_pace, path);
    if (!lines || lines->empty())
        return -1;
    if (newFile)
        m_paceBlocks = race::TimeFileBlocks(lines->front(), race::kPaceBlockLength);
    const std::string pace = race::PaceRecordFromBlocks(m_paceBlocks, raceKey);
    return !pace.empty() && pace[0] >= '0' && pace[0] <= '8' ? pace[0] - '0' : -1;
}

} // namespace kv::lists
