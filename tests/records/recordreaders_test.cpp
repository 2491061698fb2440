/*
 * Builds small trees of record files on disk and checks what RecordReaders finds in them. A test
 * queues lines on the tree, calls write, and then looks them up by kind and key; the memo tests
 * write their files directly instead. The key decides which file is opened, so several tests place
 * lines in neighbouring, wrong or absent files to show that nothing foreign is returned. A missing
 * file or key gives an empty result, and LoadRaceDay gives false. The readers work through a
 * RecordCache held by the fixture, which also lets a test count the file reads.
 */
#include "records/recordreaders.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/memopath.h"
#include "records/recordbuilder.h"
#include "support/fixturetree.h"
#include "support/racelines.h"

using namespace kv::records;
using kv::testsupport::FixtureTree;
using kv::testsupport::RaceBuilder;
using kv::testsupport::RaceKeyedBuilder;
using kv::testsupport::RunBuilder;
using kv::testsupport::RunnerBuilder;
using kv::text::sj;

namespace {

// The key holds the date in its first eight digits, then the racecourse 05, and the race number in
// the last two. The readers and the expected values below rely on these places.
constexpr const char *kRace = "2015061305030411";     // Tokyo, 13 June 2015, race 11
constexpr const char *kNextRace = "2015061305030412";

class RecordReadersTest : public ::testing::Test {
protected:
    RecordReadersTest() : readers(tree.folders(), cache) {}

