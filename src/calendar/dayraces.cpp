/*
 * Builds the grid of races for the day chosen in the calendar, with headings in row 0 and race
 * numbers in column 0. BuildDayRaces reads the day's lines from the stored race file, or from the
 * special registrations when that file has none and the day's marker is '2'. Each race kept is
 * laid into the grid by one local function, with its display text, its key and the kind of link it
 * opens. For a day marked '2', real-time records and changes are laid over the stored race first.
 */
#include "calendar/dayraces.h"

#include <algorithm>
#include <cstdio>

#include "calendar/sortedfilelines.h"
#include "platform/text/cp932.h"
#include "race/provisionalrace.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_cc.h"
#include "records/jv_ra.h"
#include "records/jv_tc.h"
#include "records/jv_tk.h"
#include "records/racetitle.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/recordreaders.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::calendar {

namespace {

using records::Field;
using records::FieldInt;
using records::PadText;

// The padding to 18 bytes lines the captions up with RaceCellDisplay: title 15, a space and
// surface 2 put the distance at offset 18, and the runner count follows at offset 24.
std::string MeetingHeader(int meetingNumber, std::string_view courseCode, int meetingDay)
{
    std::string h = records::DigitToFullWidth(meetingNumber) + text::sj("回") + records::RacecourseName(courseCode)
        + records::DigitToFullWidth(meetingDay) + text::sj("日");
    return PadText(false, 18, h) + text::sj("距離  頭");
}

// Returns a pointer into `lines`, valid only while that vector is unchanged, or null when no line
// has the key.
const std::string *LineOfRace(const std::vector<std::string> &lines, std::string_view raceKey)
{
    int at = records::FindFirstByKey(lines, raceKey, 3);
    return at >= 0 ? &lines[static_cast<std::size_t>(at)] : nullptr;
}

std::string LinkKindOf(const records::JV_RA &race)
{
    // A local or overseas race (divisions A and B) comes with its JRA runners only and has no
    // card: it opens its result, as a JRA race does once its results are in.
    if (race.dataDivision == "A" || race.dataDivision == "B")
        return "RA";
    int division = records::TextToIntDef(race.dataDivision);
    // Division 7 gives "RA" and 2 gives "DE"; 9, a race called off, also gives "DE".
    return division >= 3 && division <= 7 ? "RA" : "DE";
}

} // namespace

// The text has a fixed width because the race key is appended straight after it: title 15, space
// 1, surface 2, distance 4, gap 2 and a last part of 4 make 28 bytes.
std::string RaceCellDisplay(const records::JV_RA &race)
{
    std::string s = PadText(false, 15, records::RaceTitleText(race, false, true, true)) + " ";
    s += PadText(false, 2, records::SurfaceText(race.trackCode));
    char buf[16];
    // The remainder keeps the number within its four columns, so 800 is written as " 800".
    std::snprintf(buf, sizeof buf, "%4d", race.distance % 10000);
    s += buf;
    s += "  ";
    // Each of the three endings takes four bytes in Shift-JIS: the called-off mark, the confirmed
    // mark, or a two-digit runner count with two spaces.
    if (race.dataDivision == "9") {
        s += text::sj("中止");
    } else if (race.dataDivision == "7") {
        s += text::sj("[確]");
    } else {
        std::snprintf(buf, sizeof buf, "%2d", race.runnerCount % 100);
        s += buf;
        s += "  ";
    }
    return PadText(false, static_cast<int>(kRaceCellTextWidth), s);
}

// The key sits behind the visible text, where RaceKeyOfCell cuts it out again at byte offset 28.
std::string RaceCellText(const records::JV_RA &race)
{
    return RaceCellDisplay(race) + PadText(false, 16, race.raceKey);
}

// The month is read at position 1 and the day at position 5 of the cell, and blanks become zeros:
// year 2024 with " 1" and " 6" gives "20240106", the form record keys begin with.
std::string DayOfSelection(const DaySelection &day)
{
    std::string month = records::SwapSpacesAndZeros(true, Field(day.dateCell, 1, 2));
    std::string dd = records::SwapSpacesAndZeros(true, Field(day.dateCell, 5, 2));
    return day.year.substr(0, 4) + month + dd;
}

char MarkerOfSelection(const DaySelection &day)
{
    // A cell too short to hold a marker counts as unmarked.
    return day.dateCell.size() >= 10 ? day.dateCell[9] : ' ';
}

