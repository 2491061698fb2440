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
}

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

struct HorseSearch {
    records::RecordCache &cache;
    std::filesystem::path dataFolder;
    std::vector<std::string> lines;
    HorseSearchRange range;
    int currentYear = 0;
    double today = 0.0;
    int before = 0; // rows already listed
    // Called once per year (step 1.. steps) and before each file; false stops the search.
    std::function<bool(int step, int steps, int year, int rowsSoFar)> progress;
    std::function<void(HorseRow)> onRow;
};
// Returns the number of horses found.
int RunHorseSearch(const HorseSearch &search);

} // namespace kv::lists
