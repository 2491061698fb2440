#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calendar/dayraces.h"
#include "records/folders.h"

namespace kv::records {
class RecordCache;
}

// The race calendar's commands: what they send to the link dispatcher.
namespace kv::calendar {

// The meeting keys of the day chosen in the month grid, each the date yyyymmdd and the two-digit
// racecourse code of a group whose course cell is not empty, concatenated without separators, so
// that the dispatcher's 10-character pieces are whole keys.
[[nodiscard]] std::string MeetingKeysOfDay(const DaySelection &day);

// True when the race file of the day holds a race of that date with results (data division 3-7).
[[nodiscard]] bool DayHasResults(const records::Folders &folders, records::RecordCache &cache,
                                 std::string_view meetingKeys);

// The refusal of a day double click without results.
[[nodiscard]] std::string NoResultsOfDayMessage();

// The race key at bytes 29-44 of a race cell; "" when the cell holds none.
[[nodiscard]] std::string RaceKeyOfCell(std::string_view cell);

// The command bar's enabled mask in a view.
[[nodiscard]] std::string CommandBarMask(CalendarView view);

} // namespace kv::calendar
