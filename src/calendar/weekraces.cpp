/*
 * Turns the string of meeting keys and the stored race records into the texts of the race list,
 * and loads and saves the search keywords. MeetingDayItems makes the day choices, DateOfDayItem
 * turns a choice back into a date, and WeekGroups picks and orders that day's meetings.
 * BuildWeekRaceList then reads each meeting's races, lays the day's announced changes over them
 * and only afterwards formats the cells, so the grid shows the changed values. Weather and going
 * are gathered in a Going on the same pass. Keys are compared byte by byte, and walking a
 * meeting's races relies on sorted lines.
 */
#include "calendar/weekraces.h"

#include <algorithm>
#include <cstdio>

#include "calendar/sortedfilelines.h"
#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_cc.h"
#include "records/jv_ra.h"
#include "records/jv_tc.h"
#include "records/jv_we.h"
#include "records/linefile.h"
#include "records/racetitle.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::calendar {

namespace {

using records::Field;
using records::FieldInt;
using records::PadText;

// Title, class, distance, runners, post time and check, in the order of WeekColumn. The block size
// of six is also fixed in the column arithmetic of the grid code.
constexpr std::array<int, 6> kGroupWidths{84, 32, 52, 18, 38, 18};

// Replaces every zero, not just a leading one: "06" becomes " 6" and "10" becomes "1 ". The width
// stays at two bytes, and DateOfDayItem can undo it by turning each blank back into a zero.
std::string ZerosToBlanks(std::string s)
{
    std::replace(s.begin(), s.end(), '0', ' ');
    return s;
}

// The weather and going of one meeting as the panel shows them.
struct Going {
    std::string weather;
    // 0 means no value yet. A non-zero After value is shown behind an arrow as the going that
    // replaced the first one.
    int turf = 0, turfAfter = 0, dirt = 0, dirtAfter = 0;
    int time = 0;   // hhmm of the newest change
    // Set when the values come from a race record; text() then leaves out the time of change.
    bool fromResults = false;

    [[nodiscard]] std::string text() const
    {
        // Weather is required: without it the whole text is empty, even if a going is known.
        if (weather.empty())
            return {};
        std::string s = weather;
        auto going = [](int before, int after) {
            std::string g = records::GoingText(before);
            if (after != 0)
                g += text::sj("→") + records::GoingText(after);
            return g;
        };
        if (turf != 0)
            s += text::sj("　芝・") + going(turf, turfAfter);
        if (dirt != 0)
            s += text::sj("　ダ・") + going(dirt, dirtAfter);
        if (time != 0 && !fromResults) {
            char buf[32];
            // The time is a plain number, so 935 is split into 9 and 35 and shown as " (09:35)".
            std::snprintf(buf, sizeof buf, " (%02d:%02d)", (time / 100) % 100, time % 100);
            s += buf;
        }
        return s;
    }
};

// Walks the sorted announcements from the last line back and fills only what `g` still lacks, so
// later lines win. Example: the last line, kind 3 at 11:35, changes the turf from 1 to 2 and gives
// turf 1, turfAfter 2, time 1135; an earlier line of kind 1 then adds the weather and, if still 0,
// the dirt going.
void GoingFromAnnouncements(const std::vector<std::string> &we, std::string_view raceKey, Going &g)
{
    // The first 14 bytes of the race key name the meeting day; the race number behind them is left
    // out, as announcements hold for the whole day.
    const std::string_view meeting = raceKey.substr(0, 14);
    for (auto it = we.rbegin(); it != we.rend(); ++it) {
        if (records::FieldView(*it, 3, 14) != meeting)
            continue;
        records::JV_WE w(*it, true);
        if (!w.Valid)
            continue;
        // Read before this line can set the time, so it tells whether a line nearer the end has
        // already supplied a change.
        const bool newerTaken = g.time != 0;
        if (g.weather.empty()) {
            if (w.changeKind == 1)
                g.weather = records::WeatherText(w.weatherCode);
            else if (w.changeKind == 2)
                g.weather = records::WeatherText(w.prevWeatherCode) + text::sj("→") + records::WeatherText(w.weatherCode);
        }
        auto take = [&](int now, int before, int &value, int &after) {
            // Kind 2 carries weather only and must not touch the going; a value of 0 leaves the
            // field open for an earlier line.
            if (value != 0 || now == 0 || (w.changeKind != 1 && w.changeKind != 3))
                return;
            // The arrow form is kept for the latest change. Once a later line has set the time, an
            // earlier change contributes only its resulting value.
            if (newerTaken || w.changeKind == 1 || now == before) {
                value = now;
            } else {
                value = before;
                after = now;
            }
        };
        take(w.turfGoing, w.prevTurfGoing, g.turf, g.turfAfter);
        take(w.dirtGoing, w.prevDirtGoing, g.dirt, g.dirtAfter);
        // The announcement time holds month and day first, so hhmm starts at byte 5. Kind 1 gives
        // no time, and the first time found stays.
        if (g.time == 0 && w.changeKind != 1)
            g.time = FieldInt(w.announceTime, 5, 4);
    }
}

} // namespace

