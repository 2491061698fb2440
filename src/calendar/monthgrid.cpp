/*
 * Builds the calendar's grid for one year, with a row per race day and up to three meetings side
 * by side. BuildMonthGrid gathers day lines from the race index and, for the Jra view, the special
 * registrations, while WalkRaceFile condenses the race files into one fixed-layout line per
 * meeting with its main race. The lines are sorted by key, joined to the days in WriteMeetingRow,
 * and the finished rows are sorted by date. Cell texts carry meaning later on: the date cell is
 * read back to find today's row, and the blank markers and class texts decide the colours.
 */
#include "calendar/monthgrid.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "platform/look/gridsort.h"
#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_ra.h"
#include "records/jv_tk.h"
#include "records/racetitle.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::calendar {

namespace {

using records::Field;
using records::FieldInt;
using records::PadText;

const std::string &FullWidthBlank()
{
    static const std::string s = text::sj("　");
    return s;
}

// Full-width blanks are turned into half-width ones first, so a name made only of either kind
// counts as blank.
bool BlankAfterTrim(std::string_view name)
{
    return records::TrimRight(records::FullWidthSpacesToHalf(name)).empty();
}

// The first four bytes of the class text, padded.
std::string ClassText4(int condition, std::string_view grade, std::string_view raceDate)
{
    return PadText(false, 4, records::RaceClassText(condition, grade, true, raceDate));
}

// The numbers are padded to two places with a blank, which fixes the layout: month in bytes 1-2,
// day in bytes 5-6, as in " 3月 7日". BuildMonthGrid reads these positions back, so the two must
// change together.
std::string MonthDay(int month, int day)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%2d", month);
    std::string s = buf;
    s += text::sj("月");
    std::snprintf(buf, sizeof buf, "%2d", day);
    s += buf;
    s += text::sj("日");
    return s;
}

std::string FullWidthNumber(int n)
{
    return records::DigitToFullWidth(n);
}

// A race's own meeting group while the race files of a year are walked.
struct OpenGroup {
    std::string key;
    bool finalResults = false;
    bool hasMain = false;
    int mainNumber = 0;
    std::int8_t maxClass = 0;
    std::string courseCode;
    std::string classText = std::string(4, ' ');
    std::string title = std::string(20, ' ');

    // Assigning a fresh group puts every field back to its default, including the blank class and
    // title, so nothing carries over from the group before.
    void reset(std::string newKey)
    {
        *this = OpenGroup{};
        key = std::move(newKey);
    }
};

// Both layouts put the class at 11-14 and the title at 15-34, because the key and course code
// together fill ten bytes in either view. The Jra line adds a 35th byte that tells whether final
// results are in.
std::string GroupLine(const OpenGroup &g, CalendarView view)
{
    if (view == CalendarView::Jra)
        return g.key + g.classText + g.title + (g.finalResults ? "1" : "0");
    return g.key + PadText(false, 2, g.courseCode) + g.classText + g.title;
}

// Asked for each race in file order, with the group as the earlier races left it; a later race
// that qualifies replaces the one chosen before.
bool TakesMainRace(const OpenGroup &g, const records::JV_RA &race, CalendarView view)
{
    if (view == CalendarView::Jra) {
        if (race.classInfo[records::ClassGraded] && race.gradeCode == "A")
            return true;
        if (race.raceNumber == 11)
            return true;
        // The start time is a fallback for a group without a main race yet: a race 9 off at 15:15
        // is taken, and a race 10 off at 15:25 then replaces it by the rule below.
        if (!g.hasMain && race.startHour == 15 && race.startMinute >= 15)
            return true;
        return race.raceNumber > g.mainNumber && race.startHour == 15 && race.startMinute >= 20
            && race.startMinute <= 54;
    }
    if (!g.hasMain)
        return true;
    auto cls = static_cast<std::int8_t>(race.classInfo[records::ClassCode]);
    if (cls > g.maxClass)
        return true;
    // At equal class the earlier race stays, unless the new race's course code does not read as a
    // number; the -1 default is what shows that.
    return cls == g.maxClass && records::TextToIntDef(race.courseCode, -1) < 0;
}


