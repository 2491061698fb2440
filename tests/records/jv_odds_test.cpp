/*
 * Checks the odds records JV_O1 to JV_O6, whose lines carry a head followed by tables of
 * fixed-width entries. Odds builds a line with the head filled, the tests write single entries at
 * computed positions, and the constructors take the line, a time-series flag and a full flag. The
 * same positions serve both line forms when written through the builder, although a time-series
 * line has a key 8 characters longer. First and last table entries are favoured because a wrong
 * entry width or count shows up there.
 */
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "records/jv_o1.h"
#include "records/jv_o2.h"
#include "records/jv_o3.h"
#include "records/jv_o4.h"
#include "records/jv_o5.h"
#include "records/jv_o6.h"
#include "records/field.h"
#include "records/recordbuilder.h"

using namespace kv::records;

namespace {

const std::string kRaceKey = "2005061205030211";

// The two counts differ, 18 registered against 16 starters, so a test can tell which of them
// became the runner count. The second argument must match the time-series flag given later to the
// record's constructor.
RecordBuilder Odds(const char *kind, bool timeSeries = false)
{
    RecordBuilder b(kind, timeSeries);
    b.set("key", kRaceKey).set("dataDivision", "4").set("createdDate", 20050612);
    b.set("announceTime", "06121030").set("registeredCount", 18).set("starterCount", 16);
    return b;
}

} // namespace

TEST(OddsValue, DashesStarsNumbersAndBlanks)
{
    // Dashes give -2, stars -3, and blank, empty or malformed text -1, so negative values are
    // states and not odds. "12a4" gives -1 instead of the leading 12, while leading blanks before
    // digits are accepted.
    struct Case {
        const char *text;
        int value;
    } cases[] = {{"----", -2}, {"-", -2}, {"****", -3}, {"0000", 0}, {"0123", 123},
                 {"", -1},     {"    ", -1}, {"12a4", -1}, {" 123", 123}};
    for (const Case &c : cases)
        EXPECT_EQ(ParseOddsValue(c.text), c.value) << "'" << c.text << "'";
}

TEST(JV_O1, WinPlaceAndBracketEntries)
{
    // A win entry is 8 characters: horse 2, odds 4, popularity 2. So 01012301 is horse 1 at 0123,
    // popularity 1. The 28 entries run from 60 and end at 283, just before the place table.
    RecordBuilder b = Odds("O1");
    b.setAt(56, "7771").setAt(60, "01012301").setAt(60 + 8, "02----00").setAt(60 + 27 * 8, "28****00");
    // A place entry is 12 characters, with two odds of 4: 01, 0110, 0150, 01. The 28 entries fill
    // 284 to 619.
    b.setAt(284, "010110015001").setAt(284 + 12, "02--------00");
    // A bracket entry is 9 characters: one digit for each bracket, odds of 5, popularity 2. The 36
    // entries fill 620 to 943.
    b.setAt(620, "120012303").setAt(620 + 35 * 9, "88*****00");
    // Vote totals are 11 characters each, so 966 is the third one: 944 + 2 * 11.
    b.setAt(944, "00000123456").setAt(966, "00000000789");
    const JV_O1 o1(b.localLine(), false, true);
    ASSERT_TRUE(o1.Valid);
    EXPECT_EQ(o1.key, kRaceKey);
    EXPECT_EQ(o1.announceTime, "06121030");
    EXPECT_EQ(o1.courseCode, "05");
    EXPECT_EQ(o1.raceNumber, 11);
    // The registered count of 18 is taken, not the 16 starters.
    EXPECT_EQ(o1.runnerCount, 18);
    EXPECT_EQ(o1.winSold, 7);
    EXPECT_EQ(o1.placePayKey, 1);

    ASSERT_EQ(o1.winOdds.size(), 28u);
    // The index is the entry's place in the table counted from 0, separate from the horse number
    // read from the text.
    EXPECT_EQ(o1.winOdds[0].index, 0);
    EXPECT_EQ(o1.winOdds[0].horseNumber, 1);
    EXPECT_EQ(o1.winOdds[0].oddsText, "0123");
    EXPECT_EQ(o1.winOdds[0].odds, 123);
    EXPECT_EQ(o1.winOdds[0].popularity, 1);
    EXPECT_EQ(o1.winOdds[1].odds, -2);
    EXPECT_EQ(o1.winOdds[1].oddsText, "----");
    EXPECT_EQ(o1.winOdds[27].index, 27);
    EXPECT_EQ(o1.winOdds[27].horseNumber, 28);
    EXPECT_EQ(o1.winOdds[27].odds, -3);
    EXPECT_EQ(o1.winOdds[5].odds, -1); // a blank entry

    ASSERT_EQ(o1.placeOdds.size(), 28u);
    EXPECT_EQ(o1.placeOdds[0].minOdds, 110);
    EXPECT_EQ(o1.placeOdds[0].maxOdds, 150);
    EXPECT_EQ(o1.placeOdds[1].minOdds, -2);
    EXPECT_EQ(o1.placeOdds[1].maxOddsText, "----");

    // 36 is the number of unordered pairs of 8 brackets when a bracket may pair with itself, 8 * 9
    // / 2; the last is 8-8.
    ASSERT_EQ(o1.bracketOdds.size(), 36u);
    EXPECT_EQ(o1.bracketOdds[0].first, 1);
    EXPECT_EQ(o1.bracketOdds[0].second, 2);
    EXPECT_EQ(o1.bracketOdds[0].odds, 123);
    EXPECT_EQ(o1.bracketOdds[0].popularity, 3);
    EXPECT_EQ(o1.bracketOdds[35].first, 8);
    EXPECT_EQ(o1.bracketOdds[35].odds, -3);
    EXPECT_EQ(o1.voteTotal[0], "00000123456");
    EXPECT_EQ(o1.voteTotal[2], "00000000789");
}

