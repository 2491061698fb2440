#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "records/folders.h"

namespace kv::records {
class JV_RA;
class RecordCache;
} // namespace kv::records

// This week's races window ("レース一覧"): the meeting days of the week and, for one day, the races
// of up to three racecourses side by side with each meeting's weather and going and the course
// and post-time changes announced in real time. Texts are CP932 bytes.
namespace kv::calendar {

// The saved name-search keywords Kensaku.dat: nine lines, whatever the file holds (a missing file
// gives nine empty lines, a short one is padded).
inline constexpr std::size_t kKensakuLineCount = 9;
[[nodiscard]] std::vector<std::string> LoadKensakuLines(const std::filesystem::path &userFolder);
// Writes the lines back atomically; false when the save failed (the old file is then whole).
[[nodiscard]] bool SaveKensakuLines(const std::filesystem::path &userFolder, const std::vector<std::string> &lines);
// What the window tells when the keywords could not be written back.
[[nodiscard]] std::string KensakuSaveFailedMessage();

struct MeetingDays {
    std::vector<std::string> items;   // "yyyy年mm月dd日" with every zero of month and day a blank
    int chosen = -1;                  // the earliest day not before today, else 0; -1 without days
};
// The meeting days of the concatenated 10-character meeting keys, each day once, in key order.
[[nodiscard]] MeetingDays MeetingDayItems(std::string_view meetingKeys, std::string_view today);
// The yyyymmdd of a day item.
[[nodiscard]] std::string DateOfDayItem(std::string_view item);

// The groups of a day's meeting keys (at most three, in order), the eastern main course swapped into
// group 0 and the western into group 1; "" for an empty group.
[[nodiscard]] std::array<std::string, 3> WeekGroups(std::string_view meetingKeys, std::string_view date);

// The class cell of a race: the first 4 bytes of its class text ("ＯＰ", "ＧⅠ", "新馬" ...).
[[nodiscard]] std::string WeekClassCell(const records::JV_RA &race);
// The distance cell: surface letter, distance right-aligned in 4, the 2-byte course direction.
[[nodiscard]] std::string WeekDistanceCell(const records::JV_RA &race);

struct WeekRaceList {
    std::vector<int> columnWidths;                 // column 0, then six per group shown
    std::vector<std::vector<std::string>> cells;   // 13 rows of columnWidths.size() texts
    std::array<bool, 3> groupHasRaces{true, true, true};
    std::array<std::string, 3> weatherTexts;       // the going panels; "" hides one
};

// The race list of one day (yyyymmdd) of the week's meetings. A race's title cell is the title
// padded to 12 bytes followed by its race key.
[[nodiscard]] WeekRaceList BuildWeekRaceList(const records::Folders &folders, records::RecordCache &cache,
                                             std::string_view meetingKeys, std::string_view date);

} // namespace kv::calendar
