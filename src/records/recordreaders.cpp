/*
 * Turns a record kind and key into a file path, gets that file's lines through the shared cache,
 * and picks out the run of lines whose key column equals the key. The column starts at character
 * 3, after the two-character kind, or at 1 for KRS lines, which carry no kind. Results leave as
 * copied text, as views that travel with the files they point into, or as parsed runners in
 * display order. Where no path or file is found, the result is empty, so callers can't tell a
 * missing file from a missing record. Course records and whole race days add their own selection
 * rules on top of this lookup.
 */
#include "records/recordreaders.h"

#include <algorithm>

#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_ra.h"
#include "records/jv_rc.h"
#include "records/jv_se.h"
#include "records/keycompare.h"
#include "records/memopath.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::records {

namespace {

// Characters pos .. pos + key length - 1 of line equal key exactly.
bool ColumnEquals(std::string_view line, std::string_view key, int pos)
{
    return FieldView(line, static_cast<std::size_t>(pos), key.size()) == key;
}

// The run of lines from the first one of key on while their column equals it.
std::vector<std::string_view> RunOf(const IndexedLines &lines, std::string_view key, int pos)
{
    return FindRunByKey(lines, key, pos);
}

std::vector<std::string_view> RunOf(const StringList &lines, std::string_view key, int pos)
{
    // The views point into the strings of the list passed in, so that list must stay alive and
    // unchanged while the run is used.
    std::vector<std::string_view> run;
    int i = FindFirstByKey(lines, key, pos);
    if (i < 0)
        return run;
    // Equality is tested over the key's own length, so a shorter key, such as a date alone,
    // matches the lines of every race that begins with it.
    for (auto n = static_cast<std::size_t>(i); n < lines.size() && ColumnEquals(lines[n], key, pos); ++n)
        run.push_back(lines[n]);
    return run;
}

// Copies the run into strings, so the result outlives the caller's hold on the loaded file.
void AppendRun(const IndexedLines &lines, std::string_view key, int pos, StringList &out)
{
    for (const std::string_view line : FindRunByKey(lines, key, pos))
        out.emplace_back(line);
}

std::string FirstOfRun(const IndexedLines &lines, std::string_view key, int pos)
{
    const std::vector<std::string_view> run = FindRunByKey(lines, key, pos);
    return run.empty() ? std::string() : std::string(run.front());
}

bool IsFinalDivision(std::string_view division)
{
    // The division is a character, not a number: "A" and "B" count as final beside "7".
    return division == "7" || division == "A" || division == "B";
}

// By horse number once the draw is known, else by name.
std::vector<std::string_view> LinesInRunnerOrder(std::span<const std::string_view> raceLines, bool finalOnly)
{
    std::vector<std::string_view> collected;
    bool drawKnown = false;
    for (const std::string_view line : raceLines) {
        // The SE key fills characters 3 to 30, so 31 is the first character after it. Lines
        // skipped here also have no say in whether the draw is known.
        if (finalOnly && !IsFinalDivision(FieldView(line, 31, 1)))
            continue;
        collected.push_back(line);
        // Characters 29-30, the end of the SE key, hold the horse number. One number above zero is
        // enough to order the whole race by number.
        if (FieldInt(line, 29, 2) > 0)
            drawKnown = true;
    }
    const LineComparer compare = drawKnown ? CompareSEHorseNumber : CompareSEHorseName;
    const auto before = [compare](std::string_view a, std::string_view b) { return compare(a, b) < 0; };
    // A file's runners mostly lie in horse-number order already.
    if (!std::is_sorted(collected.begin(), collected.end(), before))
        std::stable_sort(collected.begin(), collected.end(), before);
    return collected;
}

RaceHorseList RunnersOfLines(std::span<const std::string_view> raceLines, bool finalOnly)
{
    RaceHorseList runners;
    for (const std::string_view line : LinesInRunnerOrder(raceLines, finalOnly)) {
        auto runner = std::make_unique<JV_SE>(line, true);
        // Lines that don't parse as valid are dropped, so the list can be shorter than the run it
        // came from.
        if (runner->Valid)
            runners.push_back(std::move(runner));
    }
    return runners;
}

template <class Lines>
RaceHorseList RunnersOfRace(const Lines &lines, std::string_view raceKey, bool finalOnly)
{
    return RunnersOfLines(RunOf(lines, raceKey, 3), finalOnly);
}

// A race of the day with results in the source: a valid race whose data division reads 3 to 7.
bool DayHasResults(const IndexedLines &raLines, std::string_view dayKey)
{
    for (const std::string_view line : FindRunByKey(raLines, dayKey, 3)) {
        JV_RA race(line, false);
        int division = TextToIntDef(race.dataDivision);
        if (race.Valid && division >= 3 && division <= 7)
            return true;
    }
    return false;
}

} // namespace