TEST(JV_O2, TimeSeriesLineGivesThePlainLinesEntriesAndTheLongKey)
{
    // Taking the builder by value lets one lambda fill both line forms with identical entries, so
    // differences afterwards come from the form alone.
    auto fill = [](RecordBuilder b) {
        // An entry is 13 characters: two horses of 2, odds of 6, popularity 3. Entry 152 is the
        // last of the 153 pairs of 18 horses, and the table ends at 2045, right before the vote
        // total.
        b.setAt(56, "7").setAt(57, "0102001234005").setAt(57 + 152 * 13, "1718999999153");
        b.setAt(2046, "00012345678");
        return b;
    };
    const JV_O2 plain(fill(Odds("O2")).localLine(), false, true);
    const std::string series = fill(Odds("O2", true)).localLine();
    // The plain line ends with the vote total at 2046 + 11 - 1 = 2056, and the longer key adds 8.
    ASSERT_EQ(series.size(), 2064u);
    const JV_O2 timed(series, true, true);
    ASSERT_TRUE(plain.Valid);
    ASSERT_TRUE(timed.Valid);
    EXPECT_EQ(plain.key, kRaceKey);
    // The announce time is appended to the race key, which keeps lines of one race announced at
    // different times apart.
    EXPECT_EQ(timed.key, kRaceKey + "06121030");
    EXPECT_EQ(timed.announceTime, "06121030");
    EXPECT_EQ(timed.raceNumber, 11);
    for (const JV_O2 *o : {&plain, &timed}) {
        EXPECT_EQ(o->sold, 7);
        EXPECT_EQ(o->quinellaOdds[0].first, 1);
        EXPECT_EQ(o->quinellaOdds[0].second, 2);
        EXPECT_EQ(o->quinellaOdds[0].odds, 1234);
        EXPECT_EQ(o->quinellaOdds[0].popularity, 5);
        EXPECT_EQ(o->quinellaOdds[152].first, 17);
        EXPECT_EQ(o->quinellaOdds[152].odds, 999999);
        EXPECT_EQ(o->quinellaOdds[152].popularity, 153);
        EXPECT_EQ(o->quinellaOdds[152].index, 152);
        EXPECT_EQ(o->voteTotal, "00012345678");
        EXPECT_EQ(o->runnerCount, 18);
    }
}

