/*
 * Checks how JV_RA reads a race line and what it derives from it. Race gives a builder holding
 * only the identity of the race, the tests add fields by name or by position, and Parse runs the
 * full parse. Runner count, going, class and track information are worked out from several fields
 * together, so these tests vary the inputs and compare with the decoding functions or with fixed
 * numbers.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/jv_ra.h"
#include "records/recordbuilder.h"
#include "support/recordlines.h"

using namespace kv::records;
using kv::text::sj;

namespace {

RecordBuilder Race()
{
    RecordBuilder b("RA");
    b.set("raceKey", "2005061205030211").set("dataDivision", "7").set("createdDate", 20050613);
    return b;
}

// A fatal ASSERT cannot be used in a function that returns a value, so a builder error is recorded
// as a failure and parsing goes on.
JV_RA Parse(const RecordBuilder &b)
{
    EXPECT_TRUE(b.ok()) << b.error();
    return JV_RA(b.localLine(), true);
}

} // namespace

TEST(JV_RA, KeyPartOnlyWithoutFull)
{
    // The line holds track, going and count, yet the members derived from them keep their zero
    // values below because the full flag is false.
    const JV_RA ra(Race().set("trackCode", 11).set("registeredCount", 16).set("turfGoing", 1)
                       .localLine(),
                   false);
    ASSERT_TRUE(ra.Valid);
    EXPECT_EQ(ra.raceKey, "2005061205030211");
    EXPECT_EQ(ra.raceDate, 20050612u);
    EXPECT_EQ(ra.year, 2005);
    EXPECT_EQ(ra.courseCode, "05");
    EXPECT_EQ(ra.raceNumber, 11);
    EXPECT_EQ(ra.createdDate, 20050613u);
    EXPECT_EQ(ra.trackCode, 0);
    EXPECT_EQ(ra.going, 0);
    EXPECT_EQ(ra.runnerCount, 0);
    EXPECT_EQ(ra.trackInfo, TrackInfoBytes{});
    EXPECT_EQ(ra.classInfo, ClassInfoBytes{});
}

TEST(JV_RA, RunnerCountIsRegisteredOrElseStarters)
{
    // The registered count wins when it is above 0, even if fewer start: 16 and 15 give 16. Zero
    // and blank both fall back to the starters, and two zeros leave 0.
    struct Case {
        const char *registered;
        const char *starters;
        int runners;
    } cases[] = {{"16", "15", 16}, {"00", "12", 12}, {"  ", "12", 12}, {"00", "00", 0}};
    for (const Case &c : cases) {
        // The fields are given as raw text, which allows two blanks as a count.
        const JV_RA ra(kv::testsupport::LocalLine("RA", {{"raceKey", "2005061205030211"},
                                                         {"registeredCount", c.registered},
                                                         {"starterCount", c.starters}}),
                       true);
        EXPECT_EQ(ra.runnerCount, c.runners) << c.registered << "/" << c.starters;
    }
}

TEST(JV_RA, GoingIsThatOfTheRacesOwnSurface)
{
    struct Case {
        int trackCode;
        int going;
    } cases[] = {
        {11, 2}, // turf
        {23, 4}, // dirt
        {27, 4}, // sand counts with the dirt
        {51, 2}, // jump races take the turf going
        {59, 2},
    };
    for (const Case &c : cases) {
        // Turf 2 and dirt 4 are both present in each line, so the result shows which one the track
        // code selected.
        const JV_RA ra = Parse(Race().set("trackCode", c.trackCode).set("turfGoing", 2).set("dirtGoing", 4));
        EXPECT_EQ(ra.going, c.going) << "track " << c.trackCode;
        EXPECT_EQ(ra.trackInfo, DecodeTrackCode(c.trackCode));
    }
}

TEST(JV_RA, YoungestAgeConditionOfFiveHundredsIsHeldAsZero)
{
    // 499 and 600 are the neighbours of the range held as 0, so a boundary off by one would fail.
    struct Case {
        int read;
        int held;
    } cases[] = {{500, 0}, {555, 0}, {599, 0}, {499, 499}, {600, 600}, {703, 703}, {16, 16}};
    for (const Case &c : cases) {
        // The third argument of set is the index within a repeated field. The same code goes to 4
        // and 1, and only index 4 is changed.
        const JV_RA ra = Parse(Race().set("condition", c.read, 4).set("condition", c.read, 1)
                                   .set("raceTypeCode", 13).set("trackCode", 11));
        EXPECT_EQ(ra.condition[4], c.held) << c.read;
        EXPECT_EQ(ra.condition[1], c.read) << "only the youngest age's code is held as 0";
        // The class is decoded from the code as read, before it is replaced by 0. The grade was
        // not set and so reads as one blank.
        EXPECT_EQ(ra.classInfo, DecodeRaceClass(c.read, 13, " ", "05", SurfaceTurf)) << c.read;
    }
}

TEST(JV_RA, DecodedInformationUsesBothGrades)
{
    const JV_RA ra = Parse(Race()
                               .set("condition", 999, 4)
                               .set("gradeCode", "A")
                               .set("prevGradeCode", "B")
                               .set("raceTypeCode", 13)
                               .set("raceSymbolCode", "A21")
                               .set("trackCode", 11)
                               .set("prevTrackCode", 23));
    EXPECT_EQ(ra.classInfo, DecodeRaceClass(999, 13, "A", "05", SurfaceTurf));
    // The earlier class differs only in the grade. It still uses the turf surface of the current
    // track, although the previous track code 23 is dirt.
    EXPECT_EQ(ra.prevClassInfo, DecodeRaceClass(999, 13, "B", "05", SurfaceTurf));
    EXPECT_EQ(ra.classInfo[ClassCode], ClassGrade1);
    EXPECT_EQ(ra.prevClassInfo[ClassCode], ClassGrade2);
    EXPECT_EQ(ra.symbolInfo[SymbolFilliesOnly], 1);
    EXPECT_EQ(ra.prevTrackInfo[TrackSurface], SurfaceDirt);
}

// Written at the published positions, not through the field table, so that a wrong table entry
// shows.
TEST(JV_RA, FieldsAtTheirPlaces)
{
    const std::string name = sj("東京優駿");
    RecordBuilder b = Race();
    // Race names are 60 characters each, so 169 = 49 + 2 * 60 is the third and the second stays
    // blank.
    b.setAt(44, "2").setAt(45, "1234").setAt(49, name).setAt(169, sj("日本ダービー"));
    b.setAt(589, sj("東京優駿（日本ダービ")).setAt(609, sj("日本ダービー")).setAt(621, sj("ダビ"));
    b.setAt(627, "1").setAt(628, "072").setAt(631, "A").setAt(632, "B").setAt(633, "13");
    // Five condition codes of 3 digits: the first is 000 and the other four 999.
    b.setAt(635, "A21").setAt(638, "3").setAt(639, "000999999999999");
    b.setAt(714, "2400").setAt(718, "2500").setAt(722, "11").setAt(724, "12").setAt(726, "C ");
    // 15000099 gives 150000: the last two of the eight digits are dropped, and the 99 shows that
    // they are not rounded in.
    b.setAt(728, "B ").setAt(730, "15000099").setAt(738, "06000000").setAt(826, "00012012");
    b.setAt(890, "1540").setAt(894, "1530").setAt(898, "181716").setAt(904, "123");
    // There are 25 lap times of 3 characters, so the last stands at 907 + 24 * 3 = 979.
    b.setAt(907, "125").setAt(979, "118").setAt(982, "1340").setAt(986, "345350360370");
    // A corner entry is 72 characters: corner number, laps and 70 for the passing order. The
    // fourth starts at 998 + 3 * 72 = 1214.
    b.setAt(998, "12").setAt(1000, "1,2,(3,4)").setAt(1214, "41").setAt(1216, "(*1,2)");
    const JV_RA ra = Parse(b);
    EXPECT_EQ(ra.weekdayCode, 2);
    EXPECT_EQ(ra.specialRaceNumber, 1234);
    EXPECT_EQ(ra.raceName[0], name + std::string(60 - name.size(), ' '));
    EXPECT_EQ(ra.raceName[1], std::string(60, ' '));
    EXPECT_EQ(ra.raceName[2].substr(0, 12), sj("日本ダービー"));
    EXPECT_EQ(ra.shortName10, sj("東京優駿（日本ダービ"));
    EXPECT_EQ(ra.shortName6, sj("日本ダービー"));
    EXPECT_EQ(ra.shortName3, sj("ダビ") + "  ");
    EXPECT_EQ(ra.raceNameKind, 1);
    EXPECT_EQ(ra.gradedRaceCount, 72);
    EXPECT_EQ(ra.gradeCode, "A");
    EXPECT_EQ(ra.prevGradeCode, "B");
    EXPECT_EQ(ra.raceTypeCode, 13);
    EXPECT_EQ(ra.raceSymbolCode, "A21");
    EXPECT_EQ(ra.weightRuleCode, 3);
    EXPECT_EQ(ra.condition[0], 0);
    EXPECT_EQ(ra.condition[1], 999);
    EXPECT_EQ(ra.condition[4], 999);
    EXPECT_EQ(ra.distance, 2400);
    EXPECT_EQ(ra.prevDistance, 2500);
    EXPECT_EQ(ra.trackCode, 11);
    EXPECT_EQ(ra.prevTrackCode, 12);
    EXPECT_EQ(ra.courseDivision, "C ");
    EXPECT_EQ(ra.prevCourseDivision, "B ");
    EXPECT_EQ(ra.prize[0], 150000u); // the first six of eight digits
    EXPECT_EQ(ra.prize[1], 60000u);
    // The first six digits of 00012012 are 000120.
    EXPECT_EQ(ra.addedPrize[0], 120u);
    EXPECT_EQ(ra.startHour, 15);
    EXPECT_EQ(ra.startMinute, 40);
    EXPECT_EQ(ra.prevStartHour, 15);
    EXPECT_EQ(ra.prevStartMinute, 30);
    EXPECT_EQ(ra.registeredCount, 18);
    EXPECT_EQ(ra.starterCount, 17);
    EXPECT_EQ(ra.finisherCount, 16);
    EXPECT_EQ(ra.weatherCode, 1);
    EXPECT_EQ(ra.turfGoing, 2);
    EXPECT_EQ(ra.dirtGoing, 3);
    // Track 11 is turf, so the going is the turf value 2 and not the dirt value 3.
    EXPECT_EQ(ra.going, 2);
    EXPECT_EQ(ra.lapTime[0], "125");
    EXPECT_EQ(ra.lapTime[24], "118");
    EXPECT_EQ(ra.jumpMileTime, "1340");
    EXPECT_EQ(ra.furlongTime[0], "345");
    EXPECT_EQ(ra.furlongTime[3], "370");
    EXPECT_EQ(ra.cornerNumber[0], 1);
    EXPECT_EQ(ra.cornerLaps[0], 2);
    EXPECT_EQ(ra.cornerPassing[0].substr(0, 9), "1,2,(3,4)");
    EXPECT_EQ(ra.cornerNumber[3], 4);
    EXPECT_EQ(ra.cornerLaps[3], 1);
    EXPECT_EQ(ra.cornerPassing[3], "(*1,2)" + std::string(64, ' '));
}