void WalkRaceFile(const records::IndexedLines &lines, std::string_view year, CalendarView view,
                  std::vector<std::string> &out)
{
    // Ten characters are the date and the course, giving a group per meeting. Eight are the date
    // alone, so in the other view all courses of a day share one group and one main race.
    const std::size_t keyChars = view == CalendarView::Jra ? 10 : 8;
    OpenGroup group;
    bool open = false;
    for (std::string_view line : lines) {
        // A file can hold more than the year asked for; such lines are dropped before the costlier
        // parsing.
        if (records::FieldView(line, 3, 4) != year)
            continue;
        records::JV_RA race(line, true);
        if (!race.Valid || race.dataDivision == "0" || race.dataDivision == "9" || BlankAfterTrim(race.shortName6))
            continue;
        std::string key = race.raceKey.substr(0, keyChars);
        // A new group starts clean before the race marks it: a final race marks its own group.
        if (!open || key != group.key) {
            if (open)
                out.push_back(GroupLine(group, view));
            group.reset(key);
            open = true;
        }
        // One race with division "7" is enough to mark the whole group as final, whether or not it
        // is the main race.
        if (race.dataDivision == "7")
            group.finalResults = true;
        if (TakesMainRace(group, race, view)) {
            group.hasMain = true;
            group.mainNumber = race.raceNumber;
            group.maxClass = static_cast<std::int8_t>(race.classInfo[records::ClassCode]);
            group.courseCode = race.courseCode;
            group.classText = ClassText4(race.condition[4], race.gradeCode, race.raceKey.substr(0, 8));
            group.title = PadText(false, 20, records::RaceTitleText(race, true, true, true));
        }
    }
    // A group is written when the next one starts, so the last one has to be written here; with no
    // usable race there is none.
    if (open)
        out.push_back(GroupLine(group, view));
}

// Race-index lines and meeting lines of the special registrations after the index's last day.
void AddRegistrations(const std::vector<std::string> &tkLines, std::string_view year, int lastDate,
                      std::vector<std::string> &dayList, std::vector<std::string> &meetingLines)
{
    const int yyyy = records::TextToIntDef(year);
    std::vector<std::string> sorted = tkLines;
    // The 16 characters compared begin with the date and course, which brings a meeting's
    // registrations together. The loop below relies on that, as it writes a meeting as soon as the
    // key changes.
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string &a, const std::string &b) { return records::FieldView(a, 3, 16) < records::FieldView(b, 3, 16); });
    std::string meeting;
    std::string classText(4, ' ');
    std::string title(20, ' ');
    // Writes the meeting collected so far. The closing "0" stands where GroupLine puts its
    // final-results flag, since registrations have no results.
    auto flush = [&] {
        if (!meeting.empty())
            meetingLines.push_back(meeting + classText + title + "0");
    };
    for (const auto &line : sorted) {
        records::JV_TK tk(line, true);
        if (!tk.Valid || tk.dataDivision == "0" || tk.dataDivision == "9")
            continue;
        // A registration dated lastDate itself still passes, and a lastDate of 0, from an empty
        // index, lets every date of the year through.
        if (static_cast<int>(tk.raceDate) < lastDate || tk.year != yyyy)
            continue;
        char number[8];
        // The remainder keeps the number to four digits, so that the text fits its fixed place:
        // 12345 would be written as 2345.
        std::snprintf(number, sizeof number, "%04d", tk.specialRaceNumber % 10000);
        // The day line is added before the name is checked, so a registration without a short name
        // still puts its meeting on the calendar, only without a main race of its own.
        dayList.push_back(tk.raceKey + number + PadText(false, 6, tk.shortName3));
        if (BlankAfterTrim(tk.shortName3))
            continue;
        std::string key = tk.raceKey.substr(0, 10);
        if (key != meeting) {
            flush();
            meeting = key;
            classText.assign(4, ' ');
            title.assign(20, ' ');
        }
        if ((tk.classInfo[records::ClassGraded] && tk.gradeCode == "A") || tk.raceNumber == 11) {
            classText = ClassText4(tk.condition[4], tk.gradeCode, tk.raceKey.substr(0, 8));
            title = PadText(false, 20, records::RaceTitleTextTK(tk, true, true, true));
        }
    }
    flush();
}

std::vector<std::filesystem::path> RaceFiles(const std::filesystem::path &dataFolder, std::string_view year,
                                             CalendarView view)
{
    // Before 1986 one file holds every month: read it once.
    std::vector<std::filesystem::path> files;
    const char *course = view == CalendarView::Jra ? "01" : "30";
    for (int m = 1; m <= 12; ++m) {
        char key[32];
        std::snprintf(key, sizeof key, "%.4s%02d01%s", std::string(year).c_str(), m, course);
        auto path = records::DataFilePath(dataFolder, "RA", key);
        // A linear search rather than a set keeps the files in month order while dropping repeats.
        if (std::find(files.begin(), files.end(), path) == files.end())
            files.push_back(path);
    }
    return files;
}