TEST(OddsRecords, EntriesOfWideExactaTrioAndTrifecta)
{
    // Wide entries are 17 characters, with two odds of 5: 0102, 00123, 00456, 007.
    const JV_O3 o3(Odds("O3").setAt(57, "01020012300456007").setAt(57 + 152 * 17, "1718-----*****000")
                       .localLine(),
                   false, true);
    ASSERT_TRUE(o3.Valid);
    ASSERT_EQ(o3.wideOdds.size(), 153u);
    EXPECT_EQ(o3.wideOdds[0].minOdds, 123);
    EXPECT_EQ(o3.wideOdds[0].maxOdds, 456);
    EXPECT_EQ(o3.wideOdds[0].popularity, 7);
    // Each end of the range is parsed by itself, so one entry can hold -2 and -3 side by side.
    EXPECT_EQ(o3.wideOdds[152].minOdds, -2);
    EXPECT_EQ(o3.wideOdds[152].maxOdds, -3);

    // Exacta pairs are ordered, giving 18 * 17 = 306 entries; the last is 18 then 17.
    const JV_O4 o4(Odds("O4").setAt(57 + 305 * 13, "1817000456306").localLine(), false, true);
    ASSERT_EQ(o4.exactaOdds.size(), 306u);
    EXPECT_EQ(o4.exactaOdds[305].first, 18);
    EXPECT_EQ(o4.exactaOdds[305].second, 17);
    EXPECT_EQ(o4.exactaOdds[305].odds, 456);
    EXPECT_EQ(o4.exactaOdds[305].popularity, 306);

    // Trio entries are 15 characters, and 816 unordered triples of 18 horses end at 57 + 816 * 15
    // - 1 = 12296, just before the vote total.
    const JV_O5 o5(Odds("O5").setAt(57, "010203000321001").setAt(12297, "00000000001").localLine(),
                   false, true);
    ASSERT_EQ(o5.trioOdds.size(), 816u);
    EXPECT_EQ(o5.trioOdds[0].horse, (std::array<std::uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(o5.trioOdds[0].odds, 321);
    EXPECT_EQ(o5.trioOdds[0].popularity, 1);
    EXPECT_EQ(o5.voteTotal, "00000000001");

    // Ordered triples number 18 * 17 * 16 = 4896. An entry is 17 characters: three horses of 2,
    // odds of 7, popularity 4, which is wide enough for the last rank, 4896.
    const JV_O6 o6(Odds("O6").setAt(57 + 4895 * 17, "18171600123454896").localLine(), false, true);
    ASSERT_EQ(o6.trifectaOdds.size(), 4896u);
    EXPECT_EQ(o6.trifectaOdds[4895].horse, (std::array<std::uint8_t, 3>{18, 17, 16}));
    EXPECT_EQ(o6.trifectaOdds[4895].odds, 12345);
    EXPECT_EQ(o6.trifectaOdds[4895].popularity, 4896);
    EXPECT_EQ(o6.trifectaOdds[4895].index, 4895);
}

// Entry numbers are read by a fast path for plain digits; every other text must read as the
// general number reading does.
TEST(OddsRecords, EntryNumbersReadLikeTextToIntDef)
{
    // The texts must keep exactly these widths: together with 6 characters of horse numbers they
    // fill one 17-character entry, and a shorter odds text would pull the popularity to the left.
    struct Case {
        const char *popularity; // 4 characters
        const char *odds;       // 7 characters
    } cases[] = {{"0012", "0001234"}, {"    ", "       "}, {"  12", "  12345"}, {"+012", "+000012"},
                 {"-012", "-------"}, {"1 2 ", "*******"}, {"12a4", "12a4567"}, {"0000", "-12    "},
                 {"9999", "9999999"}, {"   1", "0000000"}};
    RecordBuilder b = Odds("O6");
    for (std::size_t i = 0; i < std::size(cases); ++i)
        b.setAt(57 + i * 17, std::string(" 1") + "02" + "3 " + cases[i].odds + cases[i].popularity);
    const JV_O6 o6(b.localLine(), false, true);
    ASSERT_TRUE(o6.Valid);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const OData3 &e = o6.trifectaOdds[i];
        // The expected numbers come from the general functions themselves, so this checks
        // agreement between the two ways of reading, not particular values.
        EXPECT_EQ(e.popularity, TextToIntDef(cases[i].popularity)) << "'" << cases[i].popularity << "'";
        EXPECT_EQ(e.oddsText, cases[i].odds);
        EXPECT_EQ(e.odds, ParseOddsValue(cases[i].odds)) << "'" << cases[i].odds << "'";
        EXPECT_EQ(e.horse, (std::array<std::uint8_t, 3>{1, 2, 0})) << i; // " 1", "02", "3 "
    }
    // This entry was not written, so it shows how blanks read in a full parse: horses 0, odds -1
    // and a text of 7 blanks.
    EXPECT_EQ(o6.trifectaOdds[4000].horse, (std::array<std::uint8_t, 3>{0, 0, 0})); // all blank
    EXPECT_EQ(o6.trifectaOdds[4000].odds, -1);
    EXPECT_EQ(o6.trifectaOdds[4000].oddsText, "       ");
}

// A time-series line is read in place, its fields behind the long key taken 8 further on.
TEST(JV_O1, TimeSeriesEntriesAreThoseOfThePlainLine)
{
    // The last entry of each table carries a non-zero popularity in its final two characters,
    // right before the next table, where a shift in position would be visible.
    auto fill = [](RecordBuilder b) {
        b.setAt(56, "7771").setAt(60, "01012301").setAt(60 + 27 * 8, "28****28");
        b.setAt(284, "010110015001").setAt(284 + 27 * 12, "28--------27");
        b.setAt(620, "120012303").setAt(620 + 35 * 9, "88*****36");
        b.setAt(944, "00000123456").setAt(966, "00000000789");
        return b;
    };
    const JV_O1 plain(fill(Odds("O1")).localLine(), false, true);
    const JV_O1 timed(fill(Odds("O1", true)).localLine(), true, true);
    ASSERT_TRUE(plain.Valid);
    ASSERT_TRUE(timed.Valid);
    // Fixed numbers are checked on the plain record first; comparing the two records alone would
    // also pass if both were read wrongly in the same way.
    EXPECT_EQ(plain.winOdds[27].popularity, 28);
    EXPECT_EQ(plain.placeOdds[27].popularity, 27);
    EXPECT_EQ(plain.bracketOdds[35].popularity, 36);
    EXPECT_EQ(timed.placePayKey, plain.placePayKey);
    EXPECT_EQ(timed.voteTotal, plain.voteTotal);
    for (std::size_t i = 0; i < 28; ++i) {
        // std::tie compares the listed members as one tuple of references, so a failure names the
        // entry but not the member. A member added to the entry type has to be added on both sides
        // to be covered.
        const OData1 &w = timed.winOdds[i], &pw = plain.winOdds[i];
        EXPECT_EQ(std::tie(w.index, w.horseNumber, w.odds, w.oddsText, w.popularity),
                  std::tie(pw.index, pw.horseNumber, pw.odds, pw.oddsText, pw.popularity)) << i;
        const OData1w &p = timed.placeOdds[i], &pp = plain.placeOdds[i];
        EXPECT_EQ(std::tie(p.horseNumber, p.minOdds, p.maxOdds, p.minOddsText, p.maxOddsText, p.popularity),
                  std::tie(pp.horseNumber, pp.minOdds, pp.maxOdds, pp.minOddsText, pp.maxOddsText, pp.popularity))
            << i;
    }
    for (std::size_t i = 0; i < 36; ++i) {
        const OData2 &q = timed.bracketOdds[i], &pq = plain.bracketOdds[i];
        EXPECT_EQ(std::tie(q.first, q.second, q.odds, q.oddsText, q.popularity),
                  std::tie(pq.first, pq.second, pq.odds, pq.oddsText, pq.popularity)) << i;
    }
}

TEST(OddsRecords, FullClearFillsOnlyTheHead)
{
    // With the full flag false, the counts stay 0 although the line holds 18 and 16, and the
    // written first entry is ignored.
    const JV_O6 o6(Odds("O6").setAt(57, "01020300012340001").localLine(), false, false);
    ASSERT_TRUE(o6.Valid);
    EXPECT_EQ(o6.key, kRaceKey);
    EXPECT_EQ(o6.announceTime, "06121030");
    EXPECT_EQ(o6.dataDivision, "4");
    EXPECT_EQ(o6.createdDate, 20050612u);
    EXPECT_EQ(o6.registeredCount, 0);
    EXPECT_EQ(o6.runnerCount, 0);
    // The table has its full size even so, and indexing it is valid. Its entries hold an empty
    // text, odds 0 and index 0, unlike blank entries of a full parse with their 7 blanks and -1.
    ASSERT_EQ(o6.trifectaOdds.size(), 4896u);
    // ASSERT stops at the first bad entry; EXPECT could report thousands of failures for one
    // cause.
    for (const OData3 &e : o6.trifectaOdds) {
        ASSERT_EQ(e.oddsText, "");
        ASSERT_EQ(e.odds, 0);
        ASSERT_EQ(e.index, 0);
    }
}

// A time-series line's key is 8 longer: its data division stands at 27 and its creation date at
// 28-35, written here at those places and not through the builder.
TEST(JV_O1, TimeSeriesDivisionAndDateStandBehindTheLongKey)
{
    // The plain line ends with the third vote total at 976, and the longer key makes it 984.
    std::string series = Odds("O1", true).localLine();
    ASSERT_EQ(series.size(), 984u);
    // std::string counts from 0, so offset 26 is position 27. The 9 characters are division 3 and
    // date 20050701, both different from what Odds wrote, so values taken from elsewhere would
    // fail.
    series.replace(26, 9, "320050701");
    const JV_O1 o1(series, true, false);
    ASSERT_TRUE(o1.Valid);
    EXPECT_EQ(o1.key, kRaceKey + "06121030");
    EXPECT_EQ(o1.dataDivision, "3");
    EXPECT_EQ(o1.createdDate, 20050701u);
}