RecordReaders::RecordReaders(const Folders &folders, RecordCache &cache)
    : m_folders(folders), m_cache(cache)
{
}

SharedLines RecordReaders::load(const std::filesystem::path &path) const
{
    // An empty path means the kind or key has no file, so the cache is not asked.
    if (path.empty())
        return nullptr;
    return m_cache.lines(path);
}

std::string RecordReaders::ReadRecordLine(std::string_view kind, std::string_view key) const
{
    SharedLines lines = load(DataFilePath(m_folders.dataFolder, kind, key));
    if (!lines)
        return {};
    // The leading "1" or "2" of an HN key only chooses the sire or dam file, and the lines don't
    // hold it. It must stay on until the path is made, then go before the search; the min keeps an
    // empty key legal.
    if (kind == "HN")
        key.remove_prefix(std::min<std::size_t>(1, key.size()));
    return FirstOfRun(*lines, key, 3);
}

LineViews RecordReaders::readRunViews(std::string_view kind, const StringList &keys, int pos,
                                      std::size_t dropFirst) const
{
    // The views point into the loaded files, so both are returned together: out.files keeps the
    // text alive for as long as out.lines is used.
    LineViews out;
    std::filesystem::path loadedPath;
    // Where the last key's run ended in the file loaded last, while the keys ascend.
    std::size_t from = std::string_view::npos;
    std::string_view lastKey;
    for (const std::string &key : keys) {
        std::filesystem::path path = DataFilePath(m_folders.dataFolder, kind, key);
        if (path.empty())
            continue;
        // A missing file adds nothing; the file loaded last stays for the keys after it.
        if (path.native() != loadedPath.native()) {
            SharedLines next = load(path);
            if (!next)
                continue;
            out.files.push_back(std::move(next));
            loadedPath = std::move(path);
            // A position belongs to the file it was found in and means nothing in the next one.
            from = std::string_view::npos;
        }
        const std::string_view lookup = std::string_view(key).substr(std::min(dropFirst, key.size()));
        // The search may resume only for a key of equal length that is strictly greater than the
        // last. A repeated key therefore starts afresh and adds its run a second time.
        if (lastKey.size() != lookup.size() || CompareKeyText(lastKey, lookup) >= 0)
            from = std::string_view::npos;
        lastKey = lookup;
        const std::vector<std::string_view> run = FindRunByKeyFrom(*out.files.back(), lookup, pos, from);
        out.lines.insert(out.lines.end(), run.begin(), run.end());
    }
    return out;
}

StringList RecordReaders::readRuns(std::string_view kind, const StringList &keys, int pos,
                                   std::size_t dropFirst) const
{
    const LineViews views = readRunViews(kind, keys, pos, dropFirst);
    // The lines are copied while views still holds the files; the views alone could not be
    // returned.
    return StringList(views.lines.begin(), views.lines.end());
}

StringList RecordReaders::ReadRecordLines(std::string_view kind, const StringList &keys) const
{
    return readRuns(kind, keys, 3, kind == "HN" ? 1 : 0);
}

LineViews RecordReaders::ReadRecordLineViews(std::string_view kind, const StringList &keys) const
{
    return readRunViews(kind, keys, 3, kind == "HN" ? 1 : 0);
}

