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

// A meeting: a course on the weekends `first` down to `last` (weeks before the year's last
// weekend), in its slot among the day's courses.
struct Meeting {
    int course;
    int meeting;
    int first;
    int last;
    int slot;
};
const Meeting kMeetings[] = {
    {6, 1, 51, 48, 0}, {8, 1, 51, 48, 1}, {7, 1, 50, 47, 2},     // January
    {5, 1, 47, 44, 0}, {8, 2, 47, 44, 1}, {10, 1, 46, 43, 2},    // February
    {6, 2, 43, 40, 0}, {9, 1, 43, 40, 1}, {7, 2, 42, 39, 2},     // March
    {6, 3, 39, 36, 0}, {9, 2, 39, 37, 1}, {3, 1, 38, 36, 2},     // April
    {8, 3, 36, 31, 1}, {5, 2, 35, 30, 0}, {4, 1, 35, 33, 2},     // spring: Kyoto, Tokyo, Niigata
    {9, 3, 30, 27, 1}, {5, 3, 29, 27, 0}, {2, 1, 28, 26, 2},     // June
    {3, 2, 26, 23, 0}, {7, 3, 26, 23, 1}, {2, 2, 25, 23, 2},     // July
    {4, 2, 22, 20, 0}, {10, 2, 22, 20, 1}, {1, 1, 22, 20, 2},    // summer
    {4, 3, 19, 17, 0}, {10, 3, 19, 17, 1}, {1, 2, 19, 17, 2},
    {6, 4, 16, 13, 0}, {9, 4, 16, 13, 1},                        // September: two courses
    {5, 4, 12, 8, 0}, {8, 4, 12, 8, 1}, {4, 4, 11, 8, 2},        // October
    {5, 5, 7, 4, 0}, {8, 5, 7, 4, 1}, {3, 3, 7, 4, 2},           // November
    {6, 5, 3, 0, 0}, {9, 5, 3, 0, 1}, {7, 4, 3, 1, 2},           // December
};

int NthMonday(int year, int month, int n)
{
    int first = DaysFromCivil(year, month, 1);
    int offset = (1 - WeekdayOf(first) + 7) % 7;
    return first + offset + 7 * (n - 1);
}

// The weekday code of a day that is neither Saturday nor Sunday nor a holiday: 4 Monday .. 8 Friday.
int WeekdayCode(int day) { return 3 + WeekdayOf(day); }

// The Sunday of the year's last weekend: the one from 22 to 28 December.
int LastSunday(int year)
{
    int day = DaysFromCivil(year, 12, 28);
    while (WeekdayOf(day) != 0)
        --day;
    return day;
}

} // namespace

int WeekOfYear(int year, int sunday) { return (LastSunday(year) - sunday) / 7; }

std::vector<MeetingDay> BuildYearCalendar(int year)
{
    const int lastSunday = LastSunday(year);
    const int jan4 = DaysFromCivil(year, 1, 4);
    const int dec28 = DaysFromCivil(year, 12, 28);
    const int holidays[] = {NthMonday(year, 1, 2), NthMonday(year, 9, 3), NthMonday(year, 10, 2)};

    struct Planned {
        int day;
        int code;
        int week;
        bool finale;
    };
    std::vector<Planned> plan;
    for (int week = 51; week >= 0; --week) {
        const int sunday = lastSunday - 7 * week;
        // The New Year holidays: racing opens on the 5th, or on a Sunday the 4th.
        if (sunday - 1 > jan4)
            plan.push_back({sunday - 1, 1, week, false});
        if (sunday >= jan4)
            plan.push_back({sunday, 2, week, false});
        for (int h : holidays)
            if (h == sunday + 1 && sunday >= jan4)
                plan.push_back({h, 3, week, false});
    }
    // A year whose first weekend falls before the 4th opens on 5 January, whatever the weekday.
    if (!plan.empty() && plan.front().day > jan4 + 2)
        plan.insert(plan.begin(), {jan4 + 1, WeekdayCode(jan4 + 1), plan.front().week, false});
    // The year closes on 28 December; when that is not the last Sunday, it is a day of its own.
    if (dec28 != lastSunday)
        plan.push_back({dec28, WeekdayOf(dec28) == 6 ? 1 : WeekdayCode(dec28), -1, true});
    else
        for (auto &p : plan)
            p.finale = p.day == lastSunday - 1;

    std::vector<MeetingDay> days;
    const int opening = plan.empty() ? 0 : plan.front().day;
    for (const Planned &p : plan)
        for (const Meeting &m : kMeetings) {
            if (p.week > m.first || std::max(p.week, 0) < m.last)
                continue;
            // A holiday Monday races at the two main courses of the weekend.
            if (p.code == 3 && m.slot == 2)
                continue;
            MeetingDay md;
            md.day = p.day;
            md.course = m.course;
            md.meeting = m.meeting;
            md.weekdayCode = p.code;
            md.week = p.week;
            md.slot = m.slot;
            md.finale = p.finale;
            md.opening = p.day == opening;
            days.push_back(md);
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