void WriteMeetingRow(const std::vector<std::string> &dayMeetings, bool allCourses,
                     const std::vector<std::string> &meetingLines, std::vector<MonthGridRow> &rows)
{
    std::vector<int> codes;
    for (const auto &m : dayMeetings)
        codes.push_back(FieldInt(m, 9, 2));
    // The result holds positions in dayMeetings, not course codes, and -1 for a group without a
    // meeting.
    auto groups = PlaceMeetings(codes, allCourses);
    MonthGridRow row;
    bool dateWritten = false;
    for (int g = 0; g < 3; ++g) {
        // Each group has three columns after the date: 1-3, 4-6 and 7-9, for course, main race and
        // class.
        const int col = 1 + 3 * g;
        if (groups[g] < 0) {
            // MonthGridCellStyle recognises these exact blank texts, so a different filler would
            // be styled as a real cell.
            row[col] = " ";
            row[col + 1] = " ";
            row[col + 2] = FullWidthBlank();
            continue;
        }
        const std::string &m = dayMeetings[groups[g]];
        std::string key = m.substr(0, 10);
        // The lookup takes the first line with this date and course; meetingLines has to be in key
        // order, which BuildMonthGrid sees to.
        int at = records::FindFirstByKey(meetingLines, key, 1);
        const std::string *line = at >= 0 ? &meetingLines[at] : nullptr;
        if (!dateWritten) {
            // Byte 34, counted from 0, follows the key (10), class (4) and title (20). The length
            // check covers lines that end before it, which count as not final.
            bool final = line && line->size() > 34 && (*line)[34] == '1';
            // The row has one date cell, so the first filled group alone decides its mark: " 7"
            // with final results, " 2" without.
            row[0] = MonthDay(FieldInt(m, 5, 2), FieldInt(m, 7, 2)) + (final ? " 7" : " 2");
            dateWritten = true;
        }
        std::string course = records::RacecourseName(Field(m, 9, 2));
        // With "0308" after the course code, the cell gets 3回 and 8日 in full-width digits; a "00"
        // leaves the course name alone.
        if (Field(m, 11, 2) != "00") {
            course += FullWidthNumber(FieldInt(m, 11, 2)) + text::sj("回");
            course += FullWidthNumber(FieldInt(m, 13, 2)) + text::sj("日");
        }
        row[col] = course;
        if (line) {
            row[col + 1] = PadText(false, 18, Field(*line, 15, 20));
            row[col + 2] = Field(*line, 11, 4);
        } else {
            row[col + 1] = std::string(18, ' ');
            row[col + 2] = std::string(4, ' ');
        }
    }
    rows.push_back(std::move(row));
}

} // namespace

std::vector<std::string> CalendarYears(const std::filesystem::path &dataFolder)
{
    // The set merges the years of both folders, drops repeats and leaves them in ascending order,
    // which DefaultYearIndex needs for its fallback.
    std::set<std::string> years;
    for (const auto &name : records::ListFileNames(dataFolder / "RA" / "RA*.idx")) {
        std::string y = Field(name, 3, 4);
        if (y.size() == 4 && y != "0000")
            years.insert(y);
    }
    for (const auto &name : records::ListFileNames(dataFolder / "YS" / "YS*.dat")) {
        std::string y = Field(name, 3, 4);
        if (y.size() == 4)
            years.insert(y);
    }
    return {years.begin(), years.end()};
}

int DefaultYearIndex(const std::vector<std::string> &years, std::string_view currentYear)
{
    for (std::size_t i = 0; i < years.size(); ++i)
        if (years[i] == currentYear)
            return static_cast<int>(i);
    // Falls back to the last year, which is the latest in an ascending list; an empty list gives
    // -1.
    return static_cast<int>(years.size()) - 1;
}

std::array<int, 3> PlaceMeetings(const std::vector<int> &courseCodes, bool allCourses)
{
    std::array<int, 3> groups{-1, -1, -1};
    // Only the first three meetings are looked at, one for each group.
    const int n = std::min<int>(static_cast<int>(courseCodes.size()), 3);
    if (n == 0)
        return groups;
    if (!allCourses) {
        groups[0] = 0;
        return groups;
    }
    std::array<bool, 3> placed{};
    // The whole first set is tried before the second, so a preferred course wins even when it
    // comes later in the list. For codes 3, 5, 8, group 0 takes the 5, group 1 the 8, and the 3 is
    // left for group 2: {1, 2, 0}.
    auto take = [&](int group, std::initializer_list<int> first, std::initializer_list<int> second) {
        for (auto set : {first, second}) {
            for (int i = 0; i < n; ++i) {
                if (!placed[i] && std::find(set.begin(), set.end(), courseCodes[i]) != set.end()) {
                    groups[group] = i;
                    placed[i] = true;
                    return;
                }
            }
        }
    };
    take(0, {5, 6}, {3, 4});
    take(1, {8, 9}, {7, 10});
    for (int i = 0; i < n; ++i) {
        if (!placed[i]) {
            groups[2] = i;
            placed[i] = true;
            break;
        }
    }
    // A meeting left over goes to a group left empty, so that no meeting of a day is lost.
    for (int i = 0; i < n; ++i) {
        if (placed[i])
            continue;
        // For codes 5, 6, 3, group 0 takes the 5, group 1 finds no match and group 2 takes the 6;
        // the 3 then fills group 1, giving {0, 2, 1}.
        for (int g = 0; g < 3; ++g) {
            if (groups[g] < 0) {
                groups[g] = i;
                placed[i] = true;
                break;
            }
        }
    }
    return groups;
}

