/*
 * Turns the course analysis conditions into a fixed-column text line and back, fills them from a
 * course key, and derives the dates and the monthly files of a search. Parsing and writing share
 * one column layout, so a change to either has to be made in both. Dates travel as yyyymmdd
 * numbers from CourseSearchPeriod to CourseMonthFiles.
 */
#include "analysis/courseconditions.h"

#include <cstdio>
#include <system_error>

#include "analysis/analysisperiod.h"
#include "platform/text/fixedtext.h"

namespace kv::analysis {

namespace {

int Number(std::string_view line, std::size_t pos, std::size_t len)
{
    return text::FieldInt(line, pos, len, 0);
}

std::string Digits(int value, int width)
{
    // Keeps the last width characters of a longer number, so the columns behind it never shift:
    // 123 at width 2 gives 23, and 7 gives 07.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    std::string s(buffer);
    return s.size() > static_cast<std::size_t>(width) ? s.substr(s.size() - static_cast<std::size_t>(width)) : s;
}

} // namespace

CourseConditions ParseCourseConditions(std::string_view line)
{
    CourseConditions c;
    c.period = Number(line, 1, 1);
    // The period as its six spin boxes wrote it: yyyymmdd from, then yyyymmdd to.
    text::ReadFieldPair(line, 2, 10, 4, c.fromYear, c.toYear);
    text::ReadFieldPair(line, 6, 14, 2, c.fromMonth, c.toMonth);
    text::ReadFieldPair(line, 8, 16, 2, c.fromDay, c.toDay);
    for (std::size_t i = 0; i < 4; ++i)
        c.goings[i] = Number(line, 18 + i, 1) != 0;
    c.horseSelection = Number(line, 22, 1);
    c.horseNumber = Number(line, 23, 2);
    c.racecourse = Number(line, 25, 2);
    c.surface = Number(line, 27, 1);
    text::ReadFieldPair(line, 28, 32, 4, c.distanceFrom, c.distanceTo);
    text::ReadFieldPair(line, 36, 38, 2, c.runnersFrom, c.runnersTo);
    return c;
}

std::string CourseConditionsLine(const CourseConditions &c)
{
    std::string s = Digits(c.period, 1) + Digits(c.fromYear, 4) + Digits(c.fromMonth, 2) + Digits(c.fromDay, 2)
        + Digits(c.toYear, 4) + Digits(c.toMonth, 2) + Digits(c.toDay, 2);
    for (bool going : c.goings)
        s += going ? "1" : "0";
    s += Digits(c.horseSelection, 1) + Digits(c.horseNumber, 2) + Digits(c.racecourse, 2) + Digits(c.surface, 1)
        + Digits(c.distanceFrom, 4) + Digits(c.distanceTo, 4) + Digits(c.runnersFrom, 2) + Digits(c.runnersTo, 2);
    return s;
}

void ApplyCourseKey(CourseConditions &c, std::string_view key)
{
    c.racecourse = Number(key, 9, 2);
    // Track codes up to 22 give turf (1) and all higher ones dirt (2), so a key never leaves the
    // surface at 0.
    c.surface = Number(key, 15, 2) > 22 ? 2 : 1;
    c.distanceFrom = c.distanceTo = Number(key, 11, 4);
    c.toYear = Number(key, 1, 4);
    c.toMonth = Number(key, 5, 2);
    c.toDay = Number(key, 7, 2);
    c.fromYear = c.toYear - 1;
    c.fromMonth = c.toMonth;
    c.fromDay = c.toDay;
    c.period = kPeriodGiven;
}

SearchPeriod CourseSearchPeriod(const CourseConditions &c, int upperDate)
{
    // The step past the last date is plain arithmetic: 20240531 gives 20240532, which still
    // divides to month 202405.
    if (c.period == kPeriodGiven)
        return {c.fromYear * 10000 + c.fromMonth * 100 + c.fromDay, c.toYear * 10000 + c.toMonth * 100 + c.toDay + 1};
    // Choice 0 goes back one year and choice 4 five years: with upperDate 20240616, choice 2
    // starts at 20210616.
    return {upperDate - (c.period + 1) * 10000, upperDate};
}

std::vector<std::filesystem::path> CourseMonthFiles(const std::filesystem::path &dataFolder, const SearchPeriod &period)
{
    std::vector<std::filesystem::path> files;
    const int firstMonth = period.from / 100;
    const int lastMonth = period.to / 100;
    const std::filesystem::path folder = dataFolder / "RA";
    const FolderNames present(folder);
    for (int year = period.to / 10000; year >= period.from / 10000; --year) {
        for (int month = 1; month <= 12; ++month) {
            const int yyyymm = year * 100 + month;
            // Trims the first and last year: 20230616 to 20240616 takes months 1 to 6 of 2024,
            // then months 6 to 12 of 2023.
            if (yyyymm < firstMonth || yyyymm > lastMonth)
                continue;
            const std::string name = "RA" + Digits(year, 4) + Digits(month, 2) + "a.dat";
            if (present.has(name))
                files.push_back(folder / name);
        }
    }
    return files;
}

} // namespace kv::analysis