std::string WeekClassCell(const records::JV_RA &race)
{
    // The full-width form: the cell colours go by its "Ⅰ" "Ⅱ" "Ⅲ" and "ＯＰ".
    return text::CutToWidth(records::RaceClassText(race.condition[4], race.gradeCode, true, race.raceKey.substr(0, 8)), 4);
}

std::string WeekDistanceCell(const records::JV_RA &race)
{
    // The distance is right-aligned to four places, and the remainder keeps it within them. The
    // surface text in front is what the grid's colours are chosen by.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%4d", race.distance % 10000);
    return records::SurfaceText(race.trackCode) + buf + PadText(false, 2, records::CourseDirectionText(race.trackCode, true, true));
}

std::vector<std::string> LoadKensakuLines(const std::filesystem::path &userFolder)
{
    // If no lines can be loaded, the caller gets kKensakuLineCount empty lines instead of an
    // error; a longer file keeps its extra lines.
    std::vector<std::string> lines = records::LoadLineFile(userFolder / "Kensaku.dat").value_or(std::vector<std::string>{});
    // The searches read the lists by line number: a short file must not leave them out of range.
    if (lines.size() < kKensakuLineCount)
        lines.resize(kKensakuLineCount);
    return lines;
}

bool SaveKensakuLines(const std::filesystem::path &userFolder, const std::vector<std::string> &lines)
{
    return records::SaveLineFile(userFolder / "Kensaku.dat", lines).ok;
}

std::string KensakuSaveFailedMessage()
{
    return text::sj("検索キーワード（Kensaku.dat）を保存できませんでした。");
}

// Lists each day once, in the order of the keys, and chooses the nearest day from today on. If all
// days are past, the first is chosen; with no keys the list stays empty.
MeetingDays MeetingDayItems(std::string_view meetingKeys, std::string_view today)
{
    MeetingDays days;
    const long now = records::TextToIntDef(today);
    long best = -1;
    // Each key is ten bytes, the date and then the racecourse code; an incomplete key at the end
    // is ignored.
    for (std::size_t at = 0; at + 10 <= meetingKeys.size(); at += 10) {
        std::string_view key = meetingKeys.substr(at, 10);
        std::string item = std::string(key.substr(0, 4)) + text::sj("年") + ZerosToBlanks(std::string(key.substr(4, 2)))
            + text::sj("月") + ZerosToBlanks(std::string(key.substr(6, 2))) + text::sj("日");
        // Several racecourses race on the same day, so their keys give the same item.
        if (std::find(days.items.begin(), days.items.end(), item) != days.items.end())
            continue;
        days.items.push_back(item);
        // Not a count of days: 30 June to 1 July gives 71. It still ranks later days correctly,
        // which is all the choice needs.
        long diff = records::TextToIntDef(key.substr(0, 8)) - now;
        if (diff >= 0 && (best < 0 || diff < best)) {
            best = diff;
            days.chosen = static_cast<int>(days.items.size()) - 1;
        }
    }
    if (days.chosen < 0 && !days.items.empty())
        days.chosen = 0;
    return days;
}

