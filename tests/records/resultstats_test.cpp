/*
 * Feeds invented past runs to AccumulateResultStats and checks which entries of a ResultStats
 * moved. PastRun turns a RunSpec of defaults into a JV_KRS, and After accumulates that one run
 * into freshly reset statistics, so a test changes just the fields it is about. Within an entry
 * the finish picks the count: 0 for a win, 1 for second, 3 for an unplaced run. ResetResultStats
 * has to run before the first accumulation, because an empty best time is 5999 and an empty lowest
 * placed weight 999, not zero.
 */
#include <string>

#include <gtest/gtest.h>

#include "records/jv_krs.h"
#include "records/recordbuilder.h"
#include "records/resultstats.h"

using namespace kv::records;

namespace {

// The defaults make a complete run that counts: a win on turf over 1600 m in June 2005. Tests
// override single fields and rely on the others, so changing a default here moves expected entries
// in several of them.
struct RunSpec {
    const char *date = "20050612"; // yyyymmdd
    const char *course = "05";
    int trackCode = 11;
    int distance = 1600;
    int finalPlace = 1;
    int going = 1;
    const char *grade = " ";
    int condition = 16;
    int popularity = 1;
    int bracket = 1;
    int corners[4] = {1, 1, 1, 1};
    int weightCarried = 570;
    const char *jockey = "01126";
    int bodyWeight = 480;
    // One digit of minutes, two of seconds, one of tenths: 1334 is 1:33.4, which the statistics
    // hold as 600 + 334 = 934 tenths.
    const char *time = "1334";
    // The first four digits are read as the birth year, so this horse is three years old in a 2005
    // race.
    const char *horseId = "2002104567";
};

JV_KRS PastRun(const RunSpec &s)
{
    RecordBuilder b("KRS");
    // The race key has 16 characters: eight for the date, two for the racecourse and six that stay
    // the same. The month and racecourse entries depend on it, as no other field set here carries
    // them.
    b.set("horseId", s.horseId).set("raceKey", std::string(s.date) + s.course + "030211");
    b.set("trackCode", s.trackCode).set("distance", s.distance).set("finalPlace", s.finalPlace);
    b.set("going", s.going).set("gradeCode", s.grade).set("condition", s.condition);
    b.set("popularity", s.popularity).set("bracket", s.bracket).set("weightCarried", s.weightCarried);
    // The four corners share one field name and are told apart by the index.
    for (std::size_t i = 0; i < 4; ++i)
        b.set("cornerPosition", s.corners[i], i);
    b.set("jockeyCode", s.jockey).set("bodyWeight", s.bodyWeight).set("timeText", s.time);
    // A builder error is reported without stopping. ASSERT_TRUE would not compile here, since it
    // returns without a value and this function returns a record.
    EXPECT_TRUE(b.ok()) << b.error();
    return JV_KRS(b.localLine(), true);
}

// Works for plain counters and distance bands alike, because all it needs from an entry is
// total().
template <class Entries> std::int32_t Sum(const Entries &entries)
{
    std::int32_t total = 0;
    for (const auto &e : entries)
        total += e.total();
    return total;
}

// How many category entries all counted runs went into, summed over every category.
std::int32_t CountedEverywhere(const ResultStats &s)
{
    // The categories are listed by hand. One that is added to ResultStats must be added here too,
    // or the checks for a sum of zero would not notice it.
    std::int32_t total = Sum(s.surface) + Sum(s.direction) + Sum(s.dirtStart) + Sum(s.straight) +
                         Sum(s.turfGoing) + Sum(s.dirtGoing) + Sum(s.turfDistance) +
                         Sum(s.dirtDistance) + Sum(s.interval) + Sum(s.month) + Sum(s.raceClass) +
                         Sum(s.popularity) + Sum(s.firstCorner) + Sum(s.fourthCorner) + Sum(s.pace) +
                         Sum(s.frame) + Sum(s.weight) + s.sameJockey.total() + Sum(s.age);
    // Courses are split by surface first and by racecourse second, so the sum needs one more
    // level.
    for (const auto &bySurface : s.course)
        total += Sum(bySurface);
    return total;
}

// Left at their defaults, the pace class and the jockey count nowhere. The interval is different:
// -1 means no earlier run and is still counted, in entry 17.
ResultStats After(const RunSpec &run, int paceClass = -1, int interval = -1, const char *jockey = "")
{
    ResultStats s;
    ResetResultStats(s);
    AccumulateResultStats(PastRun(run), s, jockey, paceClass, interval);
    return s;
}

} // namespace

