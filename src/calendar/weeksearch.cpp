/*
 * Finds the runners of one day that match a search target and turns each match into a row of
 * eleven texts. SearchWeekRunners drives it: it gathers race and runner lines into two key-sorted
 * lists, reads the horse lines once for the whole day, then walks the races and tests their
 * runners. The target number ties the parts together: it indexes the item list, picks the field or
 * mark to test, sets the keyword slot width and, less 3, names the saved keyword line. Changing
 * the order of the items therefore means changing every one of those places. AddSearchFavourite
 * stands apart and works from a horse id alone.
 */
#include "calendar/weeksearch.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "base/messages.h"
#include "base/nodatamessage.h"
#include "calendar/weekraces.h"
#include "personal/favourites.h"
#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/jv_um.h"
#include "records/linefield.h"
#include "records/recordfields.h"
#include "records/racetitle.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/recordreaders.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::calendar {

namespace {

using records::PadText;

std::string Number2(int n)
{
    return PadText(true, 2, std::to_string(n));
}

// The meeting's lines of one file (key at character 3), put into `into` in key order; a line
// that `valid` refuses is left out. False when the file holds no line of the meeting.
template <typename Valid>
bool CollectMeetingLines(records::RecordCache &cache, const std::filesystem::path &path, std::string_view meeting,
                         int keyLength, std::vector<std::string> &into, Valid valid)
{
    // An empty path or a file the cache can't give counts as holding no line of the meeting.
    auto lines = path.empty() ? nullptr : cache.lines(path);
    if (!lines)
        return false;
    auto run = records::FindRunByKey(*lines, meeting, 3);
    // The lines are copied into strings of their own, since the list outlives this call and is
    // changed later.
    for (std::string_view line : run)
        if (valid(line))
            (void)records::InsertSortedByKey(into, std::string(line), keyLength, 3);
    // This tells whether the run had lines, not whether any was accepted: when `valid` refuses
    // every line the result is still true and `into` is unchanged.
    return !run.empty();
}

// The real-time lines of the meeting take the place of the database's lines of the same key.
template <typename Valid>
void ReplaceFromRealtime(records::RecordCache &cache, const std::filesystem::path &path, std::string_view meeting,
                         int keyLength, std::vector<std::string> &into, Valid valid)
{
    // The new lines are gathered apart first, so a database line stays in place unless a real-time
    // line of its own key arrives.
    std::vector<std::string> fresh;
    (void)CollectMeetingLines(cache, path, meeting, keyLength, fresh, valid);
    const std::size_t n = static_cast<std::size_t>(keyLength);
    for (auto &line : fresh) {
        // The key is copied out before the line is moved into the list below.
        const std::string key = records::Field(line, 3, n);
        const int at = records::FindFirstByKey(into, key, 3);
        // A key the database lacks gives a negative index; its line is then added without anything
        // being erased.
        if (at >= 0)
            into.erase(into.begin() + at);
        (void)records::InsertSortedByKey(into, std::move(line), keyLength, 3);
    }
}

// The tested name: full-width blanks as two half-width ones, trimmed at both ends.
std::string TestedText(std::string_view field)
{
    return records::TrimRight(records::FullWidthSpacesToHalf(field));
}

// The horse's fields a name target tests, read from its UM line: the horse is parsed in full only
// for a row.
std::string_view HorseNameField(int target, std::string_view horseLine)
{
    // The field positions are looked up in the layout on the first call and kept, because this
    // runs for each runner and name target. Ancestors 0, 1 and 4 serve as sire, dam and dam's
    // sire.
    static const struct {
        records::LineField sire, dam, damSire, breeder, birthPlace;
    } f = [] {
        const records::RecordLayout &um = records::UmLayout();
        return decltype(f){records::LayoutField(um, "ancestorName", 0), records::LayoutField(um, "ancestorName", 1),
                           records::LayoutField(um, "ancestorName", 4), records::LayoutField(um, "breederName"),
                           records::LayoutField(um, "birthPlace")};
    }();
    switch (target) {
    case 4: return f.sire.view(horseLine);
    case 5: return f.dam.view(horseLine);
    case 6: return f.damSire.view(horseLine);
    case 10: return f.breeder.view(horseLine);
    case 11: return f.birthPlace.view(horseLine);
    default: return {};
    }
}

// Targets 3 and 7 to 9 come from the runner's own record, the others from the horse line. The view
// returned points into one of these, so both must live until the text has been used;
// SearchWeekRunners copies it at once through TestedText.
std::string_view NameOfTarget(int target, const records::JV_SE &runner, std::string_view horseLine)
{
    switch (target) {
    case 3: return runner.horseName;
    case 7: return runner.jockeyShortName;
    case 8: return runner.trainerShortName;
    case 9: return runner.ownerName;
    default: return HorseNameField(target, horseLine);
    }
}

// The text of a mark, blinkers or coat-colour target when the runner has it, else "".
std::string MarkOfTarget(int target, const records::JV_SE &runner)
{
    // Codes from 26 up give the square-bracket form under target 12, and codes 21 to 25 do so
    // under target 13. Code 22 is in both tests, so such a horse is found as "(外)" by target 12
    // and as "[地]" by target 13.
    const int mark = runner.horseMarkCode;
    switch (target) {
    case 12:
        if (mark == 6 || mark == 16 || mark == 20 || mark == 22 || mark >= 26)
            return text::sj(mark >= 26 ? "[外]" : "(外)");
        return {};
    case 13:
        if (mark == 5 || (mark >= 9 && mark <= 12) || (mark >= 21 && mark <= 25))
            return text::sj(mark >= 21 ? "[地]" : "(地)");
        return {};
    case 14:
        return runner.blinkers ? text::sj("ブリンカー") : std::string();
    default:
        break;
    }
    // Targets 15 to 21 map to coat codes 1 to 7 by subtracting 14, but the last one, 22, stands
    // for code 11 instead of 8.
    const int coat = target == 22 ? 11 : target - 14;
    if (target >= 15 && target <= 22 && runner.coatColourCode == coat)
        return records::CoatColourName(coat);
    return {};
}

// A runner waiting to be tested, paired with its horse line. The view looks into the `horseLines`
// map of SearchWeekRunners, which is filled before the first entry is made and isn't changed
// afterwards.
struct Entry {
    records::JV_SE runner;
    std::string_view horseLine;   // of the horse's UM line, which has the record's length
};

} // namespace

