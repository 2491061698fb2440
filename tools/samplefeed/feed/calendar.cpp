#include "samplefeed/feed/calendar.h"

#include <algorithm>
#include <map>
#include <utility>

namespace kv::samplefeed {

int DaysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int>(doe) - 719468;
}

void CivilFromDays(int z, int &y, int &m, int &d)
{
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe) + era * 400 + (m <= 2);
}

int DateNumber(int days)
{
    int y, m, d;
    CivilFromDays(days, y, m, d);
    return y * 10000 + m * 100 + d;
}

int DayFromNumber(int n) { return DaysFromCivil(n / 10000, n / 100 % 100, n % 100); }

int WeekdayOf(int days)
{
    // 1970-01-01 was a Thursday.
    int w = (days + 4) % 7;
    return w < 0 ? w + 7 : w;
}

bool IsDateNumber(int n)
{
    if (n < 19000101 || n > 29991231)
        return false;
    return DateNumber(DayFromNumber(n)) == n;
}

namespace {

// The courses of each block, in slot order, with their meeting number of the year.
struct BlockMeeting {
    int course;
    int meeting;
};
const std::vector<BlockMeeting> kBlocks[12] = {
    {{6, 1}, {8, 1}, {7, 1}},   // January
    {{5, 1}, {8, 2}, {10, 1}},  // February
    {{6, 2}, {9, 1}, {7, 2}},   // March
    {{6, 3}, {9, 2}, {3, 1}},   // April
    {{5, 2}, {8, 3}, {4, 1}},   // May
    {{5, 3}, {9, 3}, {2, 1}},   // June
    {{3, 2}, {7, 3}, {2, 2}},   // July
    {{4, 2}, {10, 2}, {1, 1}},  // August
    {{6, 4}, {9, 4}},           // September: two meetings
    {{5, 4}, {8, 4}, {4, 3}},   // October
    {{5, 5}, {8, 5}, {3, 3}},   // November
    {{6, 5}, {9, 5}, {7, 4}},   // December
};

int NthMonday(int year, int month, int n)
{
    int first = DaysFromCivil(year, month, 1);
    int offset = (1 - WeekdayOf(first) + 7) % 7;
    return first + offset + 7 * (n - 1);
}

} // namespace

std::vector<MeetingDay> BuildYearCalendar(int year)
{
    // Saturdays from the first on or after 5 January to the last on or before 27 December.
    std::vector<int> saturdays;
    int day = DaysFromCivil(year, 1, 5);
    while (WeekdayOf(day) != 6)
        ++day;
    for (; day <= DaysFromCivil(year, 12, 27); day += 7)
        saturdays.push_back(day);
    const int holidays[] = {NthMonday(year, 1, 2), NthMonday(year, 9, 3), NthMonday(year, 10, 2)};

    std::vector<MeetingDay> days;
    const int weekends = static_cast<int>(saturdays.size());
    for (int w = 0; w < weekends; ++w) {
        int period = w * 12 / weekends;
        int first = (period * weekends + 11) / 12;
        std::vector<int> raceDays = {saturdays[w], saturdays[w] + 1};
        for (int h : holidays)
            if (h == saturdays[w] + 2)
                raceDays.push_back(h);
        for (int slot = 0; slot < static_cast<int>(kBlocks[period].size()); ++slot) {
            // The third course of some blocks opens a week later.
            static const bool lateThird[12] = {true, false, true, false, true, false,
                                               true, true, false, false, true, true};
            if (slot == 2 && w == first && lateThird[period])
                continue;
            for (std::size_t k = 0; k < raceDays.size(); ++k) {
                MeetingDay md;
                md.day = raceDays[k];
                md.course = kBlocks[period][slot].course;
                md.meeting = kBlocks[period][slot].meeting;
                md.weekdayCode = k == 0 ? 1 : k == 1 ? 2 : 3;
                md.period = period;
                md.weekend = w - first;
                md.slot = slot;
                days.push_back(md);
            }
        }
    }
    std::stable_sort(days.begin(), days.end(), [](const MeetingDay &a, const MeetingDay &b) {
        return a.day != b.day ? a.day < b.day : a.slot < b.slot;
    });
    std::map<std::pair<int, int>, std::size_t> last;
    std::map<std::pair<int, int>, int> count;
    for (std::size_t i = 0; i < days.size(); ++i) {
        auto key = std::make_pair(days[i].course, days[i].meeting);
        days[i].dayNo = ++count[key];
        last[key] = i;
    }
    for (auto &[key, i] : last)
        days[i].lastDay = true;
    return days;
}

} // namespace kv::samplefeed