RaceHorseList RecordReaders::ReadRaceHorses(std::string_view raceKey, bool fromRealtime,
                                            bool beforeDraw) const
{
    std::filesystem::path path;
    // beforeDraw wins over fromRealtime, and its file doesn't depend on the race key; the key
    // still selects the lines within it.
    if (beforeDraw)
        path = m_folders.dataFolder / "SE" / "SEnn.dat";
    else if (fromRealtime)
        path = RealtimeFilePath(m_folders.realtimeFolder, "SE", false, raceKey);
    else
        path = DataFilePath(m_folders.dataFolder, "SE", raceKey);
    SharedLines lines = load(path);
    if (!lines)
        return {};
    return RunnersOfRace(*lines, raceKey, false);
}

RaceHorseList RecordReaders::ReadRaceHorsesFrom(const StringList &seLines, std::string_view raceKey,
                                                bool finalOnly)
{
    return RunnersOfRace(seLines, raceKey, finalOnly);
}

RaceHorseList RecordReaders::ReadRaceHorsesFrom(const IndexedLines &seLines, std::string_view raceKey,
                                                bool finalOnly)
{
    return RunnersOfRace(seLines, raceKey, finalOnly);
}

RaceHorseList RecordReaders::ReadRaceHorsesOf(std::span<const std::string_view> raceLines, bool finalOnly)
{
    // The lines must already belong to one race, as no key is tested here.
    return RunnersOfLines(raceLines, finalOnly);
}

std::vector<std::string_view> RecordReaders::RaceHorseLinesInOrder(std::span<const std::string_view> raceLines,
                                                                 bool finalOnly)
{
    // Gives the order without parsing, so lines that would fail as runners are still included.
    return LinesInRunnerOrder(raceLines, finalOnly);
}

StringList RecordReaders::ReadHistoriesOfHorses(StringList &horseIds) const
{
    // The caller's list itself is reordered, and the histories come back in that order, not the
    // one passed in.
    StableSortLines(horseIds, CompareHorseIdKRSFile);
    return readRuns("KRS", horseIds, 1, 0);
}

LineViews RecordReaders::ReadHistoryViewsOfHorses(StringList &horseIds) const
{
    StableSortLines(horseIds, CompareHorseIdKRSFile);
    return readRunViews("KRS", horseIds, 1, 0);
}

StringList RecordReaders::ReadHorseHistory(std::string_view horseId) const
{
    StringList out;
    SharedLines lines = load(DataFilePath(m_folders.dataFolder, "KRS", horseId));
    if (lines)
        AppendRun(*lines, horseId, 1, out);
    return out;
}

std::string RecordReaders::ReadCourseRecord(const JV_RA &race) const
{
    // The leading "1" is part of the RC lookup key and shifts the racecourse to characters 10-11,
    // which choose the file.
    SharedLines lines = load(DataFilePath(m_folders.dataFolder, "RC", "1" + race.raceKey));
    if (!lines)
        return {};
    const int raceDate = TextToIntDef(std::string_view(race.raceKey).substr(0, 8));
    const int raceType = race.raceTypeCode;
    const int raceSurface = race.trackInfo[TrackSurface];
    int best = 9999;
    std::string result;
    for (auto it = lines->rbegin(); it != lines->rend(); ++it) {
        const std::string_view line = *it;
        int setDate = FieldInt(line, 4, 8);
        // Only records from before this race count. For race 11, a record set the same day in race
        // 10 is kept, while those of races 11 and 12 are passed over.
        if (setDate > raceDate || (setDate == raceDate && FieldInt(line, 18, 2) >= race.raceNumber))
            continue;
        JV_RC record(line, true);
        if (!record.Valid || record.distance != race.distance
            || record.trackInfo[TrackSurface] != raceSurface)
            continue;
        const int t = record.raceTypeCode;
        // Race types outside the groups below, such as 16, accept a record of any type. Types 12
        // to 14 also accept type 11, but type 11 accepts only itself.
        bool typeMatches = true;
        if (raceType == 11)
            typeMatches = t == 11;
        else if (raceType >= 12 && raceType <= 14)
            typeMatches = t <= 14;
        else if (raceType == 18 || raceType == 19)
            typeMatches = t == 18 || t == 19;
        else if (raceType >= 22)
            typeMatches = t >= 22;
        if (!typeMatches)
            continue;
        // A record of division 1 or 3 is used only while best is still 9999, and then ends the
        // search; after that such records are ignored.
        if (record.recordDivision == 1 || record.recordDivision == 3) {
            if (best == 9999) {
                result = std::string(line);
                break;
            }
            continue;
        }
        int time = TextToIntDef(record.recordTimeText);
        if (time < best) {
            result = std::string(line);
            if (record.recordKind == 1) {
                // For a race of type 12 to 14, a record of type 13 or 14 ends the search, but one
                // of type 11 or 12 lets it go on to earlier lines.
                bool stop = ((t == 13 || t == 14) && raceType >= 12 && raceType <= 14)
                            || (t == 11 && raceType == 11)
                            || ((t == 18 || t == 19) && (raceType == 18 || raceType == 19));
                if (stop)
                    break;
                if (t >= 22 && raceType >= 22)
                    continue;
            }
        }
        // The best time moves on even for a slower record.
        best = time;
    }
    return result;
}

