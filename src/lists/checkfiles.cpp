/*
 * Answers the prediction check's reads from files that are loaded and indexed on first use. Year
 * and horse files live in OnceTable slots, filled through call_once and never dropped; month files
 * live in a map under m_monthMutex, which releaseMonths empties. A lookup finds the slot, then the
 * run of lines for its key, and hands out views or parsed records. The index keys are views into
 * the held lines, so an index must not outlive them. Missing files are remembered too, as null
 * lines, and not asked for again.
 */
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

// Eight characters read as one big-endian number: numbers compare as the texts do.
std::uint64_t TextOrder(std::string_view text)
{
    // The cast matters: a negative char would spread its sign over the bytes already gathered.
    // Text shorter than eight characters is filled with zero bytes and so sorts before longer text
    // that begins with it.
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i)
        value = value << 8 | static_cast<unsigned char>(i < text.size() ? text[i] : '\0');
    return value;
}

// The time files of the years 1900 to 2199 and the horse files of the birth years 1977 to 2226
// are found without a lock.
constexpr int kFirstTimeSlot = 1900 * 2;
// Two slots a year, the even one for the variant file and the odd one for the pace file.
constexpr int kTimeSlots = 300 * 2;
constexpr int kFirstHorseSlot = 2 * 1977 * 10;
constexpr int kHorseSlots = 2 * 250 * 10;

