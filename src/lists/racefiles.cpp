#include "lists/racefiles.h"

#include "platform/text/fixedtext.h"
#include "race/racepace.h"
#include "records/jv_hr.h"
#include "records/keycompare.h"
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
        slot.from = std::string_view::npos;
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

std::vector<std::string_view> RaceFiles::runFor(Loaded &slot, const char *kind, std::string_view raceKey)
{
    const records::IndexedLines *lines = loadFor(slot, kind, raceKey);
    if (!lines)
        return {};
    // Races come in key order: each one's lines are found by walking the file on from where the
    // last one's ended, or by halving its bytes when they lie farther on; neither makes a line
    // index of the whole month.
    if (raceKey.size() != slot.lastKey.size() || records::CompareKeyText(slot.lastKey, raceKey) >= 0)
        slot.from = std::string_view::npos;
    slot.lastKey.assign(raceKey);
    return records::FindRunByKeyFrom(*lines, raceKey, 3, slot.from);
}

std::vector<std::string_view> RaceFiles::raceLines(std::string_view raceKey)
{
    return runFor(m_ra, "RA", raceKey);
}

std::vector<std::string_view> RaceFiles::runnerLines(std::string_view raceKey)
{
    return runFor(m_se, "SE", raceKey);
}

std::string_view RaceFiles::payoutLine(std::string_view raceKey)
{
    // Found by walking the month's lines as the runners are: the first lookup by line number
    // would make the index of the whole file, for which the other threads reading it wait.
    const std::vector<std::string_view> lines = runFor(m_hr, "HR", raceKey);
    return lines.empty() ? std::string_view() : lines.front();
}

std::unique_ptr<records::JV_HR> RaceFiles::payout(std::string_view raceKey)
{
    const std::string_view line = payoutLine(raceKey);
    if (line.empty())
        return nullptr;
    auto payout = std::make_unique<records::JV_HR>(line, true);
    if (!payout->Valid)
        return nullptr;
    return payout;
}

int RaceFiles::paceClass(std::string_view raceKey)
{
    // Only the ten central racecourses have pace records.
    if (text::TextToIntDef(text::FieldView(raceKey, 9, 2), 11) >= 11)
        return -1;
    // One file a year: a race of the year looked up last needs no new name.
    const std::string_view year = text::FieldView(raceKey, 1, 4);
    const bool newYear = !m_pace.named || m_pace.day != year;
    bool newFile = false;
    if (newYear) {
        const std::filesystem::path path = m_dataFolder / "Time" / ("P" + std::string(year) + ".dat");
        newFile = path.native() != m_pace.path.native();
        load(m_pace, path);
        m_pace.day = year;
        m_pace.named = true;
    }
    const records::IndexedLines *lines = m_pace.lines.get();
    if (!lines || lines->empty())
        return -1;
    if (newFile)
        m_paceBlocks = race::TimeFileBlocks(lines->front(), race::kPaceBlockLength);
    const std::string pace = race::PaceRecordFromBlocks(m_paceBlocks, raceKey);
    return !pace.empty() && pace[0] >= '0' && pace[0] <= '8' ? pace[0] - '0' : -1;
}

} // namespace kv::lists
