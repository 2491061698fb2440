#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/recordcache.h"

namespace kv::records {
class JV_UM;
class RecordReaders;
} // namespace kv::records

// The horse list's search: which racehorses of the UM files meet every condition line, and the
// row each of them becomes.
namespace kv::lists {

constexpr int kHorseListColumns = 18;
using HorseRow = std::array<std::string, kHorseListColumns>;

// What the lines fix before the scan: the birth years, the sexes, the affiliations, and whether
// foals are asked for too.
struct HorseSearchRange {
    int from = 1977;
    int to = 0;
    bool male = true;
    bool female = true;
    bool gelding = true;
    bool east = true;
    bool west = true;
    bool invited = true;
    bool progeny = false;
};

// A request as the sender left it: header first, then condition lines or whole UM lines.
struct HorseListRequest {
    bool newList = false;
    bool horseLines = false;
    std::vector<std::string> lines; // the header removed for condition lines
};
[[nodiscard]] HorseListRequest ReadHorseListRequest(std::vector<std::string> lines);

[[nodiscard]] HorseSearchRange ReadHorseSearchRange(const std::vector<std::string> &lines, int currentYear);

// Whether the horse's affiliation is among the ticked ones.
[[nodiscard]] bool PassesAffiliation(const records::JV_UM &horse, const HorseSearchRange &range);

// Whether the horse meets every line; `today` as DateKeyToDateTime counts it.
[[nodiscard]] bool HorsePasses(const records::JV_UM &horse, const std::vector<std::string> &lines,
                               const HorseSearchRange &range, double today);

[[nodiscard]] HorseRow HorseRowCells(const records::JV_UM &horse, int currentYear);
[[nodiscard]] const HorseRow &HorseListHeaders();
[[nodiscard]] const std::array<int, kHorseListColumns> &HorseListWidths();
// Bytes of a cell the grid shows; -1 the whole text.
[[nodiscard]] int HorseListCutLength(int col);

struct HorseLink {
    std::string kind;
    std::string key;
};
[[nodiscard]] HorseLink HorseCellLink(const HorseRow &cells, int col);

// The UM files of one birth year under the database root, in scan order.
[[nodiscard]] std::vector<std::filesystem::path> HorseFiles(const std::filesystem::path &dataFolder, int year);

// Where a search is: once per birth year (step 1..steps, first the racehorses, then in progeny
// mode the foals) and before each file (step 0).
struct HorseSearchProgress {
    bool foals = false;
    int step = 0;
    int steps = 0;
    int year = 0;
    int rowsSoFar = 0; // rows listed, those of an earlier search included
};
// The progress panel's caption: "  3歳 競走馬検索中...(   12頭)", "  3歳 　産駒検索中...(   12頭)".
[[nodiscard]] std::string HorseSearchCaption(const HorseSearchProgress &progress, int currentYear);

// A list holds at most this many rows, those of an earlier search included.
inline constexpr int kMaxHorseListRows = 9999;

struct HorseSearch {
    records::RecordCache &cache;
    const records::RecordReaders &readers; // the foals' breeding horses and breeders
    std::filesystem::path dataFolder;
    std::vector<std::string> lines;
    HorseSearchRange range;
    int currentYear = 0;
    double today = 0.0;
    int before = 0; // rows already listed
    // False stops the search; what was found so far is kept.
    std::function<bool(const HorseSearchProgress &)> progress;
    // The threads the files are read on (RunInOrder's count: 0 the machine's cores, 1 this one);
    // the progress calls always come on the calling thread, in scan order.
    std::size_t threads = 0;
};

struct HorseSearchResult {
    std::vector<HorseRow> rows; // racehorses newest birth year first, then the foals
    int skippedLines = 0;       // damaged UM, SK, HN and BR lines
};

// Racehorses of the UM files from the range's last birth year down to its first, and in progeny
// mode the foals of the SK files without a racehorse record among those years, their names
// resolved.
[[nodiscard]] HorseSearchResult RunHorseSearch(const HorseSearch &search);

// The status caption of a finished search: "検索終了（12頭）", with the damaged lines when there
// were any.
[[nodiscard]] std::string HorseSearchDoneCaption(int rows, int skippedLines);

} // namespace kv::lists
