#include "lists/checkfiles.h"

#include <algorithm>

#include "lists/racecheckcontext.h"
#include "race/racepace.h"
#include "race/timeindex.h"
#include "records/field.h"
#include "records/jv_krs.h"
#include "records/jv_se.h"
#include "records/jv_um.h"
#include "records/recordfiles.h"
#include "records/sortedlines.h"

namespace kv::lists {

namespace {

// The horses are kept in two generations of this many races each (together one to two years of
// them: the check walks a year's months in order, so a horse's next race mostly comes within
// a year, and a horse of the year before is mostly still running). A horse found in the older generation moves to the newer; the older goes when the newer
// is full, with the records of the horses not lent since.
constexpr std::uint64_t kGenerationRaces = 3000;

template <class Map, class Key>
typename Map::mapped_type &FindOrAdd(Map &newer, Map &older, const Key &key)
{
    if (const auto found = newer.find(key); found != newer.end())
        return found->second;
    if (auto node = older.extract(key))
        return newer.insert(std::move(node)).position->second;
    return newer[key];
}

// Eight characters read as one big-endian number: numbers compare as the texts do.
std::uint64_t TextOrder(std::string_view text)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i)
        value = value << 8 | static_cast<unsigned char>(i < text.size() ? text[i] : '\0');
    return value;
}

// A horse id of ten digits as a number, or ~0 for any other id.
std::uint64_t IdNumber(std::string_view id)
{
    if (id.size() != 10)
        return ~std::uint64_t{0};
    std::uint64_t value = 0;
    for (const char c : id) {
        if (c < '0' || c > '9')
            return ~std::uint64_t{0};
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

} // namespace

CheckFiles::LineRuns CheckFiles::IndexRuns(const records::RecordCache::Lines &lines, std::size_t pos,
                                           std::size_t len)
{
    LineRuns runs;
    runs.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        ++runs.try_emplace(records::FieldView(lines[i], pos, len), i, 0).first->second.second;
    return runs;
}

CheckFiles::HorseRecords::HorseRecords() = default;
CheckFiles::HorseRecords::~HorseRecords() = default;
CheckFiles::HorseRecords::HorseRecords(HorseRecords &&) noexcept = default;
CheckFiles::HorseRecords &CheckFiles::HorseRecords::operator=(HorseRecords &&) noexcept = default;
CheckFiles::~CheckFiles() = default;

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

CheckFiles::HorseFile *CheckFiles::horseFile(std::string_view kind, std::string_view horseId)
{
    const int year = race::KeyNumber(horseId, 1, 4);
    const int slot = (kind == "UM" ? 0 : 1) + 2 * (year < 1977 ? 0 : year * 10 + race::KeyNumber(horseId, 8, 1));
    auto found = m_horseFiles.find(slot);
    if (found == m_horseFiles.end()) {
        HorseFile file;
        const std::filesystem::path path = records::DataFilePath(m_dataFolder, kind, horseId);
        if (!path.empty())
            file.lines = m_cache.lines(path);
        // The horse id stands at 3 in a UM line and at 1 in a KRS line; a file is sorted by it.
        if (file.lines)
            file.runs = IndexRuns(*file.lines, kind == "UM" ? 3 : 1, 10);
        found = m_horseFiles.emplace(slot, std::move(file)).first;
    }
    return found->second.lines ? &found->second : nullptr;
}

std::span<const std::string_view> CheckFiles::raceLines(RaceFile &held, std::string_view kind,
                                                       std::string_view raceKey)
{
    std::filesystem::path path = records::DataFilePath(m_dataFolder, kind, raceKey);
    if (path.empty())
        return {};
    if (path != held.path) {
        held = RaceFile{};
        held.path = std::move(path);
        held.lines = m_cache.lines(held.path);
        // The race key stands at 3; a file is sorted by it.
        if (held.lines)
            held.runs = IndexRuns(*held.lines, 3, 16);
    }
    if (!held.lines || raceKey.size() != 16)
        return {};
    const auto run = held.runs.find(raceKey);
    if (run == held.runs.end())
        return {};
    m_views.clear();
    for (std::size_t i = 0; i < run->second.second; ++i)
        m_views.push_back((*held.lines)[run->second.first + i]);
    return m_views;
}

records::RaceHorseList CheckFiles::raceRunners(std::string_view raceKey)
{
    return records::RecordReaders::ReadRaceHorsesOf(raceLines(m_runnerFile, "SE", raceKey), false);
}

std::string_view CheckFiles::payoutLine(std::string_view raceKey)
{
    const std::span<const std::string_view> lines = raceLines(m_payoutFile, "HR", raceKey);
    return lines.empty() ? std::string_view() : lines.front();
}

CheckFiles::HorseRecords &CheckFiles::horseRecords(std::string_view horseId)
{
    const std::uint64_t number = IdNumber(horseId);
    HorseRecords &records = number != ~std::uint64_t{0}
                                ? FindOrAdd(m_horses[0], m_horses[1], number)
                                : FindOrAdd(m_otherHorses[0], m_otherHorses[1], std::string(horseId));
    if (!records.horseRead) {
        records.horseRead = true;
        // The horse's UM lines are those ReadRecordLines gives for its id: one is needed.
        if (const HorseFile *file = horseFile("UM", horseId)) {
            const auto run = file->runs.find(horseId.substr(0, 10));
            if (run != file->runs.end() && run->second.second == 1) {
                const std::string_view line = (*file->lines)[run->second.first];
                if (records::FieldView(line, 3, 10) == horseId)
                    records.horseLine = line;
            }
        }
    }
    return records;
}

void CheckFiles::readRuns(HorseRecords &records, std::string_view horseId)
{
    records.runsRead = true;
    HorseFile *file = horseFile("KRS", horseId);
    if (!file)
        return;
    const auto found = file->runs.find(horseId.substr(0, 10));
    if (found == file->runs.end())
        return;
    records.runFile = file;
    records.firstRun = found->second.first;
    const auto count = static_cast<std::uint32_t>(found->second.second);
    const records::RecordCache::Lines &lines = *file->lines;
    std::vector<std::string_view> &views = m_views;
    views.clear();
    for (std::uint32_t i = 0; i < count; ++i)
        views.push_back(lines[records.firstRun + i]);
    const auto lineAt = [&](std::uint32_t i) { return views[i]; };
    const std::size_t krsLength = static_cast<std::size_t>(records::RecordLength("KRS"));
    records.order.resize(count);
    records.runs.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string_view line = lineAt(i);
        if (line.size() != krsLength)
            records.runsSound = false;
        HorseRecords::Run &run = records.order[i];
        run.date = TextOrder(line.substr(10, 8));
        run.line = i;
        // A run shares its rating with the first line of its key (horse id and race key).
        run.ratingLine = static_cast<std::uint32_t>(records.firstRun + i);
        for (std::uint32_t j = 0; j < i; ++j) {
            if (lineAt(j).substr(0, 26) == line.substr(0, 26)) {
                run.ratingLine = static_cast<std::uint32_t>(records.firstRun + j);
                break;
            }
        }
    }
    const auto before = [&](const HorseRecords::Run &a, const HorseRecords::Run &b) {
        return records::CompareKRSRaceKey(lineAt(a.line), lineAt(b.line)) < 0;
    };
    if (!std::is_sorted(records.order.begin(), records.order.end(), before))
        std::stable_sort(records.order.begin(), records.order.end(), before);
    if (file->rated.empty())
        file->rated.resize(lines.size());
}