TEST(ResultStats, ATurfRunGoesIntoEachOfItsCategories)
{
    RunSpec run;
    run.course = "09";
    run.trackCode = 17; // turf, right-handed
    run.finalPlace = 2;
    // Values that number from one land one entry lower: going 2 in entry 1, popularity 3 in entry
    // 2, bracket 4 in entry 3, June in entry 5. The pace class passed to After is used unchanged,
    // 4 in entry 4.
    run.going = 2;
    run.popularity = 3;
    run.bracket = 4;
    // A position of 0 is unknown, so the search for the first corner goes on to the 5 at the
    // second one. The fourth corner is read by itself.
    run.corners[0] = 0;
    run.corners[1] = 5;
    run.corners[3] = 3;
    const ResultStats s = After(run, 4, 20, "01126");
    const int second = 1;
    EXPECT_EQ(s.surface[0].counts[second], 1);
    EXPECT_EQ(s.direction[0].counts[second], 1);
    EXPECT_EQ(s.straight[0].counts[second], 1); // Hanshin has a slope
    EXPECT_EQ(s.turfGoing[1].counts[second], 1);
    EXPECT_EQ(s.turfDistance[4].counts[second], 1);
    EXPECT_EQ(s.turfDistance[4].bestTime, 934);
    EXPECT_EQ(s.course[0][8].counts[second], 1);
    EXPECT_EQ(s.interval[2].counts[second], 1);
    EXPECT_EQ(s.month[5].counts[second], 1);
    EXPECT_EQ(s.raceClass[3].counts[second], 1);
    EXPECT_EQ(s.popularity[2].counts[second], 1);
    EXPECT_EQ(s.pace[4].counts[second], 1);
    EXPECT_EQ(s.frame[3].counts[second], 1);
    EXPECT_EQ(s.firstCorner[4].counts[second], 1); // the first known corner position
    EXPECT_EQ(s.fourthCorner[2].counts[second], 1);
    // Carried weights go in steps of 10 from 480: (570 - 480) / 10 = 9.
    EXPECT_EQ(s.weight[9].counts[second], 1);
    EXPECT_EQ(s.sameJockey.counts[second], 1);
    // One count in each of sixteen categories. The three dirt arrays stay empty for a turf run and
    // the ages stay empty outside list mode, so a run counted twice or in a wrong category changes
    // this sum.
    EXPECT_EQ(CountedEverywhere(s), 16);
    EXPECT_EQ(s.maxPlacedWeight, 480);
    EXPECT_EQ(s.minPlacedWeight, 480);
    EXPECT_EQ(s.runCounters[0], 0);
}

TEST(ResultStats, DirtAndJumpRuns)
{
    RunSpec dirt;
    dirt.course = "08";
    dirt.trackCode = 24;
    dirt.distance = 1400;
    dirt.finalPlace = 7;
    dirt.going = 3;
    const ResultStats d = After(dirt);
    const int unplaced = 3;
    EXPECT_EQ(d.surface[1].counts[unplaced], 1);
    EXPECT_EQ(d.direction[2].counts[unplaced], 1);
    EXPECT_EQ(d.dirtStart[1].counts[unplaced], 1); // Kyoto's 1400 m starts on the turf
    EXPECT_EQ(d.straight[1].counts[unplaced], 1);
    EXPECT_EQ(d.dirtGoing[2].counts[unplaced], 1);
    EXPECT_EQ(d.dirtDistance[4].counts[unplaced], 1);
    // A best time needs no place among the first three: this seventh finisher sets it.
    EXPECT_EQ(d.dirtDistance[4].bestTime, 934);
    EXPECT_EQ(d.course[1][7].counts[unplaced], 1);
    EXPECT_EQ(d.interval[17].counts[unplaced], 1); // no earlier run
    EXPECT_EQ(d.maxPlacedWeight, 0);   // only places 1-3 count
    // The limits start at 0 and 999 so that the first placed weight replaces both. Seen together
    // they mean that no placed run has been counted.
    EXPECT_EQ(d.minPlacedWeight, 999);
    EXPECT_EQ(Sum(d.turfGoing), 0);
    EXPECT_EQ(Sum(d.pace), 0); // pace class not known
    EXPECT_EQ(d.sameJockey.total(), 0);

    RunSpec jump;
    jump.trackCode = 54;
    jump.distance = 3000;
    jump.grade = "F";
    jump.course = "44";
    const ResultStats j = After(jump);
    EXPECT_EQ(j.surface[2].counts[0], 1);
    // Jump runs have no distance array of their own and use turf entry 16, where the time at 3000
    // m is kept.
    EXPECT_EQ(j.turfDistance[16].counts[0], 1);
    EXPECT_EQ(j.turfDistance[16].bestTime, 934);
    EXPECT_EQ(j.raceClass[13].counts[0], 1);
    EXPECT_EQ(j.course[2][10].counts[0], 1); // any racecourse outside 01-10
    EXPECT_EQ(Sum(j.direction) + Sum(j.straight) + Sum(j.turfGoing) + Sum(j.dirtStart), 0);
}

