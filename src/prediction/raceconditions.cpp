/*
 * Works out once per race the values its runners are scored against: class levels, surface,
 * baseline time index, distance window and meeting group. MakeRaceConditions copies the plain
 * fields first and then feeds them to the table lookups, which depend on nothing but their
 * arguments. A race outside a table gets a fixed fallback, such as 0 for the group or a wide
 * window for an unlisted distance.
 */
#include "prediction/raceconditions.h"

#include "records/field.h"
#include "records/textutil.h"

namespace kv::prediction {

namespace {

// 0 for "A", 1 for "B", 2 for "C", -1 otherwise.
int GradeColumn(std::string_view grade)
{
    if (grade == "A")
        return 0;
    if (grade == "B")
        return 1;
    if (grade == "C")
        return 2;
    return -1;
}

bool IsGradeAToC(std::string_view grade) { return GradeColumn(grade) >= 0; }

// From May to September 15.
bool InSummer(int month, int day) { return (month >= 5 && month <= 8) || (month == 9 && day <= 15); }

bool InEarlySeptember(int month, int day) { return month == 9 && day <= 15; }

} // namespace

bool IsMainCourse(std::string_view c)
{
    return c == "05" || c == "06" || c == "08" || c == "09";
}

int SurfaceOfTrack(int trackCode)
{
    if (trackCode <= 22)
        return 0;
    if (trackCode <= 49)
        return 1;
    return 2;
}

// The grade letter decides first, and the class level g only where no A to C is given: a turf race
// of type 12 gives 72 with grade B, and 66 without a letter at g 2. Off turf, types 11 and 12 have
// no letter row, so a grade counts there only through g. Other race types share the last table of
// their surface.
int RaceBaseline(int trackCode, int raceType, std::string_view gradeCode, int conditionCode)
{
    const int g = records::RaceClassLevel(conditionCode, gradeCode, true);
    const int grade = GradeColumn(gradeCode);
    if (trackCode <= 22) {
        if (raceType == 11) {
            static constexpr int graded[] = {68, 65, 61};
            if (grade >= 0)
                return graded[grade];
            if (conditionCode == 999)
                return 61;
            return g < 1 ? 54 : 60;
        }
        if (raceType == 12) {
            static constexpr int graded[] = {74, 72, 69};
            if (grade >= 0)
                return graded[grade];
            if (g >= 3)
                return 68;
            if (g == 2)
                return 66;
            if (g == 1)
                return 62;
            return 58;
        }
        static constexpr int graded[] = {82, 80, 78};
        if (grade >= 0)
            return graded[grade];
        // Level 0 and below gives 0 here, unlike the younger turf types, which end in a nonzero
        // value.
        switch (g) {
        case 4: return 76;
        case 3: return 74;
        case 2: return 70;
        case 1: return 64;
        default: return 0;
        }
    }
    if (raceType == 11) {
        if (g < 1)
            return 48;
        return g <= 3 ? 56 : 64;
    }
    if (raceType == 12) {
        switch (g) {
        case 5: return 70;
        case 4:
        case 3:
        case 2: return 68;
        case 1: return 60;
        case 0: return 54;
        default: return 0;
        }
    }
    static constexpr int graded[] = {80, 77, 75};
    if (grade >= 0)
        return graded[grade];
    switch (g) {
    case 4: return 74;
    case 3: return 72;
    case 2: return 68;
    case 1: return 62;
    default: return 0;
    }
}

// Only the listed distances match; any other takes the default. Both ends count as inside for
// Rating and inWindow, so for a 1400 m dirt race a 1200 m run still fits and a 1150 m run does
// not.
DistanceWindow RaceDistanceWindow(int trackCode, int distance)
{
    if (trackCode > 22) {
        switch (distance) {
        case 1000: return {1000, 1200};
        case 1200: return {1000, 1600};
        case 1300: return {1000, 1700};
        case 1400: return {1200, 1800};
        case 1600: return {1200, 2000};
        case 1700: return {1300, 2400};
        default: return {1400, 4000};
        }
    }
    switch (distance) {
    case 1000: return {1000, 1200};
    case 1200: return {1000, 1600};
    case 1400:
    case 1500: return {1200, 1800};
    case 1600: return {1200, 2000};
    case 1700:
    case 1800:
    case 2000: return {1400, 3200};
    case 2200:
    case 2300:
    case 2400: return {1600, 4000};
    default: return {1800, 4000};
    }
}

// For courses 5, 6, 8 and 9 a grade letter A to C cancels the September rule: course 5 on
// September 10 gives 3 without one and 5 with grade B. Courses 3, 4, 7 and 10 go by the date
// alone.
int MeetingGroup(int courseCode, int month, int day, std::string_view gradeCode)
{
    switch (courseCode) {
    case 1:
    case 2: return 4;
    case 3:
    case 4: return InSummer(month, day) ? 3 : 1;
    case 5:
    case 6: return InEarlySeptember(month, day) && !IsGradeAToC(gradeCode) ? 3 : 5;
    case 7:
    case 10: return InSummer(month, day) ? 4 : 2;
    case 8:
    case 9: return InEarlySeptember(month, day) && !IsGradeAToC(gradeCode) ? 4 : 6;
    default: return 0;
    }
}

RaceConditions MakeRaceConditions(const records::JV_RA &race)
{
    RaceConditions c;
    // Only the pointer is kept, so race must outlive the returned conditions.
    c.race = &race;
    c.runnerCount = race.runnerCount;
    c.conditionCode = race.condition[4];
    c.raceType = race.raceTypeCode;
    c.raceGrade = race.gradeCode;
    c.raceSymbolCode = race.raceSymbolCode;
    c.raceMonth = race.month;
    c.raceDay = race.day;
    c.raceCourse = records::TextToIntDef(race.courseCode);
    c.raceDistance = race.distance;
    c.raceTrackCode = race.trackCode;
    c.raceSurface = SurfaceOfTrack(race.trackCode);
    // Leaves the grade out, so ChooseBranch and the same-class bonus of Rating go by the
    // condition; raceGradeClass adds the letter.
    c.raceClass = records::RaceClassLevel(c.conditionCode, "", false);
    c.raceGradeClass = race.gradeCode == "A" ? 6 : records::RaceClassLevel(c.conditionCode, race.gradeCode, true);
    c.raceBaseline = RaceBaseline(race.trackCode, c.raceType, race.gradeCode, c.conditionCode);
    const DistanceWindow window = RaceDistanceWindow(race.trackCode, race.distance);
    c.distanceWindowLow = window.low;
    c.distanceWindowHigh = window.high;
    c.raceMeetingGroup = MeetingGroup(c.raceCourse, c.raceMonth, c.raceDay, race.gradeCode);
    return c;
}

} // namespace kv::prediction