// A horse id of ten digits as a number, or ~0 for any other id.
std::uint64_t IdNumber(std::string_view id)
{
    // The fixed length keeps leading zeros from making two ids equal, and ten digits stay below
    // 10,000,000,000, so ~0 can never be a real id.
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

// Ids are split between the two maps by the same IdNumber test that horseFile uses to fill them;
// the two places must agree or entries are missed. Characters after the tenth are ignored here.
const std::pair<std::size_t, std::size_t> *CheckFiles::HorseFile::find(std::string_view horseId) const
{
    const std::string_view id = horseId.substr(0, 10);
    if (const std::uint64_t number = IdNumber(id); number != ~std::uint64_t{0}) {
        const auto found = numbered.find(number);
        return found == numbered.end() ? nullptr : &found->second;
    }
    const auto found = others.find(id);
    return found == others.end() ? nullptr : &found->second;
}

template <class Value>
CheckFiles::OnceTable<Value>::OnceTable(int first, int count)
    : m_first(first), m_count(count), m_slots(std::make_unique<Slot[]>(static_cast<std::size_t>(count)))
{
}

template <class Value>
template <class Make>
const Value &CheckFiles::OnceTable<Value>::get(int key, Make &&make)
{
    Slot *slot = nullptr;
    if (key >= m_first && key - m_first < m_count) {
        slot = &m_slots[static_cast<std::size_t>(key - m_first)];
    } else {
        // The lock covers only finding or making the slot. It is released before the value is
        // made, so a slow file does not hold up other keys.
        const std::lock_guard lock(m_mutex);
        std::unique_ptr<Slot> &other = m_others[key];
        if (!other)
            other = std::make_unique<Slot>();
        slot = other.get();
    }
    // If make throws, the flag stays unset and the next caller tries again; otherwise later
    // callers just read the finished value.
    std::call_once(slot->made, [&] { make(slot->value); });
    return slot->value;
}

CheckFiles::LineRuns CheckFiles::IndexRuns(const records::RecordCache::Lines &lines, std::size_t pos,
                                           std::size_t len)
{
    LineRuns runs;
    runs.reserve(lines.size());
    // The first line of a key stores {i, 0} and every line adds one, so the keys A, A, B give A
    // {0, 2} and B {2, 1}. Equal keys must stand together, as a run is only a start and a count.
    for (std::size_t i = 0; i < lines.size(); ++i)
        ++runs.try_emplace(records::FieldView(lines[i], pos, len), i, 0).first->second.second;
    return runs;
}

CheckFiles::~CheckFiles() = default;

// m_timeFolder is built from m_dataFolder, not from the moved-from parameter, so m_dataFolder has
// to stay declared first. Nothing is read yet.
CheckFiles::CheckFiles(std::filesystem::path dataFolder, records::RecordCache &cache)
    : m_dataFolder(std::move(dataFolder)), m_timeFolder(m_dataFolder / "Time"), m_cache(cache),
      m_timeFiles(kFirstTimeSlot, kTimeSlots), m_horseFiles(kFirstHorseSlot, kHorseSlots)
{
}

const race::TimeFileBlocks *CheckFiles::timeFile(char kind, int year)
{
    const TimeFile &held = m_timeFiles.get(year * 2 + (kind == 'P' ? 1 : 0), [&](TimeFile &made) {
        made.lines = m_cache.lines(m_timeFolder / (std::string(1, kind) + std::to_string(year) + ".dat"));
        if (made.lines && !made.lines->empty())
            made.blocks = race::TimeFileBlocks(made.lines->front(),
                                               kind == 'P' ? race::kPaceBlockLength : race::kVariantBlockLength);
    });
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
    // For id 2019104567 the year is 2019 and the eighth digit 5, so its UM slot is 2 * 20195 =
    // 40390 and its KRS slot 40391. Years before 1977 give slot 0 or 1, which lie outside the
    // array and go through the locked map.
    const int slot = (kind == "UM" ? 0 : 1) + 2 * (year < 1977 ? 0 : year * 10 + race::KeyNumber(horseId, 8, 1));
    const HorseFile &file = m_horseFiles.get(slot, [&](HorseFile &made) {
        const std::filesystem::path path = records::DataFilePath(m_dataFolder, kind, horseId);
        if (!path.empty())
            made.lines = m_cache.lines(path);
        // The horse id stands at 3 in a UM line and at 1 in a KRS line; a file is sorted by it.
        if (!made.lines)
            return;
        const std::size_t pos = kind == "UM" ? 3 : 1;
        const records::RecordCache::Lines &lines = *made.lines;
        made.numbered.reserve(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view id = records::FieldView(lines[i], pos, 10);
            if (const std::uint64_t number = IdNumber(id); number != ~std::uint64_t{0})
                ++made.numbered.try_emplace(number, i, 0).first->second.second;
            else
                ++made.others.try_emplace(id, i, 0).first->second.second;
        }
    });
    return file.lines ? &file : nullptr;
}

std::vector<std::string_view> CheckFiles::raceLines(std::string_view kind, std::string_view raceKey)
{
    std::filesystem::path path = records::DataFilePath(m_dataFolder, kind, raceKey);
    if (path.empty() || raceKey.size() != 16)
        return {};
    const RaceFile *held = nullptr;
    {
        // Held while the file is loaded and indexed, so a second thread asking for the same month
        // waits and then finds it done.
        const std::lock_guard lock(m_monthMutex);
        std::unique_ptr<RaceFile> &file = m_raceFiles[path];
        if (!file) {
            file = std::make_unique<RaceFile>();
            file->lines = m_cache.lines(path);
            // The race key stands at 3; a file is sorted by it.
            if (file->lines)
                file->runs = IndexRuns(*file->lines, 3, 16);
        }
        // The entry sits behind a unique_ptr and is not changed once made, so it can be read after
        // the lock is gone, until releaseMonths.
        held = file.get();
    }
    if (!held->lines)
        return {};
    const auto run = held->runs.find(raceKey);
    if (run == held->runs.end())
        return {};
    std::vector<std::string_view> views;
    views.reserve(run->second.second);
    for (std::size_t i = 0; i < run->second.second; ++i)
        views.push_back((*held->lines)[run->second.first + i]);
    return views;
}

void CheckFiles::releaseMonths()
{
    const std::lock_guard lock(m_monthMutex);
    m_raceFiles.clear();
}

records::RaceHorseList CheckFiles::raceRunners(std::string_view raceKey)
{
    const std::vector<std::string_view> lines = raceLines("SE", raceKey);
    return records::RecordReaders::ReadRaceHorsesOf(lines, false);
}

std::string_view CheckFiles::payoutLine(std::string_view raceKey)
{
    const std::vector<std::string_view> lines = raceLines("HR", raceKey);
    return lines.empty() ? std::string_view() : lines.front();
}

bool CheckFiles::readHorses(RaceCheckContext &context, int count)
{
    const records::RaceHorseList &runners = *context.runners;
    for (int i = 0; i < count; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const std::string &horseId = runners[s]->horseId;
        // A horse entered twice: its record went to the first of its runners.
        for (std::size_t k = 0; k < s; ++k)
            if (runners[k]->horseId == horseId)
                return false;
        // The horse's UM lines are those ReadRecordLines gives for its id: one is needed.
        const HorseFile *file = horseFile("UM", horseId);
        if (!file)
            return false;
        const auto *run = file->find(horseId);
        if (!run || run->second != 1)
            return false;
        const std::string_view line = (*file->lines)[run->first];
        // find looks only at the first ten characters; comparing the whole id turns away a longer
        // one that merely begins alike.
        if (records::FieldView(line, 3, 10) != horseId)
            return false;
        context.horses[s] = std::make_unique<records::JV_UM>(line, true);
    }
    return true;
}

bool CheckFiles::readPastRuns(RaceCheckContext &context, int count, std::string_view raceDate)
{
    // A past run is dated before the race: its eight characters of date sort before the race's.
    const std::uint64_t date = TextOrder(raceDate.substr(0, 8));
    const std::size_t krsLength = static_cast<std::size_t>(records::RecordLength("KRS"));
    struct Run {
        std::uint64_t date;
        std::string_view line;
    };
    // The first pass gathers and orders the lines; context.histories is not touched before the
    // second, so a false return leaves it as it was.
    std::vector<std::vector<Run>> orders(static_cast<std::size_t>(count));
    // Every line of every horse is checked before any is parsed.
    for (int i = 0; i < count; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const std::string &horseId = (*context.runners)[s]->horseId;
        const HorseFile *file = horseFile("KRS", horseId);
        if (!file)
            continue;
        const auto *found = file->find(horseId);
        if (!found)
            continue;
        std::vector<Run> &order = orders[s];
        order.reserve(found->second);
        for (std::size_t k = 0; k < found->second; ++k) {
            const std::string_view line = (*file->lines)[found->first + k];
            // Checked first because the date is cut from fixed bytes, 10 to 17 counted from zero,
            // right after the horse id.
            if (line.size() != krsLength)
                return false;
            order.push_back({TextOrder(line.substr(10, 8)), line});
        }
        const auto before = [](const Run &a, const Run &b) { return records::CompareKRSRaceKey(a.line, b.line) < 0; };
        // The file is sorted by horse id, which says nothing about the order of one horse's races,
        // so that order is tested and sorted only when needed.
        if (!std::is_sorted(order.begin(), order.end(), before))
            std::stable_sort(order.begin(), order.end(), before);
    }
    for (int i = 0; i < count; ++i) {
        const auto s = static_cast<std::size_t>(i);
        // Set even for a horse without past runs, which gives an empty list rather than no list.
        records::HistoryList &list = context.histories[s].emplace();
        const std::vector<Run> &order = orders[s];
        list.reserve(order.size());
        // The lines are in ascending race order, so walking backwards yields the newest first.
        // Runs dated on the race day itself are dropped as well.
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (it->date < date)
                list.push_back(std::make_unique<records::JV_KRS>(it->line, true));
    }
    return true;
}

} // namespace kv::lists
