/*
 * Edits one race's note in a month file held as lines: the first line is an index of fixed-width
 * entries, and a note's line sits one past its entry's position, so both must change together.
 * UpdateRaceMemo cuts the text, loads the file, lets UpdateRaceMemoLines change the lines in
 * memory, and then deletes the file when the index is empty or saves it.
 */
#include "racecard/racememo.h"

#include <filesystem>
#include <system_error>

#include "personal/memofile.h"
#include "platform/system/linefile.h"
#include "records/jv_ra.h"
#include "records/memopath.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

// The key with its closing "*"; multiplied by an entry's position it gives the offset to erase
// from the index.
constexpr std::size_t kEntryLength = personal::kRaceMemoKeyLength + 1;

// A memo line belongs to the race when its date, racecourse and race number are the race's.
bool LineOfRace(std::string_view line, std::string_view raceKey)
{
    // Characters 11-14 of the key take no part, as in the index entry. The size checks keep substr
    // in range.
    return line.size() >= 16 && raceKey.size() >= 16 && line.substr(0, 10) == raceKey.substr(0, 10)
        && line.substr(14, 2) == raceKey.substr(14, 2);
}

} // namespace

std::string CutRaceMemoText(std::string_view text)
{
    return personal::CutMemoText(text, personal::kRaceMemoTextLimit);
}

bool UpdateRaceMemoLines(std::vector<std::string> &lines, const records::JV_RA &race, std::string_view text)
{
    // A missing or empty file starts with an empty index, so lines[0] exists from here on, for the
    // caller too.
    if (lines.empty())
        lines.emplace_back();
    const std::string entry = records::RaceMemoKey(race.raceKey) + "*";
    const int e = records::IndexOfKey(lines[0], entry);
    const auto line = static_cast<std::size_t>(e) + 1;
    if (e >= 0 && line < lines.size() && LineOfRace(lines[line], race.raceKey)) {
        if (text.empty()) {
            // Line and entry go together: with e = 2 the fourth line and the entry at offset 2 *
            // kEntryLength are removed, and the later entries still match their lines.
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
            lines[0].erase(static_cast<std::size_t>(e) * kEntryLength, kEntryLength);
            return true;
        }
        std::string record = personal::MakeRaceMemoRecord(race, personal::EncodeMemoText(text));
        if (lines[line] == record)
            return false;
        lines[line] = std::move(record);
        return true;
    }
    if (text.empty())
        return false;
    lines[0] += entry;
    lines.push_back(personal::MakeRaceMemoRecord(race, personal::EncodeMemoText(text)));
    return true;
}

RaceMemoWrite UpdateRaceMemo(const records::Folders &folders, const records::JV_RA &race, std::string_view text)
{
    const std::string cut = CutRaceMemoText(text);
    const std::filesystem::path path = records::MemoFilePath(folders, "RM", race.raceKey);
    std::error_code ec;
    std::vector<std::string> lines;
    if (std::filesystem::exists(path, ec)) {
        auto loaded = LoadLineFile(path);
        if (!loaded)
            return RaceMemoWrite::Failed;   // never overwrite notes that could not be read
        lines = std::move(*loaded);
    }
    if (!UpdateRaceMemoLines(lines, race, cut))
        return RaceMemoWrite::Unchanged;
    if (lines[0].empty()) {
        std::filesystem::remove(path, ec);
        return ec ? RaceMemoWrite::Failed : RaceMemoWrite::Deleted;
    }
    std::filesystem::create_directories(path.parent_path(), ec);
    return SaveLineFile(path, lines).ok ? RaceMemoWrite::Saved : RaceMemoWrite::Failed;
}

} // namespace kv::racecard
