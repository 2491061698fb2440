#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kv {
class Notifier;
}
namespace kv::records {
class JV_RA;
class JV_SE;
class JV_UM;
class RecordCache;
class RecordReaders;
} // namespace kv::records

// The horse search of this week's races window: the runners of one meeting day that match a
// search target (a memo check mark, a name, a horse mark, blinkers, a coat colour), one grid row
// per match. Texts are CP932 bytes.
namespace kv::calendar {

// The mode box: item 0 is the race list, every other item a search target.
inline constexpr int kSearchTargetCount = 23;
[[nodiscard]] const std::vector<std::string> &SearchTargetItems();
inline constexpr int kTargetChecked = 1;     // the horse memo's check mark
inline constexpr int kTargetAllNames = 2;    // every name target with its own saved keywords
inline constexpr int kFirstNameTarget = 3;   // 3-11: the names of KeywordLists lines 0-8
inline constexpr int kLastNameTarget = 11;

// The keyword slot width of a name target: 36 horse names, 8 jockey and trainer, 40 owner and
// breeder, 24 birthplace; 0 for any other target.
[[nodiscard]] int KeywordSlotWidth(int target);

// The keywords of a name target's keyword text: a text shorter than the slot width is padded to
// it, then cut into (length + 1) / width slots of that width; each slot is trimmed at the right
// and, but for jockeys and trainers, has its full-width blanks made two half-width ones and is
// trimmed at the left. Empty slots stay in (they match nothing).
[[nodiscard]] std::vector<std::string> KeywordSlots(std::string_view keywords, int target);

// The result list: eleven columns.
inline constexpr int kSearchColumns = 11;
using WeekSearchRow = std::array<std::string, kSearchColumns>;
[[nodiscard]] const std::array<int, kSearchColumns> &SearchColumnWidths();
// The header row; column 7 counts the result rows.
[[nodiscard]] WeekSearchRow SearchHeaderRow(std::size_t rowCount);

// One result row: the racecourse and race number with the hidden horse id, the title padded to
// 18 bytes with the hidden race key, class, distance, bracket, horse number, name, the matched
// text, popularity, arrival (or "消" "除" "止"), and the horse's finishing counts.
[[nodiscard]] WeekSearchRow SearchResultRow(const records::JV_RA &race, const records::JV_SE &runner,
                                            std::string_view text, const records::JV_UM &horse);

struct WeekSearchRequest {
    std::string meetingKeys;   // the week's 10-character meeting keys, one after another
    std::string date;          // yyyymmdd of the chosen day
    int target = 0;            // 1 to kSearchTargetCount - 1
    std::string typed;         // the search box as typed; empty: the saved keywords
    std::vector<std::string> keywordLists;   // the nine saved keyword lines
};

// The runners of the day's first three meetings that match, race by race (key order), then by
// horse number, target and keyword. A race is searched only when every runner is there with a
// horse number and a horse record (so nothing before the draw). A meeting whose races are at the
// entry stage takes the real-time lines over the database's.
[[nodiscard]] std::vector<WeekSearchRow> SearchWeekRunners(const records::RecordReaders &readers,
                                                           records::RecordCache &cache,
                                                           const WeekSearchRequest &request);

// The Insert key on a result row: adds the horse (10-digit id) to the favourites with the add
// rule of every screen and its messages; without a horse record the no-data message. With
// `tellDone` "<name>を登録しました。" follows. True when the horse was added.
[[nodiscard]] bool AddSearchFavourite(const records::RecordReaders &readers, Notifier &notifier,
                                      std::string_view horseId, bool tellDone);

// "該当する馬の出走はありません。"
[[nodiscard]] std::string NoRunnerFoundMessage();

} // namespace kv::calendar
