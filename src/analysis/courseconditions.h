#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The conditions of the course analysis and where its search looks: the saved 39-character
// conditions line (Option.dat line 14), the conditions a course key gives, the period and the
// monthly race files of a search.
namespace kv::analysis {

// Period choices: 過去１年 .. 過去５年 count back from the search's upper date, 指定期間 uses the
// dates of the conditions.
inline constexpr int kPeriodGiven = 5;

// Which runners of a matching race are listed.
enum class HorseSelection {
    ArrivalOrder = 0,  // 着順: arrival order n
    Popularity = 1,    // 人気: popularity n
    Bracket = 2,       // 枠番: bracket n
    HorseNumber = 3,   // 馬番: horse number n
    LongShotPlaced = 4,   // 人気薄: win odds 10.0 and over, arrived 1st to 3rd
    FavouriteBeaten = 5,  // 人気敗: win odds under 5.0, arrived 4th or later
};

// The values of the condition controls. Every field is as read: the window's controls clamp
// them to their ranges.
struct CourseConditions {
    int period = 0;          // 0-5
    int fromYear = 0;
    int fromMonth = 0;
    int fromDay = 0;
    int toYear = 0;
    int toMonth = 0;
    int toDay = 0;
    std::array<bool, 4> goings{};  // 良 稍 重 不
    int horseSelection = 0;  // HorseSelection 0-5
    int horseNumber = 0;     // 1-18
    int racecourse = 0;      // 0 all, else the JRA racecourse code 1-10
    int surface = 0;         // 0 turf and dirt, 1 turf, 2 dirt
    int distanceFrom = 0;
    int distanceTo = 0;
    int runnersFrom = 0;
    int runnersTo = 0;
};

// The conditions of a saved line: each field a decimal number, 0 for a missing or unreadable one.
[[nodiscard]] CourseConditions ParseCourseConditions(std::string_view line);
// The 39-character line of the conditions.
[[nodiscard]] std::string CourseConditionsLine(const CourseConditions &c);

// A 16-character course key (race date, racecourse code, distance 4 digits, track code 2
// digits) sets the racecourse, the surface, the distance and a given period from one year
// before the race date to the race date; the goings, the runner counts and the selection stay.
void ApplyCourseKey(CourseConditions &c, std::string_view courseKey);

// The dates a search covers, both ends inclusive, as yyyymmdd numbers. upperDate is today plus
// one (yyyymmdd + 1), the end of the counted-back periods.
struct SearchPeriod {
    int from = 0;
    int to = 0;
};
[[nodiscard]] SearchPeriod CourseSearchPeriod(const CourseConditions &c, int upperDate);

// The monthly race files of the JRA racecourses ("RA/RA<yyyymm>a.dat") in the period that exist:
// years from the last down to the first, months ascending within a year.
[[nodiscard]] std::vector<std::filesystem::path> CourseMonthFiles(const std::filesystem::path &dataFolder,
                                                                  const SearchPeriod &period);

} // namespace kv::analysis