TEST(ResultStats, ARunWithoutAFinalPlaceAddsNothing)
{
    RunSpec run;
    run.finalPlace = 0;
    // Pace class, interval and a matching jockey are all given, so nothing but the missing place
    // can keep the categories empty.
    const ResultStats s = After(run, 3, 10, "01126");
    EXPECT_EQ(CountedEverywhere(s), 0);
    EXPECT_EQ(s.turfDistance[4].bestTime, 5999);
    EXPECT_EQ(s.maxPlacedWeight, 0);
}

TEST(ResultStats, IntervalBands)
{
    // The rows fit interval / 7 below 35 and 4 + interval / 30 from there on: 34 gives 4, 98 gives
    // 4 + 3 = 7 and 359 gives 4 + 11 = 15. From 360 on the entry stays at 16, and -1 has entry 17
    // to itself.
    struct Case {
        int interval;
        std::size_t entry;
    } cases[] = {{-1, 17}, {0, 0}, {6, 0}, {7, 1}, {34, 4}, {35, 5}, {98, 7}, {359, 15}, {360, 16}, {800, 16}};
    for (const Case &c : cases)
        EXPECT_EQ(After(RunSpec{}, -1, c.interval).interval[c.entry].total(), 1) << c.interval;
}

TEST(ResultStats, ClassEntries)
{
    // On the flat a grade letter decides before the condition, with D and L sharing entry 4.
    // Without one, conditions 1 to 7 give entry 1, 8 to 13 entry 2 and 14 to 99 entry 3, while
    // 100, 701 and 703 give 0. Jump runs, track code 54, use entries 8 to 13 instead, so the same
    // condition 16 lands in 3 on the flat and in 9 over jumps.
    struct Case {
        const char *grade;
        int condition;
        int trackCode;
        int entry; // -1 not counted
    } cases[] = {
        {"A", 999, 11, 7}, {"B", 999, 11, 6}, {"C", 999, 11, 5}, {"D", 999, 11, 4},
        {"L", 999, 11, 4}, {" ", 1, 11, 1},   {" ", 7, 11, 1},   {" ", 8, 11, 2},
        {" ", 13, 11, 2},  {" ", 14, 11, 3},  {" ", 99, 11, 3},  {" ", 100, 11, 0},
        {" ", 701, 11, 0}, {" ", 703, 23, 0}, {" ", 0, 11, -1},  {"F", 999, 54, 13},
        {"G", 999, 54, 12}, {"H", 999, 54, 11}, {" ", 703, 54, 8}, {" ", 999, 54, 10},
        {" ", 16, 54, 9},
    };
    for (const Case &c : cases) {
        RunSpec run;
        run.grade = c.grade;
        run.condition = c.condition;
        run.trackCode = c.trackCode;
        const ResultStats s = After(run);
        // The -1 has to be caught before the cast, which would turn it into a huge index.
        if (c.entry < 0)
            EXPECT_EQ(Sum(s.raceClass), 0) << c.grade << c.condition;
        else
            EXPECT_EQ(s.raceClass[static_cast<std::size_t>(c.entry)].total(), 1) << c.grade << c.condition;
    }
}

TEST(ResultStats, WeightPopularityAndCornerBuckets)
{
    // Both ends are open: 450 stays in entry 0 and 620 in entry 12. In between the division drops
    // the rest, so 565 gives 85 / 10 = 8.
    struct Case {
        int weightCarried;
        std::size_t entry;
    } weights[] = {{480, 0}, {450, 0}, {490, 1}, {565, 8}, {599, 11}, {600, 12}, {620, 12}};
    for (const Case &c : weights) {
        RunSpec run;
        run.weightCarried = c.weightCarried;
        EXPECT_EQ(After(run).weight[c.entry].total(), 1) << c.weightCarried;
    }

    // Popularity 20 is held at the last entry, 17. The only known corner is the third, so its 18
    // counts as the first corner position, and the fourth corner counts nothing.
    RunSpec late;
    late.popularity = 20;
    late.corners[0] = 0;
    late.corners[1] = 0;
    late.corners[2] = 18;
    late.corners[3] = 0;
    const ResultStats s = After(late);
    EXPECT_EQ(s.popularity[17].total(), 1);
    EXPECT_EQ(s.firstCorner[17].total(), 1);
    EXPECT_EQ(Sum(s.fourthCorner), 0);

    // Zero means unknown in these fields. It must be skipped, since subtracting one from it would
    // give an index below the array.
    RunSpec unknown;
    unknown.popularity = 0;
    unknown.bracket = 0;
    for (int &corner : unknown.corners)
        corner = 0;
    const ResultStats u = After(unknown);
    EXPECT_EQ(Sum(u.popularity) + Sum(u.frame) + Sum(u.firstCorner) + Sum(u.fourthCorner), 0);
}

