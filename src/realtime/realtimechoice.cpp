/*
 * Decides from the stored schedule, race and odds files what a real-time download should fetch.
 * Both choosers start from ScheduleLines and return an empty choice without it.
 * ChooseRealtimeRaces gathers the nearby meetings and then filters their races one by one, while
 * ChooseAutoDownloadDates works by whole days and compares counts of races. Both find a day's or
 * meeting's first race line by key and walk on until the key prefix changes, so they need race
 * files sorted by key.
 */
#include "realtime/realtimechoice.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "records/jv_ra.h"
#include "records/jv_ys.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/sortedlines.h"
#include "records/codetables.h"
#include "records/indexedlines.h"

namespace kv::realtime {

namespace fs = std::filesystem;

namespace {

// Counted from 1, whereas StartsWith counts from 0: position 3 here and 2 there both mean the
// character after the two-character kind.
constexpr int kRaceKeyPosition = 3;
// The data division of an O1 line follows its 16-character key.
constexpr std::size_t kO1DivisionIndex = 2 + 16;

// Days since the epoch of a yyyymmdd number; dates that are no calendar day compare as given.
long DayNumber(int date)
{
    using namespace std::chrono;
    year_month_day ymd{year{date / 10000}, month{static_cast<unsigned>(date / 100 % 100)},
                       day{static_cast<unsigned>(date % 100)}};
    // Real days are numbers around 20,000, so an impossible date such as 20260231, left in the
    // twenty millions, cannot fall within three days of a real one.
    if (!ymd.ok())
        return date;
    return sys_days{ymd}.time_since_epoch().count();
}

// Positive when a is the later day. 20260301 and 20260228 are 1 day apart, where subtracting the
// plain numbers would give 73.
int DaysApart(int a, int b)
{
    return static_cast<int>(DayNumber(a) - DayNumber(b));
}

// Last year's file is only a fallback and is never combined with this year's: for 20260105
// YS2026.dat is tried first, then YS2025.dat.
records::RecordCache::LinesPtr ScheduleLines(const records::Folders &folders, records::RecordCache &cache, int today)
{
    int year = today / 10000;
    for (int y : {year, year - 1}) {
        fs::path file = folders.dataFolder / "YS" / ("YS" + std::to_string(y) + ".dat");
        if (auto lines = cache.lines(file))
            return lines;
    }
    return nullptr;
}

// Steps by eight characters, so a match can't straddle two neighbouring dates.
bool HasDate(const std::string &dates, const std::string &date)
{
    for (std::size_t j = 0; j + 8 <= dates.size(); j += 8)
        if (dates.compare(j, 8, date) == 0)
            return true;
    return false;
}

// The length is checked first because substr throws when pos lies beyond the end of a short line.
bool StartsWith(std::string_view line, std::size_t pos, std::string_view prefix)
{
    return line.size() >= pos + prefix.size() && line.substr(pos, prefix.size()) == prefix;
}

} // namespace

RealtimeChoice ChooseRealtimeRaces(const records::Folders &folders, records::RecordCache &cache, int today, int hour)
{
    RealtimeChoice choice;
    auto schedule = ScheduleLines(folders, cache, today);
    if (!schedule)
        return choice;
    choice.scheduleFound = true;

    std::vector<std::string> meetings;
    for (std::string_view line : *schedule) {
        records::JV_YS ys(line, false);
        if (!ys.Valid)
            continue;
        // The first valid division "1" line ends the scan, so the result depends on the order of
        // the schedule's lines.
        if (ys.dataDivision == "1")
            break;
        if (ys.dataDivision != "2")
            continue;
        // Ten characters are the date and two more that tell the meetings of one day apart.
        if (std::abs(DaysApart(static_cast<int>(ys.date), today)) <= 3)
            meetings.push_back(ys.key.substr(0, 10));
    }

    const std::string todayText = std::to_string(today);
    fs::path raPath, o1Path;
    records::RecordCache::LinesPtr raLines, o1Lines;
    static const records::IndexedLines kNoLines;
    for (const std::string &meeting : meetings) {
        fs::path ra = records::DataFilePath(folders.dataFolder, "RA", meeting);
        // Lines are fetched again only when the path changes, so neighbouring meetings in one file
        // share them.
        if (ra != raPath) {
            raPath = ra;
            raLines = cache.lines(ra);
        }
        if (!raLines || raLines->empty())
            continue;
        std::string date = meeting.substr(0, 8);
        fs::path o1 = folders.realtimeFolder / date / "O1.dat";
        if (o1 != o1Path) {
            o1Path = o1;
            o1Lines = cache.lines(o1);
        }
        // Without an odds file the lookup below finds nothing, and the race stays in the choice.
        const records::IndexedLines &odds = o1Lines ? *o1Lines : kNoLines;

        int first = records::FindFirstByKey(*raLines, meeting, kRaceKeyPosition);
        if (first < 0)
            continue;
        for (std::size_t i = static_cast<std::size_t>(first); i < raLines->size(); ++i) {
            std::string_view line = (*raLines)[i];
            if (!StartsWith(line, 2, meeting))
                break;
            records::JV_RA race(line, true);
            if (!race.Valid || race.dataDivision == "7")
                continue;
            int raceDate = race.year * 10000 + race.month * 100 + race.day;
            if (raceDate > today) {
                bool graded = race.classInfo[records::ClassGraded] == 1;
                // At hour 20 on 20260105 any race of 20260106 passes; at 19 only a graded one
                // does.
                bool nextDayEvening = hour >= 20 && DaysApart(raceDate, today) == 1;
                if (!graded && !nextDayEvening)
                    continue;
                // Set before the odds test, so a qualifying later race makes a download needed
                // even when its odds keep it out of linkList.
                choice.needed = true;
            }
            int oddsAt = records::FindFirstByKey(odds, race.raceKey, kRaceKeyPosition);
            if (oddsAt >= 0) {
                std::string_view oddsLine = odds[static_cast<std::size_t>(oddsAt)];
                if (oddsLine.size() > kO1DivisionIndex && oddsLine[kO1DivisionIndex] > '3' && oddsLine[kO1DivisionIndex] <= '9')
                    continue;
            }
            choice.linkList.push_back(race.raceKey);
        }
        // Two meetings on one day add their date once. A meeting without race lines was skipped
        // above and adds none.
        if (!HasDate(choice.dates, date))
            choice.dates += date;
        if (date == todayText)
            choice.needed = true;
    }
    if (!choice.linkList.empty())
        choice.needed = true;
    return choice;
}

std::string ChooseAutoDownloadDates(const records::Folders &folders, records::RecordCache &cache, int today)
{
    auto schedule = ScheduleLines(folders, cache, today);
    if (!schedule)
        return {};
    std::vector<std::string> dates;
    bool meetingToday = false;
    // Read from the end, so the break below relies on dates rising through the file. Later days
    // give a negative distance and are kept.
    for (auto it = schedule->rbegin(); it != schedule->rend(); ++it) {
        records::JV_YS ys(*it, false);
        if (!ys.Valid || ys.dataDivision != "2")
            continue;
        int date = static_cast<int>(ys.date);
        if (DaysApart(today, date) > 4)
            break;
        if (date == today)
            meetingToday = true;
        std::string text = std::to_string(date);
        if (std::find(dates.begin(), dates.end(), text) == dates.end())
            dates.push_back(text);
    }
    if (dates.empty() || !meetingToday)
        return {};

    std::string taken;
    for (const std::string &date : dates) {
        // The "01" fills the date up to the ten characters of a meeting key for the path. The
        // search uses the date alone, so lines of every course in that file count.
        auto ra = cache.lines(records::DataFilePath(folders.dataFolder, "RA", date + "01"));
        if (!ra)
            continue;
        int cards = 0;
        int first = records::FindFirstByKey(*ra, date, kRaceKeyPosition);
        // When nothing is found, the index starts at the end and the loop is skipped.
        for (std::size_t i = first < 0 ? ra->size() : static_cast<std::size_t>(first); i < ra->size(); ++i) {
            std::string_view line = (*ra)[i];
            if (!StartsWith(line, 2, date))
                break;
            records::JV_RA race(line, false);
            if (race.Valid && race.dataDivision == "2")
                ++cards;
        }
        // Stays 0 when the day has no real-time file, so a day with at least one card is then
        // taken.
        int results = 0;
        if (auto rt = cache.lines(folders.realtimeFolder / date / "RA.dat")) {
            for (std::string_view line : *rt) {
                records::JV_RA race(line, false);
                if (race.Valid && race.dataDivision == "6")
                    ++results;
            }
        }
        // 24 cards with 12 results are fetched, 24 with 24 are not, and a day without cards never
        // is.
        if (results < cards)
            taken += date;
    }
    return taken;
}

} // namespace kv::realtime
