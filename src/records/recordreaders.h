#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "records/folders.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/recordcache.h"

namespace kv::records {

using StringList = std::vector<std::string>;
// Lists of record objects; the holder owns the records.
using RaceList = std::vector<std::unique_ptr<JV_RA>>;
using RaceHorseList = std::vector<std::unique_ptr<JV_SE>>;
using HistoryList = std::vector<std::unique_ptr<JV_KRS>>;

// The lines of one whole file as the record file cache holds them (views into its bytes); shared,
// never changed.
using SharedLines = std::shared_ptr<const IndexedLines>;
static_assert(std::is_same_v<SharedLines, RecordCache::LinesPtr>);

// Lines handed out as views into the record cache's files, with those files held so that the
// views stay valid as long as this object lives (whatever the cache drops meanwhile).
struct LineViews {
    std::vector<SharedLines> files;
    std::vector<std::string_view> lines;
};

// The read operations through which every screen reaches the local database and the memo files.
// Every file is read through the record file cache, so a file the downloader or the real-time
// download rewrote is read again, and a file already seen is not. A missing path, file or line is
// no error: the result is an empty text, an empty list or false.
class RecordReaders {
public:
    RecordReaders(const Folders &folders, RecordCache &cache);

    // The database line of that kind and key, or "". For "HN" the key is "1" (sire) or "2" (dam)
    // followed by the breeding number.
    [[nodiscard]] std::string ReadRecordLine(std::string_view kind, std::string_view key) const;

    // For each key, in order, every line of that kind whose key column starts with it. The keys
    // have one length; keys sorted by file read each file once.
    [[nodiscard]] StringList ReadRecordLines(std::string_view kind, const StringList &keys) const;
    // The same lines as views, without copying them.
    [[nodiscard]] LineViews ReadRecordLineViews(std::string_view kind, const StringList &keys) const;

    // The runners of a race, fully parsed, valid ones only: from "SEnn.dat" when beforeDraw is
    // set, else from the real-time SE file when fromRealtime is set, else from the database. In
    // horse-number order once the draw is known, else in horse-name order.
    [[nodiscard]] RaceHorseList ReadRaceHorses(std::string_view raceKey, bool fromRealtime,
                                               bool beforeDraw) const;

    // The same from SE lines already loaded (sorted); with finalOnly only runners of data
    // division "7", "A" or "B".
    [[nodiscard]] static RaceHorseList ReadRaceHorsesFrom(const StringList &seLines,
                                                          std::string_view raceKey, bool finalOnly);
    [[nodiscard]] static RaceHorseList ReadRaceHorsesFrom(const IndexedLines &seLines,
                                                          std::string_view raceKey, bool finalOnly);
    // The same from the SE lines of one race, as its file holds them.
    [[nodiscard]] static RaceHorseList ReadRaceHorsesOf(std::span<const std::string_view> raceLines,
                                                        bool finalOnly);
    // The lines ReadRaceHorsesOf parses, in the order of its runners, unparsed (a line of another
    // length, which it drops, stays in).
    [[nodiscard]] static std::vector<std::string_view> RaceHorseLinesInOrder(std::span<const std::string_view> raceLines,
                                                                             bool finalOnly);

    // The KRS lines of all the horses; sorts horseIds by their KRS file first.
    [[nodiscard]] StringList ReadHistoriesOfHorses(StringList &horseIds) const;
    // The same lines as views, without copying them.
    [[nodiscard]] LineViews ReadHistoryViewsOfHorses(StringList &horseIds) const;

    // The horse's KRS lines in file order (race key order).
    [[nodiscard]] StringList ReadHorseHistory(std::string_view horseId) const;

    // The RC line of the course record that stood before the race, or "". race is fully parsed.
    [[nodiscard]] std::string ReadCourseRecord(const JV_RA &race) const;

    // The real-time line of that kind and key, or "".
    [[nodiscard]] std::string ReadRealtimeLine(std::string_view kind, std::string_view key) const;

    // The real-time lines of that kind whose key column starts with key.
    [[nodiscard]] StringList ReadRealtimeLines(std::string_view kind, std::string_view key) const;

    // "MM" with a horse id: the whole horse memo record. "RM" with the 12-character race memo key
    // (race key characters 1-10 and 15-16): the memo text. "" when there is none.
    [[nodiscard]] std::string ReadMemo(std::string_view memoKind, std::string_view key) const;

    // The whole RA, SE and (when hrLines is given) HR files that hold the race day dayKey (date and
    // racecourse code, 10 characters): from the database when one of the day's races there has
    // results, else from the real-time files. True when a race was found and the SE lines (and
    // the HR lines when asked for) are not empty.
    [[nodiscard]] bool LoadRaceDay(std::string_view dayKey, SharedLines &raLines,
                                   SharedLines *hrLines, SharedLines &seLines) const;

    [[nodiscard]] const Folders &folders() const { return m_folders; }

private:
    [[nodiscard]] SharedLines load(const std::filesystem::path &path) const;
    // The lines of many keys: for each key the run of lines whose key column (from pos) starts
    // with it, after its first dropFirst characters, which only chose the file. Each file is
    // loaded once for a run of keys in it, and each key is a binary search in its lines.
    [[nodiscard]] StringList readRuns(std::string_view kind, const StringList &keys, int pos,
                                      std::size_t dropFirst) const;
    [[nodiscard]] LineViews readRunViews(std::string_view kind, const StringList &keys, int pos,
                                         std::size_t dropFirst) const;

    const Folders &m_folders;
    RecordCache &m_cache;
};

// The record lists own their records; freeing is emptying.
void FreeRaceList(RaceList &list);
void FreeRaceHorses(RaceHorseList &list);
void FreeHistoryList(HistoryList &list);

} // namespace kv::records