TEST(ResultStats, BestTimesOnlyAtStandardDistances)
{
    // Whether a time is kept depends on the exact distance, not on the band: 3200 m falls in band
    // 14 yet leaves 5999 there. Where it is kept, 3456 becomes 1800 + 456 = 2256 tenths.
    struct Case {
        int trackCode;
        int distance;
        const char *time;
        bool turf;
        std::size_t band;
        int best;
    } cases[] = {
        {11, 3200, "3200", true, 14, 5999}, // 3200 m is no standard distance
        {11, 3600, "3456", true, 15, 2256},
        {11, 1900, "1550", true, 7, 5999},
        {23, 1150, "1090", false, 1, 690},
        {23, 2500, "2400", false, 11, 5999},
        {11, 1600, "0000", true, 4, 5999}, // no time
    };
    for (const Case &c : cases) {
        RunSpec run;
        run.trackCode = c.trackCode;
        run.distance = c.distance;
        run.time = c.time;
        const ResultStats s = After(run);
        const DistanceBand &band = c.turf ? s.turfDistance[c.band] : s.dirtDistance[c.band];
        // The run counts in its band even when its time is not kept.
        EXPECT_EQ(band.total(), 1) << c.distance;
        EXPECT_EQ(band.bestTime, c.best) << c.distance;
    }

    ResultStats s;
    ResetResultStats(s);
    // The fastest time comes second, so the test sees both a better time replacing the old one and
    // a slower one being ignored.
    for (const char *time : {"1340", "1329", "1335"}) {
        RunSpec run;
        run.time = time;
        AccumulateResultStats(PastRun(run), s, "", -1, -1);
    }
    EXPECT_EQ(s.turfDistance[4].bestTime, 929);
    EXPECT_EQ(s.turfDistance[4].counts[0], 3);
}

TEST(ResultStats, SlopeAndTurfStarts)
{
    // For racecourse 03 the straight depends on the date as well: entry 1 in September 1996, entry
    // 0 in July 1997. A turf start, dirtStart entry 1, depends on racecourse and distance
    // together: 1400 m at 09 has one and 1200 m there does not.
    struct Case {
        const char *course;
        const char *date;
        int trackCode;
        int distance;
        std::size_t straight;
        int dirtStart; // -1 not a dirt run
    } cases[] = {
        {"05", "20050612", 11, 1600, 0, -1}, {"06", "19900101", 11, 1600, 0, -1},
        {"03", "19960901", 11, 1600, 1, -1}, {"03", "19970701", 11, 1600, 0, -1},
        {"07", "20050612", 11, 1600, 1, -1}, {"05", "20050612", 23, 1600, 0, 1},
        {"05", "20050612", 23, 1700, 0, 1},  {"05", "20050612", 23, 2100, 0, 0},
        {"06", "20050612", 24, 1200, 0, 1},  {"04", "20050612", 23, 1200, 1, 1},
        {"09", "20050612", 24, 1400, 0, 1},  {"09", "20050612", 24, 1200, 0, 0},
    };
    for (const Case &c : cases) {
        RunSpec run;
        run.course = c.course;
        run.date = c.date;
        run.trackCode = c.trackCode;
        run.distance = c.distance;
        const ResultStats s = After(run);
        EXPECT_EQ(s.straight[c.straight].total(), 1) << c.course << " " << c.date;
        if (c.dirtStart >= 0)
            EXPECT_EQ(s.dirtStart[static_cast<std::size_t>(c.dirtStart)].total(), 1) << c.course << " " << c.distance;
        else
            EXPECT_EQ(Sum(s.dirtStart), 0);
    }
}

