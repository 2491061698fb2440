/*
 * Checks the owner, breeder, jockey and trainer records JV_BN, JV_BR, JV_KS and JV_CH. The tests
 * write text at fixed positions, parse the line and compare names, codes and results blocks. Text
 * fields keep their padding blanks, so comparisons use either a prefix or the padded text. The
 * owner and breeder records are read whole even with the full flag false, while the jockey record
 * then holds only its key part. Prizes lose their last two digits on reading.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/jv_bn.h"
#include "records/jv_br.h"
#include "records/jv_ch.h"
#include "records/jv_ks.h"
#include "records/recordbuilder.h"

using namespace kv::records;
using kv::text::sj;

namespace {

// A results block of the owner and breeder lines: year, two prizes of 10 digits, six counts.
std::string OwnerBlock(const char *year, const char *mainPrize, const char *addedPrize)
{
    // The year must have 4 characters and each prize 10, since nothing here pads them. With the 36
    // digits of counts a block is 60 characters, the distance between the two blocks at 362 and
    // 422. The counts run from 1 to 6, so finishes[n][i] must be i + 1.
    return std::string(year) + mainPrize + addedPrize + "000001000002000003000004000005000006";
}

} // namespace

TEST(JV_BN, ParsedWholeWhateverTheFullFlagAndPrizesReadInTenThousands)
{
    RecordBuilder b("BN");
    // Adjacent literals join into one string: a code of 6, a division of 1 and a date of 8
    // characters, shown apart only for reading.
    b.setAt(3, "123456" "1" "20200101").setAt(24, sj("株式会社テスト")).setAt(88, sj("テスト"));
    b.setAt(152, sj("ﾃｽﾄ")).setAt(202, "TEST CO.").setAt(302, sj("青，赤襷"));
    b.setAt(362, OwnerBlock("2020", "0000012345", "0000000099"));
    b.setAt(422, OwnerBlock("0000", "1234567890", "0000000000"));
    ASSERT_TRUE(b.ok()) << b.error();
    // Both flag values must give the same result, so the whole set of checks runs twice.
    for (bool full : {true, false}) {
        const JV_BN bn(b.localLine(), full);
        ASSERT_TRUE(bn.Valid);
        EXPECT_EQ(bn.ownerCode, "123456");
        EXPECT_EQ(bn.dataDivision, "1");
        EXPECT_EQ(bn.createdDate, 20200101);
        EXPECT_EQ(bn.nameWithCorporation.substr(0, 14), sj("株式会社テスト"));
        EXPECT_EQ(bn.name.substr(0, 6), sj("テスト"));
        // Half-width kana take one byte each in this encoding, so 3 + 47 blanks fill the 50-byte
        // field; full-width characters take two, as in the 14 bytes of the name above.
        EXPECT_EQ(bn.nameKana, sj("ﾃｽﾄ") + std::string(47, ' ')); // kept with its trailing blanks
        EXPECT_EQ(bn.nameLatin.size(), 100u);
        EXPECT_EQ(bn.silks.substr(0, 8), sj("青，赤襷"));
        EXPECT_EQ(bn.statsYear[0], 2020);
        EXPECT_EQ(bn.mainPrize[0], 123); // 0000012345 hundreds of yen: the first 8 digits
        // 0000000099 loses its last two digits and becomes 0: the prize is cut off, not rounded.
        EXPECT_EQ(bn.addedPrize[0], 0);
        EXPECT_EQ(bn.mainPrize[1], 12345678);
        EXPECT_EQ(bn.finishes[0][0], 1);
        EXPECT_EQ(bn.finishes[1][5], 6);
    }
}

TEST(JV_BR, FieldsAtTheirPlaces)
{
    // The false flag below still yields names and results, as with the owner record.
    RecordBuilder b("BR");
    b.setAt(3, "12345678" "1" "20200101").setAt(28, sj("有限会社牧場")).setAt(100, sj("牧場"));
    // The Latin name fills 244 to 411, but only 72 characters are kept. "CUT" stands at 316 = 244
    // + 72, the first place dropped, so reading one character too many would show.
    b.setAt(172, sj("ﾎﾞｸｼﾞｮｳ")).setAt(244, std::string(72, 'B')).setAt(316, "CUT").setAt(412, sj("北海道"));
    b.setAt(432, OwnerBlock("2019", "0000054321", "0000001200"));
    const JV_BR br(b.localLine(), false);
    ASSERT_TRUE(br.Valid);
    EXPECT_EQ(br.breederCode, "12345678");
    EXPECT_EQ(br.createdDate, 20200101);
    EXPECT_EQ(br.nameWithCorporation.substr(0, 12), sj("有限会社牧場"));
    EXPECT_EQ(br.name.substr(0, 4), sj("牧場"));
    // A voiced mark is a byte of its own in half-width kana, which makes this name 7 bytes long.
    EXPECT_EQ(br.nameKana.substr(0, 7), sj("ﾎﾞｸｼﾞｮｳ"));
    EXPECT_EQ(br.nameLatin, std::string(72, 'B')); // the first 72 of its 168 characters
    EXPECT_EQ(br.prefecture.substr(0, 6), sj("北海道"));
    EXPECT_EQ(br.statsYear[0], 2019);
    EXPECT_EQ(br.mainPrize[0], 543);
    EXPECT_EQ(br.addedPrize[0], 12);
    EXPECT_EQ(br.finishes[0][2], 3);
}

TEST(JV_KS, FieldsFirstRidesAndResultsBlocks)
{
    RecordBuilder b("KS");
    b.setAt(3, "05501" "1" "20200101").setAt(22, "0" "19990301" "00000000" "19750101");
    b.setAt(47, sj("騎手太郎")).setAt(115, sj("ｷｼｭﾀﾛｳ")).setAt(145, sj("騎手太")).setAt(153, "TARO");
    // Four one-digit codes in a row: sex, riding qualification, apprentice and affiliation, each
    // given so that a swap of the last two shows.
    b.setAt(233, "1" "1" "3" "2").setAt(237, "IRELAND").setAt(257, "01001" "TRAINER1");
    // A first-ride entry is 67 characters: race key 16, runners 2, horse id 10, horse name 36,
    // finish 2, abnormal code 1. The second therefore starts at 270 + 67.
    b.setAt(270, "1999030106010101" "12" "1996100001" "FIRSTMOUNT").setAt(270 + 64, "05" "0");
    b.setAt(270 + 67, "2000010108010101" "14" "1995100002");
    // First-win entries end after the horse name and are only 64 characters long.
    b.setAt(404, "1999031406010205" "16" "1996100003" "FIRSTWIN");
    // Each graded win takes 163 characters, and three of them end at 1020, right before the
    // results blocks.
    b.setAt(532, "2005061205030211").setAt(532 + 2 * 163, "2004053005020210");
    // A results block is 1052 characters: year 4, four prizes of 10, then groups of 36 digits. The
    // flat finishes follow at offset 44.
    const std::size_t block = 1021;
    b.setAt(block, "2020" "0000012345" "0000000987" "0000001200" "0000000000");
    b.setAt(block + 44, "000010000009000008000007000006000100");
    // From offset 116 each course takes 72 characters, turf first and dirt 36 further on. This is
    // course 9 on turf in the first block.
    b.setAt(block + 116 + 9 * 72, "000001000002000003000004000005000006");
    // Third block, dirt, course 4: 152 is 116 + 36.
    b.setAt(block + 1052 * 2 + 152 + 4 * 72, "000011000022000033000044000055000066");
    // The ten courses end at 116 + 720 = 836, where the groups by distance begin; this is the last
    // of six in the second block.
    b.setAt(block + 1052 + 836 + 5 * 36, "000009000008000007000006000005000004");
    ASSERT_TRUE(b.ok()) << b.error();

    const JV_KS ks(b.localLine(), true);
    ASSERT_TRUE(ks.Valid);
    EXPECT_EQ(ks.jockeyCode, "05501");
    EXPECT_EQ(ks.createdDate, 20200101);
    EXPECT_FALSE(ks.deregistered);
    EXPECT_EQ(ks.licenceDate, "19990301");
    EXPECT_EQ(ks.licenceEndDate, "00000000");
    EXPECT_EQ(ks.birthDate, "19750101");
    EXPECT_EQ(ks.personName.substr(0, 8), sj("騎手太郎"));
    EXPECT_EQ(ks.personNameKana.substr(0, 6), sj("ｷｼｭﾀﾛｳ"));
    EXPECT_EQ(ks.personShortName, sj("騎手太") + "  ");
    EXPECT_EQ(ks.personNameLatin.size(), 80u);
    EXPECT_EQ(ks.sexCode, 1);
    EXPECT_EQ(ks.ridingQualification, 1);
    EXPECT_EQ(ks.apprenticeCode, 3);
    EXPECT_EQ(ks.affiliationCode, 2);
    EXPECT_EQ(ks.invitedFrom.substr(0, 7), "IRELAND");
    EXPECT_EQ(ks.trainerCode, "01001");
    EXPECT_EQ(ks.trainerShortName, "TRAINER1");

    EXPECT_EQ(ks.firstRide[0].raceKey, "1999030106010101");
    EXPECT_EQ(ks.firstRide[0].runners, 12);
    EXPECT_EQ(ks.firstRide[0].horseId, "1996100001");
    EXPECT_EQ(ks.firstRide[0].horseName.substr(0, 10), "FIRSTMOUNT");
    EXPECT_EQ(ks.firstRide[0].finish, 5);
    EXPECT_EQ(ks.firstRide[0].abnormalCode, 0);
    EXPECT_EQ(ks.firstRide[1].raceKey, "2000010108010101");
    EXPECT_EQ(ks.firstRide[1].runners, 14);
    EXPECT_EQ(ks.firstWin[0].raceKey, "1999031406010205");
    EXPECT_EQ(ks.firstWin[0].runners, 16);
    EXPECT_EQ(ks.firstWin[0].horseId, "1996100003");
    // The line holds no finish for a first win: the characters after the name belong to the
    // next entry.
    EXPECT_EQ(ks.firstWin[0].finish, 0);
    EXPECT_EQ(ks.firstWin[0].abnormalCode, 0);

    EXPECT_EQ(ks.recentGradedWins[0].substr(0, 16), "2005061205030211");
    EXPECT_EQ(ks.recentGradedWins[0].size(), 163u);
    EXPECT_EQ(ks.recentGradedWins[2].substr(0, 16), "2004053005020210");
    EXPECT_EQ(ks.statsYear[0], 2020);
    EXPECT_EQ(ks.flatPrize[0], 123);
    // 0000000987 without its last two digits is 9.
    EXPECT_EQ(ks.jumpPrize[0], 9);
    EXPECT_EQ(ks.flatAddedPrize[0], 12);
    EXPECT_EQ(ks.jumpAddedPrize[0], 0);
    EXPECT_EQ(ks.flatFinishes[0], "000010000009000008000007000006000100");
    EXPECT_EQ(ks.turfFinishesByCourse[0][9], "000001000002000003000004000005000006");
    EXPECT_EQ(ks.dirtFinishesByCourse[2][4], "000011000022000033000044000055000066");
    EXPECT_EQ(ks.finishesByDistance[1][5], "000009000008000007000006000005000004");

    // The same line without the full parse: texts are empty strings, not blanks, and numbers are
    // 0.
    const JV_KS keyOnly(b.localLine(), false);
    EXPECT_EQ(keyOnly.jockeyCode, "05501");
    EXPECT_EQ(keyOnly.firstRide[0].raceKey, "");
    EXPECT_EQ(keyOnly.firstRide[0].runners, 0);
    EXPECT_EQ(keyOnly.statsYear[0], 0);
    EXPECT_EQ(keyOnly.flatFinishes[0], "");
    EXPECT_EQ(keyOnly.personName, "");
}

TEST(JV_CH, FieldsAndResultsBlocks)
{
    RecordBuilder b("CH");
    b.setAt(3, "01001" "1" "20200101").setAt(22, "1" "19900301" "20200228" "19500101");
    b.setAt(47, sj("調教師")).setAt(81, sj("ﾁｮｳｷｮｳｼ")).setAt(111, sj("調教")).setAt(119, "TRAINER");
    b.setAt(199, "21").setAt(201, "FRANCE").setAt(221, "2005061205030211");
    // The trainer's blocks have the jockey's layout but start at 710, after three graded wins of
    // 163 characters from 221.
    const std::size_t block = 710;
    // The main figures go into the second block and the turf finishes into the first, so a wrong
    // block length or a mix-up of blocks shows.
    b.setAt(block + 1052, "2019" "0000000100" "0000000200" "0000000300" "0000000400");
    b.setAt(block + 1052 + 80, "000001000000000000000000000000000009");
    b.setAt(block + 116, "000007000000000000000000000000000000");
    ASSERT_TRUE(b.ok()) << b.error();
    const JV_CH ch(b.localLine(), true);
    ASSERT_TRUE(ch.Valid);
    EXPECT_EQ(ch.trainerCode, "01001");
    EXPECT_TRUE(ch.deregistered);
    EXPECT_EQ(ch.licenceDate, "19900301");
    EXPECT_EQ(ch.licenceEndDate, "20200228");
    EXPECT_EQ(ch.birthDate, "19500101");
    EXPECT_EQ(ch.personName.substr(0, 6), sj("調教師"));
    EXPECT_EQ(ch.personNameKana.substr(0, 7), sj("ﾁｮｳｷｮｳｼ"));
    EXPECT_EQ(ch.personShortName, sj("調教") + "    ");
    EXPECT_EQ(ch.personNameLatin.substr(0, 7), "TRAINER");
    EXPECT_EQ(ch.sexCode, 2);
    EXPECT_EQ(ch.affiliationCode, 1);
    EXPECT_EQ(ch.invitedFrom.substr(0, 6), "FRANCE");
    EXPECT_EQ(ch.recentGradedWins[0].substr(0, 16), "2005061205030211");
    EXPECT_EQ(ch.statsYear[1], 2019);
    EXPECT_EQ(ch.flatPrize[1], 1);
    EXPECT_EQ(ch.jumpPrize[1], 2);
    EXPECT_EQ(ch.flatAddedPrize[1], 3);
    EXPECT_EQ(ch.jumpAddedPrize[1], 4);
    EXPECT_EQ(ch.jumpFinishes[1], "000001000000000000000000000000000009");
    EXPECT_EQ(ch.turfFinishesByCourse[0][0], "000007000000000000000000000000000000");
}
