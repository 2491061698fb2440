/*
 * Checks how a runner's line turns into a JV_SE, from the key cut at the front to the values
 * derived in a full parse. Tests start from the line of Runner(), change the fields they are about
 * and mostly go through Parse(), which checks the builder before it parses with the full flag.
 * Most tests set fields by name and so depend on the builder's field table; the last one writes
 * bytes at fixed positions instead. Nothing is shared between tests, since Runner() returns a new
 * builder on each call.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/jv_se.h"
#include "records/recordbuilder.h"

using namespace kv::records;
using kv::text::sj;

namespace {

RecordBuilder Runner()
{
    RecordBuilder b("SE");
    // These three make up the 28-byte key: race key 16, horse id 10, horse number 2. The race year
    // 2005 and the birth year 2002 at the front of the id give the age checked below.
    b.set("raceKey", "2005061205030211").set("horseId", "2002104567").set("horseNumber", 7);
    b.set("dataDivision", "7").set("createdDate", 20050613);
    return b;
}

JV_SE Parse(const RecordBuilder &b)
{
    // EXPECT and not ASSERT, because ASSERT_TRUE can only be used in a function returning void. A
    // failed build is reported with the builder's error, and parsing goes on.
    EXPECT_TRUE(b.ok()) << b.error();
    // The line is a temporary and the returned record outlives it, so the record must not keep
    // views into the line.
    return JV_SE(b.localLine(), true);
}

} // namespace

TEST(JV_SE, KeyFieldsAreCutFromTheKey)
{
    // Parse() would ask for the full parse, so the record is made directly here.
    const JV_SE se(Runner().localLine(), false);
    ASSERT_TRUE(se.Valid);
    EXPECT_EQ(se.raceKey, "2005061205030211");
    EXPECT_EQ(se.horseId, "2002104567");
    EXPECT_EQ(se.courseCode, "05");
    EXPECT_EQ(se.year, 2005);
    EXPECT_EQ(se.month, 6);
    EXPECT_EQ(se.day, 12);
    EXPECT_EQ(se.meetingNumber, 3);
    EXPECT_EQ(se.meetingDay, 2);
    EXPECT_EQ(se.raceNumber, 11);
    EXPECT_EQ(se.horseNumber, 7);
    EXPECT_EQ(se.dataDivision, "7");
    EXPECT_EQ(se.createdDate, 20050613u);
    // Derived values belong to the full parse.
    EXPECT_EQ(se.age, 0);
    // A full parse sets markNone for mark code 0, so false shows that the flags were not worked
    // out.
    EXPECT_FALSE(se.markNone);
}

TEST(JV_SE, TimeAndTimeDifference)
{
    struct Case {
        const char *timeDiffText;
        // The text the record holds afterwards. It differs from the input for 9999 alone, which is
        // blanked while the number stays 9999.
        const char *keptText;
        int timeDiff;
    } cases[] = {
        {"9999", "    ", 9999},
        {"+005", "+005", 5},
        {"-003", "-003", -3},
        {" 003", " 003", -3}, // a blank sign counts as minus
        {"    ", "    ", 0},
    };
    for (const Case &c : cases) {
        const JV_SE se = Parse(Runner().set("timeText", "1234").set("timeDiffText", c.timeDiffText));
        // 1234 is 1 minute 23.4 seconds, held in tenths: 600 + 234 = 834.
        EXPECT_EQ(se.time, 834) << c.timeDiffText;
        EXPECT_EQ(se.timeText, "1234");
        EXPECT_EQ(se.timeDiffText, c.keptText) << c.timeDiffText;
        EXPECT_EQ(se.timeDiff, c.timeDiff) << c.timeDiffText;
    }
}

TEST(JV_SE, WeightChangeOddsAndFurlongs)
{
    struct Case {
        const char *text;
        // A blank sign counts as plus here, \" 006\" giving 6, the opposite of the time difference
        // above, where \" 003\" gives -3. One sign rule cannot serve both fields.
        int change;
    } cases[] = {{"+012", 12}, {"-004", -4}, {"    ", 0}, {" 006", 6}};
    for (const Case &c : cases)
        EXPECT_EQ(Parse(Runner().set("weightChangeText", c.text)).weightChange, c.change) << c.text;

    const JV_SE se = Parse(Runner().set("winOddsText", "0123").set("lastThreeFText", "345")
                               .set("lastFourFText", "468").set("bodyWeight", 486));
    EXPECT_EQ(se.winOdds, 123);
    EXPECT_EQ(se.lastThreeF, 345);
    EXPECT_EQ(se.lastFourF, 468);
    EXPECT_EQ(se.bodyWeight, 486);
    // No special value for withdrawn runners here, unlike the odds records.
    EXPECT_EQ(Parse(Runner().set("winOddsText", "----")).winOdds, 0);
    // Text that is not a number reads as 0, so a caller cannot tell it from blank odds by winOdds
    // alone.
    EXPECT_EQ(Parse(Runner().set("winOddsText", "****")).winOdds, 0);
}

TEST(JV_SE, ArrivalOrderFallsBackToTheFinalPlace)
{
    struct Case {
        int arrival;
        int finalPlace;
        // An arrival of 0 means there is none and takes the final place, 0/3 giving 3. With 2/3
        // the arrival wins, and 0/0 stays 0.
        int expected;
    } cases[] = {{0, 3, 3}, {2, 3, 2}, {0, 0, 0}};
    for (const Case &c : cases) {
        const JV_SE se = Parse(Runner().set("arrivalOrder", c.arrival).set("finalPlace", c.finalPlace));
        EXPECT_EQ(se.arrivalOrder, c.expected) << c.arrival << "/" << c.finalPlace;
        // The fallback goes one way: the final place keeps its own value.
        EXPECT_EQ(se.finalPlace, c.finalPlace);
    }
}

TEST(JV_SE, AgeIsRaceYearMinusBirthYear)
{
    // 2005 from the race key less 2002, the first four digits of the horse id.
    EXPECT_EQ(Parse(Runner()).age, 3);
    // Without a birth year the age is 0; plain subtraction would give 2005.
    EXPECT_EQ(Parse(Runner().set("horseId", "0000000000")).age, 0);
    EXPECT_EQ(Parse(Runner().set("horseId", "          ")).age, 0);
}

TEST(JV_SE, MarkFlagsFollowTheHorseMarkCode)
{
    // Flags in the order: lottery, lottery bracket, sire bred, market, local, foreign, invited,
    // local bracket, foreign bracket, none.
    struct Case {
        int code;
        // One digit a flag. Code 12, 0011100000, is sire bred, market and local together. Code 31
        // sets nothing, not even the last flag, so \"none\" does not simply mean that the other
        // nine are false.
        const char *flags;
    } cases[] = {
        {0, "0000000001"},  {1, "1000000000"},  {2, "0100000000"},  {3, "0010000000"},
        {7, "1010000000"},  {8, "0011000000"},  {10, "0000100000"}, {12, "0011100000"},
        {16, "0000011000"}, {19, "0011001000"}, {24, "0000000100"}, {25, "0011000100"},
        {27, "0010000010"}, {31, "0000000000"}, {40, "0010110000"}, {41, "0010010100"},
    };
    for (const Case &c : cases) {
        const JV_SE se = Parse(Runner().set("horseMarkCode", c.code));
        // Has to keep the order of the digits in the table, as the two are compared as strings.
        const bool flags[] = {se.markLottery, se.markLotteryBracket, se.markSireBred,
                              se.markMarket,  se.markLocal,         se.markForeign,
                              se.markInvited, se.markLocalBracket,  se.markForeignBracket,
                              se.markNone};
        std::string got;
        for (bool f : flags)
            got += f ? '1' : '0';
        EXPECT_EQ(got, c.flags) << "code " << c.code;
    }
}

TEST(JV_SE, TextsAreKeptUntrimmedAndJockeyNamesFixed)
{
    const std::string name = sj("テストホース");
    const JV_SE se = Parse(Runner()
                               .set("horseName", name)
                               .set("jockeyCode", "05503")
                               .set("jockeyShortName", sj("Ｈ．ハー"))
                               .set("prevJockeyCode", "01126")
                               .set("prevJockeyShortName", sj("武士沢"))
                               .set("firstHorseName", sj("アイウエオカキクケコ"))
                               .set("blinkers", 1)
                               .set("deadHeat", "0")
                               .set("cornerPosition", 5, 3));
    // 12 bytes of name and 24 blanks fill the 36 of the field.
    EXPECT_EQ(se.horseName, name + std::string(36 - name.size(), ' '));
    // The name written for jockey 05503 is replaced by another spelling of the same 8 bytes in
    // length.
    EXPECT_EQ(se.jockeyShortName, sj("ハーディ"));
    EXPECT_EQ(se.prevJockeyShortName, sj("武士沢") + "  ");
    // Ten characters go in and nine come out: the record keeps 18 bytes, a whole number of
    // two-byte characters.
    EXPECT_EQ(se.firstHorseName, sj("アイウエオカキクケ"));
    EXPECT_TRUE(se.blinkers);
    EXPECT_FALSE(se.deadHeat);
    // The last argument of set above is an index from 0, so the fourth corner is filled and the
    // others stay 0.
    EXPECT_EQ(se.cornerPosition[3], 5);
    EXPECT_EQ(se.cornerPosition[0], 0);
}

// Written at the published positions, not through the field table, so that a wrong table entry
// shows.
TEST(JV_SE, FieldsAtTheirPlaces)
{
    RecordBuilder b = Runner();
    // Positions in the local line, 28 beyond JV-Data because of the key in front. The six digits
    // at 105 are mark 12, sex 1, breed 2 and coat colour 72.
    b.setAt(56, "4").setAt(69, "HORSE").setAt(105, "121272").setAt(113, "2").setAt(114, "01001");
    b.setAt(119, "TRAINER1").setAt(127, "123456").setAt(133, "OWNER").setAt(197, "SILKS");
    b.setAt(317, "5705601").setAt(323, "1").setAt(325, "0112601127").setAt(335, "JOCKEY01JOCKEY02");
    // At 351 stand both apprentice codes, the body weight 486 and its change +012. At 360 come the
    // abnormal code, two places of two digits, the dead heat flag and its count. At 367 the time
    // is followed by three margin codes of three characters.
    b.setAt(351, "12486+012").setAt(360, "1020211").setAt(367, "1234ABCDEFGHI");
    // The prizes at 394 are eight digits each, 00095000 and 00012000, and are expected unscaled.
    b.setAt(380, "01020304").setAt(388, "012305").setAt(394, "0009500000012000");
    // \"+0053\" is two fields, the difference +005 and the record update code 3.
    b.setAt(416, "4683452001100001").setAt(432, "FIRSTHORSE").setAt(560, "+0053").setAt(565, "MINING");
    b.setAt(581, "2");
    const JV_SE se = Parse(b);
    EXPECT_EQ(se.bracket, 4);
    EXPECT_EQ(se.horseName.substr(0, 5), "HORSE");
    EXPECT_EQ(se.horseMarkCode, 12);
    EXPECT_EQ(se.sexCode, 1);
    EXPECT_EQ(se.breedCode, 2);
    EXPECT_EQ(se.coatColourCode, 72);
    EXPECT_EQ(se.affiliationCode, 2);
    EXPECT_EQ(se.trainerCode, "01001");
    EXPECT_EQ(se.trainerShortName, "TRAINER1");
    EXPECT_EQ(se.ownerCode, "123456");
    EXPECT_EQ(se.ownerName.substr(0, 5), "OWNER");
    EXPECT_EQ(se.ownerName.size(), 64u);
    EXPECT_EQ(se.silksText.substr(0, 5), "SILKS");
    EXPECT_EQ(se.weightCarried, "570");
    EXPECT_EQ(se.prevWeightCarried, "560");
    EXPECT_TRUE(se.blinkers);
    EXPECT_EQ(se.jockeyCode, "01126");
    EXPECT_EQ(se.prevJockeyCode, "01127");
    EXPECT_EQ(se.jockeyShortName, "JOCKEY01");
    EXPECT_EQ(se.prevJockeyShortName, "JOCKEY02");
    EXPECT_EQ(se.apprenticeCode, 1);
    EXPECT_EQ(se.prevApprenticeCode, 2);
    EXPECT_EQ(se.bodyWeight, 486);
    EXPECT_EQ(se.weightChangeText, "+012");
    EXPECT_EQ(se.abnormalCode, 1);
    EXPECT_EQ(se.arrivalOrder, 2);
    EXPECT_EQ(se.finalPlace, 2);
    EXPECT_TRUE(se.deadHeat);
    EXPECT_EQ(se.deadHeatCount, 1);
    EXPECT_EQ(se.timeText, "1234");
    EXPECT_EQ(se.marginCode[0], "ABC");
    EXPECT_EQ(se.marginCode[2], "GHI");
    EXPECT_EQ(se.cornerPosition[0], 1);
    EXPECT_EQ(se.cornerPosition[3], 4);
    EXPECT_EQ(se.winOddsText, "0123");
    EXPECT_EQ(se.popularity, 5);
    EXPECT_EQ(se.prize, 95000u);
    EXPECT_EQ(se.addedPrize, 12000u);
    EXPECT_EQ(se.lastFourFText, "468");
    EXPECT_EQ(se.lastThreeFText, "345");
    EXPECT_EQ(se.firstHorseId, "2001100001");
    // Ten letters and eight blanks, the 18 bytes kept.
    EXPECT_EQ(se.firstHorseName, "FIRSTHORSE        ");
    EXPECT_EQ(se.timeDiffText, "+005");
    EXPECT_EQ(se.recordUpdateCode, 3);
    EXPECT_EQ(se.miningText, "MINING          ");
    EXPECT_EQ(se.runningStyle, 2);
}
