#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The period of a trainer or jockey analysis and the monthly runner files it reads.
namespace kv::analysis {

// The period items of the analyses' period box, by index.
inline constexpr int kPeriodCount = 7;

struct AnalysisPeriod {
    std::string periodStart;  // yyyymmdd; only ever compared as a number
    int startYear = 0;        // the oldest year whose runner files are read
    int referenceYear = 0;    // the newest
};

// The period of index 0 (this year) .. 6 (every result) counted back from referenceDate
// (yyyymmdd). The day is kept when the month moves back, so 31 March less one month is the 31st
// of February: a value that is only compared, never a calendar date. The period has no end.
// An index outside 0..6 counts as 1.
[[nodiscard]] AnalysisPeriod PeriodOf(std::string_view referenceDate, int index);

// The database's "a" runner files (SE/SE<yyyymm>a.dat) of the period that exist: the years from
// the newest down, the months of a year ascending, from the period start's month on. The "b"
// files (races outside the JRA) never enter an analysis.
[[nodiscard]] std::vector<std::filesystem::path> MonthFiles(const std::filesystem::path &dataFolder,
                                                           const AnalysisPeriod &period);

// The names of the entries of a folder, for testing which of many month files exist: one listing
// of a folder of hundreds of month files costs less than asking the system for each in turn.
class FolderNames {
public:
    explicit FolderNames(const std::filesystem::path &folder);
    [[nodiscard]] bool has(const std::string &name) const;

private:
    std::vector<std::string> m_names;   // sorted
};

} // namespace kv::analysis