const std::vector<std::string> &SearchTargetItems()
{
    // The position of a text is its target number, so the order here must agree with the constants
    // in the header and with the cases of MarkOfTarget. The conversion to CP932 is done once.
    static const std::vector<std::string> items = [] {
        std::vector<std::string> v;
        for (const char *s : {"レース一覧", "チェック馬", "全名前検索", "競走馬名", "父馬名", "母馬名", "母父馬名", "騎手名",
                              "調教師名", "馬主名", "生産者名", "産地名", "(外)[外]馬", "(地)[地]馬", "ブリンカー", "栗毛",
                              "栃栗毛", "鹿毛", "黒鹿毛", "青鹿毛", "青毛", "芦毛", "白毛"})
            v.push_back(text::sj(s));
        return v;
    }();
    return items;
}

// A result of 0 marks a target without keywords; KeywordSlots stops on it before it divides by the
// width.
int KeywordSlotWidth(int target)
{
    if (target >= 3 && target <= 6)
        return 36;
    if (target == 7 || target == 8)
        return 8;
    if (target == 9 || target == 10)
        return 40;
    if (target == 11)
        return 24;
    return 0;
}

std::vector<std::string> KeywordSlots(std::string_view keywords, int target)
{
    const int width = KeywordSlotWidth(target);
    std::vector<std::string> slots;
    if (width <= 0 || keywords.empty())
        return slots;
    const std::size_t n = static_cast<std::size_t>(width);
    std::string k(keywords);
    if (k.size() < n)
        k = PadText(false, width, k);
    // People's short names are fixed 8-byte fields: their blanks stay as they are.
    const bool person = target == 7 || target == 8;
    // The added 1 lets the last slot be one byte short: at width 36 a text of 71 bytes gives 72 /
    // 36 = 2 slots, while one of 70 bytes gives 1 and its tail is dropped. Fields count from 1, so
    // slot i starts at i * n + 1.
    for (std::size_t i = 0; i < (k.size() + 1) / n; ++i) {
        std::string slot = records::TrimRight(records::FieldView(k, i * n + 1, n));
        if (!person)
            slot = records::FullWidthSpacesToHalf(slot);
        slots.push_back(std::move(slot));
    }
    return slots;
}

