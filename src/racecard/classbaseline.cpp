/*
 * Finds a race's expected time index by walking one of three tables written as if-chains.
 * ClassIndexBaseline derives the class level once and hands it, with the grade, to the table of
 * the race's surface. In a table the first test that holds wins, so special cases have to stand
 * before the general class levels.
 */
#include "racecard/classbaseline.h"

#include "records/jv_ra.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

// An ungraded three-year-old race of level 2 gets 66, while the same level for older horses gets
// 70. Grades other than A, B and C are not tested here and fall through to the level.
int TurfBaseline(int raceType, const std::string &grade, int condition, int level)
{
    if (raceType == 11) {
        if (grade == "A")
            return 68;
        if (grade == "B")
            return 65;
        // Condition 999 lifts a two-year-old race without one of these grades to the grade C row.
        if (grade == "C" || condition == 999)
            return 62;
        return level >= 1 ? 60 : 54;
    }
    if (raceType == 12) {
        if (grade == "A")
            return 74;
        if (grade == "B")
            return 72;
        if (grade == "C")
            return 69;
        if (level >= 3)
            return 68;
        if (level == 2)
            return 66;
        return level == 1 ? 62 : 58;
    }
    if (grade == "A")
        return 82;
    if (grade == "B")
        return 80;
    if (grade == "C")
        return 78;
    switch (level) {
    case 4: return 76;
    case 3: return 74;
    case 2: return 70;
    case 1: return 64;
    default: return 0;   // other graded races, maidens and unknown classes
    }
}

// The two- and three-year-old rows go by the class level alone, graded races included.
int DirtBaseline(int raceType, const std::string &grade, int level)
{
    if (raceType == 11) {
        if (level >= 4)
            return 64;
        return level >= 1 ? 56 : 48;
    }
    if (raceType == 12) {
        if (level == 5)
            return 70;
        if (level >= 2)
            return 68;
        if (level == 1)
            return 60;
        // Level 0 still has a row of its own here; a negative level has none.
        return level == 0 ? 54 : 0;
    }
    if (grade == "A")
        return 80;
    if (grade == "B")
        return 77;
    if (grade == "C")
        return 75;
    switch (level) {
    case 4: return 74;
    case 3: return 72;
    case 2: return 68;
    case 1: return 62;
    default: return 0;
    }
}

int JumpBaseline(const std::string &grade, int condition, int level)
{
    // Tested before the grades, so condition 703 gives 62 whatever the grade is.
    if (condition == 703)
        return 62;
    if (grade == "H")
        return 74;
    if (grade == "G")
        return 77;
    if (grade == "F")
        return 80;
    if (level == 1)
        return 67;
    return level == 4 ? 70 : 0;
}

} // namespace

int ClassIndexBaseline(const records::JV_RA &race)
{
    const int condition = race.condition[4];
    const int level = records::RaceClassLevel(condition, race.gradeCode, true);
    const int track = race.trackCode;
    if (track < 23)
        return TurfBaseline(race.raceTypeCode, race.gradeCode, condition, level);
    if (track < 50)
        return DirtBaseline(race.raceTypeCode, race.gradeCode, level);
    return JumpBaseline(race.gradeCode, condition, level);
}

} // namespace kv::racecard