std::string RecordReaders::ReadRealtimeLine(std::string_view kind, std::string_view key) const
{
    SharedLines lines = load(RealtimeFilePath(m_folders.realtimeFolder, kind, false, key));
    if (!lines)
        return {};
    return FirstOfRun(*lines, key, 3);
}

StringList RecordReaders::ReadRealtimeLines(std::string_view kind, std::string_view key) const
{
    StringList out;
    SharedLines lines = load(RealtimeFilePath(m_folders.realtimeFolder, kind, false, key));
    if (lines)
        AppendRun(*lines, key, 3, out);
    return out;
}

std::string RecordReaders::ReadMemo(std::string_view memoKind, std::string_view key) const
{
    SharedLines lines = load(MemoFilePath(m_folders, memoKind, key));
    if (!lines)
        return {};
    const std::string_view record = FindMemoRecord(*lines, memoKind, key);
    if (record.empty())
        return {};
    // MM records are returned whole; other kinds lose their first 22 characters, and one with
    // nothing beyond them gives empty text.
    if (memoKind == "MM")
        return std::string(record);
    return record.size() > 22 ? std::string(record.substr(22)) : std::string();
}

bool RecordReaders::LoadRaceDay(std::string_view dayKey, SharedLines &raLines, SharedLines *hrLines,
                                SharedLines &seLines) const
{
    // Cleared first, so an early return leaves no lines from a previous day. On a later failure
    // raLines may already be set, so the return value has to be checked.
    raLines = nullptr;
    seLines = nullptr;
    if (hrLines)
        *hrLines = nullptr;
    // The key's racecourse, characters 9-10, chooses the "a" or "b" file; a key of the date alone
    // falls to "b".
    SharedLines database = load(DataFilePath(m_folders.dataFolder, "RA", dayKey));
    // A month the database has no race file for yet may have its results in the real-time files.
    const bool fromDatabase = database && DayHasResults(*database, dayKey);
    if (fromDatabase) {
        raLines = std::move(database);
    } else {
        SharedLines realtime = load(RealtimeFilePath(m_folders.realtimeFolder, "RA", false, dayKey));
        if (!realtime || !DayHasResults(*realtime, dayKey))
            return false;
        raLines = std::move(realtime);
    }
    // SE and HR come from the same source as RA, so database and real-time lines are never mixed
    // within one day.
    auto pathOf = [&](std::string_view kind) {
        return fromDatabase ? DataFilePath(m_folders.dataFolder, kind, dayKey)
                            : RealtimeFilePath(m_folders.realtimeFolder, kind, false, dayKey);
    };
    seLines = load(pathOf("SE"));
    if (hrLines)
        *hrLines = load(pathOf("HR"));
    bool haveSe = seLines && !seLines->empty();
    // HR lines are required only when the caller asked for them; a null hrLines counts as
    // satisfied.
    bool haveHr = !hrLines || (*hrLines && !(*hrLines)->empty());
    return haveSe && haveHr;
}

void FreeRaceList(RaceList &list) { list.clear(); }
// The list owns its runners, so a raw pointer taken from it must not be used after this.
void FreeRaceHorses(RaceHorseList &list) { list.clear(); }
void FreeHistoryList(HistoryList &list) { list.clear(); }

} // namespace kv::records