std::string DateOfDayItem(std::string_view item)
{
    // "yyyy年mm月dd日": the month at bytes 7-8, the day at 11-12.
    std::string month = Field(item, 7, 2), day = Field(item, 11, 2);
    // Blanks on either side become zeros, so " 6" gives "06" and "1 " gives "10", restoring the
    // yyyymmdd that WeekGroups compares.
    std::replace(month.begin(), month.end(), ' ', '0');
    std::replace(day.begin(), day.end(), ' ', '0');
    return Field(item, 1, 4) + month + day;
}

// Takes the first three meetings of the date and moves preferred racecourses into the first two
// places; the rest stay where the swaps leave them. Example: codes 10, 05, 08 become 05, 10, 08
// after the first call and 05, 08, 10 after the second.
std::array<std::string, 3> WeekGroups(std::string_view meetingKeys, std::string_view date)
{
    std::array<std::string, 3> groups;
    int n = 0;
    for (std::size_t at = 0; at + 10 <= meetingKeys.size() && n < 3; at += 10) {
        std::string_view key = meetingKeys.substr(at, 10);
        if (key.substr(0, 8) == date)
            groups[n++] = std::string(key);
    }
    // An empty place reads as code 0, which is in none of the sets, so it is never picked.
    auto code = [&](int g) { return groups[g].empty() ? 0 : FieldInt(groups[g], 9, 2); };
    // Searches all places for the first set before trying the second, so a code in `first` wins
    // wherever it stands. Returns whether a meeting was placed.
    auto swapFirst = [&](int into, int from, std::initializer_list<int> first, std::initializer_list<int> second) {
        for (auto set : {first, second}) {
            for (int g = from; g < 3; ++g) {
                if (std::find(set.begin(), set.end(), code(g)) != set.end()) {
                    std::swap(groups[into], groups[g]);
                    return true;
                }
            }
        }
        return false;
    };
    bool east = swapFirst(0, 0, {5, 6}, {3, 4});
    // If the first place was filled by preference, the search starts behind it. Otherwise it
    // includes place 0, so a lone meeting with code 08 moves to the middle and leaves the first
    // place empty.
    swapFirst(1, east ? 1 : 0, {8, 9}, {7, 10});
    return groups;
}

