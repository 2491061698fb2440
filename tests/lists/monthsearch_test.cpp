/*
 * Builds small trees of race records, runs searches over them and compares the number of rows
 * found. ReadRaceRange turns the condition lines into years, months and racecourses, and
 * World::search hands that range to RunMonthSearch together with the same lines, which still carry
 * the other conditions. The last two tests turn to course records, first one line against one
 * record, then a whole search.
 */
#include "lists/monthsearch.h"

#include <gtest/gtest.h>

#include "lists/raceresultlistfixture.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"

namespace {

using namespace kv::lists::testing;

// Months are padded to two columns with a space: years 2006 to 2003 and months 4 to 6 give
// 2006～2003年： 4～ 6月：. The day part is fixed at 1 to 31, so cases differ in years and months alone.
std::string DateLine(int from, int to, int fromMonth = 1, int toMonth = 12)
{
    char value[64];
    std::snprintf(value, sizeof value, "%d%s%d%s%2d%s%2d%s", from, sj("～").c_str(), to, sj("年：").c_str(), fromMonth,
                  sj("～").c_str(), toMonth, sj("月：").c_str());
    return sj("日付、曜日 ") + value + sj(" 1～31日(土)(日)(他)");
}

TEST(RaceRange, YearsInOrderFromNineteenEightyFive)
{
    // Reversed years are put in order, while the months stay as written.
    auto r = kv::lists::ReadRaceRange({DateLine(2006, 2003, 4, 6)}, 2027);
    EXPECT_EQ(r.fromYear, 2003);
    EXPECT_EQ(r.toYear, 2006);
    EXPECT_EQ(r.fromMonth, 4);
    EXPECT_EQ(r.toMonth, 6);
    EXPECT_FALSE(r.runnerLines);
    // Both years lie below 1985 and both are raised to it. The jockey line says nothing about
    // dates but sets runnerLines.
    r = kv::lists::ReadRaceRange({DateLine(1980, 1983), sj("騎手名　　 01126")}, 2027);
    EXPECT_EQ(r.fromYear, 1985);
    EXPECT_EQ(r.toYear, 1985);
    EXPECT_TRUE(r.runnerLines);
    // Without a date line the range starts at 1986, not at the floor of 1985, and ends at the year
    // passed in.
    r = kv::lists::ReadRaceRange({}, 2027);
    EXPECT_EQ(r.fromYear, 1986);
    EXPECT_EQ(r.toYear, 2027);
}

struct World {
    FixtureTree tree;
    kv::records::RecordCache cache;
    // Members are initialised in the order of their declaration, so readers has to stay below the
    // tree and the cache it is built from.
    kv::records::RecordReaders readers{tree.folders(), cache};
    // With testRaces false the tree starts empty, and the test adds its own races and calls
    // write() before it searches.
    explicit World(bool testRaces = true)
    {
        if (testRaces)
            AddTestRaces(tree);
    }