const std::array<int, kSearchColumns> &SearchColumnWidths()
{
    static constexpr std::array<int, kSearchColumns> widths{64, 116, 32, 56, 18, 18, 154, 168, 18, 18, 78};
    return widths;
}

WeekSearchRow SearchHeaderRow(std::size_t rowCount)
{
    WeekSearchRow row;
    const char *captions[kSearchColumns] = {"場", "ﾚｰｽ名", "条件", "距離", "枠", "番", "馬名", "", "人", "着", "成績"};
    for (int c = 0; c < kSearchColumns; ++c)
        row[static_cast<std::size_t>(c)] = text::sj(captions[c]);
    // Replaces the empty caption set by the loop, so it has to come after it.
    row[7] = text::sj("検索対象（") + std::to_string(rowCount) + text::sj("頭）");
    return row;
}

WeekSearchRow SearchResultRow(const records::JV_RA &race, const records::JV_SE &runner, std::string_view text,
                              const records::JV_UM &horse)
{
    WeekSearchRow row;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%2d", race.raceNumber);
    row[0] = records::RacecourseName(race.courseCode) + buf + text::sj("Ｒ") + "  " + runner.horseId;
    row[1] = PadText(false, 18, records::RaceTitleText(race, true, false, true)) + race.raceKey;
    row[2] = WeekClassCell(race);
    row[3] = WeekDistanceCell(race);
    // Bracket 0 means no draw yet: bracket and horse number then both show a blank, whatever the
    // number field holds.
    const bool drawn = runner.bracket != 0;
    row[4] = drawn ? records::DigitToFullWidth(runner.bracket) : " ";
    row[5] = drawn ? Number2(runner.horseNumber) : " ";
    row[6] = PadText(false, 28, runner.horseName);
    row[7] = std::string(text);
    row[8] = runner.popularity != 0 ? Number2(runner.popularity) : " ";
    // Codes 1 to 4 put a word in place of the finishing position, even when the record has one.
    // With any other code a position of 0 shows as a blank.
    switch (runner.abnormalCode) {
    case 1: row[9] = text::sj("消"); break;
    case 2:
    case 3: row[9] = text::sj("除"); break;
    case 4: row[9] = text::sj("止"); break;
    default: row[9] = runner.arrivalOrder != 0 ? Number2(runner.arrivalOrder) : " "; break;
    }
    // The last three of the six counts are added into one: 3, 2, 1, 4, 0, 5 becomes " 3- 2- 1-
    // 9".
    const auto &all = horse.finishCounts[0];
    std::snprintf(buf, sizeof buf, "%2d-%2d-%2d-%3d", all[0], all[1], all[2], all[3] + all[4] + all[5]);
    row[10] = buf;
    return row;
}

