/*
 * Builds UM, SK and HN records by hand and checks that the parsers read each field back from its
 * place. Values go into a RecordBuilder, its finished line is passed to the record's constructor,
 * and the public fields are compared. Neighbouring fields get differing values where possible, so
 * a position that is off by one tends to show. The flag passed to the constructor asks for the
 * full parse.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/jv_hn.h"
#include "records/jv_sk.h"
#include "records/jv_um.h"
#include "records/recordbuilder.h"

using namespace kv::records;
using kv::text::sj;

namespace {

// A valid UM record with just its key fields, returned by value so that a test can add to its own
// copy.
RecordBuilder Horse()
{
    RecordBuilder b("UM");
    b.set("horseId", "2002104567").set("dataDivision", "1").set("createdDate", 20060101);
    return b;
}

} // namespace

// Written at the published positions, not through the field table, so that a wrong table entry
// shows.
TEST(JV_UM, FieldsAtTheirPlaces)
{
    RecordBuilder b = Horse();
    // Positions count from 1. The joined literals fill fields that touch: the flag at 32, the
    // dates at 33, 41 and 49, which leads up to the name at 57.
    b.setAt(32, "1" "20040601" "00000000" "20020315").setAt(57, sj("テストホース"));
    // At 209 lie four codes in a row: mark 10, sex 2, breed 1 and coat colour 07.
    b.setAt(129, std::string(36, 'A') + "BBBB").setAt(189, "1").setAt(209, "102107");
    b.setAt(215, "1110000001").setAt(225, sj("チチウマ")).setAt(215 + 46, "2120000002");
    // An ancestor entry is 46 bytes, a 10-byte number and then a 36-byte name. Entry 13 therefore
    // starts at 813 and ends just before 859, where the affiliation digit and trainer code follow.
    b.setAt(215 + 13 * 46, "1130000013").setAt(225 + 13 * 46, sj("ソウソフ"));
    b.setAt(859, "201001").setAt(865, sj("調教師")).setAt(873, "INVITED").setAt(893, "12345678");
    b.setAt(901, sj("生産者")).setAt(973, sj("浦河町")).setAt(993, "654321").setAt(999, sj("馬主"));
    // Prizes are nine digits wide, so the sixth starts at 1108 and ends right before the finish
    // counts at 1117.
    b.setAt(1063, "000012345").setAt(1063 + 5 * 9, "000000099");
    // Finish counts are rows of six three-digit numbers, 18 bytes a row. Row 8, column 5 is at
    // 1117 + 144 + 15 = 1276.
    b.setAt(1117, "001002003004005006").setAt(1117 + 8 * 18 + 15, "007").setAt(1615, "012");
    // Stops here if a value could not be placed; the checks below would otherwise fail for a
    // reason that has nothing to do with the parser.
    ASSERT_TRUE(b.ok()) << b.error();
    const JV_UM um(b.localLine(), true);
    ASSERT_TRUE(um.Valid);
    EXPECT_EQ(um.horseId, "2002104567");
    EXPECT_EQ(um.dataDivision, "1");
    EXPECT_EQ(um.createdDate, 20060101);
    EXPECT_TRUE(um.deregistered);
    EXPECT_EQ(um.registeredDate, 20040601);
    EXPECT_EQ(um.deregisteredDate, 0); // "00000000"
    EXPECT_EQ(um.birthDate, "20020315");
    // Names keep their padding, so just the bytes written are compared: six double-byte characters
    // are 12 bytes.
    EXPECT_EQ(um.horseName.substr(0, 12), sj("テストホース"));
    EXPECT_EQ(um.horseNameLatin, std::string(36, 'A')); // only the first 36 of its 60 characters
    EXPECT_TRUE(um.inTraining);
    EXPECT_EQ(um.horseMarkCode, 10);
    EXPECT_EQ(um.sexCode, 2);
    EXPECT_EQ(um.breedCode, 1);
    EXPECT_EQ(um.coatColourCode, 7);
    EXPECT_EQ(um.ancestorNumber[0], "1110000001");
    EXPECT_EQ(um.ancestorName[0].substr(0, 8), sj("チチウマ"));
    EXPECT_EQ(um.ancestorNumber[1], "2120000002");
    EXPECT_EQ(um.ancestorNumber[13], "1130000013");
    EXPECT_EQ(um.ancestorName[13].substr(0, 8), sj("ソウソフ"));
    EXPECT_EQ(um.affiliationCode, 2);
    EXPECT_EQ(um.trainerCode, "01001");
    // The short name is an eight-byte field: three double-byte characters and two blanks.
    EXPECT_EQ(um.trainerShortName, sj("調教師") + "  ");
    EXPECT_EQ(um.invitedFrom.substr(0, 7), "INVITED");
    EXPECT_EQ(um.breederCode, "12345678");
    EXPECT_EQ(um.breederName.substr(0, 6), sj("生産者"));
    EXPECT_EQ(um.birthPlace.substr(0, 6), sj("浦河町"));
    EXPECT_EQ(um.ownerCode, "654321");
    EXPECT_EQ(um.ownerName.substr(0, 4), sj("馬主"));
    EXPECT_EQ(um.prize[0], 12345);
    EXPECT_EQ(um.prize[5], 99);
    EXPECT_EQ(um.finishCounts[0][0], 1);
    EXPECT_EQ(um.finishCounts[0][5], 6);
    EXPECT_EQ(um.finishCounts[8][5], 7);
    EXPECT_EQ(um.finishCounts[1][0], 0); // "   "
    EXPECT_EQ(um.raceCount, 12);
    EXPECT_TRUE(um.markLocal);
    EXPECT_FALSE(um.markMarket);
}

// One mark code can raise several flags at once, or none. The named columns check four of the ten
// flags; the sum over all ten catches a flag raised by mistake.
TEST(JV_UM, MarkFlagsKeepTheirSets)
{
    struct Case {
        int code;
        bool local, market, localBracket, none;
        int flagsSet;
    } cases[] = {
        {10, true, false, false, false, 1},
        {24, false, false, true, false, 1},
        {0, false, false, false, true, 1},
        {31, false, false, false, false, 0},
        {12, true, true, false, false, 3},
    };
    for (const Case &c : cases) {
        const JV_UM um(Horse().set("horseMarkCode", c.code).localLine(), true);
        EXPECT_EQ(um.markLocal, c.local) << c.code;
        EXPECT_EQ(um.markMarket, c.market) << c.code;
        EXPECT_EQ(um.markLocalBracket, c.localBracket) << c.code;
        EXPECT_EQ(um.markNone, c.none) << c.code;
        // Each flag adds 0 or 1, so the sum is the number of flags set.
        const int set = um.markLottery + um.markLotteryBracket + um.markSireBred + um.markMarket +
                        um.markLocal + um.markForeign + um.markInvited + um.markLocalBracket +
                        um.markForeignBracket + um.markNone;
        EXPECT_EQ(set, c.flagsSet) << c.code;
    }
    // Without the full parse no flag is set, not even the one of code 0.
    const JV_UM keyOnly(Horse().set("horseMarkCode", 0).localLine(), false);
    EXPECT_FALSE(keyOnly.markNone);
}

TEST(JV_SK, FieldsAtTheirPlaces)
{
    RecordBuilder b("SK");
    // The key, division and date follow the two-letter record type. From 32 on come the birth
    // date, sex at 40, breed at 41, colour at 42, import kind at 44 and import year at 45.
    b.setAt(3, "2015100001" "1" "20160101").setAt(32, "20150301" "2" "1" "03" "1" "2014");
    b.setAt(49, "12345678").setAt(57, sj("日高町")).setAt(77, "1110000001" "2120000002");
    // Ancestors are bare 10-byte numbers here, without the names that UM has, so entry 13 is at
    // 207.
    b.setAt(77 + 13 * 10, "1130000013");
    ASSERT_TRUE(b.ok()) << b.error();
    const JV_SK sk(b.localLine(), true);
    ASSERT_TRUE(sk.Valid);
    EXPECT_EQ(sk.foalId, "2015100001");
    EXPECT_EQ(sk.dataDivision, "1");
    EXPECT_EQ(sk.createdDate, 20160101);
    EXPECT_EQ(sk.birthDate, "20150301");
    EXPECT_EQ(sk.sexCode, 2);
    EXPECT_EQ(sk.breedCode, 1);
    EXPECT_EQ(sk.coatColourCode, 3);
    EXPECT_EQ(sk.importKind, 1);
    EXPECT_EQ(sk.importYear, 2014);
    EXPECT_EQ(sk.breederCode, "12345678");
    EXPECT_EQ(sk.birthPlace.substr(0, 6), sj("日高町"));
    EXPECT_EQ(sk.ancestorNumber[0], "1110000001");
    EXPECT_EQ(sk.ancestorNumber[1], "2120000002");
    EXPECT_EQ(sk.ancestorNumber[13], "1130000013");
}

TEST(JV_HN, FieldsAtTheirPlaces)
{
    // Filling the field to its full 80 characters shows that this name is not cut short as the one
    // in UM is.
    const std::string latin(80, 'L');
    RecordBuilder b("HN");
    b.setAt(3, "1120000123" "1" "20100101").setAt(40, "1998101234").setAt(51, sj("シュボバ"));
    // The 80 letters end at 206, and the run from 207 holds birth year, sex, breed, colour, import
    // kind and import year up to 219.
    b.setAt(127, latin).setAt(207, "1998" "1" "1" "04" "2" "2001").setAt(220, "USA");
    b.setAt(240, "1110000456" "2110000789");
    ASSERT_TRUE(b.ok()) << b.error();
    const JV_HN hn(b.localLine(), true);
    ASSERT_TRUE(hn.Valid);
    EXPECT_EQ(hn.breedingNumber, "1120000123");
    EXPECT_EQ(hn.dataDivision, "1");
    EXPECT_EQ(hn.createdDate, 20100101);
    EXPECT_EQ(hn.horseId, "1998101234");
    EXPECT_EQ(hn.horseName.substr(0, 8), sj("シュボバ"));
    EXPECT_EQ(hn.horseNameLatin, latin); // all 80 characters
    EXPECT_EQ(hn.birthYear, 1998);
    EXPECT_EQ(hn.sexCode, 1);
    EXPECT_EQ(hn.breedCode, 1);
    EXPECT_EQ(hn.coatColourCode, 4);
    EXPECT_EQ(hn.importKind, 2);
    EXPECT_EQ(hn.importYear, 2001);
    EXPECT_EQ(hn.birthPlace.substr(0, 3), "USA");
    EXPECT_EQ(hn.sireNumber, "1110000456");
    EXPECT_EQ(hn.damNumber, "2110000789");
}