    int search(const std::vector<std::string> &lines)
    {
        const kv::lists::RaceRange range = kv::lists::ReadRaceRange(lines, 2024);
        kv::lists::MonthSearch s{readers, cache, tree.folders().dataFolder, {}, range, lines, range.runnerLines, false,
                                 true, 0, {}, {}, {}};
        return kv::lists::RunMonthSearch(s);
    }
};

TEST(MonthSearch, RacesAndRunsOfTheConditions)
{
    World w;
    struct Case {
        std::vector<std::string> lines;
        int rows;
    } cases[] = {
        // Only the final race: one race row.
        {{DateLine(2024, 2024, 10, 10)}, 1},
        {{DateLine(2024, 2024, 11, 12)}, 0},
        {{DateLine(2023, 2023)}, 0},
        // Every run of the jockey or the trainer.
        {{DateLine(2024, 2024), sj("騎手名　　 01126")}, 4},
        {{DateLine(2024, 2024), sj("調教師名　 01001")}, 4},
        {{DateLine(2024, 2024), sj("騎手名　　 05555")}, 0},
        {{DateLine(2024, 2024), sj("騎手名　　 01126"), sj("着順　　　  1～ 2着")}, 2},
        // Tokyo left out of the racecourses.
        {{DateLine(2024, 2024), sj("開催　　　 札函福新　中京阪小　")}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(w.search(c.lines), c.rows) << c.lines.back();
}

TEST(MonthSearch, LocalRacesWithTheirJraRunnersOnly)
{
    World w(false);
    // Characters 9 and 10 of a key are the racecourse: 44 lies outside JRA, 05 is Tokyo.
    AddRace(w.tree, "2024100544010101", "A", 1600, 23, {{1, 3, "1392", 380, 470, "+002", nullptr}}, 14);
    AddRace(w.tree, "2024100505040512", "7", 1600, 11, {{1, 1, "1330", 340, 470, "+002", nullptr}}, 2);
    w.tree.write();
    // Races outside JRA are read only when the meeting line asks for them (他).
    const std::string everyCourse = sj("開催　　　 札函福新東中中京阪小他 1～12回： 1～12日： 1～12Ｒ");
    EXPECT_EQ(w.search({DateLine(2024, 2024, 10, 10)}), 0);
    EXPECT_EQ(w.search({DateLine(2024, 2024, 10, 10), everyCourse}), 1);
    EXPECT_EQ(w.search({DateLine(2024, 2024, 10, 10), everyCourse, sj("騎手名　　 01126")}), 1);
}

} // namespace

namespace {

TEST(RecordTimeSearch, DistanceAndAgeClassLines)
{
    // The first case passes because 1600 lies within 1400 to 1800 m and track 11 is turf, left,
    // inner. The next three change the bend, the upper distance and the surface in turn, and each
    // change alone is enough to fail.
    struct Case {
        const char *line;
        int distance, track, raceType;
        bool passes;
    } cases[] = {
        {"距離　　　 1400～1800m 芝 左内", 1600, 11, 13, true},
        {"距離　　　 1400～1800m 芝 左外", 1600, 11, 13, false},
        {"距離　　　 1400～1500m 芝 左内", 1600, 11, 13, false},
        {"距離　　　 1400～1800m ダ 左", 1600, 11, 13, false},
        {"距離　　　 1000～1800m ダ 右", 1200, 24, 13, true},
        // Slots: 2歳, 3歳, 3歳上, 4歳上; a blank slot leaves its races out.
        {"馬齢条件　 ２歳 ３歳 　　 ４上 サラ", 1600, 11, 13, false},
        {"馬齢条件　 ２歳 ３歳 ３上 ４上 サラ", 1600, 11, 13, true},
        {"馬齢条件　 ２歳 ３歳 ３上 ４上 ｱﾗﾌﾞ", 1600, 11, 13, false},
        {"馬齢条件　 ２歳 ３歳 ３上 ４上 サラ", 3000, 51, 18, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kv::lists::CourseRecordMeetsConditions({sj(c.line)}, c.distance, c.track, c.raceType), c.passes)
            << c.line;
}

TEST(RecordTimeSearch, RacesOfTheCourseRecords)
{
    World w;
    // The graded-race record (identification 2) and the course record (1) set in the final race:
    // only the course record lists the race.
    w.tree.add(kv::testsupport::CourseRecordBuilder(kRace, 1299).set("trackCode", 11).set("distance", 1500)
                   .localLine());
    w.tree.add(kv::testsupport::CourseRecordBuilder(kRace, 1299).set("recordKind", 1).set("trackCode", 11)
                   .set("distance", 1500).localLine());
    w.tree.write();
    kv::lists::RaceRange range = kv::lists::ReadRaceRange({}, 2024);
    kv::lists::RecordTimeSearch s{w.readers, w.cache, w.tree.folders().dataFolder, {}, range, {}, {}, {}};
    EXPECT_EQ(kv::lists::RunRecordTimeSearch(s), 1);
    // Courses are indexed from 0 while their codes start at 1, so code 05 is index 4. Taking it
    // out drops the one race found before.
    range.courses[4] = false;   // Tokyo
    s.range = range;
    EXPECT_EQ(kv::lists::RunRecordTimeSearch(s), 0);
}

} // namespace
