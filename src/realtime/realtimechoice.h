#pragma once

#include <string>
#include <vector>

#include "records/folders.h"

namespace kv::records {
class RecordCache;
}

// Which race days and races a real-time download fetches.
namespace kv::realtime {

struct RealtimeChoice {
    std::vector<std::string> linkList;   // 16-character race keys still without final data
    std::string dates;                   // the meeting days, 8 characters each, in schedule order
    bool needed = false;                 // something to fetch: a race, or a meeting today
    bool scheduleFound = false;          // false: neither this year's nor last year's YS file exists
};

// The "速報データ" command's choice around today (yyyymmdd) at the hour (0-23): the meetings of
// the schedule (data division "2") within three days of today, and of their races those whose
// results are not final and whose real-time win odds are not yet closed (O1 division 4 or above);
// a race of a later day only when it is a graded race, or when it is the next day's and the hour
// is 20 or later.
[[nodiscard]] RealtimeChoice ChooseRealtimeRaces(const records::Folders &folders, records::RecordCache &cache,
                                                 int today, int hour);

// The silent download's dates at the calendar's opening: only on a meeting day, every meeting day
// from four days before today on whose database races at the card stage outnumber the real-time
// results of that day. Empty when nothing is to be fetched.
[[nodiscard]] std::string ChooseAutoDownloadDates(const records::Folders &folders, records::RecordCache &cache,
                                                  int today);

} // namespace kv::realtime
