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
    int weekdayCode = 0;    // 1 Saturday, 2 Sunday, 3 holiday
    int period = 0;         // 0..11, the four- or five-week block of the year
    int weekend = 0;        // weekend of the block, from 0
    int slot = 0;           // 0..2: place of the course among the day's meetings
    bool lastDay = false;   // the meeting's last day
};

// The racing days of a year, by date and then slot: two or three meetings on every weekend from
// early January to late December and on three holiday Mondays.
std::vector<MeetingDay> BuildYearCalendar(int year);

} // namespace kv::samplefeed
