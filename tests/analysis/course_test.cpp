/*
 * Checks the course analysis from saved conditions to shown tables. Conditions are parsed from a
 * fixed-width line and turned into a search period, which picks the month files; a search then
 * gives race rows, runner rows and tallies. The tallies feed the course choices and the tables,
 * whose packed text cells are read back for drawing. Most inputs are record lines from the shared
 * helpers, either parsed in memory or written to a temporary file tree. Rows and tallies are text
 * and numbers at fixed places, so builders, link functions, styles and table readers depend on the
 * same offsets.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/courseconditions.h"
#include "analysis/courserows.h"
#include "analysis/coursesearch.h"
#include "analysis/coursetallies.h"
#include "platform/text/cp932.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/linefield.h"
#include "records/recordfields.h"
#include "records/textutil.h"
#include "records/recordcache.h"
#include "support/fixturetree.h"
#include "support/racelines.h"
#include "analysis/coursetestlines.h"

namespace {

using namespace kv::analysis;
using kv::records::JV_HR;
using kv::records::JV_RA;
using kv::records::JV_SE;
using kv::testsupport::FixtureTree;
using kv::text::sj;
using namespace kv::testsupport::course;

// ---- Conditions -------------------------------------------------------------------------------

TEST(CourseConditions, SavedLineReadsBackAndShortLinesGiveZeros)
{
    // Twelve fields without separators: period (1), from and to dates (8 each), four going flags,
    // horse selection (1), horse number (2), racecourse (2), surface (1), distance from and to (4
    // each), runners from and to (2 each). That makes 39 bytes, checked next so that a wrong
    // literal is not taken for a parsing failure.
    const std::string saved = std::string("0") + "20250104" + "20260104" + "1111" + "0" + "01" + "05" + "1" + "1400"
        + "1600" + "01" + "18";
    ASSERT_EQ(saved.size(), 39u);
    const CourseConditions c = ParseCourseConditions(saved);
    EXPECT_EQ(c.fromYear, 2025);
    EXPECT_EQ(c.toDay, 4);
    EXPECT_TRUE(c.goings[3]);
    EXPECT_EQ(c.horseNumber, 1);
    EXPECT_EQ(c.racecourse, 5);
    EXPECT_EQ(c.surface, 1);
    EXPECT_EQ(c.distanceFrom, 1400);
    EXPECT_EQ(c.distanceTo, 1600);
    EXPECT_EQ(c.runnersTo, 18);
    EXPECT_EQ(CourseConditionsLine(c), saved);

    // The text ends after the year of the second date. Fields that were complete keep their
    // values, and those behind the cut read as zero or false.
    const CourseConditions cut = ParseCourseConditions("0202501042026");
    EXPECT_EQ(cut.fromYear, 2025);
    EXPECT_EQ(cut.toYear, 2026);
    EXPECT_EQ(cut.toMonth, 0);
    EXPECT_FALSE(cut.goings[0]);
    EXPECT_EQ(cut.distanceTo, 0);
    // A letter among the digits makes the whole year zero, not the digits that stand before it.
    EXPECT_EQ(ParseCourseConditions("x2O25").fromYear, 0);
}

TEST(CourseConditions, CourseKeyGivesAYearUpToTheRaceOnItsCourse)
{
    CourseConditions c = ParseCourseConditions(std::string("0") + "20250104" + "20260104" + "1011" + "3" + "01"
                                               + "05" + "1" + "1400" + "1600" + "01" + "18");
    // The key is a date (8), racecourse (2), distance (4) and track code (2). Track 24 sets
    // surface 2 in place of the saved 1, and 1800 becomes both ends of the distance range. The
    // going flags and horse selection are not part of the key and must survive.
    ApplyCourseKey(c, "2024060105" "1800" "24");
    EXPECT_EQ(c.period, kPeriodGiven);
    EXPECT_EQ(c.racecourse, 5);
    EXPECT_EQ(c.surface, 2);
    EXPECT_EQ(c.distanceFrom, 1800);
    EXPECT_EQ(c.distanceTo, 1800);
    EXPECT_EQ(c.horseSelection, 3);   // kept
    EXPECT_FALSE(c.goings[1]);        // kept
    // With a given period the day passed in, 20270105, has no influence: the dates come from the
    // key. The upper bound is exclusive, so it is the day after the race.
    const SearchPeriod p = CourseSearchPeriod(c, 20270105);
    EXPECT_EQ(p.from, 20230601);
    EXPECT_EQ(p.to, 20240602);       // the race day itself is in
}

TEST(CourseConditions, FiveYearsListSixCalendarYearsNewestFirst)
{
    FixtureTree tree;
    // The months are created out of order, so the expected order can only come from the listing
    // itself. 202602 lies after the day of the search and 202001 before the period, so both must
    // be missing.
    for (const char *month : {"202101", "202106", "202201", "202512", "202601", "202602", "202001"})
        FixtureTree::WriteLines(tree.folders().dataFolder / "RA" / ("RA" + std::string(month) + "a.dat"), {});
    // A second file for a month already present; only names with the letter a are picked up.
    FixtureTree::WriteLines(tree.folders().dataFolder / "RA" / "RA202601b.dat", {});
    CourseConditions c;
    c.period = 4;
    const SearchPeriod p = CourseSearchPeriod(c, 20260105);
    // Five years back from 20260105 is 20210105. January 2021 is still listed whole, although that
    // file can hold days before the start, so the file list alone does not keep the period.
    EXPECT_EQ(p.from, 20210105);
    std::vector<std::string> names;
    for (const auto &path : CourseMonthFiles(tree.folders().dataFolder, p))
        names.push_back(path.filename().string());
    // Years run from new to old, but the months inside a year run upward: RA202101a comes before
    // RA202106a.
    EXPECT_EQ(names, (std::vector<std::string>{"RA202601a.dat", "RA202512a.dat", "RA202201a.dat", "RA202101a.dat",
                                               "RA202106a.dat"}));
}

// ---- One race ---------------------------------------------------------------------------------

struct OneRace {
    JV_RA race;
    std::vector<JV_SE> runners;
    // Points into the runners vector, so the records must stay where they are as long as the slots
    // are used. A copy of this struct would have slots that still point at the runners of the
    // source object.
    RunnerSlots slots{};

    OneRace(const std::string &raLine, const std::string &key, const std::vector<Runner> &rs) : race(raLine, true)
    {
        runners.reserve(rs.size());
        for (const Runner &r : rs)
            runners.emplace_back(RunnerLine(key, r), true);
        // Addresses are taken only after the last runner is added, since a growing vector would
        // move its records. Horse number 1 goes to slot 0; a number of 0 would wrap round to a
        // huge index.
        for (const JV_SE &se : runners)
            slots[se.horseNumber - 1u] = &se;
    }
};


TEST(CourseRaceRow, RaceCellsFromTheRaceItsRunnersAndPayouts)
{
    const OneRace r(RaceLine(kKey, 11, 1600, 3), kKey, ThreeRunners());
    // Each triple is a payout entry, its number and an amount. Entries 0, 14, 21, 27 and 30 fill
    // columns 15, 18, 21, 22 and 23; columns 16, 17 and 19 have no amount here and show how a zero
    // is written.
    const JV_HR hr(PayoutLine(kKey, {{0, 1, 350}, {14, 1, 480}, {21, 1, 1230}, {27, 1, 900}, {30, 1, 12340}}), true);
    ASSERT_TRUE(r.race.Valid);
    ASSERT_TRUE(hr.Valid);
    const CourseRaceRows rows = BuildCourseRaceRow(r.race, r.slots, &hr, 0, 1, {});
    const CourseRaceRow &row = rows.race;
    // The shown date takes 10 bytes and the race key follows, so later code finds the key at byte
    // 10 of the first cell.
    EXPECT_EQ(row[0], "2024/ 6/ 1" + std::string(kKey));
    EXPECT_EQ(row[1], sj("東京") + "11R");
    EXPECT_EQ(row[3], sj("芝") + "1600(" + sj("内") + ")A");
    EXPECT_EQ(row[5], " 3");
    EXPECT_EQ(row[6], sj("良"));
    EXPECT_EQ(row[8], "1.34.5");
    EXPECT_EQ(row[9], "  ?");           // no time files: no index
    EXPECT_EQ(row[10], "34.8");         // 12.3 + 11.0 + 11.5
    EXPECT_EQ(row[11], "35.2");         // 11.7 + 11.6 + 11.9
    // A placed horse's cell holds its number in bytes 0 and 1, the sex at 16 and the horse id from
    // 18. The link function takes the id from this cell.
    EXPECT_EQ(row[12].substr(0, 2), " 1");
    EXPECT_EQ(row[12].substr(16, 2), sj("牝"));
    EXPECT_EQ(row[12].substr(18), r.runners[0].horseId);
    EXPECT_EQ(row[15], "   350");
    EXPECT_EQ(row[16], "     0");       // bracket quinella: zero stays a number
    EXPECT_EQ(row[17], "     -");       // quinella: zero is a dash
    EXPECT_EQ(row[18], "   480");
    EXPECT_EQ(row[19], "     -");
    // The amount columns widen with the bet: 6 bytes up to column 19, then 7, 8 and 9 for columns
    // 21 to 23.
    EXPECT_EQ(row[21], "   1230");
    EXPECT_EQ(row[22], "     900");
    EXPECT_EQ(row[23], "    12340");

    // Without a payout record each of these cells is a single blank, which keeps "not known" apart
    // from the 0 and the dash of a known record.
    const CourseRaceRows none = BuildCourseRaceRow(r.race, r.slots, nullptr, 0, 1, {});
    for (std::size_t c = 15; c < kRaceColumns; ++c)
        EXPECT_EQ(none.race[c], " ") << c;
}

TEST(CourseRaceRow, FirstThreeFurlongsTakeHalfTheFourthLapAtOddHundreds)
{
    // Laps are in tenths of a second. At 1700 m the first lap covers only 100 m, so three laps
    // reach 500 m and half of the fourth is added: 7.0 + 11.0 + 11.5 + 6.0 = 35.5. At 1600 m three
    // laps are enough, 29.5. The last three need no such step: 11.6 + 11.9 + 12.1 = 35.6.
    const std::initializer_list<const char *> laps = {"070", "110", "115", "120", "118", "117", "116", "119", "121"};
    EXPECT_EQ(FirstAndLastThreeF(JV_RA(RaceLine(kKey, 11, 1700, 3, laps), true)).first, "35.5");  // 29.5 + 6.0
    EXPECT_EQ(FirstAndLastThreeF(JV_RA(RaceLine(kKey, 11, 1600, 3, laps), true)).first, "29.5");
    EXPECT_EQ(FirstAndLastThreeF(JV_RA(RaceLine(kKey, 11, 1700, 3, laps), true)).last, "35.6");
    // Track 51 is a jump course, for which both cells stay blank even though the laps are there.
    const FurlongCells jump = FirstAndLastThreeF(JV_RA(RaceLine(kKey, 51, 3000, 3, laps), true));
    EXPECT_EQ(jump.first, " ");
    EXPECT_EQ(jump.last, " ");
    // A lap of zero means the time is missing, so no sum is shown rather than one that is too
    // small.
    EXPECT_EQ(FirstAndLastThreeF(JV_RA(RaceLine(kKey, 11, 1600, 3, {"0", "110"}), true)).first, " ");
}

TEST(CourseRaceRow, RunnerCellsMarginsAndOddCases)
{
    std::vector<Runner> rs = ThreeRunners();
    // A scratched runner: number 4 with no place, popularity, odds or last three furlongs, and
    // abnormal code 1.
    rs.push_back({4, 0, 0, "0000", 0, "    ", 1, "0000"});
    const OneRace r(RaceLine(kKey, 11, 1600, 4), kKey, rs);
    // 馬番 n lists the runner of that number.
    const auto rowOf = [&r](int selection, int number) {
        return BuildCourseRaceRow(r.race, r.slots, nullptr, selection, number, {}).runners;
    };
    // Selection 3 goes by horse number. at() throws on an empty list, so a row that was not built
    // fails the test instead of reading outside the vector.
    const CourseRunnerRow winner = rowOf(3, 1).at(0);
    EXPECT_EQ(winner[1], " 4" + sj("牝"));
    EXPECT_EQ(winner[4], sj("３歳上"));
    EXPECT_EQ(winner[7], " 2");
    EXPECT_EQ(winner[8], " 1");
    EXPECT_EQ(winner[12], sj("１"));
    EXPECT_EQ(winner[14], sj("騎手1") + "   01001");
    EXPECT_EQ(winner[15], "55.0");
    EXPECT_EQ(winner[18], "-0.3");       // the winner's lead
    EXPECT_EQ(winner[19], "33.5");
    EXPECT_EQ(winner[20], "  3.5");
    // Two empty places of 3 bytes with a blank after each, then two places of 1 joined by a dash,
    // then 4 blanks: 19 bytes stand before the horse id.
    EXPECT_EQ(winner[21], "   " " " "   " " " "  1" "-" "  1" "    " + r.runners[0].horseId);
    EXPECT_EQ(rowOf(3, 2).at(0)[18], "+0.3");
    EXPECT_EQ(rowOf(3, 3).at(0)[18], "+9.9");   // 12.0 seconds behind shows as the cap

    const CourseRunnerRow scratched = rowOf(3, 4).at(0);
    EXPECT_EQ(scratched[8], sj("消"));
    // The popularity of a scratched horse is an empty string, while the cells checked below hold
    // one blank. The two are not interchangeable in an exact comparison.
    EXPECT_EQ(scratched[7], "");
    for (int c : {11, 17, 18, 19, 20})
        EXPECT_EQ(scratched[static_cast<std::size_t>(c)], " ") << c;

    // 人気薄: placed at odds of 10.0 and over, whatever the number.
    const auto longShots = rowOf(static_cast<int>(HorseSelection::LongShotPlaced), 18);
    // The number 18 passed in matches no runner, which shows that this selection looks at odds and
    // place alone.
    ASSERT_EQ(longShots.size(), 1u);
    EXPECT_EQ(longShots[0][13], " 3");
    const auto beaten = rowOf(static_cast<int>(HorseSelection::FavouriteBeaten), 1);
    EXPECT_TRUE(beaten.empty());   // the scratched runner (odds 0, no arrival) is no beaten favourite
    EXPECT_EQ(rowOf(1, 1).at(0)[13], " 2");   // 人気 1
}

// A race's runners read from their lines make the rows and counts their records make: the
// short-licence jockey's name as the record fixes it, an arrival order missing beside a final
// place, a scratched runner, a horse id of blanks (no age).
TEST(CourseRunner, FromItsLineAsFromItsRecord)
{
    std::vector<Runner> rs = ThreeRunners();
    rs.push_back({4, 0, 0, "0000", 0, "    ", 1, "0000"});
    rs.push_back({5, 4, 5, "0420", 351, "+005"});
    std::vector<std::string> lines;
    for (const Runner &r : rs)
        lines.push_back(RunnerLine(kKey, r));
    // Padding to the field width keeps the line length unchanged. An empty value therefore writes
    // blanks over the whole field, as for the horse id below.
    auto put = [&lines](std::size_t i, const char *field, const std::string &value) {
        const kv::records::LineField f = kv::records::LayoutField(kv::records::SeLayout(), field);
        lines[i].replace(f.pos - 1, f.width, kv::records::PadText(false, static_cast<int>(f.width), value));
    };
    put(1, "jockeyCode", "05503");
    // The final place of this runner stays 4, so the arrival order has to be taken from there.
    put(4, "arrivalOrder", "00");
    put(2, "horseId", "");
    const JV_RA race(RaceLine(kKey, 11, 1600, 5), true);
    const JV_HR hr(PayoutLine(kKey, {{0, 1, 350}, {3, 1, 150}, {4, 2, 130}, {5, 3, 210}}), true);
    std::vector<JV_SE> records;
    std::vector<CourseRunner> fromLines;
    for (const std::string &line : lines) {
        records.emplace_back(line, true);
        fromLines.push_back(CourseRunnerOfLine(line));
    }
    RunnerSlots recordSlots{};
    CourseRunnerSlots lineSlots{};
    // The slots are filled in a loop of their own because both vectors may move their elements
    // while they grow. Index i is right here since the runners carry the numbers 1 to 5 in order.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        recordSlots[i] = &records[i];
        lineSlots[i] = &fromLines[i];
    }
    EXPECT_EQ(fromLines[1].jockeyShortName, sj("ハーディ"));
    EXPECT_EQ(fromLines[4].arrivalOrder, 4);
    EXPECT_EQ(fromLines[2].age, 0);
    // Runs through each selection up to the last with each runner number, so picks by number,
    // popularity, odds and place are compared on both kinds of slots.
    for (int selection = 0; selection <= static_cast<int>(HorseSelection::FavouriteBeaten); ++selection)
        for (int number : {1, 2, 3, 4, 5}) {
            const CourseRaceRows a = BuildCourseRaceRow(race, recordSlots, &hr, selection, number, {});
            const CourseRaceRows b = BuildCourseRaceRow(race, lineSlots, &hr, selection, number, {});
            EXPECT_EQ(a.race, b.race) << selection << " " << number;
            EXPECT_EQ(a.runners, b.runners) << selection << " " << number;
            EXPECT_EQ(a.paceText, b.paceText);
        }
    CourseTallies byRecords, byLines;
    AddRaceToTallies(byRecords, race, recordSlots, &hr);
    // The records go through the free function and the lines through the counter class; keys must
    // come out in the same order, not only with the same totals.
    CourseTallyCounter(byLines).add(race, lineSlots, &hr);
    EXPECT_EQ(byRecords.courses.keys, byLines.courses.keys);
    EXPECT_EQ(byRecords.courses.rows, byLines.courses.rows);
    for (auto [x, y] : {std::pair{&byRecords.jockeys, &byLines.jockeys}, std::pair{&byRecords.trainers, &byLines.trainers}}) {
        EXPECT_EQ(x->keys, y->keys);
        // The sizes are asserted first because the loop indexes both lists with the length of one.
        ASSERT_EQ(x->rows.size(), y->rows.size());
        for (std::size_t k = 0; k < x->rows.size(); ++k) {
            EXPECT_EQ(x->rows[k].shortName, y->rows[k].shortName);
            EXPECT_EQ(x->rows[k].fields, y->rows[k].fields);
        }
    }
}

TEST(CourseRaceRow, WinnerWithoutFinalDataHasNoIndex)
{
    std::vector<Runner> rs = ThreeRunners();
    OneRace r(RaceLine(kKey, 11, 1600, 3), kKey, rs);
    // A copy of the winner with another data division takes slot 0. It has to outlive the row
    // building, as the slot holds only its address.
    JV_SE provisional(r.runners[0]);
    provisional.dataDivision = "2";
    r.slots[0] = &provisional;
    int asked = 0;
    // Counts its calls, so the test can tell an index that was never asked for from one that was
    // asked for and then not shown.
    const TimeIndexFunction index = [&asked](std::string_view, bool) {
        ++asked;
        return 55.0f;
    };
    const CourseRaceRows rows = BuildCourseRaceRow(r.race, r.slots, nullptr, 0, 1, index);
    EXPECT_EQ(rows.race[9], "  ?");
    EXPECT_EQ(rows.runners.at(0)[17], " 55");   // the runner row still asks
    // The race row shows "  ?" without asking, and the one call comes from the runner row, where
    // 55.0 is written as " 55".
    EXPECT_EQ(asked, 1);
}

TEST(CourseIndexCell, FastFinishInASlowRaceAddsToTheIndex)
{
    struct Case {
        const char *what;
        int track;
        int distance;
        int condition;
        const char *course;
        // Reads as a class digit, the best last three furlongs and the second best, each in
        // tenths. "6330350" is 33.0 against 35.0, a gap of 2.0 seconds; "6330339" leaves 0.9 and
        // adds nothing.
        const char *pace;
        // The runner's own last three furlongs in tenths. It has to equal the best time in the
        // pace text, so 330 against a best of 320 gets no addition.
        int l3f;
        // Limits the raised index for the narrower race row: the same run gives +130 without the
        // limit and +90 with it.
        bool cap;
        const char *cell;
    };
    const Case cases[] = {
        {"newcomer SA, 2.0 s ahead, from 04", 11, 1600, 701, "04", "6330350", 330, false, "+60"},
        {"newcomer SA, 2.0 s ahead", 11, 1600, 701, "05", "6330350", 330, false, "+80"},
        {"newcomer SA, 2.0 s ahead, 34.0 or more", 11, 1600, 701, "05", "6345365", 345, false, "+60"},
        {"newcomer SA, under one second ahead", 11, 1600, 701, "05", "6330339", 330, false, " 50"},
        {"newcomer at 1800", 11, 1800, 701, "05", "6330350", 330, false, " 50"},
        {"SC, capped in the race row", 11, 1800, 5, "05", "8330350", 330, true, "+90"},
        {"SC, uncapped in the runner row", 11, 1800, 5, "05", "8330350", 330, false, "+130"},
        {"SC on dirt below 1600", 23, 1400, 5, "05", "8330350", 330, false, " 50"},
        {"not the best", 11, 1800, 5, "05", "8320350", 330, false, " 50"},
        {"no second best", 11, 1800, 5, "05", "8330   ", 330, false, " 50"},
        {"straight course", 10, 1000, 5, "04", "8330350", 330, false, " 50"},
    };
    for (const Case &c : cases) {
        JV_RA race(RaceLine(kKey, c.track, c.distance, 3), true);
        // The helper line has a fixed condition, course and race type, so the parsed record is
        // changed here. The condition that counts is the one at index 4.
        race.condition[4] = static_cast<std::int16_t>(c.condition);
        race.courseCode = c.course;
        race.raceTypeCode = 12;
        JV_SE se(RunnerLine(kKey, {1, 1, 1, "0035", c.l3f, "-003"}), true);
        // The base index 50.4 is shown as 50. Without an addition it has a leading blank, and with
        // one a plus sign: 30 added gives "+80", 10 gives "+60".
        const std::string cell = CourseIndexCell(race, se, c.pace, 50.4f, c.cap);
        EXPECT_EQ(cell, c.cell) << c.what;
    }
    JV_RA race(RaceLine(kKey, 11, 1600, 3), true);
    JV_SE se(RunnerLine(kKey, {1, 1, 1, "0035", 330, "-003"}), true);
    // A negative index stands for "none", so the result is the question mark even for a run that
    // would otherwise be considered for an addition.
    EXPECT_EQ(CourseIndexCell(race, se, "8330350", -1.0f, true), "  ?");
}

// ---- Links and looks ---------------------------------------------------------------------------

TEST(CourseLinks, CellsLeadToTheRaceTheHorseOrTheJockey)
{
    const OneRace r(RaceLine(kKey, 11, 1600, 3), kKey, ThreeRunners());
    const CourseRaceRows rows = BuildCourseRaceRow(r.race, r.slots, nullptr, 0, 1, {});
    const CourseLink horse = CourseRaceLink(rows.race, 13);
    EXPECT_EQ(horse.kind, "UM");
    EXPECT_EQ(horse.key, r.runners[1].horseId);
    // From the race grid the horse's figures are dated the day after the race, so the race itself
    // is included. The runner grid further down gives the race day instead.
    EXPECT_EQ(horse.horseStatsDate, "20240602");
    const CourseLink race = CourseRaceLink(rows.race, 5);
    EXPECT_EQ(race.kind, "RA");
    EXPECT_EQ(race.key, kKey);

    const CourseRunnerRow &runner = rows.runners.at(0);
    EXPECT_EQ(CourseRunnerLink(runner, 14).kind, "KS");
    EXPECT_EQ(CourseRunnerLink(runner, 14).key, "01001");
    const CourseLink name = CourseRunnerLink(runner, 0);
    EXPECT_EQ(name.kind, "UM");
    EXPECT_EQ(name.key, r.runners[0].horseId);
    EXPECT_EQ(name.horseStatsDate, "20240601");
    const CourseLink result = CourseRunnerLink(runner, 8);
    EXPECT_EQ(result.kind, "RA");
    EXPECT_EQ(result.key, kKey);
    // The result cell opens the race but also passes on the horse id, so that the runner can be
    // marked there.
    EXPECT_EQ(result.markHorseId, r.runners[0].horseId);
}

TEST(CourseCellStyles, BadgesAndColours)
{
    CourseRaceRow race;
    race[4] = sj("ＧⅠ");
    race[2] = sj("ダービー");
    race[7] = "SA";
    race[10] = "34.8";
    race[11] = "35.2";
    // The race name takes its colour from the class in column 4, not from its own text, so the row
    // has to be filled before any cell is styled.
    EXPECT_EQ(CourseRaceCellStyle(race, 2).text, (kv::look::Rgb{0, 0, 255}));
    EXPECT_EQ(CourseRaceCellStyle(race, 4).badge, CellBadge::Class);
    EXPECT_EQ(CourseRaceCellStyle(race, 4).background, (kv::look::Rgb{0, 0, 255}));
    EXPECT_FALSE(CourseRaceCellStyle(race, 4).selectable);
    EXPECT_EQ(CourseRaceCellStyle(race, 7).text, (kv::look::Rgb{0, 0x50, 0}));
    // The lower of the two three-furlong times is set off in purple: 34.8 against 35.2 colours
    // column 10 and leaves column 11 black.
    EXPECT_EQ(CourseRaceCellStyle(race, 10).text, (kv::look::Rgb{0x80, 0, 0x80}));
    EXPECT_EQ(CourseRaceCellStyle(race, 11).text, kv::look::kBlack);
    race[4] = sj("ＯＰ");
    EXPECT_EQ(CourseRaceCellStyle(race, 4).background, kv::look::kBlack);
    // A full-width blank is two bytes long and not an empty string, yet it must still count as no
    // class and draw no badge.
    race[4] = sj("　");
    EXPECT_EQ(CourseRaceCellStyle(race, 4).badge, CellBadge::None);

    CourseRunnerRow runner;
    runner[1] = " 3" + sj("牡");
    runner[7] = " 2";
    runner[12] = sj("５");
    // The last argument replaces the cell's usual background. The name's text colour comes from
    // the sex in column 1.
    EXPECT_EQ(CourseRunnerCellStyle(runner, 0, true).background, (kv::look::Rgb{0xEF, 0xCF, 0xFF}));
    EXPECT_EQ(CourseRunnerCellStyle(runner, 0, false).text, (kv::look::Rgb{0, 0, 255}));
    EXPECT_EQ(CourseRunnerCellStyle(runner, 7, false).background, (kv::look::Rgb{0xFF, 0xFF, 0xD8}));
    EXPECT_FALSE(CourseRunnerCellStyle(runner, 7, false).selectable);
    const CourseCellStyle bracket = CourseRunnerCellStyle(runner, 12, false);
    EXPECT_EQ(bracket.badge, CellBadge::Bracket);
    // Bracket ５ is yellow and so needs black text to stay readable.
    EXPECT_EQ(bracket.background, (kv::look::Rgb{255, 255, 0}));
    EXPECT_EQ(bracket.text, kv::look::kBlack);
}

// ---- The search and its counters ---------------------------------------------------------------

std::vector<Runner> FourWithAScratch()
{
    std::vector<Runner> rs = ThreeRunners();
    rs.push_back({4, 0, 0, "0000", 0, "    ", 1, "0000"});
    return rs;
}

// Date, racecourse 05, two further pairs of digits and race number 11. This is the only race of
// the tree below that has a payout line.
const char *kPayouts = "2024060105030411";

struct SearchWorld {
    FixtureTree tree;
    kv::records::RecordCache cache;

    SearchWorld()
    {
        // Writes one race with its runners. The registered count is given apart from the runner
        // list so that the two can disagree, and division "7" stands for a final result.
        const auto race = [this](const std::string &key, int track, int distance, const std::vector<Runner> &rs,
                                 int registered, const char *division = "7") {
            tree.add(RaceLine(key, track, distance, registered, {"123", "110", "115", "120"}, division));
            for (const Runner &r : rs)
                tree.add(RunnerLine(key, r));
        };
        race(kPayouts, 11, 1600, FourWithAScratch(), 4);
        tree.add(PayoutLine(kPayouts, {{0, 1, 350}, {3, 1, 150}, {4, 2, 120}, {5, 3, 300}, {11, 1, 560}}));
        race("2024060105030412", 11, 1600, {ThreeRunners()[0], ThreeRunners()[1]}, 3);   // a runner line missing
        race("2024060105030401", 51, 3000, ThreeRunners(), 3);                           // jump
        race("2024060205030405", 23, 1600, ThreeRunners(), 3);                           // dirt, no payouts
        race("2024060205030406", 11, 1600, ThreeRunners(), 3, "2");                      // not final
        race("2024060208030401", 11, 1600, ThreeRunners(), 3);                           // Kyoto
        // The lines are only collected until now; the files must be written before the first
        // search reads the folder.
        tree.write();
    }

    CourseSearchResult search(CourseConditions c, const CourseSearchProgress &progress = {})
    {
        return SearchCourseRaces(c, 20270105, tree.folders(), cache, {}, progress);
    }
};

CourseConditions TokyoIn2024()
{
    // Wide open on purpose: surface 0 takes turf and dirt, all four goings are on, and distances
    // run from 1000 to 4000 with 1 to 18 runners. The tests narrow one field at a time from here.
    return ParseCourseConditions(std::string("5") + "20240101" + "20241231" + "1111" + "0" + "01" + "05" + "0" + "1000"
                                 + "4000" + "01" + "18");
}

TEST(CourseSearch, ListsFinishedFlatRacesWithAllTheirRunners)
{
    SearchWorld w;
    int files = -1;
    std::vector<int> steps;
    // The first callback receives the number of files, the second is called as the work goes on
    // and must return true to let it continue. All races are of one month, so one file gives one
    // step.
    CourseSearchProgress progress{[&files](int n) { files = n; }, [&steps](int row) {
                                      steps.push_back(row);
                                      return true;
                                  }};
    const CourseSearchResult r = w.search(TokyoIn2024(), progress);
    EXPECT_EQ(files, 1);
    EXPECT_EQ(steps, std::vector<int>{1});
    // Of the six races, four drop out: one with two runner lines for three registered, the jump
    // race, the one that is not final and the one at Kyoto.
    ASSERT_EQ(r.races.size(), 2u);
    EXPECT_EQ(r.races[0][0].substr(10), kPayouts);
    EXPECT_EQ(r.races[1][0].substr(10), "2024060205030405");
    EXPECT_EQ(r.races[1][15], " ");   // no payout line: kept without returns
    ASSERT_EQ(r.runners.size(), 2u);  // the winners
    EXPECT_FALSE(r.cancelled);

    CourseConditions turf = TokyoIn2024();
    turf.surface = 1;
    EXPECT_EQ(w.search(turf).races.size(), 1u);
    CourseConditions dirtGoings = TokyoIn2024();
    // The second flag is off, which removes the dirt race and leaves the turf race.
    dirtGoings.goings = {true, false, true, true};   // the dirt race ran on 稍
    EXPECT_EQ(w.search(dirtGoings).races.size(), 1u);
    CourseConditions everywhere = TokyoIn2024();
    everywhere.racecourse = 0;
    // Racecourse 0 means all, so Kyoto joins the two Tokyo races.
    EXPECT_EQ(w.search(everywhere).races.size(), 3u);
    CourseConditions small = TokyoIn2024();
    // The turf race has four registered runners and falls out, leaving the dirt race with three.
    small.runnersTo = 3;
    EXPECT_EQ(w.search(small).races.size(), 1u);
}

TEST(CourseSearch, CancelBeforeTheFirstFileFindsNothing)
{
    SearchWorld w;
    // The first callback is left empty, so the search has to cope without it. The second one
    // refuses at its first call, before any race is listed.
    const CourseSearchResult r = w.search(TokyoIn2024(), {{}, [](int) { return false; }});
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(r.races.empty());
}

TEST(CourseSearch, CountersLeaveScratchedRunnersToTheJockeys)
{
    SearchWorld w;
    const CourseSearchResult r = w.search(TokyoIn2024());
    const CourseTallyList &courses = r.tallies.courses;
    // A key is racecourse (2), track code (2), distance (4) and course letter (2), closed by a
    // star. Each is 11 bytes long, and the n-th key belongs to the n-th row.
    EXPECT_EQ(courses.keys, "05111600A *05231600A *");
    ASSERT_EQ(courses.rows.size(), 2u);
    const CourseTallyRow &row = courses.rows[0];
    ASSERT_EQ(row.size(), static_cast<std::size_t>(kCourseTallyFields));
    EXPECT_EQ(row[1697], 1);
    EXPECT_EQ(row[1600], 3);           // the scratched runner is not counted
    // Each bracket has 18 fields, one for each place, so bracket b and place p are at 18 * (b - 1)
    // + (p - 1). Second place in bracket 1 is field 1, third place in bracket 2 is field 20.
    EXPECT_EQ(row[0], 1);              // bracket 1, 1st
    EXPECT_EQ(row[1], 1);              // bracket 1, 2nd
    EXPECT_EQ(row[18 + 2], 1);         // bracket 2, 3rd
    EXPECT_EQ(row[36 + 3], 0);         // bracket 2 has the scratched runner: nothing
    EXPECT_EQ(row[1440], 35);          // win return of bracket 1 (tens of yen)
    // Horses 1 and 2 are both in bracket 1: 150 and 120 yen make 270, kept as 27 tens. Bracket 2
    // gets the 300 of horse 3 in the next field.
    EXPECT_EQ(row[1448], 27);          // place returns of bracket 1
    EXPECT_EQ(row[1449], 30);
    EXPECT_EQ(row[1456], 35);          // horse number 1
    EXPECT_EQ(row[1116 + 18], 1);      // popularity 2 won
    // Sum and number of payouts stand side by side: one win of 35, then three place payouts of 15
    // + 12 + 30 = 57. The count is needed later to divide by payouts instead of races.
    EXPECT_EQ(row[1601], 35);
    EXPECT_EQ(row[1602], 1);
    EXPECT_EQ(row[1603], 57);
    EXPECT_EQ(row[1604], 3);
    EXPECT_EQ(row[1605], 0);
    EXPECT_EQ(row[1607], 56);
    EXPECT_EQ(courses.rows[1][1601], 0);   // the race without payouts

    const PersonTallyList &jockeys = r.tallies.jockeys;
    // Person keys are a five-digit code and a star, 6 bytes each, so four jockeys take 24.
    EXPECT_EQ(jockeys.keys.substr(0, 24), "01001*01002*01003*01004*");
    const PersonTallyRow &scratched = jockeys.rows[3];
    EXPECT_EQ(scratched.shortName, sj("騎手4") + "   ");
    EXPECT_EQ(scratched.fields[19], 1);
    EXPECT_EQ(scratched.fields[4], 1);   // counted at the runner count
    EXPECT_EQ(jockeys.rows[0].fields[20], 35 * 1);
    // The win of 350 yen and the place payout of 150 come from the turf race alone. The jockey's
    // dirt win adds a start but no money, as that race has no payouts.
    EXPECT_EQ(jockeys.rows[0].fields[21], 15);
    const PersonTallyList &trainers = r.tallies.trainers;
    ASSERT_EQ(trainers.rows.size(), 1u);
    // All horses share one trainer: four runners in the turf race, the scratched one included, and
    // three on dirt.
    EXPECT_EQ(trainers.rows[0].fields[19], 7);
}

// The months are counted apart and added in order: the sum is what one count of them all gives.
TEST(CourseTally, MonthsAddedInOrderKeepTheFirstKeysAndNames)
{
    CourseTallies into;
    into.courses.keys = "05111600A *";
    into.courses.rows = {CourseTallyRow(kCourseTallyFields, 1)};
    into.jockeys.keys = "01001*";
    into.jockeys.rows.resize(1);
    into.jockeys.rows[0].fields[19] = 2;
    CourseTallies month;
    month.courses.keys = "05231600A *05111600A *";
    // The month lists its two courses in the opposite order, so rows must be matched by key.
    // Adding them by position would give 1 + 2 in the first row instead of 1 + 3.
    month.courses.rows = {CourseTallyRow(kCourseTallyFields, 2), CourseTallyRow(kCourseTallyFields, 3)};
    month.jockeys.keys = "01002*01001*";
    month.jockeys.rows.resize(2);
    month.jockeys.rows[0].shortName = "B";
    month.jockeys.rows[0].fields[19] = 5;
    month.jockeys.rows[1].shortName = "A";   // the first with a name names the line
    month.jockeys.rows[1].fields[19] = 7;
    month.trainers.keys = "01009*";
    month.trainers.rows.resize(1);
    month.trainers.rows[0].fields[20] = 40;

    // Known keys are added to in place and new ones go to the end, so earlier rows keep their
    // index. A name already missing on the left is filled from the month, and an empty list such
    // as the trainers takes over the month's rows.
    CourseTallyAdder(into).add(month);
    EXPECT_EQ(into.courses.keys, "05111600A *05231600A *");
    ASSERT_EQ(into.courses.rows.size(), 2u);
    EXPECT_EQ(into.courses.rows[0], CourseTallyRow(kCourseTallyFields, 4));
    EXPECT_EQ(into.courses.rows[1], CourseTallyRow(kCourseTallyFields, 2));
    EXPECT_EQ(into.jockeys.keys, "01001*01002*");
    ASSERT_EQ(into.jockeys.rows.size(), 2u);
    EXPECT_EQ(into.jockeys.rows[0].shortName, "A");
    EXPECT_EQ(into.jockeys.rows[0].fields[19], 9);
    EXPECT_EQ(into.jockeys.rows[1].shortName, "B");
    EXPECT_EQ(into.jockeys.rows[1].fields[19], 5);
    EXPECT_EQ(into.trainers.keys, "01009*");
    ASSERT_EQ(into.trainers.rows.size(), 1u);
    EXPECT_EQ(into.trainers.rows[0].fields[20], 40);
}

// ---- Course choices and tables ----------------------------------------------------------------

TEST(CourseItems, OneChoicePerCourseWithSharedAndAllRacecourseChoices)
{
    CourseTallyList courses;
    // Two layouts at Tokyo share track and distance and differ only in the letter, while Kyoto has
    // a single course.
    courses.keys = "05111600A *05111600B *08231800  *";
    const std::vector<std::string> items = CourseItems(courses, true);
    // The six leading digits are racecourse, surface, distance in hundreds, and a final 1 for one
    // exact course. "051160" covers both Tokyo layouts. Kyoto gets no such shared choice, since it
    // would only repeat its one course.
    const std::vector<std::string> expected = {
        "000000" + sj("すべて"),
        "001160" + sj("全場 芝1600m"),
        "002180" + sj("全場 ダ1800m"),
        "051160" + sj("東京 芝1600m"),
        "051161" + sj("東京 芝1600m(内)A "),
        "051161" + sj("東京 芝1600m(内)B "),
        "082181" + sj("京都 ダ1800m      "),
    };
    EXPECT_EQ(items, expected);
    // Without the choices for all racecourses the two 全場 lines go, while すべて stays: 7 - 2 = 5.
    EXPECT_EQ(CourseItems(courses, false).size(), 5u);

    struct Case {
        const char *key;
        std::size_t item;
        bool matches;
    };
    // The widest choice matches any key, a shared one ignores track code and letter details, and
    // an exact one needs the whole course: track 12 fails against item 4, although surface and
    // distance agree.
    const Case cases[] = {
        {"05111600A ", 0, true}, {"05111600A ", 1, true},  {"05111600A ", 2, false}, {"05111600A ", 3, true},
        {"05111600B ", 3, true}, {"05111600B ", 4, false}, {"05111600A ", 4, true},  {"08231800  ", 2, true},
        {"08231800  ", 6, true}, {"08111800  ", 6, false}, {"05121600A ", 4, false}, {"05111400A ", 3, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CourseItemMatches(c.key, items[c.item]), c.matches) << c.key << " item " << c.item;
}

TEST(CourseTally, AveragePlaceRoundsHalvesUp)
{
    // Bracket 1: places 10, 11, 12 and 12, 11.25 on average. Bracket 2: 13 tenth places and 7
    // eleventh, 10.35, which in binary lies a hair below its decimal figure.
    CourseTallies t;
    t.courses.keys = "05111600A *";
    CourseTallyRow row(1700, 0);
    row[9] = 1;
    row[10] = 1;
    row[11] = 2;
    row[18 + 9] = 13;
    row[18 + 10] = 7;
    t.courses.rows.push_back(row);
    // Arguments after the choices: the kind of table (0 is brackets), the kind of hit, rates or
    // counts, and the index of the chosen course.
    const CourseTallyTable table = BuildCourseTally(t, {"000000" + sj("すべて")}, 0, 0, false, 0);
    ASSERT_GE(table.rows.size(), 2u);
    const auto average = [](const std::string &cell) { return cell.substr(cell.size() - 4); };
    // 45 / 4 = 11.25 must become 11.3, where rounding halves to even would give 11.2. For bracket
    // 2, 207 / 20 = 10.35 must become 10.4 although its binary value is slightly lower.
    EXPECT_EQ(average(table.rows[0][1]), "11.3");
    EXPECT_EQ(average(table.rows[1][1]), "10.4");
}

TEST(CourseTally, RatesCountsAndReturnsOfABucket)
{
    SearchWorld w;
    const CourseSearchResult r = w.search(TokyoIn2024());
    const auto &items = r.courseItems;
    ASSERT_EQ(items.size(), 3u);   // すべて, and one choice for each Tokyo course

    const CourseTallyTable wins = BuildCourseTally(r.tallies, items, 0, 0, false, 2);   // the dirt course only
    EXPECT_EQ(wins.header[0], sj("枠番"));
    EXPECT_EQ(wins.header[1], sj("成績 (1レース)"));
    ASSERT_EQ(wins.rows.size(), 8u);
    EXPECT_EQ(wins.rows[0][0], sj("１枠"));

    const CourseTallyTable turf = BuildCourseTally(r.tallies, items, 0, 0, false, 1);
    // Bracket 1 had two runners, first and second: one win in two is 50.0, win return 350 / 2 =
    // 175, place return (150 + 120) / 2 = 135 and average place (1 + 2) / 2 = 1.5.
    EXPECT_EQ(turf.rows[0][1], "* 50.0    1-    1-    0-    0175135 1.5");
    // With no runners there is nothing to divide by, so the rate is left blank and the returns are
    // zero.
    EXPECT_EQ(turf.rows[2][1], "*         0-    0-    0-    0  0  0 0.0");   // no runners
    EXPECT_EQ(turf.largest, 2);
    // The second kind of hit counts the first two places, so the same two runners now give two
    // hits in two.
    EXPECT_EQ(BuildCourseTally(r.tallies, items, 0, 1, false, 1).rows[0][1].substr(0, 6), "*100.0");
    // Showing counts puts the number of hits where the rate stood and leaves out returns and
    // average place.
    EXPECT_EQ(BuildCourseTally(r.tallies, items, 0, 1, true, 1).rows[0][1], "*    2    1-    1-    0-    0");

    // The reader takes the cell text apart again, so it must be given the same table kind, hit
    // kind and count setting the cell was built with.
    const TallyCellView view = ReadTallyCell(turf.rows[0][1], 0, false, 0, turf.largest);
    EXPECT_EQ(view.total, 2);
    EXPECT_EQ(view.hits, 1);
    EXPECT_EQ(view.rate, 50);
    EXPECT_EQ(view.leadText, " 50%");
    EXPECT_EQ(view.winReturn, "175");
    EXPECT_EQ(view.averagePlace, " 1.5");
    const TallyCellView counted = ReadTallyCell(BuildCourseTally(r.tallies, items, 0, 1, true, 1).rows[0][1], 0, true, 1, 2);
    EXPECT_EQ(counted.leadText, "    2" + sj("回"));
    EXPECT_TRUE(counted.winReturn.empty());
    const TallyCellView empty = ReadTallyCell(turf.rows[2][1], 0, false, 0, turf.largest);
    EXPECT_EQ(empty.hits, 0);
    EXPECT_EQ(empty.leadText, "  0%");

    // 騎手 ignores the course choice.
    const CourseTallyTable jockeys = BuildCourseTally(r.tallies, items, 6, 0, false, 1);
    EXPECT_EQ(jockeys.rows.size(), 4u);
    // Four starts on turf and three on dirt make 7, although the choice passed in is the turf
    // course.
    EXPECT_EQ(jockeys.header[1], sj("成績 (7レース)"));
    EXPECT_EQ(jockeys.rows[0][0], sj("騎手1") + "   ");
    EXPECT_EQ(jockeys.rows[0][1].substr(0, 6), "*100.0");   // won both races

    const CourseTallyTable win = BuildCourseTally(r.tallies, items, 8, 0, true, 1);
    EXPECT_EQ(win.header[1], sj("平均配当"));
    ASSERT_EQ(win.rows.size(), 3u);
    // The columns are average payout, races and payouts. The average divides by the one payout and
    // not by the two races, so the race without a payout line does not halve it.
    EXPECT_EQ(win.rows[0][1], "     350      2      1");
    EXPECT_EQ(win.rows[1][1], "     350      1      1");
    // The dirt course has a race but no payout; its average is 0 and no division takes place.
    EXPECT_EQ(win.rows[2][1], "       0      1      0");
    EXPECT_EQ(win.largest, 350);
    const TallyCellView payout = ReadTallyCell(win.rows[0][1], 8, false, 0, win.largest);
    EXPECT_EQ(payout.leadText, "350" + sj("円"));
    EXPECT_EQ(payout.countsText, sj("（2レース 1回）"));
    // In payout tables the rate is the bar length against the largest average: 350 of 350 is 100.
    EXPECT_EQ(payout.rate, 100);
}

TEST(CourseTally, ReturnRateColours)
{
    EXPECT_EQ(ReturnRateColour(120), (kv::look::Rgb{0, 0, 255}));
    EXPECT_EQ(ReturnRateColour(85), (kv::look::Rgb{0, 128, 0}));
    EXPECT_EQ(ReturnRateColour(60), (kv::look::Rgb{255, 0, 0}));
    // The bands depend on the rate: 40 already belongs to the top one and 39 to the next, while 19
    // falls in the lowest.
    EXPECT_EQ(TallyBarGradient(40).first, kv::look::Rgb::FromColorValue(0xCFB090));
    EXPECT_EQ(TallyBarGradient(39).first, kv::look::Rgb::FromColorValue(0xB090CF));
    EXPECT_EQ(TallyBarGradient(19).first, kv::look::Rgb::FromColorValue(0xB0CF90));
}

} // namespace
