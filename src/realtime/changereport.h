#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kv::records {
class RecordCache;
}

// The report of what changed on the race days after a real-time download: scratchings and
// exclusions, jockey changes, course and post-time changes (Shift-JIS texts).
namespace kv::realtime {

// Which changes the user wants to hear of (Option.dat line 10, characters 3, 4 and 6).
struct ChangeReportFlags {
    bool scratchings = true;
    bool jockeyChanges = true;
    bool courseChanges = true;
};

// The texts of at most two message boxes. The first holds the scratchings, jockey and course
// changes, the second the post-time changes; when they add up to fewer than 12 entries they share
// one box, and post-time changes alone take the first.
struct ChangeReport {
    std::string first;    // without the "[ 変更情報 ]" heading
    std::string second;
};

// Reads RT/<date>/AV.dat, JC.dat, TC.dat and CC.dat of each date (8 characters each in `dates`)
// that is today (yyyymmdd) or later. A missing file or a line that does not parse adds nothing.
[[nodiscard]] ChangeReport BuildChangeReport(const std::filesystem::path &realtimeFolder, records::RecordCache &cache,
                                             std::string_view dates, int today, const ChangeReportFlags &flags);

// "[ 変更情報 ]\n\n" followed by the first text: what the first box shows.
[[nodiscard]] std::string ChangeReportHeading(const std::string &first);

} // namespace kv::realtime
