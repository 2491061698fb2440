#pragma once

#include <vector>

namespace kv::samplefeed {

// Days are counted from 1970-01-01 (day 0); a date number is yyyymmdd.
int DaysFromCivil(int y, int m, int d);
void CivilFromDays(int days, int &y, int &m, int &d);
int DateNumber(int days);
int DayFromNumber(int yyyymmdd);
// 0 Sunday .. 6 Saturday.
int WeekdayOf(int days);
// True when yyyymmdd is a real calendar date.
bool IsDateNumber(int yyyymmdd);

// One racing day of one meeting.
struct MeetingDay {
    int day = 0;            // days since 1970-01-01
    int course = 0;         // racecourse code 1..10
    int meeting = 0;        // meeting number of the year at that course
    int dayNo = 0;          // day of the meeting, from 1
    int weekdayCode = 0;    // 1 Saturday, 2 Sunday, 3 holiday, 4-8 Monday to Friday
    int week = 0;           // weekends before the year's last (the one whose Sunday is 22-28 December);
                            // -1 for 28 December after it
    int slot = 0;           // 0..2: place of the course among the day's meetings
    bool lastDay = false;   // the meeting's last day
    bool opening = false;   // the year's first racing day
    bool finale = false;    // the year's last racing day (28 December, or the Saturday before it)
};

// The racing days of a year, by date and then slot: two or three meetings on every weekend from
// the first weekend of January (never before the 4th; 5 January when that weekend is too early)
// to 28 December, and on three holiday Mondays, each course on its usual weeks.
std::vector<MeetingDay> BuildYearCalendar(int year);
// The week number of a Sunday of the year, as MeetingDay::week counts.
int WeekOfYear(int year, int sunday);

} // namespace kv::samplefeed