TEST(ResultStats, AgesOnlyInListModeAndResetClearsEverything)
{
    ResultStats s;
    ResetResultStats(s);
    AccumulateResultStats(PastRun(RunSpec{}), s, "", -1, -1);
    EXPECT_EQ(Sum(s.age), 0);

    // Set after the reset, because ResetResultStats switches list mode off again.
    s.listMode = true;
    // The entry is the race year less the birth year, less 2, and at most 5: 2005 - 2000 - 2 = 3,
    // while horses born in 1998 and 1995 share entry 5.
    struct Case {
        const char *horseId;
        std::size_t entry;
    } ages[] = {{"2003100001", 0}, {"2000100001", 3}, {"1998100001", 5}, {"1995100001", 5}};
    for (const Case &c : ages) {
        RunSpec run;
        run.horseId = c.horseId;
        AccumulateResultStats(PastRun(run), s, "", -1, -1);
    }
    EXPECT_EQ(s.age[0].total(), 1);
    EXPECT_EQ(s.age[3].total(), 1);
    EXPECT_EQ(s.age[5].total(), 2);

    // Sets fields that the runs above do not fill with these values, so the reset has something to
    // clear in them.
    s.runCounters = {5, 5};
    s.surface[0].sums[1] = 3;
    ResetResultStats(s);
    EXPECT_EQ(CountedEverywhere(s), 0);
    EXPECT_FALSE(s.listMode);
    EXPECT_EQ(s.runCounters[0], 0);
    EXPECT_EQ(s.surface[0].sums[1], 0);
    EXPECT_EQ(s.dirtDistance[11].bestTime, 5999);
    EXPECT_EQ(s.maxPlacedWeight, 0);
    EXPECT_EQ(s.minPlacedWeight, 999);
}

TEST(ResultStats, TrackCodeAndDistanceBoundaries)
{
    // Each row sits at an edge. Codes 10 to 22 are turf, 23 to 49 dirt and 50 is a jump run.
    // Direction is 1 for codes 11 to 16, 0 for 17 to 22, 3 for 23 and 2 for 24. A band includes
    // its upper limit: turf 3200 m is band 14 and 3201 m band 15.
    struct Case {
        int trackCode;
        int distance;
        std::size_t surface;
        int direction; // -1 not counted
        bool turfBand; // else dirt (jump runs: turf entry 16)
        std::size_t band;
    } cases[] = {
        {10, 1000, 0, -1, true, 0},  // the straight course has no direction
        {11, 1001, 0, 1, true, 1},   {16, 3200, 0, 1, true, 14}, {17, 3201, 0, 0, true, 15},
        {22, 1200, 0, 0, true, 1},   {23, 1151, 1, 3, false, 2}, {24, 2400, 1, 2, false, 10},
        {25, 2401, 1, -1, false, 11}, {49, 1000, 1, -1, false, 0}, {50, 2880, 2, -1, true, 16},
    };
    for (const Case &c : cases) {
        RunSpec run;
        run.course = "07";
        run.trackCode = c.trackCode;
        run.distance = c.distance;
        run.going = 4;
        const ResultStats s = After(run);
        const std::string at = std::to_string(c.trackCode) + " " + std::to_string(c.distance);
        EXPECT_EQ(s.surface[c.surface].total(), 1) << at;
        EXPECT_EQ(s.course[c.surface][6].total(), 1) << at;
        if (c.direction < 0)
            EXPECT_EQ(Sum(s.direction), 0) << at;
        else
            EXPECT_EQ(s.direction[static_cast<std::size_t>(c.direction)].total(), 1) << at;
        EXPECT_EQ((c.turfBand ? s.turfDistance[c.band] : s.dirtDistance[c.band]).total(), 1) << at;
        // Along with the check before it, this shows that the run went into one band and not into
        // the other surface's array as well.
        EXPECT_EQ(Sum(s.turfDistance) + Sum(s.dirtDistance), 1) << at;
        // Going is kept apart for turf and dirt, and a jump run, surface 2, appears in neither.
        EXPECT_EQ(s.turfGoing[3].total(), c.surface == 0 ? 1 : 0) << at;
        EXPECT_EQ(s.dirtGoing[3].total(), c.surface == 1 ? 1 : 0) << at;
    }

    RunSpec heavy;
    heavy.going = 5; // no going of the four
    EXPECT_EQ(Sum(After(heavy).turfGoing), 0);

    // The jockey is compared with the code passed in, so one and the same run counts or not
    // depending on the caller.
    RunSpec other;
    other.jockey = "01127";
    EXPECT_EQ(After(other, -1, -1, "01126").sameJockey.total(), 0);
    EXPECT_EQ(After(other, -1, -1, "01127").sameJockey.total(), 1);
}