    // The order of these members matters: the readers are constructed from the tree's folders and
    // the cache, so both must be declared before them. gtest makes a new fixture for each test, so
    // no file or cached content carries over.
    FixtureTree tree;
    RecordCache cache;
    RecordReaders readers;
};

// Joins the numbers with a space after each, so one comparison checks the count and the order
// together. Three runners give "1 2 3 " with the trailing space.
std::string HorseNumbers(const RaceHorseList &runners)
{
    std::string out;
    for (const auto &r : runners)
        out += std::to_string(r->horseNumber) + " ";
    return out;
}

std::string Ids(const StringList &lines, std::size_t pos, std::size_t width)
{
    // pos counts from 1, as in the field tables, hence the pos - 1 below. A line that ends before
    // pos makes substr throw, so a truncated line fails the test.
    std::string out;
    for (const auto &line : lines)
        out += line.substr(pos - 1, width) + " ";
    return out;
}

TEST_F(RecordReadersTest, ReadRecordLineFindsTheLineOfItsKindAndKey)
{
    // Sire and dam get the same breeding number on purpose. Their lines can then be told apart by
    // the file alone, and a reader that ignored the leading character would return the wrong name.
    RecordBuilder sire("HN");
    sire.set("breedingNumber", "0001234567").set("horseName", sj("チチ"));
    RecordBuilder dam("HN");
    dam.set("breedingNumber", "0001234567").set("horseName", sj("ハハ"));
    tree.addHN('1', sire.localLine()).addHN('2', dam.localLine());
    tree.add(kv::testsupport::HorseBuilder("2012104321").localLine());
    tree.write();

    // The first character of an HN key only chooses between the sire and the dam file.
    EXPECT_EQ(readers.ReadRecordLine("HN", "10001234567"), sire.localLine());
    EXPECT_EQ(readers.ReadRecordLine("HN", "20001234567"), dam.localLine());
    EXPECT_EQ(readers.ReadRecordLine("UM", "2012104321"),
              kv::testsupport::HorseBuilder("2012104321").localLine());
    // The file for this horse exists, because it is the one that holds 2012104321, but it has no
    // line with this key.
    EXPECT_EQ(readers.ReadRecordLine("UM", "2012104322"), "");
    EXPECT_EQ(readers.ReadRecordLine("UM", "2013104321"), "");   // no such file
    EXPECT_EQ(readers.ReadRecordLine("WH", kRace), "");          // no database file at all
}

TEST_F(RecordReadersTest, ReadRecordLinesKeepsTheKeysOrderAndSkipsMissingFiles)
{
    for (int n = 1; n <= 3; ++n) {
        tree.add(RunnerBuilder(kRace, "201210432" + std::to_string(n), n, "7").localLine());
        tree.add(RunnerBuilder(kNextRace, "201110000" + std::to_string(n), n, "7").localLine());
    }
    // A horse of 1999 filed by mistake in a file of 2012: a lookup of a 1999 key whose own file
    // is missing must not find it in the file loaded before.
    tree.addTo("UM/UM20123.dat", kv::testsupport::HorseBuilder("2012100301").localLine());
    tree.addTo("UM/UM20123.dat", kv::testsupport::HorseBuilder("1999100311").localLine());
    tree.write();

    // A race key is the front part of the runners' keys, so one key brings three lines. Race 12 is
    // asked for first and comes first, although it sorts behind race 11; the July key has no file
    // and adds nothing.
    StringList lines = readers.ReadRecordLines("SE", {kNextRace, "2015071305030401", kRace});
    // The 28 characters from position 3 are the race key, the ten-digit horse id and the two-digit
    // number: 201110000101 is horse 2011100001 with number 01.
    EXPECT_EQ(Ids(lines, 3, 28), std::string(kNextRace) + "201110000101 " + kNextRace
                                     + "201110000202 " + kNextRace + "201110000303 " + kRace
                                     + "201210432101 " + kRace + "201210432202 " + kRace
                                     + "201210432303 ");
    EXPECT_TRUE(readers.ReadRecordLines("SE", {}).empty());

    StringList horses = readers.ReadRecordLines("UM", {"2012100301", "1999100311"});
    EXPECT_EQ(Ids(horses, 3, 10), "2012100301 ");
}

TEST_F(RecordReadersTest, RunnersComeInNameOrderBeforeTheDrawAndInNumberOrderAfter)
{
    const char *names[] = {"ウ", "ア", "イ"};
    for (int i = 0; i < 3; ++i) {
        // The same three horses go to three places with different divisions, so dataDivision later
        // tells which source was read. Before the draw the number is 0 and cannot order them. In
        // the database the numbers run 3, 2, 1 against the order of the ids, so number order
        // differs from the order of adding.
        std::string id = "201210432" + std::to_string(i + 1);
        tree.addTo("SE/SEnn.dat",
                   RunnerBuilder(kRace, id, 0, "1").set("horseName", sj(names[i])).localLine());
        tree.add(RunnerBuilder(kRace, id, 3 - i, "7").set("horseName", sj(names[i])).localLine());
        tree.addRealtime(RunnerBuilder(kRace, id, i + 1, "2").localLine());
    }
    // A line of the wrong length is dropped.
    tree.addRealtime(RunnerBuilder(kRace, "2012104329", 9, "2").localLine() + " ");
    tree.write();

    // The second argument selects the realtime files, the third the entries from before the draw.
    // The names are compared by their first two bytes, one double-byte kana.
    RaceHorseList early = readers.ReadRaceHorses(kRace, false, true);
    ASSERT_EQ(early.size(), 3u);
    EXPECT_EQ(early[0]->horseName.substr(0, 2), sj("ア"));
    EXPECT_EQ(early[1]->horseName.substr(0, 2), sj("イ"));
    EXPECT_EQ(early[2]->horseName.substr(0, 2), sj("ウ"));
    EXPECT_EQ(early[0]->dataDivision, "1");

    EXPECT_EQ(HorseNumbers(readers.ReadRaceHorses(kRace, false, false)), "1 2 3 ");
    EXPECT_EQ(readers.ReadRaceHorses(kRace, false, false)[0]->dataDivision, "7");
    RaceHorseList realtime = readers.ReadRaceHorses(kRace, true, false);
    EXPECT_EQ(HorseNumbers(realtime), "1 2 3 ");
    EXPECT_EQ(realtime[0]->dataDivision, "2");
    EXPECT_TRUE(readers.ReadRaceHorses("2015071305030411", false, false).empty());
}

TEST_F(RecordReadersTest, FinalOnlyLeavesOutRunnersWithoutFinalResults)
{
    // ReadRaceHorsesFrom is static and works on the lines handed to it, so this test needs no
    // files. Divisions 7, A and B count as final; 5 and 2 do not, which drops numbers 2 and 5.
    StringList day;
    const char *divisions[] = {"7", "5", "A", "B", "2"};
    for (int n = 1; n <= 5; ++n)
        day.push_back(RunnerBuilder(kRace, "201210432" + std::to_string(n), n, divisions[n - 1]).localLine());
    // A runner of the next race with the same number 1. If the race key were not compared, a
    // second 1 would show in the results below.
    day.push_back(RunnerBuilder(kNextRace, "2012104331", 1, "7").localLine());

    EXPECT_EQ(HorseNumbers(RecordReaders::ReadRaceHorsesFrom(day, kRace, true)), "1 3 4 ");
    EXPECT_EQ(HorseNumbers(RecordReaders::ReadRaceHorsesFrom(day, kRace, false)), "1 2 3 4 5 ");
}

TEST_F(RecordReadersTest, HistoriesSortTheIdsByFileAndReadEachHorsesRuns)
{
    // Three horses in three KRS files: 2012 digit 5, 2012 digit 3, 2011 digit 0.
    const char *ids[] = {"2012105532", "2012104321", "2011100013"};
    for (const char *id : ids) {
        tree.add(RunBuilder(id, "2014100105030401", 2).localLine());
        tree.add(RunBuilder(id, "2015050105030401", 1).localLine());
    }
    // This horse shares its file with 2012104321, as both have 3 as the eighth digit. Its run must
    // not slip in when that file is read for the other horse.
    tree.add(RunBuilder("2012104322", "2015050105030401", 1).localLine());
    tree.write();

    // The list is not const because the call sorts it in place: 2011 digit 0, then 2012 digit 3,
    // then 2012 digit 5. A caller that needs its own order has to keep a copy.
    StringList horseIds(std::begin(ids), std::end(ids));
    StringList lines = readers.ReadHistoriesOfHorses(horseIds);
    EXPECT_EQ(horseIds, (StringList{"2011100013", "2012104321", "2012105532"}));
    // KRS lines have no kind letters in front, so the horse id starts at position 1 and the race
    // key at 11. Within a horse the older run comes first.
    EXPECT_EQ(Ids(lines, 1, 26), "20111000132014100105030401 20111000132015050105030401 "
                                 "20121043212014100105030401 20121043212015050105030401 "
                                 "20121055322014100105030401 20121055322015050105030401 ");

    EXPECT_EQ(Ids(readers.ReadHorseHistory("2012104321"), 11, 16),
              "2014100105030401 2015050105030401 ");
    EXPECT_TRUE(readers.ReadHorseHistory("2013104321").empty());
}

TEST_F(RecordReadersTest, RealtimeLinesAreFoundByTheirKeyPrefix)
{
    // The scratchings are added as 3, then 1, and are expected back as 01, 03.
    for (int n : {3, 1})
        tree.addRealtime(RecordBuilder("AV").set("raceKey", kRace).set("horseNumber", n)
                             .set("dataDivision", "1").localLine());
    tree.addRealtime(RaceKeyedBuilder("TC", kNextRace, "1").localLine());
    tree.write();

    StringList scratchings = readers.ReadRealtimeLines("AV", kRace);
    // Two kind letters and the 16-character race key come first, so the horse number starts at
    // position 19.
    EXPECT_EQ(Ids(scratchings, 19, 2), "01 03 ");
    EXPECT_EQ(readers.ReadRealtimeLine("TC", kNextRace), RaceKeyedBuilder("TC", kNextRace, "1").localLine());
    EXPECT_EQ(readers.ReadRealtimeLine("TC", kRace), "");
    EXPECT_TRUE(readers.ReadRealtimeLines("AV", "2015061405030411").empty());
    // A kind that is not among the realtime lines gives an empty string, like a key that is not
    // found.
    EXPECT_EQ(readers.ReadRealtimeLine("UM", "2012104321"), "");
}

// A course record of the racecourse 05, for turf 1600 m races of three-year-olds and up.
RecordBuilder Record(std::string_view setInRace, int time, int division = 2)
{
    // A lower time is a faster one. Division 2 may be taken anywhere in the search, while
    // divisions 1 and 3 are the standard classes, which count only as the first find.
    return kv::testsupport::CourseRecordBuilder(setInRace, time).set("recordDivision", division);
}

JV_RA RaceOf(std::string_view raceKey, int distance = 1600, int trackCode = 11, int raceType = 13)
{
    // The race is built in memory and does not have to be in the tree. Its defaults match those of
    // the records above, so a test changes one value to make the search miss.
    return JV_RA(RaceBuilder(raceKey, "7").set("distance", distance).set("trackCode", trackCode)
                     .set("raceTypeCode", raceType).localLine(),
                 true);
}

TEST_F(RecordReadersTest, CourseRecordTakesAnEarlierRaceOfTheSameDayButNothingLater)
{
    // The times get faster with each date, so the search cannot settle on an older line by time.
    // If the limit let in the race itself or the next day, 1310 or 1300 would win over 1320.
    tree.add(Record("2014060105030411", 1330).localLine());
    tree.add(Record("2015061305030405", 1320).localLine());   // earlier race of the same day
    tree.add(Record("2015061305030411", 1310).localLine());   // the race itself
    tree.add(Record("2015061405030401", 1300).localLine());   // the day after
    tree.write();

    // The line starts with two kind letters and one character for the record kind, so the key of
    // the race in which the record was set begins at offset 3.
    EXPECT_EQ(readers.ReadCourseRecord(RaceOf(kRace)).substr(3, 16), "2015061305030405");
    // A race of the day before the record of race 5 sees the older record only.
    EXPECT_EQ(readers.ReadCourseRecord(RaceOf("2015061305030404")).substr(3, 16), "2014060105030411");
    // Another distance, surface or race type has no record here.
    EXPECT_EQ(readers.ReadCourseRecord(RaceOf(kRace, 1800)), "");
    EXPECT_EQ(readers.ReadCourseRecord(RaceOf(kRace, 1600, 24)), "");
    EXPECT_EQ(readers.ReadCourseRecord(RaceOf(kRace, 1600, 11, 11)), "");
    // The racecourse is 06 here, and no records were written for it.
    EXPECT_EQ(readers.ReadCourseRecord(RaceOf("2015061306030411")), "");   // no file
}

TEST_F(RecordReadersTest, CourseRecordMovesItsBestTimeOnEvenForASlowerRecord)
{
    // Walked from the last line: 1350 becomes the result; 1400 is slower but still becomes the
    // best time to beat, so 1380, slower than the result, replaces it.
    tree.add(Record("2013060105030411", 1380).localLine());
    tree.add(Record("2014060105030411", 1400).localLine());
    tree.add(Record("2014100105030411", 1350).localLine());
    tree.write();
    EXPECT_EQ(readers.ReadCourseRecord(RaceOf(kRace)).substr(3, 16), "2013060105030411");
}

TEST_F(RecordReadersTest, CourseRecordOfAStandardClassIsTakenOnlyFirst)
{
    tree.add(Record("2013060105030411", 1380).localLine());
    // Read from the end, the division 1 line comes first and is taken. 1380 is slower than its
    // 1350 and does not replace it.
    tree.add(Record("2014100105030411", 1350, 1).localLine());
    tree.write();
    EXPECT_EQ(readers.ReadCourseRecord(RaceOf(kRace)).substr(3, 16), "2014100105030411");

    tree.add(Record("2013060105030411", 1380).localLine());
    // Now a division 2 record of 1360 lies behind the standard class and is met first. The 1350 of
    // division 3 is faster but comes second, so it is passed over; 1380 is slower than 1360 and
    // changes nothing.
    tree.add(Record("2014100105030411", 1350, 3).localLine());
    tree.add(Record("2014120105030411", 1360).localLine());
    tree.write();
    EXPECT_EQ(readers.ReadCourseRecord(RaceOf(kRace)).substr(3, 16), "2014120105030411");
}

TEST_F(RecordReadersTest, AStandardTimeOfTheSameRaceTypeEndsTheSearch)
{
    // Identification 1 of a race of older horses, for a race of older horses: the walk stops at
    // it, and the faster record set before is never seen.
    tree.add(Record("2013060105030411", 1300).set("recordKind", 1).localLine());
    tree.add(Record("2014100105030411", 1350).set("recordKind", 1).localLine());
    tree.write();
    // The comparison starts one character earlier than elsewhere, so the leading 1 is the record
    // kind and the race key follows it.
    EXPECT_EQ(readers.ReadCourseRecord(RaceOf(kRace)).substr(2, 17), "12014100105030411");
    // For two-year-olds' races both are of another race type.
    EXPECT_EQ(readers.ReadCourseRecord(RaceOf(kRace, 1600, 11, 11)), "");
}

TEST_F(RecordReadersTest, JumpAndLaterRaceTypesFollowTheirOwnStopRules)
{
    // Jump races (types 18 and 19): a standard time of a jump race ends the walk, so the faster
    // time set before it is never seen.
    auto jump = [](std::string_view setInRace, int time) {
        return Record(setInRace, time).set("recordKind", 1).set("raceTypeCode", 19)
            .set("distance", 3000).set("trackCode", 54);
    };
    tree.add(jump("2013060105030411", 1300).localLine());
    tree.add(jump("2014100105030411", 1400).localLine());
    tree.write();
    EXPECT_EQ(readers.ReadCourseRecord(RaceOf(kRace, 3000, 54, 18)).substr(3, 16), "2014100105030411");
    // Distance and track agree with the records, so the race type alone keeps them out.
    EXPECT_EQ(readers.ReadCourseRecord(RaceOf(kRace, 3000, 54, 13)), "");   // a flat race type

    // Types 22 and up: a standard time is taken but leaves the best time alone, so an older,
    // slower one still replaces it.
    auto later = [](std::string_view setInRace, int time) {
        return Record(setInRace, time).set("recordKind", 1).set("raceTypeCode", 23);
    };
    tree.add(later("2013060105030411", 1400).localLine());
    tree.add(later("2014060105030411", 1360).localLine());
    tree.add(later("2014100105030411", 1350).localLine());
    tree.write();
    // 1350 is taken first without becoming the time to beat; 1360 then replaces it, and after that
    // 1400. The oldest line wins although it is the slowest.
    EXPECT_EQ(readers.ReadCourseRecord(RaceOf(kRace, 1600, 11, 23)).substr(3, 16), "2013060105030411");
    EXPECT_EQ(readers.ReadCourseRecord(RaceOf(kRace, 1600, 11, 14)), "");
}

TEST_F(RecordReadersTest, ReadRecordLinesOfBreedingHorsesDropsTheFileCharacter)
{
    RecordBuilder sire("HN");
    sire.set("breedingNumber", "0001234567").set("horseName", sj("チチ"));
    RecordBuilder dam("HN");
    dam.set("breedingNumber", "0001234567").set("horseName", sj("ハハ"));
    RecordBuilder otherDam("HN");
    otherDam.set("breedingNumber", "0001234568").set("horseName", sj("ソボ"));
    tree.addHN('1', sire.localLine()).addHN('2', dam.localLine()).addHN('2', otherDam.localLine());
    tree.write();

    // The keys have eleven characters, but the lines hold the ten-digit number, so the first
    // character has to be removed before comparing. The last key is absent from the dam file and
    // is left out without an empty line in its place.
    StringList lines = readers.ReadRecordLines("HN", {"10001234567", "20001234567", "20001234568", "20001234569"});
    EXPECT_EQ(lines, (StringList{sire.localLine(), dam.localLine(), otherDam.localLine()}));
}

TEST_F(RecordReadersTest, ReadMemoLooksTheKeyUpInTheIndexLine)
{
    const std::string a = "2012104321";
    const std::string b = "2012105532";
    // A memo line consists of the date (8), the horse id (10), one character, 18 spaces, one more
    // character and the text, which therefore starts at offset 38.
    const std::string recordA = "20150601" + a + "1" + std::string(18, ' ') + "0" + "first";
    // The text holds a backslash and an n as two characters, not a line break, which would split
    // the record over two lines of the file. ReadMemo hands them back unchanged.
    const std::string recordB = "20150602" + b + "2" + std::string(18, ' ') + "1" + "second\\nline";
    // The first line is the index: keys, each closed by an asterisk, in the order of the records
    // below. The second key thus points to the second record.
    FixtureTree::WriteLines(tree.folders().memoFolder / "MM2012.dat", {a + "*" + b + "*", recordA, recordB});
    // The short key keeps the date, the racecourse and the race number and drops the four digits
    // between: 2015061305030411 becomes 201506130511. Its first six digits name the file.
    const std::string raceMemoKey = RaceMemoKey(kRace);
    FixtureTree::WriteLines(tree.folders().memoFolder / "RM201506.dat",
                            {raceMemoKey + "*", std::string(kRace) + sj("安田記") + "note"});
    FixtureTree::WriteLines(tree.folders().memoFolder / "MM2011.dat", {});

    EXPECT_EQ(readers.ReadMemo("MM", b), recordB);
    EXPECT_EQ(readers.ReadMemo("MM", a), recordA);
    EXPECT_EQ(readers.ReadMemo("MM", "2012100000"), "");
    EXPECT_EQ(readers.ReadMemo("MM", "2011100013"), "");   // empty file
    EXPECT_EQ(readers.ReadMemo("MM", "2010100013"), "");   // no file
    EXPECT_EQ(raceMemoKey, "201506130511");
    // For RM only the note comes back. The 16-character race key and the six bytes behind it, here
    // three double-byte characters, are cut off; an MM memo is returned as the whole line.
    EXPECT_EQ(readers.ReadMemo("RM", raceMemoKey), "note");
}

TEST_F(RecordReadersTest, ReadMemoShowsAMemoOnlyUnderItsOwnKey)
{
    const auto memo = [](const std::string &id, const char *text) {
        // The id at offset 8 is what a lookup can check against the key it was asked for.
        return "20150601" + id + "1" + std::string(18, ' ') + "0" + text;
    };
    // An entry without its line; a missing entry, so that the next entry names the line before
    // its own; a line of no memo layout.
    FixtureTree::WriteLines(tree.folders().memoFolder / "MM2012.dat",
                            {"2012104321*2012105532*2012100003*", memo("2012104321", "first"), "x",
                             memo("2012100009", "nine"), memo("2012100003", "three")});
    EXPECT_EQ(readers.ReadMemo("MM", "2012104321"), memo("2012104321", "first"));
    // The index sends this key to the second line, "x", which is too short to hold an id, and no
    // other line carries the key. The result is empty rather than a memo of another horse.
    EXPECT_EQ(readers.ReadMemo("MM", "2012105532"), "");
    // Third in the index, this key points to the third line, which belongs to 2012100009. The ids
    // differ, so the memo is found in the fourth line by its own id.
    EXPECT_EQ(readers.ReadMemo("MM", "2012100003"), memo("2012100003", "three"));
    // This horse has no index entry at all and is still found through the id in its line.
    EXPECT_EQ(readers.ReadMemo("MM", "2012100009"), memo("2012100009", "nine"));

    // The race card's note: the entry of race 11 names the line of race 12.
    const std::string race11 = RaceMemoKey(kRace);
    // Race 12 has no entry in the index below. The six spaces in each line stand where the other
    // test has a name, so that the note starts at offset 22.
    const std::string race12 = std::string(kRace).substr(0, 14) + "12";
    FixtureTree::WriteLines(tree.folders().memoFolder / "RM201506.dat",
                            {race11 + "*", race12 + "      twelve", std::string(kRace) + "      eleven"});
    EXPECT_EQ(readers.ReadMemo("RM", race11), "eleven");
    EXPECT_EQ(readers.ReadMemo("RM", RaceMemoKey(race12)), "twelve");
}

class RaceDayTest : public RecordReadersTest {
protected:
    static constexpr const char *kDay = "2015061305";

