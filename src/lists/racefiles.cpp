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
        if (&slot == &m_se) {
            m_seLookups = 0;
            m_seHint = -1;
        } else if (&slot == &m_hr) {
            m_hrHint = -1;
        }
    }
    return slot.lines.get();
}

const records::IndexedLines *RaceFiles::loadFor(Loaded &slot, const char *kind, std::string_view raceKey)
{
    // A data file is named by the key's year, month and racecourse: a race of the same day and
    // racecourse as the last one needs no new name.
    const std::string_view day = text::FieldView(raceKey, 1, 10);
    if (slot.named && slot.day == day)
        return slot.lines.get();
    const records::IndexedLines *lines = load(slot, records::DataFilePath(m_dataFolder, kind, raceKey));
    slot.day = day;
    slot.named = true;
    return lines;
}

records::RaceHorseList RaceFiles::runners(std::string_view raceKey)
{
    const records::IndexedLines *lines = loadFor(m_se, "SE", raceKey);
    if (!lines)
        return {};
    return records::RecordReaders::ReadRaceHorsesFrom(*lines, raceKey, false);
}

std::vector<std::string_view> RaceFiles::runnerLines(std::string_view raceKey)
{
    const records::IndexedLines *lines = loadFor(m_se, "SE", raceKey);
    if (!lines)
        return {};
    // A few races of a month are found by halving the file's bytes, which touches few of its
    // pages; many are found faster through its line index, each from where the last one lay.
    constexpr int kIndexedAfter = 32;
    if (++m_seLookups < kIndexedAfter)
        return records::FindRunByKey(*lines, raceKey, 3);
    const int first = records::FindFirstByKeyFrom(*lines, raceKey, 3, m_seHint);
    std::vector<std::string_view> run;
    if (first < 0)
        return run;
    for (std::size_t i = static_cast<std::size_t>(first); i < lines->size(); ++i) {
        const std::string_view line = (*lines)[i];
        if (text::FieldView(line, 3, raceKey.size()) != raceKey)
            break;
        run.push_back(line);
        m_seHint = static_cast<int>(i);
    }
    return run;
}

std::unique_ptr<records::JV_HR> RaceFiles::payout(std::string_view raceKey)
{
    const records::IndexedLines *lines = loadFor(m_hr, "HR", raceKey);
    if (!lines)
        return nullptr;
    const int i = records::FindFirstByKeyFrom(*lines, raceKey, 3, m_hrHint);
    if (i < 0)
        return nullptr;
    m_hrHint = i;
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