DayRaces BuildDayRaces(const records::Folders &folders, records::RecordCache &cache, const DaySelection &sel)
{
    DayRaces out;
    out.cells[0][0].text = text::sj("競走番号");
    // Without a full year and both date fields no key can be formed, so the grid goes back with
    // its corner heading alone.
    if (sel.year.size() < 4 || sel.dateCell.size() < 6)
        return out;
    const std::string day = DayOfSelection(sel);
    const char marker = MarkerOfSelection(sel);
    const bool jra = sel.view == CalendarView::Jra;

    std::array<int, 3> groupCode{};
    for (int g = 0; g < 3; ++g)
        groupCode[g] = records::RacecourseCode(sel.courseCells[g]);
    // Gives the grid column, 1 to 3, of a racecourse code, or 0 when the day's selection doesn't
    // have it. Empty groups have code 0 and are skipped, so a record whose code reads as 0 can't
    // match them.
    auto columnOf = [&](int code) {
        for (int g = 0; g < 3; ++g)
            if (groupCode[g] != 0 && groupCode[g] == code)
                return g + 1;
        return 0;
    };
    std::array<bool, 4> headerWritten{};
    int written = 0;
    int localRow = 0;

    auto place = [&](const records::JV_RA &race, int column, const std::string &header) {
        // In the JRA view the row is the race number, so a missing race leaves its row empty; the
        // other view fills rows one after another. Races beyond the last row are dropped.
        int row = jra ? race.raceNumber : localRow + 1;
        if (row < 1 || row >= kDayRaceRows)
            return;
        // The first race placed in a column supplies its heading; later ones leave it alone.
        if (!headerWritten[column]) {
            out.cells[0][column].text = header;
            headerWritten[column] = true;
        }
        out.cells[row][column] = {RaceCellText(race), LinkKindOf(race)};
        if (jra) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%d", race.raceNumber);
            out.cells[row][0].text = buf + text::sj("Ｒ");
        } else {
            ++localRow;
        }
        ++written;
    };

    const auto raceFile = records::DataFilePath(folders.dataFolder, "RA", day + (jra ? "01" : "30"));
    auto raceLines = cache.lines(raceFile);
    int first = raceLines ? records::FindFirstByKey(*raceLines, day, 3) : -1;

    if (first < 0 && marker == '2') {
        // A day known only from the special registrations.
        auto tkLines = SortedFileLines(cache, folders.dataFolder / "TK" / "TK.dat");
        for (int i = std::max(0, records::FindFirstByKey(tkLines, day, 3));
             i < static_cast<int>(tkLines.size()) && records::FieldView(tkLines[i], 3, 8) == day; ++i) {
            records::JV_TK tk(tkLines[i], true);
            if (!tk.Valid || tk.dataDivision == "0")
                continue;
            int column = columnOf(records::TextToIntDef(tk.courseCode));
            if (column == 0)
                continue;
            records::JV_RA race;
            // The registration is turned into a race record so that it takes the same path into
            // the grid as a stored race.
            race::RaceFromTK(tk, race);
            place(race, column, MeetingHeader(tk.meetingNumber, tk.courseCode, tk.meetingDay));
        }
    } else if (first >= 0) {
        std::vector<std::string> tc, cc;
        // On a day without this marker both lists stay empty and no real-time data is used.
        if (marker == '2') {
            tc = SortedFileLines(cache, records::RealtimeFilePath(folders.realtimeFolder, "TC", false, day));
            cc = SortedFileLines(cache, records::RealtimeFilePath(folders.realtimeFolder, "CC", false, day));
        }
        records::RecordReaders readers(folders, cache);
        const int raLength = records::RecordLength("RA");
        for (std::size_t i = static_cast<std::size_t>(first);
             i < raceLines->size() && records::FieldView((*raceLines)[i], 3, 8) == day; ++i) {
            std::string_view line = (*raceLines)[i];
            // The course code is compared on the raw line, before the cost of parsing the whole
            // record.
            if (jra && sel.courseFilter != 0 && FieldInt(line, 11, 2) != sel.courseFilter)
                continue;
            records::JV_RA race(line, true);
            if (!race.Valid || race.dataDivision == "0")
                continue;
            // The other view has a single column of races, whatever their racecourse.
            int column = jra ? columnOf(records::TextToIntDef(race.courseCode)) : 1;
            if (column == 0)
                continue;
            // The order matters: the real-time record replaces the whole race, so the start time
            // and course changes must be applied after it or they would be lost.
            if (race.dataDivision == "2" && marker == '2') {
                std::string real = readers.ReadRealtimeLine("RA", race.raceKey);
                // A missing or incomplete real-time line fails the length test, and the stored
                // record stays in use.
                if (static_cast<int>(real.size()) == raLength)
                    race = records::JV_RA(real, true);
                if (const std::string *t = LineOfRace(tc, race.raceKey)) {
                    records::JV_TC change(*t, true);
                    if (change.Valid && change.dataDivision == "1") {
                        race.startHour = change.startHour;
                        race.startMinute = change.startMinute;
                    }
                }
                if (const std::string *c = LineOfRace(cc, race.raceKey)) {
                    records::JV_CC change(*c, true);
                    if (change.Valid && change.dataDivision == "1") {
                        race.distance = change.distance;
                        race.trackCode = change.trackCode;
                        // The track details are derived from the track code, so they are decoded
                        // again to keep the two in step.
                        race.trackInfo = records::DecodeTrackCode(race.trackCode);
                    }
                }
            }
            std::string header = jra ? MeetingHeader(race.meetingNumber, race.courseCode, race.meetingDay)
                                     : PadText(false, 18, text::sj("地方海外")) + text::sj("距離  頭");
            place(race, column, header);
        }
    }

    out.shown = written > 0;
    // The count includes the heading row, so five races give 6; the JRA view keeps the default row
    // count.
    if (!jra && out.shown)
        out.rowCount = localRow + 1;
    return out;
}

} // namespace kv::calendar
