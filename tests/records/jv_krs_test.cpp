/*
 * Checks how JV_KRS and JV_RC turn one fixed-width line into typed fields. Each test fills a
 * RecordBuilder, takes its localLine() and passes that to a constructor whose second argument
 * selects the full parse or the key part alone. Some expected values are plain copies of the text,
 * while others are computed or replaced during the full parse, so a held value can differ from the
 * characters in the line.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/jv_krs.h"
#include "records/jv_rc.h"
#include "records/recordbuilder.h"

using namespace kv::records;
using kv::text::sj;

namespace {

// The race key packs 2005, 0612, course 05, meeting 03, day 02 and race 11, and the horse id opens
// with 2002. Derived values such as the age rest on these digits, so changing them breaks
// expectations in several tests.
RecordBuilder PastRun()
{
    RecordBuilder b("KRS");
    b.set("horseId", "2002104567").set("raceKey", "2005061205030211").set("dataDivision", "7");
    b.set("createdDate", 20050613);
    return b;
}

// EXPECT_TRUE is used because a fatal ASSERT returns without a value, which does not compile in a
// function that returns a record. After a builder error the test is marked failed, but the line is
// still parsed.
JV_KRS Parse(const RecordBuilder &b)
{
    EXPECT_TRUE(b.ok()) << b.error();
    return JV_KRS(b.localLine(), true);
}

} // namespace

TEST(JV_KRS, KeyPartOnlyLeavesTheComputedValuesUnset)
{
    // The line does hold a time text, so the 0 expected for time below shows that the false flag
    // skipped the computation, not that the input was blank.
    const JV_KRS run(PastRun().set("timeText", "1234").localLine(), false);
    ASSERT_TRUE(run.Valid);
    // The key is the 10-character horse id followed directly by the 16-character race key.
    EXPECT_EQ(run.key, "20021045672005061205030211");
    EXPECT_EQ(run.horseId, "2002104567");
    EXPECT_EQ(run.raceKey, "2005061205030211");
    EXPECT_EQ(run.courseCode, "05");
    EXPECT_EQ(run.year, 2005);
    EXPECT_EQ(run.month, 6);
    EXPECT_EQ(run.day, 12);
    EXPECT_EQ(run.meetingNumber, 3);
    EXPECT_EQ(run.meetingDay, 2);
    EXPECT_EQ(run.raceNumber, 11);
    EXPECT_EQ(run.dataDivision, "7");
    EXPECT_EQ(run.createdDate, 20050613u);
    EXPECT_EQ(run.time, 0);
    EXPECT_EQ(run.timeIndex, 0);
    EXPECT_EQ(run.paceClass, 0);
    EXPECT_EQ(run.age, 0);
}

TEST(JV_KRS, DerivedValues)
{
    const JV_KRS run = Parse(PastRun()
                                 .set("timeText", "1234")
                                 .set("timeDiffText", "9999")
                                 .set("arrivalOrder", 0)
                                 .set("finalPlace", 3)
                                 .set("winOddsText", "0056")
                                 .set("lastThreeFText", "345")
                                 .set("jockeyCode", "05501")
                                 .set("jockeyShortName", sj("Ａ．ベル"))
                                 .set("trackCode", 24));
    // The time text is one digit of minutes and three of tenths of a second: 1234 is 1 * 600 + 234
    // = 834 tenths.
    EXPECT_EQ(run.time, 834);
    // The text 9999 is a special case: the number keeps 9999 while the held text becomes four
    // blanks, so the two members no longer mirror each other.
    EXPECT_EQ(run.timeDiffText, "    ");
    EXPECT_EQ(run.timeDiff, 9999);
    // An arrival order of 0 in the line is filled from the final place, here 3.
    EXPECT_EQ(run.arrivalOrder, 3);
    EXPECT_EQ(run.winOdds, 56);
    EXPECT_EQ(run.lastThreeF, 345);
    // Race year minus the year that opens the horse id: 2005 - 2002 = 3.
    EXPECT_EQ(run.age, 3);
    // The short name in the line is not kept for this jockey; a replacement stands in its place,
    // padded with a full-width blank to the same 8 bytes.
    EXPECT_EQ(run.jockeyShortName, sj("ベルク　"));
    // After a full parse these two hold -1, while a key-only parse leaves them at 0, so the two
    // states can be told apart.
    EXPECT_EQ(run.timeIndex, -1);
    EXPECT_EQ(run.paceClass, -1);
    EXPECT_EQ(run.indexCorrection, 0);
    EXPECT_EQ(run.trackInfo, DecodeTrackCode(24));
    EXPECT_EQ(run.surface, SurfaceDirt);
    EXPECT_EQ(run.direction, DirectionRight);

    // Only a plus sign gives a positive difference among these texts: a blank in the sign's place
    // reads as minus, so " 003" is -3.
    struct Case {
        const char *text;
        int value;
    } diffs[] = {{"+005", 5}, {"-003", -3}, {" 003", -3}};
    for (const Case &c : diffs)
        EXPECT_EQ(Parse(PastRun().set("timeDiffText", c.text)).timeDiff, c.value) << c.text;
    // With 0000 as the year in the horse id there is nothing to subtract from, and the age is 0
    // instead of 2005.
    EXPECT_EQ(Parse(PastRun().set("horseId", "0000104567")).age, 0);
}

TEST(JV_KRS, ConditionOfFiveHundredsIsHeldAsZeroAfterTheClassIsDecoded)
{
    // 500 and 599 are the two ends of the range that is held as 0; 16 and 703 lie outside it and
    // come through unchanged.
    for (int code : {500, 599, 16, 703}) {
        const JV_KRS run = Parse(PastRun().set("condition", code).set("raceTypeCode", 13).set("trackCode", 11)
                                     .set("gradeCode", "E"));
        EXPECT_EQ(run.condition, code >= 500 && code <= 599 ? 0 : code);
        // The expected class is decoded from the code as read, not from the held 0. Zeroing the
        // condition before decoding would lose the class of the codes in the 500s.
        EXPECT_EQ(run.classInfo, DecodeRaceClass(code, 13, "E", "05", SurfaceTurf)) << code;
    }
    EXPECT_EQ(Parse(PastRun().set("raceSymbolCode", "A20")).symbolInfo, DecodeRaceSymbol("A20"));
}

// Written at the line positions, not through the field table, so that a wrong table entry shows.
TEST(JV_KRS, FieldsAtTheirPlaces)
{
    // Positions count from 1. Several neighbouring fields are often written as one string, so a
    // piece of the wrong width moves everything after it in that string.
    RecordBuilder b = PastRun();
    // The string at 52 splits into weight rule 3, condition 999, distance 2400, track 11, course
    // division "C " and 18 starters, 14 characters that end just before 66.
    b.setAt(36, "1234").setAt(40, sj("ダビ")).setAt(46, "A13A21").setAt(52, "3999240011C 18");
    b.setAt(66, "12345678").setAt(74, "4072").setAt(78, "01001").setAt(83, "123456").setAt(89, "5701");
    // The string at 110 holds abnormal code 1, arrival order 02, final place 02, time 1456 and
    // margin 1A2.
    b.setAt(93, "01126").setAt(98, "JOCKEY01").setAt(106, "1486").setAt(110, "1020214561A2");
    // The 16 digits at 136 are two prizes of 8 digits each, 00095000 and 00012000, and all eight
    // digits count.
    b.setAt(122, "01020304").setAt(130, "012305").setAt(136, "0009500000012000").setAt(152, "345");
    b.setAt(155, "2001100001").setAt(165, "FIRSTHORSE").setAt(183, "+0053").setAt(188, "TEXT188").setAt(203, "2");
    const JV_KRS run = Parse(b);
    EXPECT_EQ(run.specialRaceNumber, 1234);
    EXPECT_EQ(run.shortName3, sj("ダビ") + "  ");
    EXPECT_EQ(run.gradeCode, "A");
    EXPECT_EQ(run.raceTypeCode, 13);
    EXPECT_EQ(run.raceSymbolCode, "A21");
    EXPECT_EQ(run.weightRuleCode, 3);
    EXPECT_EQ(run.condition, 999);
    EXPECT_EQ(run.distance, 2400);
    EXPECT_EQ(run.trackCode, 11);
    EXPECT_EQ(run.courseDivision, "C ");
    EXPECT_EQ(run.starterCount, 18);
    EXPECT_EQ(run.code66, 1);
    EXPECT_EQ(run.going, 2);
    EXPECT_EQ(run.number68, 345);
    EXPECT_EQ(run.number71, 678);
    EXPECT_EQ(run.bracket, 4);
    EXPECT_EQ(run.horseNumber, 7);
    EXPECT_EQ(run.affiliationCode, 2);
    EXPECT_EQ(run.trainerCode, "01001");
    EXPECT_EQ(run.ownerCode, "123456");
    EXPECT_EQ(run.weightCarried, "570");
    EXPECT_TRUE(run.blinkers);
    EXPECT_EQ(run.jockeyCode, "01126");
    // This jockey's name stays as written, unlike the replaced one in DerivedValues.
    EXPECT_EQ(run.jockeyShortName, "JOCKEY01");
    EXPECT_EQ(run.apprenticeCode, 1);
    EXPECT_EQ(run.bodyWeight, 486);
    EXPECT_EQ(run.abnormalCode, 1);
    EXPECT_EQ(run.arrivalOrder, 2);
    EXPECT_EQ(run.finalPlace, 2);
    EXPECT_EQ(run.timeText, "1456");
    // 1 * 600 + 456 tenths.
    EXPECT_EQ(run.time, 1056);
    EXPECT_EQ(run.marginCode, "1A2");
    EXPECT_EQ(run.cornerPosition[0], 1);
    EXPECT_EQ(run.cornerPosition[3], 4);
    EXPECT_EQ(run.winOddsText, "0123");
    EXPECT_EQ(run.popularity, 5);
    EXPECT_EQ(run.prize, 95000u);
    EXPECT_EQ(run.addedPrize, 12000u);
    EXPECT_EQ(run.lastThreeFText, "345");
    EXPECT_EQ(run.firstHorseId, "2001100001");
    EXPECT_EQ(run.firstHorseName, "FIRSTHORSE        ");
    EXPECT_EQ(run.timeDiffText, "+005");
    EXPECT_EQ(run.timeDiff, 5);
    EXPECT_EQ(run.code187, 3);
    EXPECT_EQ(run.text188, "TEXT188        ");
    EXPECT_EQ(run.runningStyle, 2);
}

TEST(JV_RC, HoldersAndTheirJockeyNames)
{
    RecordBuilder b("RC");
    // The 12 characters at 20 belong to the key, which is the record kind, the race key and these:
    // 1 + 16 + 12 = 29 characters.
    b.setAt(3, "2").setAt(4, "2005061205030211").setAt(20, "000011240011");
    b.setAt(32, "1").setAt(33, "20050613").setAt(58, "0000").setAt(62, sj("東京優駿"));
    b.setAt(122, "A11").setAt(125, "2400").setAt(129, "111").setAt(132, "2231").setAt(136, "112");
    // Holder blocks start here and are 130 characters long, so the second begins at 269. The
    // offsets added below are the places of the fields within one block.
    const std::size_t first = 139;
    b.setAt(first, "2002104567").setAt(first + 10, "RECORDHORSE").setAt(first + 46, "031");
    b.setAt(first + 49, "01001").setAt(first + 54, "TRAINER").setAt(first + 88, "570");
    b.setAt(first + 91, "05504").setAt(first + 96, sj("Ｍ．マル"));
    b.setAt(first + 130, "2001100001").setAt(first + 130 + 91, "01126").setAt(first + 130 + 96, "JOCKEY");
    ASSERT_TRUE(b.ok()) << b.error();
    const JV_RC rc(b.localLine(), true);
    ASSERT_TRUE(rc.Valid);
    EXPECT_EQ(rc.key, "22005061205030211000011240011");
    EXPECT_EQ(rc.recordKind, 2);
    EXPECT_EQ(rc.raceKey, "2005061205030211");
    EXPECT_EQ(rc.courseCode, "05");
    EXPECT_EQ(rc.year, 2005);
    EXPECT_EQ(rc.raceNumber, 11);
    EXPECT_EQ(rc.dataDivision, "1");
    EXPECT_EQ(rc.createdDate, 20050613u);
    EXPECT_EQ(rc.raceName.substr(0, 8), sj("東京優駿"));
    EXPECT_EQ(rc.gradeCode, "A");
    EXPECT_EQ(rc.raceTypeCode, 11);
    EXPECT_EQ(rc.distance, 2400);
    EXPECT_EQ(rc.trackCode, 11);
    EXPECT_EQ(rc.recordDivision, 1);
    EXPECT_EQ(rc.recordTimeText, "2231");
    EXPECT_EQ(rc.weatherCode, 1);
    EXPECT_EQ(rc.turfGoing, 1);
    EXPECT_EQ(rc.dirtGoing, 2);
    EXPECT_EQ(rc.trackInfo, DecodeTrackCode(11));

    const RecordData &h = rc.holders[0];
    EXPECT_EQ(h.horseId, "2002104567");
    EXPECT_EQ(h.horseName.substr(0, 11), "RECORDHORSE");
    EXPECT_EQ(h.horseMarkCode, 3);
    EXPECT_EQ(h.sexCode, 1);
    EXPECT_EQ(h.trainerCode, "01001");
    EXPECT_EQ(h.trainerName.substr(0, 7), "TRAINER");
    EXPECT_EQ(h.weightCarried, "570");
    EXPECT_EQ(h.jockeyCode, "05504");
    // The replacement name is held without padding, while the name of the second holder keeps the
    // full 34 characters of its field. Code that relies on a fixed width must allow for both.
    EXPECT_EQ(h.jockeyName, sj("マルタン"));
    EXPECT_EQ(rc.holders[1].jockeyName.substr(0, 6), "JOCKEY");
    EXPECT_EQ(rc.holders[1].jockeyName.size(), 34u);

    // An empty third holder keeps blank texts and zero numbers.
    EXPECT_EQ(rc.holders[2].horseId, std::string(10, ' '));
    EXPECT_EQ(rc.holders[2].jockeyName, std::string(34, ' '));
    EXPECT_EQ(rc.holders[2].horseMarkCode, 0);
    EXPECT_EQ(rc.holders[2].sexCode, 0);
}
