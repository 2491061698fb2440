/*
 * Checks how a reference date and a period index become a start date and start year, and which
 * month files such a period then selects from a data folder.
 */
#include "analysis/analysisperiod.h"

#include <gtest/gtest.h>

#include "support/fixturetree.h"

namespace kv::analysis {
namespace {

TEST(AnalysisPeriod, StartsAndOldestYears)
{
    struct Case {
        const char *reference;
        int index;
        const char *start;
        int startYear;
    };
    // The paired rows for indexes 3 and 4 sit on either side of a year change: six months back
    // from July is still January 2024, from June it is December 2023.
    const Case cases[] = {
        {"20240115", 0, "20240101", 2024},
        {"20240115", 1, "20231215", 2023},
        // The day is kept where the month is shorter: compared as a number only.
        {"20240331", 1, "20240231", 2024},
        {"20240331", 2, "20231231", 2023},
        {"20240615", 3, "20231215", 2023},
        {"20240715", 3, "20240115", 2024},
        {"20241015", 4, "20240115", 2024},
        {"20240915", 4, "20231215", 2023},
        {"20240615", 5, "20230615", 2023},
        {"20240615", 6, "19860101", 1986},
        {"20240115", 9, "20231215", 2023},  // no such item: the month
    };
    for (const Case &c : cases) {
        const AnalysisPeriod p = PeriodOf(c.reference, c.index);
        EXPECT_EQ(p.periodStart, c.start) << c.reference << " " << c.index;
        EXPECT_EQ(p.startYear, c.startYear) << c.reference << " " << c.index;
        // Holds as a constant because every reference date in the table lies in 2024.
        EXPECT_EQ(p.referenceYear, 2024);
    }
}

TEST(AnalysisPeriod, MonthFilesNewestYearFirstMonthsAscending)
{
    testsupport::FixtureTree tree;
    // The May file is later than the reference date used below and is still expected: the period
    // limits the months only at its start.
    for (const char *name : {"SE202311a.dat", "SE202312a.dat", "SE202401a.dat", "SE202405a.dat", "SE202401b.dat"})
        testsupport::FixtureTree::WriteLines(tree.folders().dataFolder / "SE" / name, {"x"});
    std::vector<std::string> names;
    for (const auto &path : MonthFiles(tree.folders().dataFolder, PeriodOf("20240115", 1)))
        names.push_back(path.filename().string());
    // The "b" files and the months before the start are never read.
    EXPECT_EQ(names, (std::vector<std::string>{"SE202401a.dat", "SE202405a.dat", "SE202312a.dat"}));

    // From 20240101 on, only the January and May "a" files remain.
    EXPECT_EQ(MonthFiles(tree.folders().dataFolder, PeriodOf("20240115", 0)).size(), 2u);
    // A start in 1986 takes in all four "a" files; the "b" file still does not count.
    EXPECT_EQ(MonthFiles(tree.folders().dataFolder, PeriodOf("20240115", 6)).size(), 4u);
}

} // namespace
} // namespace kv::analysis
