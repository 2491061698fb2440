/*
 * Turns what the user picked in the calendar into keys for the dispatcher, and checks whether a
 * day has results to open. MeetingKeysOfDay makes the key string from which DayHasResults takes
 * its first key to find the race file, and RaceKeyOfCell recovers the key stored behind a race
 * cell's text.
 */
#include "calendar/calendarcommands.h"

#include <cstdio>

#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::calendar {

std::string MeetingKeysOfDay(const DaySelection &day)
{
    const std::string date = DayOfSelection(day);
    std::string keys;
    for (const auto &cell : day.courseCells) {
        int code = records::RacecourseCode(cell);
        // Blank cells and names without a racecourse code add nothing; codes 5 and 6 on 6 January
        // 2024 would give "2024010520240106" with the date before each code, twenty characters in
        // all.
        if (records::TrimRight(cell).empty() || code == 0)
            continue;
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02d", code);
        keys += date + buf;
    }
    return keys;
}

bool DayHasResults(const records::Folders &folders, records::RecordCache &cache, std::string_view meetingKeys)
{
    if (meetingKeys.size() < 10)
        return false;
    auto lines = cache.lines(records::DataFilePath(folders.dataFolder, "RA", meetingKeys.substr(0, 10)));
    if (!lines)
        return false;
    const std::string_view date = meetingKeys.substr(0, 8);
    // The search and the early break below both rely on the lines being sorted by key, which
    // starts with the date.
    int first = records::FindFirstByKey(*lines, date, 3);
    if (first < 0)
        return false;
    // The data division follows the 16-character key.
    for (std::size_t i = static_cast<std::size_t>(first); i < lines->size(); ++i) {
        std::string_view line = (*lines)[i];
        if (records::FieldView(line, 3, 8) != date)
            break;
        // An unreadable division becomes -1 and so falls outside 3 to 7.
        int division = records::TextToIntDef(records::FieldView(line, 19, 1), -1);
        if (division > 2 && division <= 7)
            return true;
    }
    return false;
}

std::string NoResultsOfDayMessage()
{
    return text::sj("成績データが見つかりません。\nレースが確定している場合は、データをダウンロードしてください。");
}

std::string RaceKeyOfCell(std::string_view cell)
{
    if (cell.size() < 44)
        return {};
    std::string key(cell.substr(28, 16));
    // A key padded with blanks trims to fewer than 16 characters and counts as no key.
    return records::TrimRight(key).size() == 16 ? key : std::string{};
}

std::string CommandBarMask(CalendarView view)
{
    return view == CalendarView::Jra ? "11111" : "00101";
}

} // namespace kv::calendar