    void addDay(bool databaseResults, bool realtime)
    {
        // Only the race lines change with databaseResults; the database runners and payouts stay
        // the same. The choice of source can therefore depend on nothing but the division of the
        // races: 7 with results, 2 and 1 without.
        tree.add(RaceBuilder("2015061305030401", databaseResults ? "7" : "2").localLine());
        tree.add(RaceBuilder("2015061305030402", databaseResults ? "7" : "1").localLine());
        tree.add(RunnerBuilder("2015061305030401", "2012104321", 1, "7").localLine());
        tree.add(RaceKeyedBuilder("HR", "2015061305030401", "2").localLine());
        if (realtime) {
            tree.addRealtime(RaceBuilder("2015061305030401", "5").localLine());
            tree.addRealtime(RunnerBuilder("2015061305030401", "2012104321", 1, "5").localLine());
            tree.addRealtime(RaceKeyedBuilder("HR", "2015061305030401", "2").localLine());
        }
        tree.write();
    }

    // LoadRaceDay fills these. Payouts are passed by pointer because a caller may do without them.
    SharedLines ra, hr, se;
};

TEST_F(RaceDayTest, ADayWithResultsInTheDatabaseIsReadFromIt)
{
    addDay(true, true);
    ASSERT_TRUE(readers.LoadRaceDay(kDay, ra, &hr, se));
    // The division is the first character behind the key: offset 18 after a race key of 16, and
    // offset 30 after the 28 characters of a runner's key. The realtime lines have 5 there, so 7
    // proves the database was read.
    EXPECT_EQ(ra->front().substr(18, 1), "7");
    EXPECT_EQ(se->front().substr(30, 1), "7");
    EXPECT_EQ(hr->size(), 1u);
}

TEST_F(RaceDayTest, ADayWithoutResultsInTheDatabaseIsReadFromTheRealtimeFiles)
{
    addDay(false, true);
    ASSERT_TRUE(readers.LoadRaceDay(kDay, ra, &hr, se));
    EXPECT_EQ(ra->front().substr(18, 1), "5");
    EXPECT_EQ(se->front().substr(30, 1), "5");
    // With null for the payouts the load succeeds as well, and the same day is read without them.
    ASSERT_TRUE(readers.LoadRaceDay(kDay, ra, nullptr, se));
}

TEST_F(RaceDayTest, AMonthWithoutADatabaseRaceFileIsReadFromTheRealtimeFiles)
{
    // Nothing is added to the database here, so no race file exists that could show whether the
    // month has results.
    tree.addRealtime(RaceBuilder("2015071305030401", "5").localLine());
    tree.addRealtime(RunnerBuilder("2015071305030401", "2012104321", 1, "5").localLine());
    tree.addRealtime(RaceKeyedBuilder("HR", "2015071305030401", "5").localLine());
    tree.write();
    ASSERT_TRUE(readers.LoadRaceDay("2015071305", ra, &hr, se));
    EXPECT_EQ(ra->front().substr(18, 1), "5");
}

TEST_F(RaceDayTest, ADayFoundNowhereOrWithoutItsLinesIsFalse)
{
    addDay(false, false);
    // The database has the day but without results, and there is no realtime file to turn to. The
    // second call asks for a month that is in neither.
    EXPECT_FALSE(readers.LoadRaceDay(kDay, ra, &hr, se));
    EXPECT_FALSE(readers.LoadRaceDay("2015071305", ra, &hr, se));

    // Results in the database, but no payouts file for the month.
    tree.add(RaceBuilder("2015081306030401", "7").localLine());
    tree.add(RunnerBuilder("2015081306030401", "2012104321", 1, "7").localLine());
    tree.write();
    // Payouts that were asked for and are missing fail the whole load, even though races and
    // runners are there. Without the request the same day loads.
    EXPECT_FALSE(readers.LoadRaceDay("2015081306", ra, &hr, se));
    EXPECT_TRUE(readers.LoadRaceDay("2015081306", ra, nullptr, se));
}

TEST_F(RecordReadersTest, AFileIsReadOnceForManyLookupsAndAgainWhenRewritten)
{
    tree.add(kv::testsupport::HorseBuilder("2012104321").localLine());
    tree.write();
    EXPECT_NE(readers.ReadRecordLine("UM", "2012104321"), "");
    // Both ids belong to the same file, so this lookup is answered from the copy already loaded. A
    // miss does not cause another read either.
    EXPECT_EQ(readers.ReadRecordLine("UM", "2012104322"), "");
    EXPECT_EQ(cache.fileReads(), 1u);

    tree.add(kv::testsupport::HorseBuilder("2012104322").localLine());
    tree.add(kv::testsupport::HorseBuilder("2012104321").localLine());
    tree.write();
    // The cache is not told about the rewrite; it has to notice by itself that the file has
    // changed. With the old copy this horse would still be missing.
    EXPECT_NE(readers.ReadRecordLine("UM", "2012104322"), "");
    EXPECT_EQ(cache.fileReads(), 2u);
}

} // namespace
