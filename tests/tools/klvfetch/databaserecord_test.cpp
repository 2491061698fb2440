/*
 * Takes single JV-Data records through the steps that turn them into database lines, without a
 * feed or a folder. ToDatabaseRecord decides whether a record is stored, in which file, and how
 * its line looks; MakeKRSLine, RaceIndexLine and IsFinishedRun then work on such lines, not on the
 * delivered records. The tests therefore pass a fixture record through ToDatabaseRecord first, and
 * often read the outcome back with the record classes that parse the files.
 */
#include "klvfetch/lib/databaserecord.h"

#include <string>

#include <gtest/gtest.h>

#include "klvfetch/lib/indexlines.h"
#include "klvfetch/lib/krsline.h"
#include "klvfetchfixture.h"
#include "records/jv_hn.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_rc.h"
#include "records/jv_se.h"
#include "records/jv_um.h"
#include "records/recordfiles.h"

namespace kv::klvfetch {
namespace {

using test::Horse;
using test::Race;
using test::Runner;

TEST(ToDatabaseRecord, PutsEachKindInItsFileWithItsKey)
{
    struct Case {
        const char *what;
        std::string record;
        std::string target;
        std::size_t divisionAt; // 1-based position of the data division in the line
        char division;
    };
    // The division stands right behind the key, which shows that the key was moved to the front.
    // For a race it is 2 kind letters + 16 key digits = 18, so the division is at 19; for a horse
    // 2 + 10 = 12, so it is at 13. The target comes from the key as well: 2002100501 has birth
    // year 2002 and 8th digit 5, hence UM20025.dat.
    const Case cases[] = {
        {"final results keep 7", Race("2005061205030211", "7", "20050613").jvData(), "RA/RA200506a.dat", 19, '7'},
        {"a local racecourse goes to b", Race("2005061244030211", "2", "20050610").jvData(), "RA/RA200506b.dat", 19,
         '2'},
        {"a runner of the results", Runner("2005061205030211", "2002100001", 3, "7", "20050613").jvData(),
         "SE/SE200506a.dat", 31, '7'},
        {"a runner known before the draw", Runner("2005061205030211", "2002100001", 0, "1", "20050608").jvData(),
         "SE/SEnn.dat", 31, '1'},
        {"a horse by birth year and 8th digit", Horse("2002100501", "20050101", "ウマ").jvData(), "UM/UM20025.dat",
         13, '1'},
        {"a dam", test::Breeder("1120000002", 2, "ハハ", 1995).jvData(), "HN/HN22.dat", 13, '1'},
        {"a sire", test::Breeder("1110000001", 1, "チチ", 1990).jvData(), "HN/HN11.dat", 13, '1'},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // An empty record would mean that the fixture could not build the case, which is not the
        // same as a refusal.
        ASSERT_FALSE(c.record.empty());
        DatabaseRecord r = ToDatabaseRecord(c.record);
        EXPECT_EQ(r.refusal, Refusal::None);
        EXPECT_EQ(r.target, c.target);
        // The line has the length the readers expect for its kind, so they can cut it at fixed
        // positions.
        EXPECT_EQ(static_cast<int>(r.line.size()), records::RecordLength(r.kind));
        EXPECT_EQ(r.line[c.divisionAt - 1], c.division);
    }
}

TEST(ToDatabaseRecord, GivesTheLinesTheRecordClassesParse)
{
    const std::string race = Race("2005061205030211", "7", "20050613").jvData();
    // Reading the line back with the class that parses the database files catches a field put at
    // the wrong offset, which a check of the length would miss.
    records::JV_RA ra(ToDatabaseRecord(race).line, true);
    EXPECT_TRUE(ra.Valid);
    EXPECT_EQ(ra.raceKey, "2005061205030211");
    EXPECT_EQ(ra.distance, 1600);

    records::JV_UM um(ToDatabaseRecord(Horse("2002100051", "20050101", "ウマ").jvData()).line, true);
    EXPECT_TRUE(um.Valid);
    EXPECT_EQ(um.horseId, "2002100051");

    DatabaseRecord r = ToDatabaseRecord(testsupport::JvDataRecord(
        "RC", {{"raceKey", "2005061205030211"}, {"recordKind", 1}, {"distance", 1600}, {"trackCode", 17}}));
    records::JV_RC record(r.line, true);
    EXPECT_TRUE(record.Valid);
    // Course records are filed by racecourse, the digits 05 after the date in the race key.
    EXPECT_EQ(r.target, "RC/RC05.dat");
    EXPECT_EQ(record.raceKey, "2005061205030211");
}

TEST(ToDatabaseRecord, RefusesWhatHasNoPlaceInTheDatabase)
{
    const std::string race = Race("2005061205030211", "7", "20050613").jvData();
    // A record of correct kind and length, so that its refusal can only come from the kind having
    // no file in the database.
    const std::string weights = testsupport::JvDataRecord("WH", {{"raceKey", "2005061205030211"}});
    // The kind is judged before the length: an empty record is of unknown kind, not too short.
    // Kind letters count in capitals only, so "ra" is unknown. A line end left on the record makes
    // it 2 bytes too long, and it is refused instead of trimmed.
    const struct {
        std::string record;
        Refusal refusal;
    } cases[] = {
        {race + "\r\n", Refusal::WrongLength},
        {race.substr(0, 100), Refusal::WrongLength},
        {"UM" + std::string(30, ' '), Refusal::WrongLength},
        {"XX" + race.substr(2), Refusal::UnknownKind},
        {"ra" + race.substr(2), Refusal::UnknownKind},
        {"", Refusal::UnknownKind},
        {weights, Refusal::NotStored},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.record.substr(0, 2));
        EXPECT_EQ(ToDatabaseRecord(c.record).refusal, c.refusal);
    }
}

TEST(MakeKRSLine, CopiesTheRaceAndTheRunIntoTheRunHistoryLine)
{
    const std::string ra = ToDatabaseRecord(Race("2005061205030211", "7", "20050613").jvData()).line;
    // Values that differ from one another, such as horse number 7, bracket 4 and popularity 3, so
    // that two fields swapped in the copy cannot go unnoticed.
    records::RecordBuilder runner = Runner("2005061205030211", "2002100051", 7, "7", "20050613", 2, "1340", 345);
    runner.set("bracket", 4LL).set("popularity", 3LL).set("winOddsText", "0052").set("jockeyShortName", "キシュ");
    // The 3 is the index of the corner, counted from 0, and the run line must give the 5 back at
    // cornerPosition[3].
    runner.set("bodyWeight", 480LL).set("cornerPosition", 5LL, 3).set("weightChangeText", "+004");
    const std::string se = ToDatabaseRecord(runner.jvData()).line;

    const std::string line = MakeKRSLine(ra, se);
    ASSERT_EQ(line.size(), 203u);
    // The builder finds a runner's run by this key, so both functions have to form it alike: 10
    // digits of horse, then 16 of race.
    EXPECT_EQ(line.substr(0, 26), KRSKeyOfRunner(se));
    records::JV_KRS krs(line, true);
    ASSERT_TRUE(krs.Valid);
    EXPECT_EQ(krs.horseId, "2002100051");
    EXPECT_EQ(krs.raceKey, "2005061205030211");
    EXPECT_EQ(krs.dataDivision, "7");
    EXPECT_EQ(krs.distance, 1600);
    EXPECT_EQ(krs.trackCode, 17);
    EXPECT_EQ(krs.going, 1);
    EXPECT_EQ(krs.condition, 10);
    EXPECT_EQ(krs.starterCount, 10);
    EXPECT_EQ(krs.horseNumber, 7);
    EXPECT_EQ(krs.bracket, 4);
    EXPECT_EQ(krs.finalPlace, 2);
    // The text 1340 is 1 minute 34.0 seconds. In tenths of a second that is 600 + 340 = 940.
    EXPECT_EQ(krs.time, 1 * 600 + 340);
    EXPECT_EQ(krs.lastThreeF, 345);
    EXPECT_EQ(krs.winOdds, 52);
    EXPECT_EQ(krs.popularity, 3);
    EXPECT_EQ(krs.bodyWeight, 480);
    EXPECT_EQ(krs.cornerPosition[3], 5);
    EXPECT_EQ(krs.timeDiff, 1);
    EXPECT_EQ(krs.jockeyCode, "01001");
    EXPECT_EQ(krs.shortName3, text::sj("ＡＢＣ"));

    // A runner line one byte short gives no run at all, and the caller gets an empty string to
    // test for.
    EXPECT_EQ(MakeKRSLine(ra, se.substr(1)), "");
    // A valid runner of race 12 set against race 11: lines whose race keys differ are not joined.
    const std::string other = ToDatabaseRecord(Runner("2005061205030212", "2002100051", 7, "7", "20050613").jvData()).line;
    EXPECT_EQ(MakeKRSLine(ra, other), "");
}

TEST(MakeKRSLine, TakesTheGoingOfTheSurfaceTheRaceRecordReadsFromItsTrackCode)
{
    // Turf going 2, dirt going 4: turf and jumps take the turf going, dirt and sand and any code
    // the track table does not know the dirt going, as the race record does.
    const struct {
        // The codes 59 and 60 lie on either side of the end of the table, and 0 and 5 lie below
        // its first code.
        int trackCode;
        int going;
    } cases[] = {{17, 2}, {10, 2}, {24, 4}, {27, 4}, {52, 2}, {59, 2}, {0, 4}, {5, 4}, {60, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.trackCode);
        records::RecordBuilder race = Race("2005061205030211", "7", "20050613");
        // The two goings differ, so the result shows which of them was taken.
        race.set("trackCode", static_cast<long long>(c.trackCode)).set("turfGoing", 2LL).set("dirtGoing", 4LL);
        const std::string ra = ToDatabaseRecord(race.jvData()).line;
        const std::string se =
            ToDatabaseRecord(Runner("2005061205030211", "2002100051", 7, "7", "20050613", 1, "1340", 345).jvData()).line;
        records::JV_KRS krs(MakeKRSLine(ra, se), true);
        ASSERT_TRUE(krs.Valid);
        EXPECT_EQ(krs.going, c.going);
        // The race record's own reading is the second measure, so a change to the choice in one
        // place without the other fails here.
        EXPECT_EQ(krs.going, records::JV_RA(ra, true).going);
    }
}

TEST(RaceIndexLine, ListsARaceWithoutAShortNameWithThreeFullWidthBlanks)
{
    // Three full-width blanks are 6 bytes in CP932, the full width of the short name field.
    const std::string none = text::sj("　　　");
    const struct {
        const char *what;
        std::string shortName;
        std::string expected;
    } cases[] = {
        {"a named race", text::sj("ＡＢＣ"), text::sj("ＡＢＣ")},
        {"full-width blanks", none, none},
        {"half-width blanks", std::string(6, ' '), none},
        {"mixed blanks", text::sj("　") + "    ", none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        records::RecordBuilder race = Race("2005061205030211", "7", "20050613");
        // The number 12 is written with leading zeros as 0012, and the line is 16 + 4 + 6 = 26
        // bytes.
        race.set("shortName3", c.shortName).set("specialRaceNumber", 12LL);
        const std::string line = RaceIndexLine(ToDatabaseRecord(race.jvData()).line);
        ASSERT_EQ(line.size(), 26u);
        EXPECT_EQ(line.substr(0, 16), "2005061205030211");
        EXPECT_EQ(line.substr(16, 4), "0012");
        EXPECT_EQ(line.substr(20, 6), c.expected);
    }
}

TEST(IsFinishedRun, TakesResultsAndLeavesCardsCancellationsAndDeletions)
{
    // The division of the runner line alone decides. Everything else in the record, the horse
    // number included, is the same in both loops.
    for (const char *division : {"5", "6", "7", "A", "B"})
        EXPECT_TRUE(IsFinishedRun(ToDatabaseRecord(Runner("2005061205030211", "2002100051", 7, division, "20050613").jvData()).line)) << division;
    for (const char *division : {"0", "1", "2", "3", "4", "9"})
        EXPECT_FALSE(IsFinishedRun(ToDatabaseRecord(Runner("2005061205030211", "2002100051", 7, division, "20050613").jvData()).line)) << division;
}

} // namespace
} // namespace kv::klvfetch