MonthGridRow MonthGridHeader()
{
    MonthGridRow h;
    h[0] = text::sj("日付");
    for (int g = 0; g < 3; ++g) {
        h[1 + 3 * g] = text::sj("場") + records::DigitToFullWidth(g + 1);
        h[2 + 3 * g] = text::sj("ﾒｲﾝﾚｰｽ");
        h[3 + 3 * g] = text::sj("ｸﾗｽ");
    }
    return h;
}

std::vector<std::string> MeetingLines(const records::Folders &folders, records::RecordCache &cache,
                                      std::string_view year, CalendarView view)
{
    std::vector<std::string> meetings;
    for (const auto &path : RaceFiles(folders.dataFolder, year, view)) {
        auto lines = cache.lines(path);
        // A month whose file can't be had is passed over, so the list simply lacks its meetings.
        if (lines)
            WalkRaceFile(*lines, year, view, meetings);
    }
    return meetings;
}

MonthGrid BuildMonthGrid(const records::Folders &folders, records::RecordCache &cache, std::string_view year,
                         CalendarView view, int courseFilter, std::string_view today)
{
    MonthGrid grid;
    std::vector<std::string> dayList;
    std::vector<std::string> meetings;
    const auto indexPath = folders.dataFolder / "RA" / ("RA" + std::string(year) + ".idx");
    auto index = cache.lines(indexPath);
    // Without the year's index neither registrations nor race files are read, and the grid ends in
    // the no-data row.
    if (index) {
        dayList = index->strings();
        if (view == CalendarView::Jra) {
            auto tk = cache.lines(folders.dataFolder / "TK" / "TK.dat");
            if (tk) {
                int lastDate = 0;
                // The index's last line is taken as its latest day, so the index has to be in date
                // order. This is read before AddRegistrations appends to dayList.
                if (!dayList.empty() && dayList.back().size() >= 8)
                    lastDate = records::TextToIntDef(dayList.back().substr(0, 8));
                AddRegistrations(tk->strings(), year, lastDate, dayList, meetings);
            }
        }
        auto fromRaces = MeetingLines(folders, cache, year, view);
        meetings.insert(meetings.end(), fromRaces.begin(), fromRaces.end());
        // Registrations and race files were added one after the other; sorting mixes them into the
        // single key order that WriteMeetingRow searches.
        std::sort(meetings.begin(), meetings.end());
    }

    if (view == CalendarView::Jra) {
        const bool all = courseFilter == 0;
        std::string currentDay;
        std::vector<std::string> dayMeetings;
        for (const auto &line : dayList) {
            int code = FieldInt(line, 9, 2);
            // Without a filter, course codes 1 to 10 pass; with one, only that code does.
            if (all ? code >= 11 || code < 1 : code != courseFilter)
                continue;
            std::string monthDay = Field(line, 5, 4);
            // A row is written when the day changes, so lines of one day must be adjacent. The
            // empty check starts the first day.
            if (monthDay != currentDay || dayMeetings.empty()) {
                if (!dayMeetings.empty())
                    WriteMeetingRow(dayMeetings, all, meetings, grid.rows);
                dayMeetings.clear();
                currentDay = monthDay;
                dayMeetings.push_back(line);
                continue;
            }
            // The index has many lines for a meeting, so only the first of each course is kept, up
            // to the three that fit in a row.
            bool seen = std::any_of(dayMeetings.begin(), dayMeetings.end(),
                                    [&](const std::string &m) { return records::FieldView(m, 9, 2) == records::FieldView(line, 9, 2); });
            if (!seen && dayMeetings.size() < 3)
                dayMeetings.push_back(line);
        }
        if (!dayMeetings.empty())
            WriteMeetingRow(dayMeetings, all, meetings, grid.rows);
    } else if (index) {
        // Here a meeting line already stands for a whole day, so each becomes its own row in the
        // first group, with the other two left blank.
        for (const auto &m : meetings) {
            MonthGridRow row;
            row[0] = MonthDay(FieldInt(m, 5, 2), FieldInt(m, 7, 2)) + " 3";
            row[1] = records::RacecourseName(Field(m, 9, 2));
            row[2] = PadText(false, 18, Field(m, 15, 20));
            row[3] = Field(m, 11, 4);
            for (int g = 1; g < 3; ++g) {
                row[1 + 3 * g] = " ";
                row[2 + 3 * g] = " ";
                row[3 + 3 * g] = FullWidthBlank();
            }
            grid.rows.push_back(std::move(row));
        }
    }

    // An empty grid still gets one row, which carries the message; noData tells it apart from a
    // real day.
    if (grid.rows.empty()) {
        grid.noData = true;
        MonthGridRow row;
        row[2] = text::sj("ﾃﾞｰﾀがありません。");
        for (int c = 3; c < kMonthGridColumns; ++c)
            row[c] = FullWidthBlank();
        grid.rows.push_back(std::move(row));
        return grid;
    }
    // Sorting has to come before the search for today, because selectedRow is a position in the
    // final order.
    SortMonthGrid(grid.rows, 0, true);
    if (year == today.substr(0, 4)) {
        const int month = FieldInt(today, 5, 2);
        const int day = FieldInt(today, 7, 2);
        for (std::size_t r = 0; r < grid.rows.size(); ++r) {
            // Compares the numbers cut from the date cell: for today "20240307", the row starting
            // " 3月 7日" matches as 3 and 7. The first match is selected.
            if (FieldInt(grid.rows[r][0], 1, 2) == month && FieldInt(grid.rows[r][0], 5, 2) == day) {
                grid.selectedRow = static_cast<int>(r);
                break;
            }
        }
    }
    return grid;
}