WeekRaceList BuildWeekRaceList(const records::Folders &folders, records::RecordCache &cache,
                               std::string_view meetingKeys, std::string_view date)
{
    WeekRaceList list;
    list.columnWidths = {32};
    // Indexed by row, then column: row 0 is the header and rows 1 to 12 are the race numbers.
    list.cells.assign(13, std::vector<std::string>(1));
    list.cells[0][0] = text::sj("Ｒ");
    auto groups = WeekGroups(meetingKeys, date);
    const std::string day(date);
    // The eight zeros fill the date up to the length of a race key, which names the file of the
    // whole day.
    auto we = SortedFileLines(cache, records::RealtimeFilePath(folders.realtimeFolder, "WE", false, day + "00000000"));
    auto cc = SortedFileLines(cache, records::RealtimeFilePath(folders.realtimeFolder, "CC", false, day + "00000000"));
    auto tc = SortedFileLines(cache, records::RealtimeFilePath(folders.realtimeFolder, "TC", false, day + "00000000"));

    // Widths and all 13 rows grow together, so every row has as many cells as there are widths.
    auto addColumns = [&] {
        for (int w : kGroupWidths)
            list.columnWidths.push_back(w);
        for (auto &row : list.cells)
            row.resize(list.columnWidths.size());
    };

    for (int g = 0; g < 3; ++g) {
        const std::string &key = groups[g];
        std::vector<records::JV_RA> races;
        if (!key.empty()) {
            auto lines = cache.lines(records::DataFilePath(folders.dataFolder, "RA", key));
            int first = lines ? records::FindFirstByKey(*lines, key, 3) : -1;
            // Starts at the first line of the meeting and stops when the key changes. `first >= 0`
            // is tested before `lines` is used, because `lines` may be null; max() keeps -1 from
            // becoming a huge index.
            for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); first >= 0 && i < lines->size()
                 && records::FieldView((*lines)[i], 3, 10) == key; ++i) {
                records::JV_RA race((*lines)[i], true);
                if (race.Valid)
                    races.push_back(std::move(race));
            }
        }
        if (races.empty()) {
            list.groupHasRaces[g] = false;
            // Empty groups ahead of a filled one keep their columns, so later groups keep their places.
            if (g == 0 || (g == 1 && !groups[2].empty()))
                addColumns();
            continue;
        }
        addColumns();
        // First column of the block just added: 7 - 6 = 1 for the first, 13 - 6 = 7 for the
        // second.
        const int c = static_cast<int>(list.columnWidths.size()) - 6;
        const records::JV_RA &head = races.front();
        list.cells[0][c] = records::DigitToFullWidth(head.meetingNumber) + text::sj("回")
            + records::RacecourseName(head.courseCode) + records::DigitToFullWidth(head.meetingDay) + text::sj("日");
        const char *captions[] = {"条件", "距離", "頭", "発走", "選"};
        for (int k = 0; k < 5; ++k)
            list.cells[0][c + 1 + k] = text::sj(captions[k]);

        Going going;
        bool announcementsRead = false;
        for (auto &race : races) {
            // Changed post times, then changed courses, are written into the race before its cells
            // are built. A change counts only when valid and of data division "1"; otherwise the
            // race keeps its own values.
            int at = records::FindFirstByKey(tc, race.raceKey, 3);
            if (at >= 0) {
                records::JV_TC t(tc[at], true);
                if (t.Valid && t.dataDivision == "1") {
                    race.startHour = t.startHour;
                    race.startMinute = t.startMinute;
                }
            }
            at = records::FindFirstByKey(cc, race.raceKey, 3);
            if (at >= 0) {
                records::JV_CC change(cc[at], true);
                if (change.Valid && change.dataDivision == "1") {
                    race.distance = change.distance;
                    race.trackCode = change.trackCode;
                    race.prevDistance = static_cast<std::int16_t>(change.prevDistance);
                    race.prevTrackCode = change.prevTrackCode;
                    // The decoded track data must follow the new codes, or the record would
                    // contradict itself.
                    race.trackInfo = records::DecodeTrackCode(race.trackCode);
                    race.prevTrackInfo = records::DecodeTrackCode(race.prevTrackCode);
                }
            }
            const int row = race.raceNumber;
            // The race number is the row. A number outside 1 to 12 gets no cells, but its weather
            // and going are still read below.
            if (row >= 1 && row <= 12) {
                auto &cells = list.cells[row];
                // The number column is shared by all courses, so the first one with this race
                // fills it.
                if (cells[0].empty()) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "%2d", race.raceNumber);
                    cells[0] = buf + text::sj("Ｒ");
                }
                // The key starts at byte 13, where WeekCellLink reads it; changing the 12 means
                // changing both places.
                cells[c] = PadText(false, 12, records::RaceTitleText(race, true, true, true)) + race.raceKey;
                cells[c + 1] = WeekClassCell(race);
                cells[c + 2] = WeekDistanceCell(race);
                cells[c + 3] = records::DigitToFullWidth(race.runnerCount);
                if (race.dataDivision == "9") {
                    cells[c + 4] = text::sj("中止");
                } else {
                    char buf[16];
                    std::snprintf(buf, sizeof buf, "%.2d:%.2d", race.startHour, race.startMinute);
                    cells[c + 4] = buf;
                }
                // Every race starts out ticked, cancelled ones included, in line with the window's
                // m_courseAllChecked starting as true.
                cells[c + 5] = text::sj("◎");
            }
            // Each race with recorded weather overwrites the values before it, so the last one in
            // the list decides and the arrows are dropped.
            if (race.dataDivision == "7" && race.weatherCode != 0) {
                going.weather = records::WeatherText(race.weatherCode);
                going.turf = race.turfGoing;
                going.dirt = race.dirtGoing;
                going.turfAfter = going.dirtAfter = 0;
                going.fromResults = true;
            } else if (!announcementsRead) {
                // The announcements are the same for the whole meeting, so one reading is enough.
                // After earlier results it only fills values that are still empty.
                announcementsRead = true;
                GoingFromAnnouncements(we, race.raceKey, going);
            }
        }
        list.weatherTexts[g] = going.text();
    }
    return list;
}

} // namespace kv::calendar