std::vector<WeekSearchRow> SearchWeekRunners(const records::RecordReaders &readers, records::RecordCache &cache,
                                             const WeekSearchRequest &request)
{
    std::vector<WeekSearchRow> rows;
    const int target = request.target;
    // Target 0 is the race list and no search, so it gives no rows, like a number outside the
    // list.
    if (target < 1 || target >= kSearchTargetCount)
        return rows;
    const records::Folders &folders = readers.folders();

    // The day's first three meetings, in the order of the week's list.
    std::vector<std::string> meetings;
    // Keys are read in steps of 10 characters and a shorter rest is ignored. The first 8
    // characters are compared with the date; the limit of three counts the day's own meetings, not
    // those passed over.
    for (std::size_t at = 0; at + 10 <= request.meetingKeys.size() && meetings.size() < 3; at += 10)
        if (std::string_view(request.meetingKeys).substr(at, 8) == request.date)
            meetings.push_back(request.meetingKeys.substr(at, 10));

    auto raceValid = [](std::string_view line) { return records::JV_RA(line, false).Valid; };
    auto runnerValid = [](std::string_view line) { return records::JV_SE(line, false).Valid; };
    std::vector<std::string> races, runners;
    for (const std::string &meeting : meetings) {
        // The meeting's races are gathered apart from `races`, so that the stage test below looks
        // at this meeting and not at those before it.
        std::vector<std::string> meetingRaces;
        if (!CollectMeetingLines(cache, records::DataFilePath(folders.dataFolder, "RA", meeting), meeting, 16,
                                 meetingRaces, raceValid))
            continue;
        // One race with data division "2" is enough to put the whole meeting at the entry stage.
        const bool entryStage = std::any_of(meetingRaces.begin(), meetingRaces.end(), [](const std::string &line) {
            return records::JV_RA(line, false).dataDivision == "2";
        });
        for (auto &line : meetingRaces)
            (void)records::InsertSortedByKey(races, std::move(line), 16, 3);
        // Without runner lines in the database the real-time files aren't consulted either. The
        // meeting's races stay in the list but are passed over later, as no runner is found for
        // them.
        if (!CollectMeetingLines(cache, records::DataFilePath(folders.dataFolder, "SE", meeting), meeting, 28, runners,
                                 runnerValid))
            continue;
        if (entryStage) {
            ReplaceFromRealtime(cache, records::RealtimeFilePath(folders.realtimeFolder, "RA", false, meeting), meeting,
                                16, races, raceValid);
            ReplaceFromRealtime(cache, records::RealtimeFilePath(folders.realtimeFolder, "SE", false, meeting), meeting,
                                28, runners, runnerValid);
        }
    }

    // Every horse record at once.
    records::StringList ids;
    // Sorting and removing duplicates makes each horse be asked for once, even if it stands in
    // several runner lines.
    for (const auto &line : runners)
        ids.push_back(records::Field(line, 19, 10));
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::unordered_map<std::string, std::string> horseLines;
    for (auto &line : readers.ReadRecordLines("UM", ids))
        horseLines.emplace(records::Field(line, 3, 10), std::move(line));

    std::vector<int> targets;
    if (target == kTargetAllNames)
        for (int t = kFirstNameTarget; t <= kLastNameTarget; ++t)
            targets.push_back(t);
    else
        targets.push_back(target);
    auto keywordsOf = [&](int t) -> std::string {
        if (t < kFirstNameTarget || t > kLastNameTarget)
            return {};
        const std::string &saved = request.keywordLists.size() > static_cast<std::size_t>(t - 3)
            ? request.keywordLists[static_cast<std::size_t>(t - 3)] : std::string();
        if (target == kTargetAllNames)
            // Typed text is no keyword of the all-names search: it finds nothing then.
            return request.typed.empty() ? saved : std::string();
        return request.typed.empty() ? saved : request.typed;
    };
    // Indexed directly by target number, so the first three places stay empty. The slots are cut
    // once here instead of for each runner.
    std::vector<std::vector<std::string>> slotsOf(kLastNameTarget + 1);
    for (int t : targets)
        if (t >= kFirstNameTarget && t <= kLastNameTarget)
            slotsOf[static_cast<std::size_t>(t)] = KeywordSlots(keywordsOf(t), t);

    for (const std::string &raceLine : races) {
        records::JV_RA race(raceLine, true);
        if (!race.Valid)
            continue;
        // The runners are in key order, so those of a race stand together: the loop below starts
        // at the first and stops at another race key.
        int first = records::FindFirstByKey(runners, race.raceKey, 3);
        if (first < 0)
            continue;
        std::array<std::optional<Entry>, 29> entries;
        int stored = 0;
        for (std::size_t i = static_cast<std::size_t>(first); i < runners.size() && stored < 28; ++i) {
            records::JV_SE runner(runners[i], true);
            if (!runner.Valid)
                continue;
            // A horse number of 0 ends the reading early; the race then has fewer runners stored
            // than it declares and is dropped below. A number above 28 is stopped here too, before
            // it could index past the 29 places.
            if (runner.raceKey != race.raceKey || runner.horseNumber == 0 || runner.horseNumber > 28)
                break;
            auto horseLine = horseLines.find(runner.horseId);
            // One runner without a horse line likewise leaves the count short, unless the declared
            // number has already been reached.
            if (horseLine == horseLines.end())
                break;
            // HorseNameField reads at fixed positions, so a line of another length isn't used and
            // its runner isn't counted.
            if (horseLine->second.size() != records::UmLayout().length())
                continue;
            // Taken before the runner is moved into its entry.
            const std::size_t number = runner.horseNumber;
            // A second line with the same number replaces the first without raising the count.
            if (!entries[number])
                ++stored;
            entries[number] = Entry{std::move(runner), horseLine->second};
        }
        if (stored != static_cast<int>(race.runnerCount))
            continue;
        static const std::string checkedText = text::sj("チェック馬");
        for (int number = 1; number <= stored; ++number) {
            const auto &entry = entries[static_cast<std::size_t>(number)];
            if (!entry)
                continue;   // numbers with a gap: nothing stands there
            // The horse is parsed at its first match and reused for further rows, so runners that
            // match nothing cost no full parse.
            std::optional<records::JV_UM> horse;
            auto row = [&](std::string_view matched) {
                if (!horse)
                    horse.emplace(entry->horseLine, true);
                rows.push_back(SearchResultRow(race, entry->runner, matched, *horse));
            };
            // Each match makes a row of its own: a runner whose name contains two keywords appears
            // twice, and in the all-names search it can appear again under another target.
            for (int t : targets) {
                if (t == kTargetChecked) {
                    std::string memo = readers.ReadMemo("MM", entry->runner.horseId);
                    if (records::FieldView(memo, 38, 1) == "1")
                        row(checkedText);
                } else if (t > kLastNameTarget) {
                    std::string mark = MarkOfTarget(t, entry->runner);
                    if (!mark.empty())
                        row(mark);
                } else {
                    const std::string tested = TestedText(NameOfTarget(t, entry->runner, entry->horseLine));
                    for (const std::string &slot : slotsOf[static_cast<std::size_t>(t)])
                        if (text::ContainsText(tested, slot))
                            row(tested);
                }
            }
        }
    }
    return rows;
}

bool AddSearchFavourite(const records::RecordReaders &readers, Notifier &notifier, std::string_view horseId,
                        bool tellDone)
{
    const std::string line = readers.ReadRecordLine("UM", horseId);
    if (line.empty()) {
        base::ShowNoDataMessage(notifier, 2);
        return false;
    }
    records::JV_UM horse(line, true);
    // Any outcome but Added, such as a horse not taken by the favourites, returns false without
    // the closing message.
    if (!horse.Valid || personal::AddFavouriteHorse(readers, horse, notifier) != personal::FavouriteAdd::Added)
        return false;
    if (tellDone)
        base::Inform(notifier, records::TrimRight(records::RemoveSpaces(text::CutToWidth(horse.horseName, 18))) + text::sj("を登録しました。"));
    return true;
}

std::string NoRunnerFoundMessage()
{
    return text::sj("該当する馬の出走はありません。");
}

} // namespace kv::calendar
