/*
 * Checks the yearly time files and the standard lap tables that are computed from race results.
 * Races and winners are built as feed records, converted to database lines and parsed again, then
 * added one by one to YearTimeFiles or LapTableBuilder. The output is checked as raw text, for its
 * exact layout, and also through the lookup functions of the race code, so writer and reader must
 * agree on the format.
 */
#include "klvfetch/lib/timefiles.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "klvfetch/lib/databaserecord.h"
#include "klvfetch/lib/laptables.h"
#include "klvfetchfixture.h"
#include "race/racepace.h"
#include "race/standardlaps.h"
#include "race/standardtime.h"
#include "race/timeindex.h"
#include "records/textutil.h"

namespace kv::klvfetch {
namespace {

using test::Race;
using test::Runner;

// Takes the record through its database line, so the builders under test see the stored form and
// not the feed's.
records::JV_RA RaceOf(const records::RecordBuilder &b)
{
    return records::JV_RA(ToDatabaseRecord(b.jvData()).line, true);
}

// A list of one runner, placed first, with 345 for the last 3 furlongs; the pace check further
// down looks for that figure.
std::vector<records::JV_SE> Winner(std::string_view raceKey, std::string_view time)
{
    return {records::JV_SE(ToDatabaseRecord(Runner(raceKey, "2002100011", 1, "7", "20050613", 1, time, 345).jvData()).line,
                           true)};
}

TEST(TrackVariant, IsNeutralForAverageWinnersAndForDaysWithTooFewRaces)
{
    // The variant is 860 minus 100 times the mean deviation, given in tenths of a second per 100
    // m: 0.5 gives 860 - 50 = 810, and -1.25 gives 860 + 125 = 985. Three races are enough; two
    // give kNoVariant whatever the deviation.
    EXPECT_EQ(TrackVariant(0.0, 3), 860);
    EXPECT_EQ(TrackVariant(0.5, 4), 810);     // half a tenth per 100 m slow
    EXPECT_EQ(TrackVariant(-1.25, 3), 985);
    EXPECT_EQ(TrackVariant(2.0, 2), kNoVariant);
    EXPECT_EQ(TrackVariant(100.0, 5), 1);      // never below 1: 0 reads as no variant
}

TEST(YearTimeFiles, GivesOneVariantPerDayCourseAndSurfaceAndOneBlockPerMeeting)
{
    YearTimeFiles files;
    // Three turf winners at Tokyo, each a tenth per 100 m slower than the standard.
    const float standard = race::StandardTimePer100m(2005, 1600, 17, "05");
    ASSERT_GT(standard, 0.0f);
    // The standard is in tenths per 100 m, so one tenth is added and the sum multiplied by 16 for
    // 1600 m.
    const int tenths = static_cast<int>(std::lround((standard + 1.0f) * 16));
    // The time text is the minutes followed by three digits of tenths: 960 tenths would become 1
    // and 360, that is 1360 for 1:36.0.
    const std::string time = std::to_string(tenths / 600) + records::IntToZeroPadded(true, 3, tenths % 600);
    for (const char *key : {"2005061205030201", "2005061205030205", "2005061205030209"})
        files.addRace(RaceOf(Race(key, "7", "20050613")), Winner(key, time));
    // One dirt race: too few for a variant.
    files.addRace(RaceOf(Race("2005061205030203", "7", "20050613").set("trackCode", 24LL)),
                  Winner("2005061205030203", "1380"));
    // A card, a jump race and a local race add no variant.
    files.addRace(RaceOf(Race("2005061905030201", "2", "20050613")), {});
    files.addRace(RaceOf(Race("2005061205030212", "7", "20050613").set("trackCode", 51LL)), {});
    files.addRace(RaceOf(Race("2005061244030201", "7", "20050613")), Winner("2005061244030201", time));

    const std::string variants = files.variantLine();
    // Two entries of 11 characters: surface letter, month and day, racecourse, then four digits.
    // The dirt entry comes first and holds 1000, as its day has just one race.
    EXPECT_EQ(variants.size(), 22u);
    EXPECT_EQ(variants.substr(0, 11), "D0612051000");
    const int variant = race::TrackVariantFromLine(variants, "T061205");
    // One tenth per 100 m slow means 860 - 100 = 760; rounding the time to whole tenths can shift
    // the result a little.
    EXPECT_NEAR(variant, 760, 1);

    const std::string pace = files.paceLine();
    // A block is a 7-character head, made of a star, the date and the racecourse, plus 12 races of
    // 7 characters: 7 + 84 = 91. The card of 19 June gets a block although it has no result; the
    // local meeting gets none.
    ASSERT_EQ(pace.size(), 2u * 91);
    EXPECT_EQ(pace.substr(0, 7), "*061205");
    EXPECT_EQ(pace.substr(91, 7), "*061905");
    EXPECT_EQ(race::PaceRecordFromPaceLine(pace, "2005061205030201").substr(1), "345   ");
    // A race that was not added and one without a result both read as seven blanks.
    EXPECT_EQ(race::PaceRecordFromPaceLine(pace, "2005061205030202"), "       ");
    EXPECT_EQ(race::PaceRecordFromPaceLine(pace, "2005061905030201"), "       ");
}

TEST(LapTableBuilder, AveragesTheLapsOfEachKeyIntoTheRacecoursesFile)
{
    LapTableBuilder builder("/prog");
    auto race = [](std::string_view key, int lapShift) {
        records::RecordBuilder b = Race(key, "7", "20050613");
        const int laps[] = {125, 110, 115, 118, 118, 117, 117, 120};
        for (int i = 0; i < 8; ++i)
            b.set("lapTime", laps[i] + lapShift, static_cast<std::size_t>(i));
        return RaceOf(b);
    };
    // Each lap differs by 2 between these two races, so the averages lie 1 above the first race's
    // laps: 125 and 127 give 126, 110 and 112 give 111.
    builder.addRace(race("2005061205030211", 0));
    builder.addRace(race("2005061305030211", 2));
    builder.addRace(RaceOf(Race("2005061305030212", "7", "20050613").set("lapTime", 0LL, 7)));   // a lap missing
    builder.addRace(RaceOf(Race("2005061905030211", "2", "20050613")));   // not run
    builder.addRace(RaceOf(Race("1999061905030211", "7", "19990613")));   // before 2000
    EXPECT_EQ(builder.racesUsed(), 2);

    const auto files = builder.files();
    ASSERT_EQ(files.size(), 1u);
    const auto &[file, lines] = *files.begin();
    // Both races used were run at racecourse 05 in June 2005, so they share one file and one key.
    EXPECT_EQ(file, race::StandardLapFile("/prog", "05", 2005, 6));
    const std::string key = race::StandardLapKey(17, 1600, 12, false);
    // The key stands alone on the first line and is repeated in front of the eight three-digit
    // averages on the second.
    EXPECT_EQ(lines, (std::vector<std::string>{key, key + "126111116119119118118121"}));
    EXPECT_EQ(race::StandardLapsFromLines(lines, key), "126111116119119118118121");
}

} // namespace
} // namespace kv::klvfetch