void SortMonthGrid(std::vector<MonthGridRow> &rows, int column, bool ascending)
{
    if (column < 0 || column >= kMonthGridColumns)
        return;
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (const auto &r : rows)
        texts.push_back(r[column]);
    // The sort returns row positions rather than sorted texts, so whole rows can follow the one
    // column compared. Each position must come up once, as the rows are moved out below.
    auto order = look::SortGridByColumn(texts, ascending);
    std::vector<MonthGridRow> sorted;
    sorted.reserve(rows.size());
    for (auto i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

look::Rgb GradeMarkColour(std::string_view classText, look::Rgb otherwise)
{
    static const std::string one = text::sj("Ⅰ"), two = text::sj("Ⅱ"), three = text::sj("Ⅲ");
    // Each numeral is a single character, so "Ⅲ" does not contain "Ⅰ" and the order of the tests
    // does not matter.
    if (text::ContainsText(classText, one))
        return {0, 0, 255};
    if (text::ContainsText(classText, two))
        return {255, 0, 0};
    if (text::ContainsText(classText, three))
        return {0, 128, 0};
    return otherwise;
}

CalendarCellStyle MonthGridCellStyle(const MonthGridRow &row, int column, bool headerRow)
{
    static const std::string open = text::sj("ＯＰ");
    static constexpr look::Rgb grey{128, 128, 128}, darkGreen{48, 112, 48};
    CalendarCellStyle s;
    if (headerRow) {
        s.bold = true;
        return s;
    }
    const std::string &cell = row[column];
    // Comes before the column rules, so that an unused group gets no class background.
    if (cell == " " || cell == FullWidthBlank()) {
        s.text = look::kWhite;
        return s;
    }
    if (column == 0) {
        s.text = look::kWhite;
        s.background = darkGreen;
        s.bold = true;
        s.outlined = true;
        return s;
    }
    // Columns 3, 6 and 9 hold the classes; column 0 also divides by 3 but has returned above.
    if (column % 3 == 0) {
        s.text = look::kWhite;
        s.bold = true;
        s.outlined = true;
        // "ＯＰ" is four bytes in CP932, the full width of the class text, so it can be compared
        // whole without trimming.
        s.background = cell == open ? look::kBlack : GradeMarkColour(cell, grey);
        return s;
    }
    // Finds the class cell of the same group, so course and main race share its grade colour:
    // column 5 gives (4 / 3) * 3 + 3 = 6.
    const int classColumn = ((column - 1) / 3) * 3 + 3;
    s.text = GradeMarkColour(row[classColumn], look::kBlack);
    return s;
}

} // namespace kv::calendar