bool CheckFiles::lendHorses(RaceCheckContext &context, int count)
{
    ++m_race;
    // The slots keep their room from race to race.
    m_lent.resize(static_cast<std::size_t>(count));
    for (LentSlot &slot : m_lent) {
        slot.horseOf = nullptr;
        slot.runsOf = nullptr;
        slot.runs.clear();
    }
    context.lender = this;
    const records::RaceHorseList &runners = *context.runners;
    for (int i = 0; i < count; ++i) {
        const auto s = static_cast<std::size_t>(i);
        HorseRecords &records = horseRecords(runners[s]->horseId);
        // A horse entered twice: its record went to the first of its runners.
        if (records.horseLine.empty() || records.lentIn == m_race)
            return false;
        records.lentIn = m_race;
        if (!records.horse)
            records.horse = std::make_unique<records::JV_UM>(records.horseLine, true);
        context.horses[s] = std::move(records.horse);
        m_lent[s].horseOf = &records;
    }
    return true;
}

bool CheckFiles::lendPastRuns(RaceCheckContext &context, int count, std::string_view raceDate,
                              std::vector<RatedRun *> &flatRatings)
{
    // A past run is dated before the race: its eight characters of date sort before the race's.
    const std::uint64_t date = TextOrder(raceDate.substr(0, 8));
    flatRatings.clear();
    for (int i = 0; i < count; ++i) {
        HorseRecords &records = *m_lent[static_cast<std::size_t>(i)].horseOf;
        if (!records.runsRead)
            readRuns(records, (*context.runners)[static_cast<std::size_t>(i)]->horseId);
        if (!records.runsSound)
            return false;
    }
    for (int i = 0; i < count; ++i) {
        const auto s = static_cast<std::size_t>(i);
        HorseRecords &records = *m_lent[s].horseOf;
        LentSlot &lent = m_lent[s];
        lent.runsOf = &records;
        records::HistoryList &list = context.histories[s].emplace();
        if (!records.runFile)
            continue;
        list.reserve(records.order.size());
        const records::RecordCache::Lines &lines = *records.runFile->lines;
        for (auto it = records.order.rbegin(); it != records.order.rend(); ++it) {
            if (it->date >= date)
                continue;
            auto &run = records.runs[it->line];
            if (!run)
                run = std::make_unique<records::JV_KRS>(lines[records.firstRun + it->line], true);
            list.push_back(std::move(run));
            lent.runs.push_back(it->line);
            flatRatings.push_back(&records.runFile->rated[it->ratingLine]);
        }
    }
    return true;
}

void CheckFiles::takeBack(RaceCheckContext &context)
{
    if (context.lender != this)
        return;
    context.lender = nullptr;
    for (std::size_t s = 0; s < m_lent.size(); ++s) {
        LentSlot &lent = m_lent[s];
        if (lent.horseOf && context.horses[s])
            lent.horseOf->horse = std::move(context.horses[s]);
        if (lent.runsOf && context.histories[s]) {
            records::HistoryList &list = *context.histories[s];
            for (std::size_t k = 0; k < lent.runs.size() && k < list.size(); ++k)
                lent.runsOf->runs[lent.runs[k]] = std::move(list[k]);
        }
    }
    for (LentSlot &slot : m_lent) {
        slot.horseOf = nullptr;
        slot.runsOf = nullptr;
        slot.runs.clear();
    }
    if (m_race - m_generationStart >= kGenerationRaces)
        letGoOfOldHorses();
}

void CheckFiles::letGoOfOldHorses()
{
    m_generationStart = m_race;
    m_horses[1] = std::move(m_horses[0]);
    m_horses[0].clear();
    m_otherHorses[1] = std::move(m_otherHorses[0]);
    m_otherHorses[0].clear();
}

} // namespace kv::lists
