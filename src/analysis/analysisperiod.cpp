/*
 * Turns a reference date and a period index into a start date with a range of years, then lists
 * the monthly runner files of that range found on disk. PeriodOf fills the AnalysisPeriod that
 * MonthFiles walks, and MonthFiles lists the folder once through FolderNames and tests each
 * candidate name against that list.
 */
#include "analysis/analysisperiod.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "records/field.h"

namespace kv::analysis {

AnalysisPeriod PeriodOf(std::string_view referenceDate, int index)
{
    if (index < 0 || index >= kPeriodCount)
        index = 1;
    const int year = records::TextToIntDef(records::FieldView(referenceDate, 1, 4));
    const int month = records::TextToIntDef(records::FieldView(referenceDate, 5, 2));
    const std::string day(records::FieldView(referenceDate, 7, 2));
    AnalysisPeriod p;
    p.referenceYear = year;
    if (index == 0) {
        p.periodStart = std::to_string(year) + "0101";
        p.startYear = year;
        return p;
    }
    if (index == 6) {
        p.periodStart = "19860101";
        p.startYear = 1986;
        return p;
    }
    // Index 5 goes back by the year, not by months, so its entry is 0; indexes 0 and 6 have
    // already returned.
    static constexpr int kMonthsBack[] = {0, 1, 3, 6, 9, 0};
    int y = index == 5 ? year - 1 : year;
    int m = month - kMonthsBack[index];
    // Borrows a year when the month drops below January: 20260215 with index 3 gives 2 - 6 = -4,
    // then 8, so the start is 20250815.
    if (m < 1) {
        m += 12;
        y = year - 1;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d%.2d", y, m);
    p.periodStart = text + day;
    p.startYear = y;
    return p;
}

std::vector<std::filesystem::path> MonthFiles(const std::filesystem::path &dataFolder, const AnalysisPeriod &period)
{
    std::vector<std::filesystem::path> files;
    const int first = records::TextToIntDef(records::FieldView(period.periodStart, 1, 6));
    const std::filesystem::path folder = dataFolder / "SE";
    const FolderNames present(folder);
    for (int year = period.referenceYear; year >= period.startYear; --year) {
        for (int month = 1; month <= 12; ++month) {
            char yyyymm[16];
            std::snprintf(yyyymm, sizeof yyyymm, "%4d%.2d", year, month);
            // Compares yyyymm numbers: a start of 20250815 gives 202508, so July 2025 is skipped
            // and the whole of August is read.
            if (year * 100 + month < first)
                continue;
            const std::string name = std::string("SE") + yyyymm + "a.dat";
            if (present.has(name))
                files.push_back(folder / name);
        }
    }
    return files;
}

FolderNames::FolderNames(const std::filesystem::path &folder)
{
    // A missing folder or a failing step ends the loop without throwing, leaving the names
    // gathered so far.
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        m_names.push_back(it->path().filename().string());
    // The binary search in has() needs this order.
    std::sort(m_names.begin(), m_names.end());
}

bool FolderNames::has(const std::string &name) const
{
    return std::binary_search(m_names.begin(), m_names.end(), name);
}

} // namespace kv::analysis
