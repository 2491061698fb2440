#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv::records {
class JV_RA;
struct Folders;
} // namespace kv::records

// The race memo of the card's memo tab, kept in RM<yyyymm>.dat of the memo folder. Line 1 is the
// index of 13-character entries (race key characters 1-10 and 15-16, then "*"); entry k belongs to
// line k + 2, which holds the race key, the 6-byte short name and the note (at most 400 bytes).
namespace kv::racecard {

// Applies the memo box's text to the lines of the race's month file (none: the file is missing or
// empty). An empty text removes the race's note; another text replaces the race's line or is
// appended with a new index entry. An index entry whose line is missing or holds another race is
// treated as absent, so a damaged file never has a foreign note overwritten. Returns true when the
// lines changed; they are then to be saved (or the file deleted when the index is empty).
[[nodiscard]] bool UpdateRaceMemoLines(std::vector<std::string> &lines, const records::JV_RA &race,
                                       std::string_view text);

enum class RaceMemoWrite {
    Unchanged,   // nothing to write
    Saved,
    Deleted,     // the month's last note went: the file is gone
    Failed,      // the file could not be read, written or deleted; it is as it was
};

// The memo box changed: cuts the text to the file's limit at a whole character, then updates the
// race's month file and writes it atomically.
[[nodiscard]] RaceMemoWrite UpdateRaceMemo(const records::Folders &folders, const records::JV_RA &race,
                                           std::string_view text);

// The box's text as the file takes it: at most 400 bytes, cut before a double-byte character
// the limit would split.
[[nodiscard]] std::string CutRaceMemoText(std::string_view text);

} // namespace kv::racecard
